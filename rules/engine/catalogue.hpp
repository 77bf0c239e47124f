#pragma once
// The item rules over the catalogue (rules/data/catalogue.hpp): searching it by a typed query for
// the Pack search and the slot dialogs, and making inventory items and attacks from its entries.
#include "common/json.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/data/weapons.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// Optional limits on a search: exact category, exact body slot, attunement flag.
struct CatFilter {
  std::optional<std::string> category;
  std::optional<std::string> slot;
  std::optional<bool> attunement;
};

// Entries matching a typed query, best first. The query is trimmed and compared without regard to
// case: names starting with it, then names containing it, then type lines containing it (an empty
// query takes everything); within each rank the setting's items, then SRD, then DMG, each by name
// in alphabetical order as the player's language sorts it; ties keep catalogue order.
std::vector<const CatEntry*> catSearch(std::string_view query, const CatFilter& filter = {});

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

// The attack record a catalogue weapon brings (also used for table weapons added directly and for
// starting kits): a new id, the given name and weapon key, the profile's dice, type, properties and
// mastery, automatic ability, proficient, ability modifier to damage, two-handed when the
// properties say Two-Handed, ranged for Blaster, Thrown or Ammunition; linked to itemId when given.
Json weaponAttack(std::string_view name, std::string_view weaponKey, const WeaponProfile& profile,
                  std::string_view itemId);

}  // namespace vk
