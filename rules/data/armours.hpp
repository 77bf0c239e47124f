#pragma once
// The setting's armour table (VK p.165): twelve suits from the Flight Jacket to the Adamant
// Hardsuit, each with its 2024 equivalent. The armour-class formula lives in the item rules.
#include "common/find.hpp"

#include <array>
#include <string_view>

namespace vk {

struct ArmourRow {
  std::string_view name;
  std::string_view name2024;  // the equivalent armour of the 2024 rules
  int baseAc;                 // base armour class
  int dexCap;                 // 99: full Dexterity modifier; N > 0: at most N; 0: none
  int minStrength;            // Strength requirement, 0 for none
  bool stealthDisadvantage;   // Disadvantage on Stealth
  int weight;                 // pounds
  int cost;                   // credits
  std::string_view category;  // "Light", "Medium" or "Heavy"
};

inline constexpr std::array<ArmourRow, 12> ARMOURS{{
    {"Flight Jacket", "Padded Armor", 11, 99, 0, true, 8, 5, "Light"},
    {"Nanofiber Vest", "Leather Armor", 11, 99, 0, false, 10, 10, "Light"},
    {"Tactical Nanofiber Vest", "Studded Leather Armor", 12, 99, 0, false, 13, 45, "Light"},
    {"Environ Suit", "Hide Armor", 12, 2, 0, false, 12, 10, "Medium"},
    {"Carbonic Suit", "Chain Shirt", 13, 2, 0, false, 20, 50, "Medium"},
    {"Monoplate Suit", "Scale Mail", 14, 2, 0, true, 45, 50, "Medium"},
    {"Triplate Suit", "Breastplate", 14, 2, 0, false, 20, 400, "Medium"},
    {"Hexaplate Suit", "Half Plate Armor", 15, 2, 0, true, 40, 750, "Medium"},
    {"Ferrofiber Hardsuit", "Ring Mail", 14, 0, 0, true, 40, 30, "Heavy"},
    {"Tactical Carbonic Hardsuit", "Chain Mail", 16, 0, 13, true, 55, 75, "Heavy"},
    {"Starshield Hardsuit", "Splint Armor", 17, 0, 15, true, 60, 200, "Heavy"},
    {"Adamant Hardsuit", "Plate Armor", 18, 0, 15, true, 65, 1500, "Heavy"},
}};

// The armour row of exactly that name, or nullptr.
constexpr const ArmourRow* findArmour(std::string_view name) { return findRow(ARMOURS, &ArmourRow::name, name); }
// The first row whose base armour class is ac, or nullptr.
constexpr const ArmourRow* findArmourByBaseAc(int ac) { return findRow(ARMOURS, &ArmourRow::baseAc, ac); }

}  // namespace vk
