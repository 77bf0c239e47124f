#pragma once
// The item catalogue: every item the sheet knows by name, assembled once from the setting's
// weapon, armour and gear tables, the Shield, the setting's magic items, the SRD 5.2.1 magic items
// and the 2024 DMG items, and searched by the Pack search and the slot dialogs. An inventory item
// points back to its entry by `ref` (the entry's key).
#include "common/read.hpp"
#include "rules/data/magic_items.hpp"
#include "rules/data/weapons.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// All entries, in catalogue order: WEAPONS, ARMOURS, the Shield, GEAR, then the VK, SRD and DMG
// magic items. An entry whose key is already there is merged into it in place: its fields replace
// the old ones (the description only when the old one is empty) and it keeps the table's weight
// and cost. Built on first use; the same list afterwards.
const std::vector<CatEntry>& ITEM_CATALOGUE();

// The entry with that key, or nullptr.
const CatEntry* catFind(std::string_view key);

// Optional limits on a search: exact category, exact body slot, attunement flag.
struct CatFilter {
  std::optional<std::string> cat;
  std::optional<std::string> slot;
  std::optional<bool> attune;
};

// Entries matching a typed query, best first. The query is trimmed and compared without regard to
// case: names starting with it, then names containing it, then type lines containing it (an empty
// query takes everything); within each rank the setting's items, then SRD, then DMG, each by name
// in alphabetical order as the player's language sorts it; ties keep catalogue order.
std::vector<const CatEntry*> catSearch(std::string_view query, const CatFilter& filter = {});

// "tech" for blasters and energy weapons (they fail in a Dead Magic Zone), "none" for plain steel.
std::string_view weaponMagic(const WeaponRow& row);

// A Weapon entry without an attack of its own whose base is no WEAPONS row ("Weapon +1", an SRD
// sword): the player must say which weapon it is before it can be added.
bool catWeaponNeedsBase(const CatEntry& e);
// An Armour entry with no base whose name is no ARMOURS row ("Armor +1", a setting magic suit):
// the player must say which armour it is.
bool catArmourNeedsBase(const CatEntry& e);

// What a catalogue entry becomes: an inventory item in the record's normal form, and the attacks
// it brings (one for a weapon with a known profile, none otherwise).
struct CatItem {
  Json item;
  std::vector<Json> attacks;
};
// base: the WEAPONS row the player chose for an entry that needs one (empty when none was asked).
CatItem itemFromEntry(const CatEntry& e, std::string_view base = {});

// The attack profile of a weapon row: its dice, damage type, properties and mastery.
WeaponProfile weaponProfile(const WeaponRow& row);

// The attack record a catalogue weapon brings (also used for table weapons added directly and for
// starting kits): a new id, the given name and weapon key, the profile's dice, type, properties and
// mastery, automatic ability, proficient, ability modifier to damage, two-handed when the
// properties say Two-Handed, ranged for Blaster, Thrown or Ammunition; linked to itemId when given.
Json weaponAttack(std::string_view name, std::string_view weaponKey, const WeaponProfile& profile,
                  std::string_view itemId);

}  // namespace vk
