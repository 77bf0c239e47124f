#pragma once
// Reading what the sheet drew: whether markup holds a piece, how often, and the view as JSON.
#include "common/json.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace vk::test {

inline bool has(std::string_view html, std::string_view part) { return html.find(part) != std::string_view::npos; }

inline std::size_t count(std::string_view html, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = html.find(part); at != std::string_view::npos; at = html.find(part, at + 1)) ++n;
  return n;
}

// The view a click or render handed back; null when nothing was drawn.
inline Json viewOf(const std::string& text) { return text.empty() ? Json() : *parseJson(text); }

}  // namespace vk::test
