#pragma once
// The Loadout panel of the Equipment page (armour, shield, weapons, body slots, attunement, with AC
// and the warnings that go with them) and the dialogs its empty slots open.
#include "common/json.hpp"
#include "rules/engine/abilities.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/panel.hpp"

#include <string>
#include <string_view>

namespace vk {

class Sheet;

Panel loadoutPanel(const Json& rec, const Basis& b);

// "Choose an armour", "Choose a shield", "Choose a weapon", "Choose an arms graft", "Choose a head
// graft"; empty for a slot that is none of these.
std::string slotTitle(std::string_view slot);

// item-open, slot-open and attune-pick.
ActionTable loadoutActions();

}  // namespace vk
