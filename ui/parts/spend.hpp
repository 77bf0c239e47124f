#pragma once
// Spending one tracked use (a class feature's or a gadget's): the one way every button that spends
// a use goes through.
#include <string>
#include <string_view>

namespace vk {

class Sheet;

// When nothing is left of `max` (max less the count spent is 0 or less) the toast "{label}: none
// left" and false; otherwise one more spent in gadg.used[id], as one undo step named `label`.
bool spendRes(Sheet& sh, std::string_view id, long long max, const std::string& label);

}  // namespace vk
