#pragma once
// The Ability Score Improvement dialog: asi-open, and asi-apply (the choices in `mode` — 2 for +2 to
// one score, 1 for +1 to two — `first` and `second`).
#include "ui/frame/action.hpp"

namespace vk {

class Sheet;

inline constexpr long long ASI_CAP = 20;

void asiDlg(Sheet& sh);

ActionTable asiActions();

}  // namespace vk
