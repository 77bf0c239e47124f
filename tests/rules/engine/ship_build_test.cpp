// Building the ship: slots, catalogue entries, statistics by level, starting systems and budget.
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "rules/data/ship_fitout.hpp"
#include "rules/engine/ship_build.hpp"
#include "rules/engine/ship_rules.hpp"

#include <gtest/gtest.h>

using namespace vk;

namespace {

Json named(std::string_view name) { return Json{{"name", name}}; }

// Only the roles matter to the rules tested here, so the names stay empty.
Json crew(std::initializer_list<const char*> roles) {
  Json list = Json::array();
  for (const char* r : roles) list.push_back(Json{{"name", ""}, {"role", r}});
  return list;
}

// Returns a reference into the FRAME_WEAPONS table, so nothing is copied. An unknown name throws,
// which fails the calling test at once instead of handing back an unusable reference.
const ShipWeapon& frameWeapon(std::string_view name) {
  for (const ShipWeapon& w : FRAME_WEAPONS)
    if (w.name == name) return w;
  throw std::runtime_error("no frame weapon");
}

}  // namespace

// One weapon and three systems make 4; Spike is a frame weapon and Medbay an upgrade, so neither
// takes a slot.
TEST(ShipBuild, SlotsCountWeaponsAndSystemsButNotFrameWeaponsOrUpgrades) {
  const Json ship{{"weapons", Json::array({named("Ram"), Json{{"name", "Spike"}, {"frame", true}}})},
                  {"systems", Json::array({named("A"), named("B"), named("C")})},
                  {"upgrades", Json::array({named("Medbay")})}};
  EXPECT_EQ(slotsUsed(ship), 4);
  // Lists of the wrong type count as empty rather than causing an error.
  EXPECT_EQ(slotsUsed(Json{{"weapons", "many"}, {"systems", 7}}), 0);
}

TEST(ShipBuild, CatalogueWeaponsTakeKindRangeAndNotes) {
  struct Case {
    const char* props;
    const char* range;
  };
  // A range is the part in parentheses that looks like two distances, cut off before a semicolon.
  // So "(1d8)" is not taken for one, and in the last case the blank pair is passed over for the
  // 30/120 after it.
  for (const Case& c : {Case{"Ammunition (4,000/12,000; Shell), Firearm", "4,000/12,000"},
                        Case{"Blaster (2,000/6,000), Firearm, Mega", "2,000/6,000"}, Case{"Mega, Versatile (1d8)", ""},
                        Case{"Fixed, Mega", ""}, Case{"( ), Range (30/120)", "30/120"}})
    EXPECT_EQ(weaponRange(c.props), c.range) << c.props;

  const Json ram = shipWeaponEntry(*findRow(SHIP_WEAPONS, &ShipWeapon::name, "Ram"), false);
  EXPECT_EQ(ram["kind"], "Melee") << "the class says melee before the properties say fixed";
  const Json pulse = shipWeaponEntry(*findRow(SHIP_WEAPONS, &ShipWeapon::name, "Pulse Beam"), false);
  EXPECT_EQ(pulse["kind"], "Fixed");
  EXPECT_EQ(pulse["mastery"], "Vex");

  const Json pod = shipWeaponEntry(frameWeapon("Missile Pod"), true);
  EXPECT_EQ(pod["kind"], "Ranged");
  EXPECT_EQ(pod["frame"], true);
  EXPECT_EQ(pod["notes"], "Ammunition (2,000/6,000; Missile), Mega \u00b7 frame weapon, no slot");
  EXPECT_EQ(pod["range"], "2,000/6,000");
  EXPECT_EQ(slotsUsed(Json{{"weapons", Json::array({pod})}}), 0);
  // The catalogue price is kept for the installed value; a frame weapon's does not count there.
  EXPECT_EQ(ram["cost"], findRow(SHIP_WEAPONS, &ShipWeapon::name, "Ram")->cost);
  EXPECT_FALSE(pod.contains("cost")) << "a weapon the book gives no price writes none";
  // The 400 is the Ram's price alone, since the blank weapon adds nothing.
  EXPECT_EQ(installedValue(Json{{"weapons", Json::array({ram, blankWeapon()})}}), 400);
  EXPECT_FALSE(blankWeapon().contains("cost")) << "a weapon typed by hand counts 0";
  // Both entries are written as a saved file reads them back.
  for (const Json& w : {ram, pod}) {
    // Sends each entry through the file text and back. ASSERT stops the test when loading fails,
    // so the record is not read then, and comparing the dumps shows any field that loading adds,
    // drops or changes.
    Json rec = defaults();
    rec["ship"]["weapons"].push_back(w);
    const LoadResult back = readRecordText(toFileText(rec));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.record["ship"]["weapons"][0].dump(), w.dump());
  }
}

// The lookup ignores case but the entry takes the catalogue's spelling. Charges start full, at 6
// of 6, and a system without charges gets no such field. An unknown name still yields an entry, at
// cost 0 and with empty notes.
TEST(ShipBuild, SystemsComeWithTheirChargesAndText) {
  const Json cloak = shipSystemNamed("cloaking");
  EXPECT_EQ(cloak["name"], "Cloaking");
  EXPECT_EQ(cloak["cost"], 3000);
  EXPECT_EQ(cloak["charges"], 6);
  EXPECT_EQ(cloak["chargesMax"], 6);
  const Json sensors = shipSystemNamed("Sensors");
  EXPECT_FALSE(sensors.contains("chargesMax"));
  const Json odd = shipSystemNamed("Coffee Maker");
  EXPECT_EQ(odd["cost"], 0);
  EXPECT_EQ(odd["notes"], "");
  // Each entry gets its own id, so two systems can be told apart.
  EXPECT_NE(cloak["id"], sensors["id"]);
}

