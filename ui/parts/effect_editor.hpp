#pragma once
// The effect editor ("Edit effect") and the actions on the record's active effects.
#include "ui/frame/action.hpp"

#include <cstddef>

namespace vk {

class Sheet;

// Opens the editor on the effect at that index (nothing when there is none).
void fxEdit(Sheet& sh, std::size_t index);
// fx-new, fx-edit, fx-del and fx-clear.
ActionTable effectActions();

}  // namespace vk
