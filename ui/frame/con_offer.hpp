#pragma once
// The offer that follows a change of the Constitution modifier: the hit point maximum moves by the
// difference times the level, when the player says so.
#include "common/read.hpp"

namespace vk {

class Sheet;

// The Constitution modifier the hit points follow (the effective score's).
long long conModNow(const Json& rec);

// When the Constitution modifier is no longer `before` and the character has a hit point maximum,
// asks whether the maximum should follow; on yes the maximum and current hit points move within the
// change that is being made (no undo step of its own) and the sheet is committed.
void offerConChange(Sheet& sh, long long before);

}  // namespace vk
