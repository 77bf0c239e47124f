#pragma once
// The per-page notes block ("Your notes for this page") and its actions.
#include "common/read.hpp"
#include "ui/action.hpp"
#include "ui/panel.hpp"

#include <string_view>

namespace vk {

Panel customBlock(const Json& rec, std::string_view page, int width = 12);
ActionTable noteActions();

}  // namespace vk
