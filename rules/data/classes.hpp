#pragma once
// The two automated classes' registry: core traits, proficiencies and starting equipment.
// Any other class text on a record loads none of the class data.
#include "common/find.hpp"

#include <array>
#include <span>
#include <string_view>

namespace vk {

// One class or subclass feature: the level it arrives at, its name and a short rules summary.
// `source` names the rulebook for the core class ("PHB 2024"); the setting's features leave it empty.
struct Feature {
  int level;
  std::string_view name;
  std::string_view source;
  std::string_view text;
};

// A starting-equipment gear row. A `note` of PACK means the item's notes are the pack's contents
// list from the gear tables.
inline constexpr std::string_view PACK = "PACK";
struct KitGear {
  std::string_view name;
  int weight;  // pounds
  int cost;    // credits
  std::string_view category;
  std::string_view note;
};

// Starting equipment option A as items: armour and weapons are names in the armour and weapon
// tables (one weapon entry per copy).
struct KitItems {
  std::string_view armour;
  bool shield;
  std::span<const std::string_view> weapons;
  std::span<const KitGear> gear;
  int credits;  // credits that come with option A
};

struct ClassInfo {
  std::string_view key;
  std::string_view name;
  int page;
  int hitDie;  // Hit Die faces
  std::string_view primaryAbility;
  std::array<std::string_view, 2> saves;  // proficient saving throws
  int skillChoices;                       // skills to choose from `skills`
  std::span<const std::string_view> skills;
  std::string_view weapons;  // training, for display
  std::string_view armour;   // training, for display
  std::span<const std::string_view> proficiencies;  // added to the record's proficiencies by the class set-up
  std::string_view kitText;  // starting equipment option A in one line
  int creditsInsteadOfKit;   // option B: credits instead of the kit
  int kitPage;
  KitItems kitItems;
  std::string_view multiclassNote;  // what multiclassing into the class grants; empty when not noted
};

namespace class_rows {
inline constexpr std::array<std::string_view, 6> PAL_SKILLS{"Athletics", "Insight",    "Intimidation",
                                                            "Medicine",  "Persuasion", "Religion"};
inline constexpr std::array<std::string_view, 11> GAD_SKILLS{
    "Arcana",   "Data",   "Deception", "History",         "Investigation", "Medicine",
    "Nature",   "Piloting", "Religion", "Sleight of Hand", "Technology"};
inline constexpr std::array<std::string_view, 6> PAL_PROFS{"Simple weapons", "Martial weapons", "Light armour",
                                                           "Medium armour",  "Heavy armour",    "Shields"};
inline constexpr std::array<std::string_view, 3> GAD_PROFS{"Simple weapons", "Martial weapons", "Light armour"};
inline constexpr std::array<std::string_view, 3> PAL_KIT_WEAPONS{"Laser Sword", "Utility Axe", "Repeater"};
inline constexpr std::array<std::string_view, 4> GAD_KIT_WEAPONS{"Antimatter Dagger", "Antimatter Dagger",
                                                                 "Antimatter Pistol", "Concussion Rifle"};
inline constexpr std::array<KitGear, 2> PAL_KIT_GEAR{{
    {"Holy Symbol", 1, 0, "Gear", "Spellcasting focus (2024 PHB: 1 lb.)"},
    {"Surveyor’s Pack", 66, 237, "Gear", PACK},
}};
inline constexpr std::array<KitGear, 1> GAD_KIT_GEAR{{
    {"Engineer’s Pack", 41, 198, "Gear", PACK},
}};
}  // namespace class_rows

// Keyed by name ("Paladin", "Gadgeteer").
inline constexpr std::array<ClassInfo, 2> CLASS_INFO{{
    {
        .key = "paladin",
        .name = "Paladin",
        .page = 114,
        .hitDie = 10,
        .primaryAbility = "Strength and Charisma",
        .saves = {"wis", "cha"},
        .skillChoices = 2,
        .skills = class_rows::PAL_SKILLS,
        .weapons = "Simple and Martial weapons",
        .armour = "Light, Medium and Heavy armour; Shields",
        .proficiencies = class_rows::PAL_PROFS,
        .kitText = "Tactical Carbonic Hardsuit (Chain Mail), Shield, Laser Sword, Utility Axe, Repeater, Holy Symbol, "
                "Surveyor’s Pack, and 13 CR",
        .creditsInsteadOfKit = 900,
        .kitPage = 166,
        .kitItems = {"Tactical Carbonic Hardsuit", true, class_rows::PAL_KIT_WEAPONS, class_rows::PAL_KIT_GEAR, 13},
        .multiclassNote = {},
    },
    {
        .key = "gadgeteer",
        .name = "Gadgeteer",
        .page = 71,
        .hitDie = 8,
        .primaryAbility = "Intelligence",
        .saves = {"dex", "int"},
        .skillChoices = 3,
        .skills = class_rows::GAD_SKILLS,
        .weapons = "Simple and Martial weapons",
        .armour = "Light armour",
        .proficiencies = class_rows::GAD_PROFS,
        .kitText = "Tactical Nanofiber Vest (Studded Leather Armor), 2 Antimatter Daggers, Antimatter Pistol, "
                "Concussion Rifle, Engineer’s Pack, and 7 CR",
        .creditsInsteadOfKit = 1000,
        .kitPage = 72,
        .kitItems = {"Tactical Nanofiber Vest", false, class_rows::GAD_KIT_WEAPONS, class_rows::GAD_KIT_GEAR, 7},
        .multiclassNote = "Multiclassing into Gadgeteer gives you its Hit Point Die, training with Martial weapons and "
                 "Light armour, and one skill of your choice from the class list (VK p.72).",
    },
}};

// The registry entry with this exact name ("Paladin") or key ("paladin"); nullptr for any other class.
constexpr const ClassInfo* findClassInfo(std::string_view nameOrKey) {
  return findIf(CLASS_INFO, [&](const ClassInfo& c) { return c.name == nameOrKey || c.key == nameOrKey; });
}

}  // namespace vk
