#pragma once
// The numbers of the attack rules: the Dueling fighting style, the Paladin's Radiant Strikes and the
// Gadgeteer's Mastery Mods.
#include <string_view>

namespace vk {

// Dueling adds 2 to the damage of a one-handed melee weapon.
inline constexpr std::string_view DUELING_STYLE = "Dueling";
inline constexpr int DUELING_DAMAGE = 2;

// Radiant Strikes: a Paladin's attacks deal an extra 1d8 Radiant from level 11; the Oath of the Sun's
// Incandescent Strikes make it 1d10 from level 15.
inline constexpr std::string_view RADIANT_STRIKES = "Radiant Strikes";
inline constexpr int RADIANT_STRIKES_LEVEL = 11;
inline constexpr std::string_view RADIANT_STRIKES_DICE = "1d8";
inline constexpr std::string_view SUN_OATH_KEY = "sun";
inline constexpr int INCANDESCENT_STRIKES_LEVEL = 15;
inline constexpr std::string_view INCANDESCENT_STRIKES_DICE = "1d10";
inline constexpr std::string_view RADIANT_TYPE = "Radiant";

// Mastery Mods: a Gadgeteer's ticked weapon deals one more weapon die from level 11, two from 17; a
// d10 or larger weapon die becomes a d8.
inline constexpr std::string_view MASTERY_MODS = "Mastery Mods";
inline constexpr int MASTERY_MODS_LEVEL = 11;
inline constexpr int MASTERY_MODS_TWO_DICE_LEVEL = 17;
inline constexpr int MASTERY_MODS_BIG_DIE = 10;  // from this many faces the extra die is a d8
inline constexpr int MASTERY_MODS_BIG_DIE_FACES = 8;
constexpr int masteryModsDice(long long level) { return level >= MASTERY_MODS_TWO_DICE_LEVEL ? 2 : 1; }

}  // namespace vk
