#pragma once
// The setting's gear table (VK p.168) and the contents of its five equipment packs (VK p.169-171).
// Row order is the order pickers show. The catalogue derives each row's category and magic kind.
#include "common/find.hpp"

#include <array>
#include <string_view>

namespace vk {

struct GearRow {
  std::string_view name;
  std::string_view type;  // "Magic Item", "Magical Technology", "Nonmagical" or "Equipment Pack"
  double weight;          // pounds
  double cost;            // credits
};

inline constexpr std::array<GearRow, 34> GEAR{{
    {"Attractor Mine", "Magic Item", 2, 50},
    {"Bandolier", "Nonmagical", 1, 3},
    {"Binoculars", "Nonmagical", 0.5, 10},
    {"Bottled Lightning", "Magic Item", 1, 50},
    {"Comm Set", "Magical Technology", 1, 10},
    {"Concussion Grenade", "Magic Item", 2, 200},
    {"Data Drive", "Magic Item", 0, 50},
    {"Datapad", "Magic Item", 1, 50},
    {"Engineer’s Pack", "Equipment Pack", 41, 198},
    {"Flare", "Nonmagical", 1, 1},
    {"Flashbang", "Magic Item", 1, 125},
    {"Flashlight", "Magical Technology", 1, 10},
    {"Gravity Nullifier", "Magic Item", 5, 50},
    {"Holo-Sphere", "Magic Item", 2, 75},
    {"Holster", "Nonmagical", 0.5, 1},
    {"Hypodermic Needle", "Nonmagical", 0, 0.5},
    {"Igniter", "Nonmagical", 0, 5},
    {"Interface Rig", "Magical Technology", 3, 25},
    {"Krash (6 cans)", "Nonmagical", 4, 1},
    {"Life Suit", "Magic Item", 20, 100},
    {"Log Keeper", "Magical Technology", 3, 10},
    {"Marine’s Pack", "Equipment Pack", 66, 211},
    {"Omnitool", "Nonmagical", 1, 10},
    {"Potion of Liquid Air", "Magic Item", 0.5, 25},
    {"Quadcorder", "Magical Technology", 1, 75},
    {"Researcher’s Pack", "Equipment Pack", 35, 377},
    {"Roach", "Nonmagical", 0, 100},
    {"Sling (strap)", "Nonmagical", 0, 0.5},
    {"Spacer’s Pack", "Equipment Pack", 29, 241},
    {"Surveyor’s Pack", "Equipment Pack", 66, 237},
    {"Tactical Vest", "Nonmagical", 6, 15},
    {"Vent Tape", "Nonmagical", 0.5, 0.1},
    {"Wristwatch", "Magical Technology", 0, 5},
    {"Zipgun", "Magic Item", 2, 250},
}};

struct PackRow {
  std::string_view name;
  std::string_view contents;
};

inline constexpr std::array<PackRow, 5> PACKS{{
    {"Engineer’s Pack",
     "Backpack, Comm Set, Crowbar, Datapad, Flashlight, Hammer, Igniter, Life Suit, assorted nuts and "
     "bolts, Omnitool, 10 rolls of Vent Tape, Wristwatch."},
    {"Marine’s Pack",
     "Backpack, Bedroll, Binoculars, Comm Set, Crowbar, Datapad, Flashlight, Igniter, Life Suit, 10 days "
     "of Rations, Rope, Tactical Vest, a roll of Vent Tape."},
    {"Researcher’s Pack",
     "Backpack, Binoculars, Comm Set, Datapad, Flashlight, Holo-Sphere, Hypodermic Needle, Life Suit, Log "
     "Keeper, Omnitool, Quadcorder, Wristwatch."},
    {"Spacer’s Pack",
     "Backpack, Bandolier, Comm Set, Datapad, 2 Flashlights, Holo-Sphere, Interface Rig, 2 cans of Krash, "
     "Life Suit, Log Keeper, Igniter, Omnitool, Quadcorder, 10 rolls of Vent Tape, Wristwatch."},
    {"Surveyor’s Pack",
     "Backpack, Bandolier, Bedroll, Binoculars, Comm Set, Datapad, Flashlight, Log Keeper, Igniter, Life "
     "Suit, Quadcorder, 10 days of Rations, Rope, Wristwatch. (The Gear table prices it at 237 CR; the "
     "description says 287 CR.)"},
}};

// The contents text of the pack of exactly that name; empty for anything else.
constexpr std::string_view packText(std::string_view name) {
  const PackRow* p = findRow(PACKS, &PackRow::name, name);
  return p ? p->contents : std::string_view{};
}

// The gear row of exactly that name, or nullptr.
constexpr const GearRow* findGear(std::string_view name) { return findRow(GEAR, &GearRow::name, name); }

}  // namespace vk
