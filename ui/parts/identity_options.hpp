#pragma once
// The Species, Background and subclass choices, as the Character page, the New character guide and
// the level-up offer them.
#include "ui/frame/html.hpp"

#include <vector>

namespace vk {

// "— choose —", the species list in its order, "Human", "Other".
std::vector<Opt> speciesOptions();
// "— choose —", then every background of the table in its order.
std::vector<Opt> backgroundOptions();
// The subclass field of the record's class: a Paladin's "Sacred Oath", a Gadgeteer's "Gadgeteer
// subclass", another class's free-text "Subclass"; each bound to the record.
std::string subclassField(const Json& rec);

}  // namespace vk
