#pragma once
// The per-page notes block ("Your notes for this page") and its actions.
#include "common/read.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/panel.hpp"

#include <string>
#include <string_view>

namespace vk {

class Sheet;

// id: an explicit panel id, for a notes block drawn on another page's panels (the old Feats page's on
// the Class page).
Panel customBlock(const Json& rec, std::string_view page, int width = 12, std::string_view id = "");
// A blank note on that page (the action custom-add with a page; ui/app/action_tables.cpp routes it).
void noteAdd(Sheet& sh, const std::string& page);
// custom-del.
ActionTable noteActions();

}  // namespace vk
