/*
 * Checks the ship tables: void jumps, statistics by level, sizes, engines, systems, upgrades,
 * weapons and crew. Much of it concerns agreement between tables, such as a system named for a
 * crew role existing in the catalogue, or a weapon's ammunition being a known kind. Weapon rows
 * hold their rules as text, so regular expressions fix the wording that other code reads. Lookups
 * signal a miss by null, -1 or an empty string, whereas a ship level out of range is clamped
 * instead.
 */
#include "rules/data/ship_crew.hpp"
#include "rules/data/ship_fitout.hpp"
#include "rules/data/ship_jumps.hpp"
#include "rules/data/ship_tables.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

using namespace vk;

namespace {

// Makes an owned copy, since the standard regex functions take a std::string but not a
// string_view.
std::string S(std::string_view v) { return std::string(v); }

// Property names of a weapon's properties text, brackets left out: "Ammunition (4,000/12,000; Shell),
// Firearm" gives Ammunition, Firearm.
std::vector<std::string> propNames(std::string_view props) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (char c : props) {
    // Commas split names only at depth 0, so the one inside "4,000" is dropped with the rest of
    // the bracket.
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) out.push_back(cur), cur.clear();
    else if (depth == 0) cur += c;
  }
  // The last name has no comma after it and must be added here. Empty input therefore gives one
  // empty name, not an empty list.
  out.push_back(cur);
  // Dropping a bracket leaves the space before it: "Ammunition (…), Firearm" arrives as
  // "Ammunition " and " Firearm", and both ends are trimmed so the names match the property table.
  for (auto& n : out) {
    while (!n.empty() && n.front() == ' ') n.erase(n.begin());
    while (!n.empty() && n.back() == ' ') n.pop_back();
  }
  return out;
}

}  // namespace

// ---- Void jumps -----------------------------------------------------------------------------

TEST(ShipJumps, RollsSelectTheirRow) {
  // A span lets tables of different lengths share one case list.
  struct Case {
    std::span<const JumpRow> table;
    long long roll;
    const char* title;
  };
  // The rolls sit on row edges: 53 and 54 fall on either side of one boundary, 9 and 10 of
  // another, and 1 and 100 are the ends of the die.
  const Case cases[] = {
      {BLIND_JUMP, 53, "Asteroid Field"}, {BLIND_JUMP, 54, "Displaced"},         {BLIND_JUMP, 1, "Dead Magic Zone"},
      {BLIND_JUMP, 100, "Perfect Jump"},  {ASSISTED_JUMP, 9, "Nebula"},          {ASSISTED_JUMP, 10, "[Redacted]"},
      {ASSISTED_JUMP, 1, "Nebula"},       {ASSISTED_JUMP, 100, "Hearthstation"},
  };
  for (const auto& c : cases) {
    const JumpRow* r = findJump(c.table, c.roll);
    ASSERT_NE(r, nullptr) << c.roll;
    EXPECT_EQ(r->title, c.title) << c.roll;
  }
  // A roll outside 1 to 100 finds no row and is not moved to the nearest one.
  for (long long off : {0LL, -5LL, 101LL}) {
    EXPECT_EQ(findJump(BLIND_JUMP, off), nullptr) << off;
    EXPECT_EQ(findJump(ASSISTED_JUMP, off), nullptr) << off;
  }
}

TEST(ShipJumps, EachTableCoversOneToHundredOnce) {
  for (std::span<const JumpRow> table :
       {std::span<const JumpRow>(BLIND_JUMP), std::span<const JumpRow>(ASSISTED_JUMP)}) {
    for (int roll = 1; roll <= 100; ++roll) {
      int rows = 0;
      // Both ends of a row's range are inclusive. Each comparison adds 0 or 1, so a gap gives 0
      // and an overlap 2 or more.
      for (const auto& r : table) rows += (r.low <= roll && roll <= r.high);
      EXPECT_EQ(rows, 1) << table.front().title << " table, roll " << roll;
    }
    // Rows must also run upwards without a break: a row ending at 53 is followed by one starting
    // at 54.
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_EQ(table[i].low, table[i - 1].high + 1) << table[i].title;
    for (const auto& r : table) EXPECT_FALSE(r.text.empty()) << r.title;
  }
}

