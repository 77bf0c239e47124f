#pragma once
// Joining texts with a separator.
#include <string>
#include <string_view>

namespace vk {

// The texts of a range, each converted to std::string, joined by sep ("" for an empty range).
template <class Range>
std::string joinText(const Range& parts, std::string_view sep) {
  std::string out;
  bool first = true;
  for (const auto& p : parts) {
    if (!first) out += sep;
    out += std::string_view(p);
    first = false;
  }
  return out;
}

}  // namespace vk
