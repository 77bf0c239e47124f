#pragma once
// The one-time conversion of a record saved before version 1.2 (layout 4): grafts and weapons
// become linked items, attacks tie to their weapon items, and the old worn-armour settings become
// equipped Armour and Shield items. The loader runs it as its last step on every older record.
#include "common/read.hpp"
#include "rules/data/armours.hpp"

#include <string_view>

namespace vk {

// Records whose schema is below this were saved before 1.2: the loader converts them and the store
// keeps their original text once. (It stays 4 when the record layout moves on.)
inline constexpr int CONVERTED_SCHEMA = 4;

// Converts a freshly loaded older record in place, in seven steps: grafts become Graft items;
// attacks link to the one Weapon item of their weaponKey; an Embedded Weapon graft takes in its
// weapon; Armour items get their armour row as base (and "+N" as plus), and the worn armour and
// shield tick become equipped items; items link to their catalogue entry; every item is normalised
// again; what could not be settled is appended to convertNotes as plain sentences. Nothing that
// cannot be matched is deleted, and it never fails. The record ends with schema CONVERTED_SCHEMA.
void convertV4(Json& record);

// The armour row whose name, or whose 2024 equivalent, matches an item name once both are
// normalised: lower case, a leading "+N" dropped, the words "armor", "armour" and "suit" dropped,
// spaces collapsed. nullptr when none does or the name normalises to nothing.
const ArmourRow* matchArmour(std::string_view name);

}  // namespace vk
