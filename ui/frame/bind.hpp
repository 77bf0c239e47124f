#pragma once
// Binding an edited control to its record path, with the few fields that carry a rule of their own.
#include "common/read.hpp"

#include <string_view>

namespace vk {

class Sheet;

// value: a flag for a checkbox, the text of a number control (read as a number, 0 when empty), or the
// text of any other control. final: the control was left or confirmed.
void bindVal(Sheet& sh, std::string_view path, const Json& value, bool final);
// Same, straight on a record (no marking): what bindVal writes.
void bindRecord(Json& rec, std::string_view path, const Json& value, bool final);

}  // namespace vk
