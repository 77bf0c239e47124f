#pragma once
// The item catalogue's entries: every item the sheet knows by name, assembled once from the
// setting's weapon, armour and gear tables, the Shield, the setting's magic items, the SRD 5.2.1
// magic items and the 2024 DMG items, and looked up by key. An inventory item points back to its
// entry by `ref` (the entry's key). Searching the catalogue and making items from its entries are
// the item rules' (rules/engine/catalogue.hpp).
#include "common/json.hpp"
#include "rules/data/weapons.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// A weapon's attack profile, as a WEAPONS row gives it; the fields of an attack record of the same
// names.
struct WeaponProfile {
  std::string dice, type, props, mastery;
  bool melee = false;  // a melee weapon stays one when thrown: it keeps the melee attack's ability
  bool operator==(const WeaponProfile&) const = default;
};

// The attack profile of a weapon row: its dice, damage type, properties, mastery and whether it is
// a melee weapon.
WeaponProfile weaponProfile(const WeaponRow& row);

// "tech" for blasters and energy weapons (they fail in a Dead Magic Zone), "none" for plain steel.
std::string_view weaponMagic(const WeaponRow& row);

// One catalogue item. Optional numbers are absent when 0 (page, chargesMax, plus) or empty (texts).
struct CatEntry {
  std::string key;         // source, ":", catSlug(name): "VK:laser-sword", "SRD:cloak-of-protection"
  std::string name;
  std::string source;      // "VK", "SRD" or "DMG"
  int page = 0;            // book page (VK page, or SRD page); 0 when none is known
  std::string type;        // type line
  std::string rarity;      // empty for table rows
  bool attunement = false; // requires attunement
  std::string magic;       // "none", "tech" or "magic": how a Dead Magic Zone treats it
  std::string category;    // Weapon, Armour, Shield, Graft, Blaster Mod, Ammunition, Wondrous, Tech, Gear,
                           // Consumable
  std::optional<double> weight, cost;   // pounds, credits
  std::string text;                     // description shown in the item's row
  std::string summary;                  // DMG only: the sheet's own one-line summary
  std::optional<WeaponProfile> attack;  // table weapons only
  std::string base;                     // WEAPONS or ARMOURS row the item is
  std::string slot;                     // grafts: Arms, External, Head, Internal, Legs; empty = any
  int chargesMax = 0;
  std::string recharge;                 // "roll" or "long" when the charges come back
  Json bonus;                           // bonus record while live; null when none
  int plus = 0;                         // fixed +N
  bool upgraded = false;                // grows +1/+2/+3 with level
};

// The slug used in keys: lower case; straight and typographic apostrophes dropped; every run of
// characters other than a-z and 0-9 becomes one hyphen; no hyphen at either end.
// ("Engineer’s Pack" -> engineers-pack, "Krash (6 cans)" -> krash-6-cans,
// "Skathéri Warclub" -> skath-ri-warclub.)
std::string catSlug(std::string_view text);

// The Shield: one fixed entry, not a table row.
struct ShieldFacts {
  std::string_view name;
  int acBonus;
  double weight, cost;
  int page;
};
inline constexpr ShieldFacts SHIELD{"Shield", 2, 6, 10, 165};

// All entries, in catalogue order: WEAPONS, ARMOURS, the Shield, GEAR, then the VK, SRD and DMG
// magic items. An entry whose key is already there is merged into it in place: its fields replace
// the old ones (the description only when the old one is empty) and it keeps the table's weight
// and cost. Built on first use; the same list afterwards.
const std::vector<CatEntry>& ITEM_CATALOGUE();

// The entry with that key, or nullptr.
const CatEntry* findCatEntry(std::string_view key);

}  // namespace vk
