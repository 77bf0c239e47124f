#pragma once
// The arguments a control hands to the core, named as the page's glue names them: each data-*
// attribute but data-act, data-foo-bar becoming fooBar.
#include "common/json.hpp"
#include "support/markup_check.hpp"

#include <string>
#include <string_view>

namespace vk::test {

inline std::string datasetName(std::string_view attr) {
  std::string out;
  bool up = false;
  for (char c : attr) {
    if (c == '-') {
      up = true;
      continue;
    }
    out += up && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    up = false;
  }
  return out;
}

inline Json controlArgs(const MarkupTag& tag) {
  Json args = Json::object();
  for (const auto& [name, value] : tag.attrs)
    if (name.starts_with("data-") && name != "data-act") args[datasetName(std::string_view(name).substr(5))] = value;
  return args;
}

}  // namespace vk::test
