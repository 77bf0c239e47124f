#pragma once
// The New character guide: one dialog of steps (name, species, background, class, ability scores,
// level and hit points, class choices, starting equipment, review) that keeps every choice until
// "Create character" makes the character as one undo step. Closing it halfway changes nothing.
#include "ui/frame/action.hpp"

namespace vk {

class Sheet;

// Opens the guide on its first step, its choices taken from the record where it has them.
void openGuide(Sheet& sh);

// guide-open, guide-set, guide-go and guide-create.
ActionTable guideActions();

}  // namespace vk
