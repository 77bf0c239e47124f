#pragma once
// "Why this Armour Class": every line of Armour Class with its value, and the options considered.
#include "ui/frame/action.hpp"

namespace vk {

ActionTable acWhyActions();

}  // namespace vk
