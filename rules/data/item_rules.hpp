#pragma once
// The numbers of the item rules: which categories keep working without their magic, what holds what,
// attunement, carrying, the Upgraded Magic Item steps, and the bases of Armour Class.
#include <array>
#include <cstddef>
#include <string_view>

namespace vk {

// Armour, shields and weapons are still armour, shields and weapons when their magic fails.
inline constexpr std::array<std::string_view, 3> MUNDANE_USE{"Armour", "Shield", "Weapon"};
// A weapon, a graft or a blaster mod keeps its attack and damage bonuses to its own attacks.
inline constexpr std::array<std::string_view, 3> SCOPED_CATS{"Weapon", "Graft", "Blaster Mod"};
// Blaster Mods on one blaster.
inline constexpr int MAX_MODS = 3;
// Body slots of grafts, in the order the loadout shows them.
inline constexpr std::array<std::string_view, 5> GRAFT_SLOTS{"Arms", "External", "Head", "Internal", "Legs"};

// A graft row kept to mark a free body slot is named this (trimmed, any case); it counts for nothing.
inline constexpr std::string_view PLACEHOLDER_NAME = "(empty)";

// Magic items a character can be attuned to at once; the Gamma Knight's Aura of Attunement raises it
// from Paladin level 7.
inline constexpr int ATTUNE_LIMIT = 3;
inline constexpr int AURA_ATTUNE_LIMIT = 4;
inline constexpr std::string_view AURA_ATTUNE_OATH = "gamma";
inline constexpr int AURA_ATTUNE_LEVEL = 7;

// The Pack search shows this many catalogue matches.
inline constexpr std::size_t PACK_RESULTS = 14;

// Carrying: Powerful Build counts as one size larger, which doubles the capacity; a character can
// drag, lift or push twice the capacity, but moves at most 5 ft while over it.
inline constexpr int POWERFUL_BUILD_FACTOR = 2;
inline constexpr int DRAG_LIFT_FACTOR = 2;
inline constexpr int OVERLOADED_SPEED = 5;

// An Upgraded Magic Item's bonus grows with the character level.
struct UpgradedStep {
  int level;
  int bonus;
};
inline constexpr std::array<UpgradedStep, 3> UPGRADED_STEPS{{{17, 3}, {11, 2}, {5, 1}}};
constexpr int upgradedBonus(long long level) {
  for (const UpgradedStep& s : UPGRADED_STEPS)
    if (level >= s.level) return s.bonus;
  return 0;
}

// Armour Class without armour: 10 + Dexterity; a species suit: 13 + Dexterity; the Experimental
// Frame: 10 + Dexterity + Intelligence.
inline constexpr int UNARMOURED_AC = 10;
inline constexpr int SUIT_AC = 13;
inline constexpr int FRAME_AC = 10;
// The Defense fighting style while armour (or the frame) is worn.
inline constexpr std::string_view DEFENSE_STYLE = "Defense";
inline constexpr int DEFENSE_AC = 1;
// Worn armour whose Strength requirement is not met costs this much Speed (feet).
inline constexpr int ARMOUR_STRENGTH_SPEED_PENALTY = 10;

}  // namespace vk
