#pragma once
// The numbers of the crew's starship (VK p.205-234): sizes, engine classes, the Ship Statistics by
// Level table, shields by size, ammunition, the starting and crew-role systems and navigation
// services. Every table is in the order the pickers and reference lists show it.
#include "common/find.hpp"
#include "common/text.hpp"

#include <array>
#include <string_view>

namespace vk {

// Names in the ship data are all ASCII and are compared with equalsNoCase / containsNoCase.

// ---- Sizes, smallest first ----------------------------------------------------------------

struct ShipSize {
  std::string_view size;
  std::string_view dimensions;
  std::string_view squares;
};
inline constexpr std::array<ShipSize, 7> SHIP_SIZES{{
    {"Fighter", "< 100 ft", "< 1×1 sq"},
    {"Personal", "250×250 ft", "< 1×1 sq"},
    {"Transport", "500×500 ft", "1×1 sq"},
    {"Corvette", "1,000×1,000 ft", "2×2 sq"},
    {"Frigate", "1,500×1,500 ft", "3×3 sq"},
    {"Cruiser", "2,000×2,000 ft", "4×4 sq"},
    {"Capital", "2,500 ft+", "5×5 sq+"},
}};

// The size order that "{Size} Size or larger" prerequisites compare against.
inline constexpr std::array<std::string_view, 7> SIZE_ORDER{"Fighter",  "Personal", "Transport", "Corvette",
                                                           "Frigate",  "Cruiser",  "Capital"};

// Place of a size in SIZE_ORDER (exact name); -1 for a size that is not one of the seven.
constexpr int sizeRank(std::string_view size) {
  for (std::size_t i = 0; i < SIZE_ORDER.size(); ++i)
    if (SIZE_ORDER[i] == size) return static_cast<int>(i);
  return -1;
}
// The SHIP_SIZES row of a size (exact name), or nullptr.
constexpr const ShipSize* findShipSize(std::string_view size) { return findRow(SHIP_SIZES, &ShipSize::size, size); }

// ---- The Velkar engine (VK p.232) and its replacement cost (VK p.219) -----------------------

inline constexpr std::string_view VK_ENGINE_REF = "VK p.232";
inline constexpr std::string_view ENGINE_COST_REF = "VK p.219";

struct EngineClass {
  std::string_view range;     // one jump's reach
  std::string_view crossing;  // time to cross the galaxy
};
// Indexed by engine class 1-9; index 0 holds nothing.
inline constexpr std::array<EngineClass, 10> VK_ENGINE{{
    {"", ""},
    {"800 LY", "63 days"},
    {"1,250 LY", "40 days"},
    {"2,000 LY", "25 days"},
    {"2,500 LY", "20 days"},
    {"3,500 LY", "14 days"},
    {"5,000 LY", "10 days"},
    {"7,000 LY", "7 days"},
    {"20,000 LY", "2.5 days"},
    {"50,000 LY", "1 day"},
}};
// Replacement engine in CR, indexed by engine class 1-9; index 0 is 0.
inline constexpr std::array<int, 10> ENGINE_COST{0, 1000, 4000, 5000, 52000, 65000, 120000, 150000, 500000, 1000000};

// ---- Ship Statistics by Level (VK p.218) ---------------------------------------------------

inline constexpr std::string_view SHIP_BY_LEVEL_REF = "VK p.218";

struct ShipStats {
  int level;
  std::string_view size;
  int vkClass;
  int mhpMax;      // Mega Hit Points
  int ac;
  int spMax;       // Shield Points
  int speed;       // feet per turn
  int maneuver;    // degrees
  int slots;
  int cargo;       // tons
  int passengers;
};
// One row per character level, 1 to 20 in order (row i is level i + 1).
inline constexpr std::array<ShipStats, 20> SHIP_BY_LEVEL{{
    {1, "Personal", 1, 20, 14, 8, 3000, 90, 14, 8, 4},
    {2, "Personal", 1, 40, 14, 8, 3000, 90, 15, 11, 5},
    {3, "Personal", 1, 60, 15, 10, 3000, 90, 16, 17, 6},
    {4, "Personal", 1, 80, 15, 10, 3000, 90, 17, 25, 7},
    {5, "Transport", 2, 100, 15, 12, 3000, 90, 18, 40, 8},
    {6, "Transport", 2, 120, 16, 12, 3000, 90, 18, 55, 11},
    {7, "Transport", 2, 140, 16, 12, 3000, 90, 19, 80, 15},
    {8, "Transport", 3, 160, 16, 14, 3000, 90, 20, 120, 18},
    {9, "Transport", 3, 180, 17, 14, 3000, 90, 20, 180, 22},
    {10, "Transport", 3, 200, 17, 14, 3000, 90, 21, 260, 25},
    {11, "Corvette", 4, 220, 17, 16, 3000, 90, 22, 400, 30},
    {12, "Corvette", 4, 240, 18, 16, 3000, 90, 22, 600, 45},
    {13, "Corvette", 4, 260, 18, 16, 3000, 90, 23, 800, 60},
    {14, "Corvette", 5, 280, 18, 18, 3000, 90, 24, 1000, 75},
    {15, "Corvette", 5, 300, 19, 18, 3000, 90, 24, 2000, 90},
    {16, "Corvette", 5, 320, 19, 18, 3000, 90, 25, 3000, 105},
    {17, "Frigate", 6, 340, 19, 20, 3000, 90, 26, 4000, 120},
    {18, "Frigate", 6, 360, 20, 20, 3000, 90, 26, 6000, 150},
    {19, "Frigate", 6, 380, 20, 20, 3000, 90, 27, 8000, 180},
    {20, "Frigate", 7, 400, 20, 20, 3000, 90, 28, 12000, 210},
}};

// The row for a character level; levels outside 1-20 take the nearest row.
constexpr const ShipStats& shipStatsForLevel(long long level) {
  if (level < 1) level = 1;
  if (level > 20) level = 20;
  return SHIP_BY_LEVEL[static_cast<std::size_t>(level - 1)];
}

// ---- Shield Points by size -------------------------------------------------------------------

struct SizeShield {
  std::string_view size;
  int shieldPoints;
};
inline constexpr std::array<SizeShield, 7> SHIELD_BY_SIZE{{
    {"Fighter", 4},
    {"Personal", 8},
    {"Transport", 12},
    {"Corvette", 16},
    {"Frigate", 20},
    {"Cruiser", 24},
    {"Capital", 28},
}};
// Shield Points a ship of that size (exact name) gets; -1 for an unknown size.
constexpr int shieldForSize(std::string_view size) {
  const SizeShield* s = findRow(SHIELD_BY_SIZE, &SizeShield::size, size);
  return s ? s->shieldPoints : -1;
}

// ---- Ship ammunition (VK p.213) --------------------------------------------------------------

inline constexpr std::string_view SHIP_AMMO_REF = "VK p.213";

struct ShipAmmo {
  std::string_view type;
  int amount;  // rounds in one purchase
  int cost;    // CR
};
inline constexpr std::array<ShipAmmo, 3> SHIP_AMMO{{{"Shell", 10, 5}, {"Slug", 1, 5}, {"Torpedo", 1, 10}}};

// ---- Starting systems (VK p.218) and the system of each crew role ----------------------------

inline constexpr std::string_view STARTING_SYSTEMS_REF = "VK p.218";
inline constexpr std::array<std::string_view, 4> STARTING_SYSTEMS{"Escape Pods", "Life Support", "Sensors",
                                                                  "Shield Generator"};

struct RoleSystem {
  std::string_view role;
  std::string_view system;
};
// Passenger, the fifth role of the crew roster, has no system.
inline constexpr std::array<RoleSystem, 4> ROLE_SYSTEM{{
    {"Captain", "Captain's Chair"},
    {"Engineer", "Engineer's Station"},
    {"Gunner", "Gunner Bay"},
    {"Pilot", "Pilot's Seat"},
}};
// The system a crew role needs (role compared ignoring case); empty when the role has none.
constexpr std::string_view roleSystem(std::string_view role) {
  const RoleSystem* r = findRowNoCase(ROLE_SYSTEM, &RoleSystem::role, role);
  return r ? r->system : std::string_view{};
}

// ---- Navigation services ---------------------------------------------------------------------

struct NavService {
  std::string_view name;
  std::string_view price;
};
inline constexpr std::array<NavService, 4> NAV_SERVICES{{
    {"Astrogator", "200 CR per day"},
    {"Roach", "100 CR"},
    {"Star Chart (Fixed Route)", "50 CR"},
    {"Star Chart (Territorial)", "1,000 CR"},
}};

}  // namespace vk
