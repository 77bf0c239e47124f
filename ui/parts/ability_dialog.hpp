#pragma once
// The six ability scores: the Character page's "Ability scores" panel and the ability dialog
// (`abil-edit`, the ability key in `k`), opened from there and from the ring at the table.
#include "common/read.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <string>
#include <string_view>

namespace vk {

class Sheet;

Panel abilityScoresPanel(const PageCtx& ctx);

// Opens the dialog of an ability key; anything but the six keys is ignored.
void abilDlg(Sheet& sh, std::string_view key);

// A choice of the six abilities, each "Strength (14)" with its base score, not bound to the record: an
// action reads it through the field id.
std::string abilityChoice(const Json& rec, std::string_view label, std::string_view id, std::string_view start);

ActionTable abilityActions();

}  // namespace vk
