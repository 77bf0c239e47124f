#pragma once
// The character's feats, listed below the class panels: "My feats" (edited freely, with the level
// feats note), the searchable "Feat catalogue", and the old Feats page's notes while it holds any;
// with the myfeat- actions.
#include "common/read.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <string_view>
#include <vector>

namespace vk {

inline constexpr std::string_view FEATS_PAGE = "class";  // the page the feats panels are drawn on

// Adds the feats panels to a page's panels.
void featsPanels(const PageCtx& ctx, std::vector<Panel>& panels);

Panel myFeatsPanel(const PageCtx& ctx);
// query: the search text as typed.
Panel featCataloguePanel(const Json& rec, std::string_view query);

ActionTable featActions();

}  // namespace vk