// A class of "12" still meets the highest requirement, 9+. A requirement that is only a dash asks
// for nothing.
TEST(ShipBuild, EngineClassPrerequisitesUseTheClassAsShown) {
  // Every engine is class 1-9, so "Velkar Class 1+" holds even for a class the file spelled badly.
  EXPECT_TRUE(shipMeets(Json{{"size", "Fighter"}, {"vkClass", "abc"}}, "Velkar Class 1+"));
  EXPECT_TRUE(shipMeets(Json{{"size", "Fighter"}, {"vkClass", "12"}}, "Velkar Class 9+"));
  EXPECT_FALSE(shipMeets(Json{{"size", "Personal"}, {"vkClass", 3}}, "Transport Size or larger"));
  EXPECT_TRUE(shipMeets(Json{{"size", "Personal"}, {"vkClass", 3}}, "\u2014"));
}

TEST(ShipBuild, StatisticsByLevelFillANewShipAndKeepADamagedOne) {
  struct Case {
    long long cur, max, spCur, spMax;
    int level;
    long long wantCur, wantSp;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 5, 100, 12},       // a new ship comes out full
      {100, 100, 8, 8, 10, 200, 14},  // full stays full
      {50, 100, 3, 8, 10, 50, 3},     // damaged stays as it is
      {150, 200, 9, 14, 1, 20, 8},    // capped at the lower maximum
  };
  // A ship counts as full when its current value has reached its maximum, which includes 0 of 0,
  // and then it moves to the new maximum. Otherwise the current value stays unless the new maximum
  // is lower: 150 of 200 becomes 20 at level 1.
  for (const Case& c : cases) {
    Json ship{{"mhpCur", c.cur}, {"mhpMax", c.max}, {"spCur", c.spCur}, {"spMax", c.spMax}, {"name", "Kept"}};
    applyShipStats(ship, shipStatsForLevel(c.level));
    EXPECT_EQ(ship["mhpCur"], c.wantCur) << c.level;
    EXPECT_EQ(ship["spCur"], c.wantSp) << c.level;
    EXPECT_EQ(ship["name"], "Kept");
  }
  // An empty record has none of the fields, and applying a level must create them.
  Json ship = Json::object();
  applyShipStats(ship, shipStatsForLevel(3));
  EXPECT_EQ(ship["size"], "Personal");
  EXPECT_EQ(ship["spMax"], 10) << "the level's table, not the size's 8";
  EXPECT_EQ(ship["slotsTotal"], 16);
  EXPECT_EQ(ship["cargo"], 17);
}

TEST(ShipBuild, StartingSystemsAddWhatIsMissing) {
  // Each of the two Gunners needs a bay, but two pilots, spelled differently, share one seat. The
  // Passenger needs nothing, and the Escape Pods are already there.
  Json ship{{"crew", crew({"Gunner", "Gunner", "Pilot", "Passenger", "pilot"})},
            {"systems", Json::array({named("Escape Pods")})}};
  const std::vector<std::string> want{"Life Support", "Sensors",    "Shield Generator",
                                      "Gunner Bay",   "Gunner Bay", "Pilot's Seat"};
  EXPECT_EQ(missingStartingSystems(ship), want);
  // Adding exactly what was asked for must leave nothing missing, so a second call would not add
  // the systems again.
  for (const auto& name : want) ship["systems"].push_back(named(name));
  EXPECT_TRUE(missingStartingSystems(ship).empty());

  // Names are matched without regard to case, and bays are counted, not just looked for: one bay
  // for two Gunners leaves one missing. Without a pilot no seat is asked for.
  Json one{{"crew", crew({"Gunner", "Gunner"})},
           {"systems", Json::array({named("gunner bay"), named("Escape Pods"), named("LIFE SUPPORT"), named("Sensors"),
                                    named("Shield Generator")})}};
  EXPECT_EQ(missingStartingSystems(one), std::vector<std::string>{"Gunner Bay"});
}

TEST(ShipBuild, ValueAndBudget) {
  const Json ship{{"weapons", Json::array({Json{{"cost", 500}}, Json{{"cost", 900}, {"frame", true}}, "junk"})},
                  {"systems", Json::array({Json{{"cost", "400"}}, Json{{"cost", 600}}})},
                  {"upgrades", Json::array({Json{{"cost", 750}}})},
                  {"crew", crew({"Captain", "Passenger", ""})}};
  // 500 + 400 + 600 + 750 = 2250. The frame weapon's 900 is left out, the text "400" counts as a
  // number and the "junk" entry is skipped.
  EXPECT_EQ(installedValue(ship), 2250);
  // Only the Captain counts; a Passenger and an empty role do not.
  EXPECT_EQ(crewCounted(ship), 1);
  // At level 5 the budget is 1600 for each counted crew member, so the three in the last check get
  // 4800.
  EXPECT_EQ(buildBudget(5, ship), 1600);
  EXPECT_EQ(crewCounted(Json{{"crew", crew({"Passenger"})}}), 1) << "at least one";
  // Roles too long to sit inside the string itself are read trimmed from a text that is still alive.
  EXPECT_EQ(crewCounted(Json{
                {"crew", crew({"Passenger                              ", "Pilot                                  ",
                               "Gunner                                 "})}}),
            2);
  EXPECT_EQ(buildBudget(5, Json{{"crew", crew({"Captain", "Gunner", "Engineer"})}}), 4800);
}
