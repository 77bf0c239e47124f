#pragma once
// The skill proficiency cycle: none -> proficient -> expertise -> none (`skill-cycle`, the skill
// in `name`), fired by the skill rows of the ability dialog.
#include "common/read.hpp"
#include "ui/frame/action.hpp"

#include <string_view>

namespace vk {

// "Expertise", "Proficient" (ticked or granted by the class) or "Not proficient".
std::string_view skillState(const Json& rec, std::string_view skill);

ActionTable skillCycleActions();

}  // namespace vk
