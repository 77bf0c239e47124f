#pragma once
// How the Equipment page sorts and names items: the categories offered for an item, the groups of the
// Pack in display order, and the names of the catalogue's sources.
#include <array>
#include <string_view>

namespace vk {

// The categories an item can take, in the order the Category and Type choices offer them.
inline constexpr std::array<std::string_view, 12> ITEM_CATS{
    "Weapon", "Armour", "Shield", "Graft", "Blaster Mod", "Ammunition",
    "Wondrous", "Tech", "Gear", "Tool", "Consumable", "Other"};

// A group of the Pack: its heading and the categories it gathers (up to three).
struct ItemGroup {
  std::string_view title;
  std::array<std::string_view, 3> cats;
};
// In display order; a category in no group falls into the last one, "Other".
inline constexpr std::array<ItemGroup, 6> ITEM_GROUPS{{
    {"Worn & wielded", {"Weapon", "Armour", "Shield"}},
    {"Grafts", {"Graft", "", ""}},
    {"Magic items & tech", {"Wondrous", "Tech", "Blaster Mod"}},
    {"Consumables & ammunition", {"Consumable", "Ammunition", ""}},
    {"Gear & tools", {"Gear", "Tool", ""}},
    {"Other", {"Other", "", ""}},
}};

// A catalogue source's name for the player.
struct SourceLabel {
  std::string_view source;
  std::string_view label;
};
inline constexpr std::array<SourceLabel, 3> SRC_LABEL{{{"VK", "Velkar"}, {"SRD", "SRD 5.2.1"}, {"DMG", "DMG"}}};

}  // namespace vk
