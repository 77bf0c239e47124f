#pragma once
// Catalogue entries and the three lists of ready-made magic-item entries: the setting's magic
// items, grafts and Blaster Mods (VK p.175-203), the SRD 5.2.1 magic items, and the 2024 DMG items
// outside the SRD (names and numbers only, with the sheet's own one-line summaries).
// The item catalogue (rules/engine/catalogue.hpp) puts these after the setting's tables.
#include "common/read.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// A weapon's attack profile, as a WEAPONS row gives it.
struct WeaponProfile {
  std::string dice, type, props, mastery;
  bool operator==(const WeaponProfile&) const = default;
};

// One catalogue item. Optional numbers are absent when 0 (page, chargesMax, plus) or empty (texts).
struct CatEntry {
  std::string key;      // source, ":", catSlug(name): "VK:laser-sword", "SRD:cloak-of-protection"
  std::string name;
  std::string src;      // "VK", "SRD" or "DMG"
  int page = 0;         // book page (VK page, or SRD page); 0 when none is known
  std::string type;     // type line
  std::string rarity;   // empty for table rows
  bool attune = false;  // requires attunement
  std::string magic;    // "none", "tech" or "magic": how a Dead Magic Zone treats it
  std::string cat;      // Weapon, Armour, Shield, Graft, Blaster Mod, Ammunition, Wondrous, Tech, Gear, Consumable
  std::optional<double> wt, cost;      // pounds, credits
  std::string text;                    // description shown in the item's row
  std::string summary;                 // DMG only: the sheet's own one-line summary
  std::optional<WeaponProfile> attack; // table weapons only
  std::string base;                    // WEAPONS or ARMOURS row the item is
  std::string slot;                    // grafts: Arms, External, Head, Internal, Legs; empty = any
  int chargesMax = 0;
  std::string rech;                    // "roll" or "long" when the charges come back
  Json bonus;                          // bonus record while live; null when none
  int plus = 0;                        // fixed +N
  bool upgraded = false;               // grows +1/+2/+3 with level
};

// Order of sources when search results tie: VK 0, SRD 1, DMG 2 (anything else after them).
constexpr int SRC_ORDER(std::string_view src) {
  return src == "VK" ? 0 : src == "SRD" ? 1 : src == "DMG" ? 2 : 3;
}

// The slug used in keys: lower case; straight and typographic apostrophes dropped; every run of
// characters other than a-z and 0-9 becomes one hyphen; no hyphen at either end.
// ("Engineer’s Pack" -> engineers-pack, "Krash (6 cans)" -> krash-6-cans,
// "Skathéri Warclub" -> skath-ri-warclub.)
std::string catSlug(std::string_view text);

// The Shield: one fixed entry, not a table row.
struct ShieldFacts {
  std::string_view name;
  int ac;
  double wt, cost;
  int page;
};
inline constexpr ShieldFacts SHIELD{"Shield", 2, 6, 10, 165};

inline constexpr std::string_view SRD_CREDIT =
    "This work includes material from the System Reference Document 5.2.1 by Wizards of the Coast LLC, "
    "licensed under CC-BY-4.0.";

// 138 entries: 38 grafts, 16 Blaster Mods, 20 weapons, 5 armours, 7 consumables, 52 wondrous items.
// Their descriptions are the book's and stay empty: the player can write their own.
const std::vector<CatEntry>& VK_MAGIC_ITEMS();
// 272 entries; the text of each is the sheet's own short summary (SRD_CREDIT applies).
const std::vector<CatEntry>& SRD_MAGIC_ITEMS();
// 43 entries, each with a one-line summary ending " (summary — check your DMG)".
const std::vector<CatEntry>& DMG_ITEMS();

// A magic-item entry from table values (source, magic "magic", key from the name); the bonus is
// given as JSON text, empty for none.
struct MagicRow {
  std::string_view name, type, cat, slot, rarity;
  bool attune;
  int page;
  std::string_view base;
  int plus;
  bool upgraded;
  int chargesMax;
  std::string_view rech, bonus;
};
CatEntry magicEntry(std::string_view src, const MagicRow& row, std::string_view text = {},
                    std::string_view summary = {});

}  // namespace vk
