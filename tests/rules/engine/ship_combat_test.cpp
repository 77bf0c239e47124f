// Ship combat and void jumps: hull and shields, Explosion Saving Throws, Emergency Repairs, ship
// weapon numbers and ammunition, dawn recharges, jumps and engine recharges.
#include "derived_fixtures.hpp"
#include "rules/data/ship_fitout.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/ship_build.hpp"
#include "rules/engine/ship_combat.hpp"

#include <gtest/gtest.h>

using namespace vk;

namespace {

// Lays the given fields over the ship of a default record, so a test names just what it needs and
// the rest keeps its default. Passing {} leaves the defaults as they are.
Json withShip(Json ship) {
  Json r = defaults();
  for (auto& [k, v] : ship.items()) r["ship"][k] = v;
  return r;
}

long long n(const Json& rec, const char* key) { return shipNum(rec["ship"], key); }

}  // namespace

// Each row holds a hull, its maximum, the two counters and a step, then the three values wanted
// afterwards. The hull before the step decides what happens: 3 - 5 is held to 0 without a failure
// because the ship was still above 0, while a further hit at 0 adds one.
TEST(ShipHull, StepsClampAndDriveTheExplosionCounters) {
  struct Case {
    long long cur, max, s, f, step;
    long long wantCur, wantS, wantF;
  };
  const Case cases[] = {
      {0, 100, 0, 0, -1, 0, 0, 1},                                 // damage at 0 is a failure
      {0, 100, 0, 1, 5, 5, 0, 0},                                  // regaining any Mega HP clears both counters
      {0, 100, 2, 0, 1, 1, 0, 0},    {3, 100, 0, 0, -5, 0, 0, 0},  // dropping to 0 is not yet a failure
      {0, 100, 0, 3, -5, 0, 0, 3},                                 // failures stop at 3
      {98, 100, 0, 0, 5, 100, 0, 0},                               // never above the maximum
      {50, 0, 0, 0, 1, 0, 0, 0},                                   // no maximum, no hull
      {-7, 100, 0, 0, 1, 0, 0, 0},                                 // a negative hull from a file is read as at 0
      {40, 100, 1, 1, -1, 39, 1, 1},                               // counters stay while the hull is above 0
  };
  for (const Case& c : cases) {
    // A fresh record for each row, so counters from one case can't leak into the next.
    Json rec = withShip({{"mhpCur", c.cur}, {"mhpMax", c.max}, {"expS", c.s}, {"expF", c.f}});
    hullStep(rec, c.step);
    EXPECT_EQ(n(rec, "mhpCur"), c.wantCur) << c.cur << " " << c.step;
    EXPECT_EQ(n(rec, "expS"), c.wantS) << c.cur << " " << c.step;
    EXPECT_EQ(n(rec, "expF"), c.wantF) << c.cur << " " << c.step;
  }
}

// One record runs through the whole test, so the order of calls matters: each step starts from the
// shields the one before it left.
TEST(ShipShields, StepsRegenAndFullStayWithinTheMaximum) {
  Json rec = withShip({{"spCur", 2}, {"spMax", 13}});
  shieldRegen(rec);
  EXPECT_EQ(n(rec, "spCur"), 8) << "half of 13 rounds down";
  // 8 + 6 would be 14, so this second regeneration shows the hold at 13.
  shieldRegen(rec);
  EXPECT_EQ(n(rec, "spCur"), 13);
  shieldStep(rec, 1);
  EXPECT_EQ(n(rec, "spCur"), 13);
  rec["ship"]["spCur"] = 0;
  shieldStep(rec, -1);
  EXPECT_EQ(n(rec, "spCur"), 0);
  shieldFull(rec);
  EXPECT_EQ(n(rec, "spCur"), 13);
  rec["ship"]["spMax"] = -4;
  shieldFull(rec);
  EXPECT_EQ(n(rec, "spCur"), 0) << "a negative maximum holds no shields";
}

