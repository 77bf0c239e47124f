#pragma once
// The three lists of ready-made magic-item entries: the setting's magic items, grafts and Blaster
// Mods (VK p.175-203), the SRD 5.2.1 magic items, and the 2024 DMG items outside the SRD (names and
// numbers only, with the sheet's own one-line summaries). The item catalogue (catalogue.hpp) puts
// these after the setting's tables.
#include "rules/data/catalogue.hpp"

#include <string_view>
#include <vector>

namespace vk {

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
  std::string_view name, type, category, slot, rarity;
  bool attunement;
  int page;
  std::string_view base;
  int plus;
  bool upgraded;
  int chargesMax;
  std::string_view recharge, bonus;
};
CatEntry magicEntry(std::string_view src, const MagicRow& row, std::string_view text = {},
                    std::string_view summary = {});

}  // namespace vk
