#pragma once
// Adding to the Pack: a catalogue entry (asking first which weapon, which armour or which blaster when
// the entry needs it), a custom item from its dialog, and a weapon straight from the weapon table.
#include "common/json.hpp"
#include "ui/frame/action.hpp"

#include <string>

namespace vk {

class Sheet;

// The custom item dialog's "Add item" (the action custom-add without a page): refuses a blank name
// with "Give it a name", else adds the item from the dialog's fields name, cat, desc, magic, charges,
// eq and attune.
void customItemAdd(Sheet& sh, const Json& args);

// The custom item dialog, its name prefilled.
std::string customItemDialog(const std::string& name);

// cat-add, cat-add-base, cat-add-host, custom-new, weapon-catalogue and weapon-add.
ActionTable catalogueActions();

}  // namespace vk
