#pragma once
// The Ability Score Improvement dialog: asi-open, and asi-apply (the choices in `mode` — 2 for +2 to
// one score, 1 for +1 to two — `first` and `second`; `turn` when the level's feats are taken in turn).
// The Class page's feats and the New character guide open it.
#include "ui/frame/action.hpp"

namespace vk {

class Sheet;

inline constexpr long long ASI_CAP = 20;

// inTurn: one of the level feats a new character has earned and not taken; after Apply the next one
// opens, until the level's feats are all taken (Cancel ends the turns).
void asiDlg(Sheet& sh, bool inTurn = false);
// Opens the dialog in turn when the level owes feats that are not taken; false when none is owed.
bool nextLevelFeat(Sheet& sh);

ActionTable asiActions();

}  // namespace vk
