#pragma once
// The 2024 Paladin: its class table, features, fighting styles and the setting's two Sacred Oaths.
#include "common/find.hpp"
#include "rules/data/classes.hpp"

#include <array>
#include <span>
#include <string_view>

namespace vk {

// One row of the Paladin table: prepared spells, Channel Divinity uses and spell slots of levels 1-5.
struct PalRow {
  int prepared;
  int channelDivinity;  // uses
  std::array<int, 5> slots;
};

// Indexed by Paladin level - 1 (levels 1-20), as in the 2024 Paladin Features table.
inline constexpr std::array<PalRow, 20> PAL_TABLE{{
    {2, 0, {2, 0, 0, 0, 0}},   {3, 0, {2, 0, 0, 0, 0}},   {4, 2, {3, 0, 0, 0, 0}},   {5, 2, {3, 0, 0, 0, 0}},
    {6, 2, {4, 2, 0, 0, 0}},   {6, 2, {4, 2, 0, 0, 0}},   {7, 2, {4, 3, 0, 0, 0}},   {7, 2, {4, 3, 0, 0, 0}},
    {9, 2, {4, 3, 2, 0, 0}},   {9, 2, {4, 3, 2, 0, 0}},   {10, 3, {4, 3, 3, 0, 0}},  {10, 3, {4, 3, 3, 0, 0}},
    {11, 3, {4, 3, 3, 1, 0}},  {11, 3, {4, 3, 3, 1, 0}},  {12, 3, {4, 3, 3, 2, 0}},  {12, 3, {4, 3, 3, 2, 0}},
    {14, 3, {4, 3, 3, 3, 1}},  {14, 3, {4, 3, 3, 3, 1}},  {15, 3, {4, 3, 3, 3, 2}},  {15, 3, {4, 3, 3, 3, 2}},
}};

inline constexpr std::array<Feature, 19> PAL_FEATURES{{
    {1, "Lay On Hands", "PHB 2024",
     "A healing pool of 5 × your Paladin level, refilled by a Long Rest. As a Bonus Action, touch a creature and "
     "spend points to restore that many Hit Points, or spend 5 to end its Poisoned condition."},
    {1, "Spellcasting", "PHB 2024",
     "You prepare Paladin spells and cast them with Charisma using the slots on the class table; a Holy Symbol can "
     "be your focus. After a Long Rest you may swap one prepared spell."},
    {1, "Weapon Mastery", "PHB 2024",
     "Use the mastery properties of two kinds of Simple or Martial weapons you pick; change a pick after a Long "
     "Rest."},
    {2, "Fighting Style", "PHB 2024",
     "Take a Fighting Style feat of your choice, or the Blessed Warrior style for two Cleric cantrips."},
    {2, "Paladin's Smite", "PHB 2024",
     "Divine Smite is always prepared for you, and once per Long Rest you can cast it without using a spell slot."},
    {3, "Channel Divinity", "PHB 2024",
     "Draw on divine power for special effects. Two uses (three from level 11); one returns on a Short Rest and "
     "all on a Long Rest. Save DCs are your spell save DC."},
    {3, "Channel Divinity: Divine Sense", "PHB 2024",
     "Bonus Action, one Channel Divinity use: for 10 minutes you know where Celestials, Fiends and Undead within "
     "60 feet are, and sense consecrated or desecrated ground there."},
    {3, "Paladin Subclass", "PHB 2024",
     "Swear a Sacred Oath; on this sheet the Oath of the Gamma Knight or the Oath of the Sun. Its features arrive "
     "at levels 3, 7, 15 and 20, and its spells are always prepared."},
    {4, "Ability Score Improvement", "PHB 2024",
     "Take the Ability Score Improvement feat (+2 to one score or +1 to two, to at most 20) or another feat you "
     "qualify for. Again at levels 8, 12 and 16."},
    {5, "Extra Attack", "PHB 2024", "When you take the Attack action, you make two attacks instead of one."},
    {5, "Faithful Steed", "PHB 2024",
     "Find Steed is always prepared for you, and once per Long Rest you can cast it without using a spell slot."},
    {6, "Aura of Protection", "PHB 2024",
     "While you are not Incapacitated, you and allies within 10 feet add your Charisma modifier (at least +1) to "
     "saving throws. An ally in several such auras benefits from only one."},
    {9, "Abjure Foes", "PHB 2024",
     "Magic action, one Channel Divinity use: up to your Charisma modifier (at least one) creatures within 60 "
     "feet make a Wisdom save or are Frightened for a minute or until damaged; while so, each turn a target can "
     "only move, act or take a Bonus Action."},
    {10, "Aura of Courage", "PHB 2024",
     "You and allies inside your Aura of Protection are immune to the Frightened condition; a creature already "
     "Frightened has it suspended while there."},
    {11, "Radiant Strikes", "PHB 2024",
     "Your hits with Melee weapons and Unarmed Strikes deal an extra 1d8 Radiant damage."},
    {14, "Restoring Touch", "PHB 2024",
     "When you use Lay On Hands, you can also end Blinded, Charmed, Deafened, Frightened, Paralyzed or Stunned on "
     "the target, paying 5 points from the pool for each condition."},
    {18, "Aura Expansion", "PHB 2024", "Your Aura of Protection now reaches 30 feet."},
    {19, "Epic Boon", "PHB 2024", "Take an Epic Boon feat or another feat you qualify for."},
    {20, "Subclass Feature", "PHB 2024", "Your Sacred Oath's capstone feature."},
}};

struct FightingStyle {
  std::string_view name;
  std::string_view summary;
};

// The level 2 choice. "Defense" and "Dueling" change numbers; the others are reference.
inline constexpr std::array<FightingStyle, 9> FIGHTING_STYLES{{
    {"Blessed Warrior",
     "Learn two Cleric cantrips, cast with Charisma; you can swap one for another when you gain a Paladin level."},
    {"Defense", "+1 to Armour Class while you wear Light, Medium or Heavy armour."},
    {"Dueling", "+2 to damage with a Melee weapon held in one hand when you hold no other weapon."},
    {"Great Weapon Fighting",
     "With a Two-Handed or Versatile melee weapon held in both hands, a damage die that lands on 1 or 2 counts as "
     "3."},
    {"Interception",
     "Reaction, holding a Shield or a Simple or Martial weapon: cut the damage to a creature within 5 feet that "
     "is hit by 1d10 + your Proficiency Bonus."},
    {"Protection",
     "Reaction, holding a Shield: when a creature attacks someone else within 5 feet of you, give Disadvantage "
     "to that roll and to every attack on that target until your next turn starts, while you stay beside it."},
    {"Blind Fighting", "Blindsight out to 10 feet."},
    {"Thrown Weapon Fighting",
     "Draw a Thrown weapon as part of the attack, and add +2 to damage when you throw it as a ranged attack."},
    {"Unarmed Fighting",
     "Unarmed Strikes deal 1d6 + Strength modifier Bludgeoning (1d8 with no weapon or Shield in hand), and at the "
     "start of your turn a creature you are grappling takes 1d4 Bludgeoning."},
}};

// The oath spells gained at one Paladin level.
struct OathSpells {
  int level;
  std::array<std::string_view, 2> names;
};

struct Oath {
  std::string_view key;
  std::string_view name;
  int page;
  std::span<const std::string_view> tenets;
  std::span<const OathSpells> spells;
  std::span<const Feature> features;
};

namespace oath_rows {
inline constexpr std::array<std::string_view, 2> GAMMA_TENETS{
    "Guardianship: shield the helpless of every world against whatever would do them harm.",
    "Resolve: keep the blade lit and your word unbroken, however far from home the fight takes you."};
inline constexpr std::array<OathSpells, 5> GAMMA_SPELLS{{
    {3, {"Divine Favor", "Hardlight Blaster"}},
    {5, {"Hardlight Trap", "Hold Person"}},
    {9, {"Hardlight Construction", "Hardlight Gauntlet"}},
    {13, {"Freedom of Movement", "Guardian of Faith"}},
    {17, {"Hold Monster", "Wall of Force"}},
}};
inline constexpr std::array<Feature, 4> GAMMA_FEATURES{{
    {3, "Gamma Blade", "",
     "Spend a Channel Divinity use to bond your Gamma Blade. You can attack with it using Charisma (Charismatic "
     "Attacks) or throw it as a Projected Blade (range 30/120 ft): set Charisma or Ranged on the attack. Gamma "
     "Strike spends a Channel Divinity use for an extra Gamma Blade attack."},
    {7, "Aura of Attunement", "", "You can be attuned to four magic items at once instead of three (VK p.115)."},
    {15, "Intercepting Strike", "", "A Gamma Blade strike that cuts in to intercept a foe."},
    {20, "Galactic Knight", "", "The Gamma Knight's capstone: you become a knight of galactic standing."},
}};
inline constexpr std::array<std::string_view, 3> SUN_TENETS{
    "Radiance: be a light others can steer by, and let no darkness stand unchallenged.",
    "Warmth: give comfort and shelter to those left out in the cold.",
    "Renewal: each dawn is a fresh start; forgive the fallen who rise again."};
inline constexpr std::array<OathSpells, 5> SUN_SPELLS{{
    {3, {"Burning Hands", "Guiding Bolt"}},
    {5, {"Darkvision", "Halo of Flame"}},
    {9, {"Daylight", "Spirit Guardians"}},
    {13, {"Fire Shield", "Wall of Fire"}},
    {17, {"Flame Strike", "Hallow"}},
}};
inline constexpr std::array<Feature, 4> SUN_FEATURES{{
    {3, "Solar Flare", "", "Spend a Channel Divinity use to unleash a flare of solar light."},
    {7, "Aura of Warmth", "", "Your aura's warmth gives you Resistance to Cold and Fire damage."},
    {15, "Incandescent Strikes", "", "Your Radiant Strikes deal 1d10 Radiant instead of 1d8."},
    {20, "Zenith", "", "The Oath of the Sun's capstone: you shine at the height of your power."},
}};
}  // namespace oath_rows

// Keyed `gamma` and `sun`; an unknown key reads as the Gamma Knight.
inline constexpr std::array<Oath, 2> OATHS{{
    {"gamma", "Oath of the Gamma Knight", 114, oath_rows::GAMMA_TENETS, oath_rows::GAMMA_SPELLS,
     oath_rows::GAMMA_FEATURES},
    {"sun", "Oath of the Sun", 116, oath_rows::SUN_TENETS, oath_rows::SUN_SPELLS, oath_rows::SUN_FEATURES},
}};

// The oath with this key; nullptr when there is none.
constexpr const Oath* findOath(std::string_view key) { return findRow(OATHS, &Oath::key, key); }

}  // namespace vk
