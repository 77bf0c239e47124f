#pragma once
// The attack editor ("Edit attack"), the "Why?" dialog that explains an attack's to-hit and damage
// line by line, and the actions on the record's attacks.
#include "ui/frame/action.hpp"

#include <cstddef>

namespace vk {

class Sheet;

// Opens the editor on the attack at that index (nothing when there is none).
void atkEdit(Sheet& sh, std::size_t index);
// Opens the "Why: {name}" dialog of the attack at that index (nothing when there is none).
void atkWhy(Sheet& sh, std::size_t index);
// atk-add, atk-edit, atk-del and atk-why.
ActionTable attackActions();

}  // namespace vk
