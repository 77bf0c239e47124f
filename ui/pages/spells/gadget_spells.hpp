#pragma once
// The spells Gadgeteer features and gadgets grant: the "Spells from your features" panel, casting
// one without a slot and the spell's own dialog.
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <optional>

namespace vk {

// None while no feature or gadget grants a spell.
std::optional<Panel> featureSpellsPanel(const PageCtx& ctx);

// gspell and gspell-view.
ActionTable gadgetSpellActions();

}  // namespace vk