// The roll is held to 1-20 before it is judged, so 0 acts as a natural 1 and 37 as a natural 20. A
// natural 1 adds two failures: from 1 that makes 3 and the ship explodes. A natural 20 lifts a
// hull at 0 to 1 and clears both counters, but a hull of 30 stays at 30.
TEST(ShipExplosion, SavesCountAndReportTheOutcome) {
  struct Case {
    long long hull, s, f, d20;
    long long wantHull, wantS, wantF;
    const char* message;
  };
  const Case cases[] = {
      {0, 0, 1, 1, 0, 0, 3,
       "Explosion Save: natural 1 \u2014 two failures \u00b7 The ship EXPLODES \u2014 anyone still aboard is killed"},
      {0, 1, 2, 20, 1, 0, 0, "Explosion Save: natural 20 \u2014 the ship regains 1 Mega Hit Point"},
      {30, 0, 0, 20, 30, 0, 0, "Explosion Save: natural 20 \u2014 the ship regains 1 Mega Hit Point"},
      {0, 2, 0, 15, 0, 3, 0,
       "Explosion Save: success (3/3) \u00b7 The ship is a derelict wreck \u2014 adrift and disabled, but no longer at "
       "risk of exploding"},
      {0, 0, 0, 10, 0, 1, 0, "Explosion Save: success (1/3)"},
      {0, 0, 0, 9, 0, 0, 1, "Explosion Save: failure (1/3)"},
      {0, 0, 0, 0, 0, 0, 2, "Explosion Save: natural 1 \u2014 two failures"},  // typed 0 counts as 1
      {0, 0, 0, 37, 1, 0, 0, "Explosion Save: natural 20 \u2014 the ship regains 1 Mega Hit Point"},
  };
  for (const Case& c : cases) {
    Json rec = withShip({{"mhpCur", c.hull}, {"mhpMax", 100}, {"expS", c.s}, {"expF", c.f}});
    // The call changes the record as well as returning the message, so it has to come before the
    // three checks below.
    EXPECT_EQ(explosionSave(rec, c.d20), c.message) << c.d20;
    EXPECT_EQ(n(rec, "mhpCur"), c.wantHull) << c.d20;
    EXPECT_EQ(n(rec, "expS"), c.wantS) << c.d20;
    EXPECT_EQ(n(rec, "expF"), c.wantF) << c.d20;
  }
}

TEST(ShipExplosion, FailsafeGivesAdvantageInTheNote) {
  Json rec = withShip({});
  EXPECT_EQ(explosionNote(rec), "Roll a d20. 10 or higher succeeds.");
  // The result of the lookup is dereferenced at once, so the name must be one the catalogue holds.
  // Building the entry from the catalogue keeps it in the form an installed upgrade has.
  rec["ship"]["upgrades"] = Json::array({shipUpgradeEntry(*findShipUpgrade("Explosion Failsafe"))});
  EXPECT_EQ(explosionNote(rec),
            "Roll a d20 with Advantage (Explosion Failsafe) and enter the one you keep. 10 or higher succeeds.");
}

// Starts from counters a file could hold but play could not: text reads as 0 and 9 is over the
// limit. Adjusting also brings the value into 0-3, so 9 + 1 is stored as 3 and 0 - 1 as 0. A
// counter name other than "s" or "f", here "hull", is refused with false.
TEST(ShipExplosion, CountersHoldToTheirRange) {
  Json rec = withShip({{"expS", "x"}, {"expF", 9}});
  EXPECT_TRUE(expAdjust(rec, "f", 1));
  EXPECT_EQ(n(rec, "expF"), 3);
  EXPECT_TRUE(expAdjust(rec, "s", -1));
  EXPECT_EQ(n(rec, "expS"), 0);
  EXPECT_FALSE(expAdjust(rec, "hull", 1));
  expReset(rec);
  EXPECT_EQ(n(rec, "expF"), 0);
}

