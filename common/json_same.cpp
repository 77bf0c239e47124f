/*
 * Walks two JSON values side by side and stops at the first difference. Values of different kinds
 * fail at once; objects and lists recurse pair by pair, with strings and keys going to a byte
 * comparison. Other kinds use the library's equality.
 */
#include "common/json.hpp"

#include <cstdint>
#include <cstring>

namespace vk {

namespace {

bool sameBytes(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  const char *p = a.data(), *q = b.data();
  std::size_t n = a.size(), i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    // Copying avoids an unaligned 64-bit read; 20 bytes take two rounds here and leave four for
    // the last loop.
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

}  // namespace

bool sameText(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::string:
      return sameBytes(a.get_ref<const std::string&>(), b.get_ref<const std::string&>());
    case Json::value_t::object: {
      if (a.size() != b.size()) return false;
      // The size check above keeps j from passing its end.
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (!sameBytes(i.key(), j.key()) || !sameText(i.value(), j.value())) return false;
      return true;
    }
    case Json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameText(a[i], b[i])) return false;
      return true;
    }
    default:
      return a == b;  // numbers of one kind, true/false, null
  }
}

}  // namespace vk
