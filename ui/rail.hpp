#pragma once
// The vitals rail beside every page: what a player needs every turn, in a fixed order.
#include "ui/action.hpp"
#include "ui/page.hpp"

#include <string>

namespace vk {

std::string railView(const PageCtx& ctx);
ActionTable railActions();

}  // namespace vk
