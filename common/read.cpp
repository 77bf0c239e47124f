/*
 * Reads members of a record without throwing on a missing key or an unexpected kind. The pointer
 * lookups come first, and the typed readers build on them, each with its own fallback. Returned
 * pointers and references point into the caller's value, so they last only while it lives
 * unchanged.
 */
#include "common/read.hpp"

#include "common/num.hpp"

#include <cmath>

namespace vk {

const Json* get(const Json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

const Json* at(const Json& j, std::size_t index) {
  if (!j.is_array() || index >= j.size()) return nullptr;
  return &j[index];
}

const Json& listOf(const Json& j, std::string_view key) {
  // Static, so the reference handed back for a missing or non-list member stays valid after the
  // call.
  static const Json kEmpty = Json::array();
  const Json* v = get(j, key);
  return v && v->is_array() ? *v : kEmpty;
}

std::string text(const Json& j, std::string_view key, std::string_view fallback) {
  const Json* v = get(j, key);
  if (v && v->is_string()) return v->get<std::string>();
  return std::string(fallback);
}

bool flag(const Json& j, std::string_view key, bool fallback) {
  const Json* v = get(j, key);
  if (v && v->is_boolean()) return v->get<bool>();
  return fallback;
}

std::string textOf(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  // Going through jnum drops the fraction of whole values, so 3.0 reads as "3".
  if (v.is_number()) return jnum(v.get<double>()).dump();
  return {};
}

bool truthy(const Json& v) {
  if (v.is_null()) return false;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) {
    double d = v.get<double>();
    return d != 0 && !std::isnan(d);
  }
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  // Lists and objects count as true even when empty, and so does the text "0" above.
  return true;
}

long long whole(const Json& v) { return clamp(int_(v), -MAX_WHOLE, MAX_WHOLE); }
long long whole(std::string_view text) { return clamp(int_(text), -MAX_WHOLE, MAX_WHOLE); }

const Json* present(const Json& src, std::string_view key) {
  const Json* v = get(src, key);
  return v && !v->is_null() ? v : nullptr;
}

const Json* firstPresent(const Json& src, std::initializer_list<std::string_view> keys) {
  for (auto k : keys)
    if (const Json* v = present(src, k)) return v;
  return nullptr;
}

std::string firstText(const Json& src, std::initializer_list<std::string_view> keys) {
  for (auto k : keys) {
    if (const Json* v = get(src, k)) {
      std::string t = textOf(*v);
      // An empty text, or a kind without one, passes the turn to the next key.
      if (!t.empty()) return t;
    }
  }
  return {};
}

long long wholeOf(const Json& src, std::initializer_list<std::string_view> keys) {
  // The first key that is not null decides, even if unreadable: with "" under the first key and 5
  // under the second, the result is 0.
  const Json* v = firstPresent(src, keys);
  return v ? whole(*v) : 0;
}

double numberOf(const Json& src, std::initializer_list<std::string_view> keys) {
  const Json* v = firstPresent(src, keys);
  return v ? num(*v) : 0;
}

bool flagOf(const Json& src, std::initializer_list<std::string_view> keys) {
  const Json* v = firstPresent(src, keys);
  return v && truthy(*v);
}

}  // namespace vk