TEST(ShipRepairs, Level7EngineerWithIntelligence16) {
  // The scores run Strength, Dexterity, Constitution, Intelligence, Wisdom, Charisma, so the
  // fourth, 16, gives the +3 that the Technology repair adds.
  Json rec = test::character("Fighter", 7, {10, 10, 10, 16, 10, 10});
  rec["ship"]["mhpMax"] = 100;
  const Derived d = derive(rec);
  const RepairRoll r = repairRoll(rec, d, "Technology", false);
  EXPECT_EQ(r.dice, 3);
  EXPECT_EQ(r.mod, 3);
  EXPECT_EQ(r.dc, 15);
  EXPECT_EQ(repairNote(r),
            "First make the Technology check: +3 against DC 15. If it succeeds, roll 3d6 and enter the total \u2014 "
            "the sheet adds +3.");
  EXPECT_EQ(applyRepair(rec, r, 10), "Emergency Repairs: 10 +3 = 13 \u2192 13/100 Mega HP");

  // The copy is taken after the first repair, so its hull stands at 13 and must be put back to 0
  // for the second one to end at 23.
  Json adv = rec;
  adv["ship"]["mhpCur"] = 0;
  // Failures on record are what make the repair message end with the reset; the first repair also
  // started from 0 but had none to clear.
  adv["ship"]["expF"] = 2;
  // The last argument trades a harder check for a better repair: the DC goes from 15 to 20 and the
  // total gains 10.
  const RepairRoll a = repairRoll(adv, d, "Technology", true);
  EXPECT_EQ(a.dc, 20);
  EXPECT_NE(repairNote(a).find("adds +3 and +10."), std::string::npos);
  EXPECT_EQ(applyRepair(adv, a, 10),
            "Emergency Repairs: 10 +3 +10 = 23 \u2192 23/100 Mega HP \u00b7 Explosion Saves reset");
  EXPECT_EQ(n(adv, "expF"), 0);
}

TEST(ShipRepairs, AthleticsUsesStrengthAndNeverRepairsBelowZero) {
  Json rec = test::character("Fighter", 1, {6, 10, 10, 10, 10, 10});
  rec["ship"]["mhpMax"] = 100;
  rec["ship"]["mhpCur"] = 5;
  const RepairRoll r = repairRoll(rec, derive(rec), "Athletics", false);
  EXPECT_EQ(r.dice, 1) << "at least one die";
  EXPECT_EQ(r.mod, -2);
  // 1 - 2 would be -1; the total is held to 0, so a poor roll leaves the hull at 5 rather than
  // damaging it.
  EXPECT_EQ(applyRepair(rec, r, 1), "Emergency Repairs: 1 -2 = 0 \u2192 5/100 Mega HP");
}

// An empty string means the rest was applied, any other text is the reason it was refused. A
// refusal leaves the shields alone too, so they are checked at 0 before the hull is raised to 1
// and the rest is tried again.
TEST(ShipLongRest, RefusedAtZeroElseFills) {
  Json rec = withShip({{"mhpCur", 0}, {"mhpMax", 50}, {"spMax", 8}});
  EXPECT_EQ(longRestRepairs(rec), "A ship at 0 Mega HP isn\u2019t restored by a Long Rest \u2014 repair it first");
  EXPECT_EQ(n(rec, "spCur"), 0);
  rec["ship"]["mhpCur"] = 1;
  EXPECT_EQ(longRestRepairs(rec), "");
  EXPECT_EQ(n(rec, "mhpCur"), 50);
  EXPECT_EQ(n(rec, "spCur"), 8);
}

TEST(ShipWeapons, LightCannonFromTheCatalogue) {
  Json rec = test::character("Fighter", 1, {14, 14, 10, 10, 10, 10});
  const Json w = shipWeaponEntry(SHIP_WEAPONS[0], false);
  // Stops the test if the first catalogue entry is another weapon, as the numbers below belong to
  // this one.
  ASSERT_EQ(w["name"], "Light Cannon");
  EXPECT_EQ(w["kind"], "Fixed");
  EXPECT_EQ(w["range"], "4,000/12,000");
  EXPECT_FALSE(w.contains("ammo"));
  // This n hides the helper of the same name until the end of the test. The to-hit of 4 is the +2
  // of Strength 14 plus a level 1 proficiency bonus of 2.
  const ShipWeaponNumbers n = shipWeaponNumbers(w, derive(rec));
  EXPECT_EQ(n.ability, "str") << "Kinetic: the better of the two, Strength on a tie";
  EXPECT_EQ(n.toHit, 4);
  EXPECT_EQ(n.damage, "2d8") << "a Firearm adds no modifier";
  EXPECT_FALSE(ammoCount(w));
}

