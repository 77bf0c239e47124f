#pragma once
// Resting: the rest picker, the rest dialog with its preview, and completing the rest.
#include "rules/engine/rests.hpp"
#include "ui/frame/action.hpp"

#include <string>
#include <vector>

namespace vk {

class Sheet;

// Opens the Short or Long Rest dialog: what the rest will change, and the button that completes it.
// `spent` counts the Hit Dice spent from this Short Rest so far: they are part of the rest, so
// Cancel gives them back with their healing, and completing the rest makes them one undo step
// with it.
void restDlg(Sheet& sh, bool longRest, long long spent = 0);

// What a change will do, one row per line (the rest's preview, the New character guide's review).
std::string changeRows(const std::vector<RestRow>& rows);

// rest-pick, rest and rest-confirm.
ActionTable restActions();

}  // namespace vk
