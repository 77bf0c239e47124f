#pragma once
// The player's own counted resources (the record's `resources`): adding, editing and deleting them.
#include "ui/frame/action.hpp"

#include <cstddef>

namespace vk {

class Sheet;

// Opens "Edit resource" on the resource at that index (nothing when there is none).
void resEdit(Sheet& sh, std::size_t index);
// res-new, res-edit and res-del.
ActionTable resourceActions();

}  // namespace vk