// ---- Ship Statistics by Level ------------------------------------------------------------------

TEST(ShipStatsByLevel, LevelTwentyAndClamping) {
  const ShipStats& s = shipStatsForLevel(20);
  EXPECT_EQ(s.level, 20);
  EXPECT_EQ(s.size, "Frigate");
  EXPECT_EQ(s.vkClass, 7);
  EXPECT_EQ(s.mhpMax, 400);
  EXPECT_EQ(s.ac, 20);
  EXPECT_EQ(s.spMax, 20);
  EXPECT_EQ(s.slots, 28);
  EXPECT_EQ(s.cargo, 12000);
  EXPECT_EQ(s.passengers, 210);

  struct Case {
    long long asked;
    int level;
  };
  // Levels below 1 use row 1 and levels above 20 use row 20, so the function can return a
  // reference for every input.
  for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{11, 11}, Case{21, 20}, Case{1000, 20}})
    EXPECT_EQ(shipStatsForLevel(c.asked).level, c.level) << c.asked;
}

// The table only grows with level: each row is its own level, a ship never shrinks or loses
// engine class, hull, AC, shields, slots, cargo or passenger room, and its size is a known one.
TEST(ShipStatsByLevel, RowsInOrderAndNeverShrink) {
  for (std::size_t i = 0; i < SHIP_BY_LEVEL.size(); ++i) {
    const auto& r = SHIP_BY_LEVEL[i];
    EXPECT_EQ(r.level, static_cast<int>(i) + 1);
    // sizeRank gives -1 for an unknown size, which would make the rank comparison below
    // meaningless.
    EXPECT_GE(sizeRank(r.size), 0) << r.level;
    EXPECT_GE(r.vkClass, 1);
    EXPECT_LE(r.vkClass, 9);
    // The first row has no predecessor to compare with.
    if (i == 0) continue;
    const auto& p = SHIP_BY_LEVEL[i - 1];
    EXPECT_GE(sizeRank(r.size), sizeRank(p.size)) << r.level;
    EXPECT_GE(r.vkClass, p.vkClass) << r.level;
    // Hull, cargo and passengers must rise at every level. Size, engine class, AC, shields and
    // slots may stay level.
    EXPECT_GT(r.mhpMax, p.mhpMax) << r.level;
    EXPECT_GE(r.ac, p.ac) << r.level;
    EXPECT_GE(r.spMax, p.spMax) << r.level;
    EXPECT_GE(r.slots, p.slots) << r.level;
    EXPECT_GT(r.cargo, p.cargo) << r.level;
    EXPECT_GT(r.passengers, p.passengers) << r.level;
  }
}

// ---- How the tables fit together --------------------------------------------------------------

TEST(ShipTables, SizesAgreeEverywhere) {
  // One index walks all three tables below, so their lengths are settled first.
  ASSERT_EQ(SHIP_SIZES.size(), SIZE_ORDER.size());
  ASSERT_EQ(SHIELD_BY_SIZE.size(), SIZE_ORDER.size());
  for (std::size_t i = 0; i < SIZE_ORDER.size(); ++i) {
    EXPECT_EQ(SHIP_SIZES[i].size, SIZE_ORDER[i]);
    EXPECT_EQ(SHIELD_BY_SIZE[i].size, SIZE_ORDER[i]);
    // Shields grow by 4 per size step: the smallest size has 4, the next 8, then 12.
    EXPECT_EQ(shieldForSize(SIZE_ORDER[i]), 4 * static_cast<int>(i + 1));
    EXPECT_EQ(sizeRank(SIZE_ORDER[i]), static_cast<int>(i));
    EXPECT_EQ(findShipSize(SIZE_ORDER[i]), &SHIP_SIZES[i]);
  }
  EXPECT_EQ(shieldForSize("Huge"), -1);
  // Size names are case-sensitive, unlike the system, upgrade and crew role lookups.
  EXPECT_EQ(sizeRank("frigate"), -1);
  EXPECT_EQ(findShipSize("frigate"), nullptr);
}

