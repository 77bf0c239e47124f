#pragma once
// Resting: the rest picker, the rest dialog with its preview, and completing the rest.
#include "ui/frame/action.hpp"

namespace vk {

class Sheet;

// Opens the Short or Long Rest dialog: what the rest will change, and the button that completes it.
void restDlg(Sheet& sh, bool longRest);

// rest-pick, rest and rest-confirm.
ActionTable restActions();

}  // namespace vk