TEST(ShipWeapons, AbilityToHitAndDamage) {
  struct Case {
    const char* kind;
    const char* notes;
    const char* atk;
    const char* dmg;
    long long str, dex;
    const char* ability;
    long long toHit;
    const char* damage;
  };
  // A typed to-hit replaces the automatic one entirely: Dexterity 18 would give 4 + 2 = 6, but a
  // typed -2 stays -2, with a hyphen or a true minus sign. Text that is no usable number, such as
  // "+x" or fifty digits, falls back to the automatic value. For damage, the modifier is appended
  // to the typed bonus, not summed with it, so 2d6 + 2 with +1 reads 2d6+2+1, and a text without
  // dice gives nothing.
  const Case cases[] = {
      {"Melee", "Finesse, Mega", "", "1d6 Mega Piercing", 10, 16, "dex", 5, "1d6+3"},
      {"Melee", "Fixed, Mega", "", "1d8 Mega Bludgeoning", 8, 16, "str", 1, "1d8-1"},
      {"Ranged", "Blaster, Mega", "", "2d6 + 2 Mega", 16, 12, "dex", 3, "2d6+2+1"},
      {"Fixed", "Firearm", "\u22122", "2d10", 10, 18, "dex", -2, "2d10"},
      {"Ranged", "", "-2", "", 10, 10, "dex", -2, ""},
      {"Ranged", "", "+7", "d8", 10, 10, "dex", 7, "d8"},
      {"Ranged", "", "+x", "3D4-1", 10, 10, "dex", 2, "3d4-1"},
      {"Ranged", "", "", "Mega", 10, 10, "dex", 2, ""},
      {"Ranged", "", "11111111111111111111111111111111111111111111111111", "", 10, 10, "dex", 2, ""},
      {"Ranged", "", " 3 ", "", 10, 10, "dex", 3, ""},
  };
  for (const Case& c : cases) {
    Json rec = test::character("Fighter", 1, {c.str, c.dex, 10, 10, 10, 10});
    const Json w{{"kind", c.kind}, {"notes", c.notes}, {"atk", c.atk}, {"dmg", c.dmg}};
    const ShipWeaponNumbers got = shipWeaponNumbers(w, derive(rec));
    EXPECT_EQ(got.ability, c.ability) << c.notes << " " << c.atk;
    EXPECT_EQ(got.toHit, c.toHit) << c.notes << " " << c.atk;
    EXPECT_EQ(got.damage, c.damage) << c.notes << " " << c.dmg;
  }
}

TEST(ShipWeapons, ExhaustionLowersTheAutomaticToHit) {
  Json rec = test::character("Fighter", 1, {10, 14, 10, 10, 10, 10});
  rec["exhaustion"] = 2;
  // Dexterity 14 gives +2 and proficiency +2; each of the two exhaustion levels takes off 2.
  EXPECT_EQ(shipAutoToHit(Json{{"kind", "Ranged"}}, derive(rec)), 2 + 2 - 4);
}

