#pragma once
// The Character page's proficiency panels: "Skills" (proficiency and expertise ticks with their
// badges), "Saving throws", and the three chip lists (proficiencies, languages, resistances) with
// chip-add (list in `key`, text in `value`) and chip-del (list in `key`, index `i`).
#include "common/read.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <string_view>

namespace vk {

Panel skillsPanel(const PageCtx& ctx);
Panel savesPanel(const PageCtx& ctx);
// An editable list of short strings under a top-level key, as the body of its panel.
std::string chipList(const Json& rec, std::string_view key, std::string_view placeholder);
Panel chipPanel(const Json& rec, std::string_view title, std::string_view key, std::string_view placeholder,
                std::string_view sub = "");

ActionTable chipActions();

}  // namespace vk
