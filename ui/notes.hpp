#pragma once
// The per-page notes block ("Your notes for this page") and its actions.
#include "common/read.hpp"
#include "ui/action.hpp"
#include "ui/panel.hpp"

#include <string_view>

namespace vk {

// id: an explicit panel id, for a notes block drawn on another page's panels (the old Feats page's on
// the Class page).
Panel customBlock(const Json& rec, std::string_view page, int width = 12, std::string_view id = "");
ActionTable noteActions();

}  // namespace vk