TEST(ShipTables, EngineClasses) {
  // Both arrays are indexed by engine class, so slot 0 stands for no engine: an empty range and no
  // cost. The loop starts at 1 for that reason.
  EXPECT_TRUE(VK_ENGINE[0].range.empty());
  EXPECT_EQ(ENGINE_COST[0], 0);
  for (std::size_t c = 1; c < VK_ENGINE.size(); ++c) {
    EXPECT_FALSE(VK_ENGINE[c].range.empty()) << c;
    EXPECT_GT(ENGINE_COST[c], ENGINE_COST[c - 1]) << c;
  }
  EXPECT_EQ(VK_ENGINE[3].range, "2,000 LY");
  EXPECT_EQ(VK_ENGINE[8].crossing, "2.5 days");
  EXPECT_EQ(ENGINE_COST[9], 1000000);
}

TEST(ShipTables, StartingAndRoleSystemsAreCatalogueSystems) {
  for (auto name : STARTING_SYSTEMS) EXPECT_NE(findShipSystem(name), nullptr) << name;
  // Each row links a system to a role, and both names must resolve, so renaming either one in its
  // own table also means changing it here.
  for (const auto& r : ROLE_SYSTEM) {
    EXPECT_NE(findShipSystem(r.system), nullptr) << r.system;
    EXPECT_NE(findCrewRole(r.role), nullptr) << r.role;
  }
  struct Case {
    const char* role;
    const char* system;
  };
  for (const Case c :
       {Case{"Gunner", "Gunner Bay"}, Case{"pilot", "Pilot's Seat"}, Case{"Passenger", ""}, Case{"", ""}})
    EXPECT_EQ(roleSystem(c.role), c.system) << c.role;
}

TEST(ShipTables, CatalogueLookupsAndCharges) {
  ASSERT_NE(findShipSystem("captain's chair"), nullptr);
  EXPECT_EQ(findShipSystem("captain's chair")->name, "Captain's Chair");
  EXPECT_EQ(findShipSystem("Warp Core"), nullptr);
  ASSERT_NE(findShipUpgrade("HYPERCAPACITOR"), nullptr);
  EXPECT_EQ(findShipUpgrade("HYPERCAPACITOR")->prereq, "Velkar Class 1+");
  // Cloaking is the one system with charges.
  for (const auto& s : SHIP_SYSTEMS) EXPECT_EQ(s.charges, s.name == "Cloaking" ? 6 : 0) << s.name;
  for (const auto& s : SHIP_SYSTEMS) EXPECT_FALSE(s.text.empty()) << s.name;
  for (const auto& u : SHIP_UPGRADES) EXPECT_FALSE(u.text.empty()) << u.name;

  // The set is cleared between the two loops, so names are unique within each table, but a system
  // and an upgrade may share one.
  std::set<std::string_view> names;
  for (const auto& s : SHIP_SYSTEMS) EXPECT_TRUE(names.insert(s.name).second) << s.name;
  names.clear();
  for (const auto& u : SHIP_UPGRADES) EXPECT_TRUE(names.insert(u.name).second) << u.name;
}