TEST(ShipWeapons, AmmunitionCountsOnlyOnceTyped) {
  struct Case {
    Json weapon;
    // No value means the weapon doesn't track rounds, which differs from 0, an empty magazine.
    // Unreadable or negative counts become 0, yet still count as tracked.
    std::optional<long long> count;
  };
  const Case cases[] = {
      {Json{{"notes", "Ammunition (2,000/6,000; Missile), Mega"}}, std::nullopt},
      {Json{{"notes", "Ammunition (2,000/6,000; Missile), Mega"}, {"ammo", 4}}, 4},
      {Json{{"notes", "AMMUNITION"}, {"ammo", "3"}}, 3},
      {Json{{"notes", "Ammunition"}, {"ammo", ""}}, std::nullopt},
      {Json{{"notes", "Ammunition"}, {"ammo", "lots"}}, 0},
      {Json{{"notes", "Ammunition"}, {"ammo", -3}}, 0},
      {Json{{"notes", "Blaster"}, {"ammo", 5}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ammoCount(c.weapon), c.count) << c.weapon.dump();
}

TEST(ShipSystems, DawnRechargeStopsAtTheMaximum) {
  Json s{{"charges", 2}, {"chargesMax", 6}};
  // 2 + 5 would be 7, one over the maximum.
  systemDawn(s, 5);
  EXPECT_EQ(s["charges"], 6);
  s["charges"] = 2;
  systemDawn(s, 0);
  EXPECT_EQ(s["charges"], 3) << "a typed 0 counts as 1";
  Json text = "not a system";
  systemDawn(text, 3);
  EXPECT_EQ(text, "not a system");
}

TEST(ShipJumps, JumpsLeftAndRecharges) {
  struct Case {
    Json used, recharges;
    long long left;
  };
  // The count is 2 a day plus at most 2 recharges, less the jumps used, and never below 0: with 7
  // recharges and none used it is 2 + 2 - 0 = 4, and with 5 used and 2 recharges 4 - 5 is held to
  // 0.
  const Case cases[] = {{0, 0, 2}, {2, 0, 0}, {2, 2, 2}, {5, 2, 0}, {1, "abc", 1}, {0, 7, 4}, {-3, 0, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(jumpsLeft(Json{{"jumpsUsed", c.used}, {"recharges", c.recharges}}), c.left) << c.used << c.recharges;

  Json rec = withShip({{"jumpsUsed", 2}});
  EXPECT_EQ(jumpRefusal(rec), "No jumps left \u2014 recharge the engine or wait for a new day");
  for (int i = 0; i < 2; ++i) {
    // Asked before each recharge, since the refusal is a separate call from the one that applies
    // it.
    ASSERT_EQ(rechargeRefusal(rec, Recharge::Other), "");
    applyRecharge(rec, Recharge::Other);
  }
  EXPECT_EQ(jumpsLeft(rec["ship"]), 2);
  // The daily limit is shared by the kinds of recharge: two of one kind also close another.
  EXPECT_EQ(rechargeRefusal(rec, Recharge::Hypercapacitor), "The engine can only be recharged twice per day");
  jumpDo(rec);
  EXPECT_EQ(n(rec, "jumpsUsed"), 3);
  jumpReset(rec);
  EXPECT_EQ(n(rec, "jumpsUsed"), 0);
  EXPECT_EQ(n(rec, "recharges"), 0);
}

TEST(ShipJumps, PaladinSlotRechargeTakesTheLowestSlotOfTheEngineClass) {
  Json rec = test::character("Paladin", 9);
  rec["ship"]["vkClass"] = 3;
  // The slots field counts slots spent, not slots left. A level 9 Paladin has two of level 3, so 2
  // here means none remain.
  rec["slots"] = Json{{"3", 2}};  // only level 1-2 slots left
  EXPECT_EQ(rechargeSlotLevel(rec), 0);
  EXPECT_FALSE(slotRechargeOpen(rec));
  EXPECT_EQ(rechargeRefusal(rec, Recharge::Slot), "Needs a spell slot of level 3 or higher");

  rec["slots"]["3"] = 1;
  EXPECT_TRUE(slotRechargeOpen(rec));
  applyRecharge(rec, Recharge::Slot);
  // The recharge pays with the one open slot, taking the spent count from 1 to 2.
  EXPECT_EQ(rec["slots"]["3"], 2);
  EXPECT_EQ(n(rec, "recharges"), 1);

  Json high = test::character("Paladin", 13);
  // The engine class may be stored as text and still picks the slot level.
  high["ship"]["vkClass"] = "3";
  high["slots"] = Json{{"3", 3}};
  EXPECT_EQ(rechargeSlotLevel(high), 4) << "the next level up when the class's own level is spent";
  high["ship"]["jumpsUsed"] = 4;
  EXPECT_FALSE(slotRechargeOpen(high)) << "four jumps made";

  Json six = test::character("Paladin", 20);
  six["ship"]["vkClass"] = 6;
  EXPECT_EQ(rechargeSlotLevel(six), 0) << "a character's slots stop at level 5";
  Json fighter = test::character("Fighter", 20);
  EXPECT_EQ(rechargeSlotLevel(fighter), 0);
}

// A ship that is an array, text, null or a number must read like an empty one: two jumps, class 1
// and nothing refusing a jump.
TEST(ShipReading, BadShipsReadAsEmpty) {
  for (const Json& ship : {Json::array({1, 2}), Json("Transport"), Json(nullptr), Json(3)}) {
    Json rec = defaults();
    rec["ship"] = ship;
    EXPECT_TRUE(shipOf(rec).is_object());
    EXPECT_EQ(jumpsLeft(shipOf(rec)), 2);
    EXPECT_EQ(shipClass(shipOf(rec)), 1);
    EXPECT_EQ(jumpRefusal(rec), "");
    hullStep(rec, -1);  // writing makes the ship an object again
    EXPECT_TRUE(rec["ship"].is_object());
  }
  struct Case {
    Json vkClass;
    long long c;
  };
  // The class is held to 1-9, with unreadable text read as 1 and fractions cut off, so 7.9 is 7.
  for (const Case& c : {Case{"abc", 1}, Case{"0", 1}, Case{"12", 9}, Case{"4", 4}, Case{7.9, 7}})
    EXPECT_EQ(shipClass(Json{{"vkClass", c.vkClass}}), c.c) << c.vkClass;
}
