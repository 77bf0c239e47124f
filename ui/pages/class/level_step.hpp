#pragma once
// Level up and Level down beside the level track: the preview of what the step does, a rolled or fixed
// Hit Die, the step in one undo step, then the choices the new level owes (the subclass, a level
// feat). Also the Class setup's fix of a maximum or Hit Dice total that does not match the level.
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <string>

namespace vk {

// The "Level up" and "Level down" buttons.
std::string levelButtons();
// The manual class's panel: the level, the two buttons and the hit point and Hit Dice check.
Panel levelPanel(const PageCtx& ctx);
// The mismatch note's lines and its fix button, for the Class setup panel; empty when all match.
std::string levelMismatchNote(const Json& rec);

// level-up, level-roll, level-up-do, level-down, level-down-do, level-owed, level-fix.
ActionTable levelStepActions();

}  // namespace vk