// Weapon rows in the shapes the fit-out reads: damage "{dice} Mega {type}", ranges in brackets with
// "/", an Ammunition weapon naming a kind of ammunition, a class "Simple|Martial Melee|Ranged". A
// ship weapon's properties are all explained and its mastery is a Mega-scale one.
TEST(ShipWeapons, RowsHaveTheShapesTheFitOutReads) {
  // Matches the whole text, for example "2d10 Mega Fire": the damage type must be one capitalised
  // word.
  const std::regex damage(R"(\d+d\d+ Mega [A-Z][a-z]+)");
  const std::regex cls(R"((Simple|Martial) (Melee|Ranged))");
  // Accepts "Ammunition (4,000/12,000; Shell)" and the same form without the part after the
  // semicolon.
  const std::regex ranged(R"((Ammunition|Blaster) \([0-9,]+/[0-9,]+(; [A-Z][a-z]+)?\))");
  // Holds the rules common to ship and frame weapons. The mastery, property and ammunition checks
  // further down apply to SHIP_WEAPONS alone.
  auto check = [&](const ShipWeapon& w) {
    EXPECT_TRUE(std::regex_match(S(w.damage), damage)) << w.name;
    EXPECT_TRUE(std::regex_match(S(w.weaponClass), cls)) << w.name;
    bool isRanged = w.weaponClass.find("Ranged") != std::string_view::npos;
    std::smatch m;
    // smatch stores iterators into the searched string, so it needs a named string that outlives
    // the match.
    std::string props = S(w.properties);
    // The equality works both ways: a ranged weapon must have a range bracket, and a melee weapon
    // must not.
    EXPECT_EQ(std::regex_search(props, m, ranged), isRanged) << w.name;
    EXPECT_GE(w.cost, 0) << w.name;
  };
  for (const auto& w : SHIP_WEAPONS) {
    check(w);
    EXPECT_NE(findShipMastery(w.mastery), nullptr) << w.name;
    EXPECT_GT(w.cost, 0) << w.name;
    for (const auto& p : propNames(w.properties)) EXPECT_NE(findShipWeaponProp(p), nullptr) << w.name << ": " << p;
    std::smatch m;
    std::string props = S(w.properties);
    // Captures the word after the semicolon, "Shell" in the example above. Weapons whose
    // ammunition names no kind, or that use none, skip the check.
    if (std::regex_search(props, m, std::regex(R"(Ammunition \([^;]*; ([A-Za-z]+)\))"))) {
      bool known = false;
      for (const auto& a : SHIP_AMMO) known |= a.type == m[1].str();
      EXPECT_TRUE(known) << w.name;
    }
  }
  for (const auto& w : FRAME_WEAPONS) check(w);
}

TEST(ShipCrew, RolesAndRuleHeadings) {
  ASSERT_NE(findCrewRole("engineer"), nullptr);
  EXPECT_EQ(findCrewRole("engineer")->page, 220);
  // Passenger is not a crew role, which fits roleSystem returning an empty string for it.
  EXPECT_EQ(findCrewRole("Passenger"), nullptr);
  EXPECT_EQ(findCrewRole("Pilot")->actions.back().name, "Void Jump");
  EXPECT_EQ(findCrewRole("Engineer")->actions.front().type, "Bonus Action");
  EXPECT_EQ(findCrewRole("Gunner")->actions.back().type, "Magic action");
  for (const auto& r : CREW_ROLES) {
    EXPECT_FALSE(r.actions.empty()) << r.name;
    for (const auto& a : r.actions) EXPECT_FALSE(a.text.empty()) << a.name;
  }
  // Starting at 222 makes the first pass check the lower page limit; after that, pages may repeat
  // but not go back.
  int last = 222;
  for (const auto& h : SHIP_COMBAT) {
    EXPECT_GE(h.page, last) << h.title;
    EXPECT_LE(h.page, 224) << h.title;
    EXPECT_FALSE(h.text.empty()) << h.title;
    last = h.page;
  }
  for (const auto& h : MECHA_RULES) {
    EXPECT_EQ(h.page, 225) << h.title;
    EXPECT_FALSE(h.text.empty()) << h.title;
  }
}
