#include "rules/engine/level_change.hpp"

#include "rules/engine/abilities.hpp"
#include "rules/engine/derived_fixtures.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace vk;
using vk::test::character;
using vk::test::feat;

namespace {

// A level 1 character as the guide leaves it: the first level's hit points and one Hit Die.
Json levelOne(const char* cls, long long die, long long con, long long firstHp) {
  Json r = character(cls, 1, {10, 10, con, 10, 10, 10});
  r["hp"] = Json{{"max", firstHp}, {"cur", firstHp}, {"temp", 0}, {"bonusApplied", 0}};
  r["hd"] = Json{{"size", die}, {"total", 1}, {"left", 1}};
  return r;
}

std::string rowText(const LevelChange& c, std::string_view label) {
  for (const RestRow& r : c.rows)
    if (r.label == label) return r.text;
  return "(no row)";
}

long long hdAt(const Json& rec, const char* key) { return whole(rec["hd"][key]); }
long long hpAt(const Json& rec, const char* key) { return whole(rec["hp"][key]); }

// Paladin table, level 1 slots and Channel Divinity by level 1-20, as the class table prints them.
constexpr std::array<long long, 20> PAL_SLOT1{2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr std::array<long long, 20> PAL_SLOT5{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2};
constexpr std::array<long long, 20> PAL_PREP{2, 3, 4, 5, 6, 6, 7, 7, 9, 9, 10, 10, 11, 11, 12, 12, 14, 14, 15, 15};
// Gadgeteer table: gadgets known by level.
constexpr std::array<long long, 20> GAD_GADGETS{0, 3, 4, 5, 6, 6, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10};

}  // namespace

// Every class climbs 1 -> 20 one step at a time and comes back: each step adds the fixed value plus
// Constitution, the Hit Dice follow the level, the class numbers follow the table, the level feats and
// the subclass are owed where the tables put them, and going back down ends where it started.
TEST(LevelChange, UpToTwentyAndBackForEachClass) {
  struct Case {
    const char* cls;
    long long die, con, first, perLevel;
  };
  const Case cases[] = {
      {"Paladin", 10, 14, 12, 8},   // d10: 6 fixed + 2
      {"Gadgeteer", 8, 12, 9, 6},   // d8: 5 fixed + 1
      {"Barbarian", 12, 8, 11, 6},  // by hand, d12: 7 fixed − 1
      {"Wizard", 6, 1, 1, 1},       // Constitution 1: 4 − 5 is held to 1 a level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Json rec = levelOne(c.cls, c.die, c.con, c.first);
    for (long long to = 2; to <= 20; ++to) {
      const LevelChange preview = levelChange(rec, LevelStep::Up);
      const LevelChange done = applyLevelChange(rec, LevelStep::Up);
      EXPECT_EQ(preview.rows.size(), done.rows.size());
      EXPECT_EQ(done.to, to);
      EXPECT_EQ(done.hp, c.perLevel);
      EXPECT_EQ(charLevel(rec), to);
      EXPECT_EQ(hpAt(rec, "max"), c.first + (to - 1) * c.perLevel);
      EXPECT_EQ(hpAt(rec, "cur"), hpAt(rec, "max"));
      EXPECT_EQ(hdAt(rec, "total"), to);
      EXPECT_EQ(hdAt(rec, "left"), to);
      const bool featLevel = to == 4 || to == 8 || to == 12 || to == 16 || to == 19;
      EXPECT_EQ(done.featOwed, featLevel) << to;
      EXPECT_EQ(done.subclassOwed, to == 3) << to;
      const std::size_t i = static_cast<std::size_t>(to - 1);
      if (std::string(c.cls) == "Paladin") {
        EXPECT_EQ(slotMax(rec, 1), PAL_SLOT1[i]) << to;
        EXPECT_EQ(slotMax(rec, 5), PAL_SLOT5[i]) << to;
        EXPECT_EQ(preparedMax(rec), PAL_PREP[i]) << to;
        if (PAL_SLOT1[i] != PAL_SLOT1[i - 1])
          EXPECT_EQ(rowText(done, "Level 1 spell slots"),
                    std::to_string(PAL_SLOT1[i - 1]) + " \u2192 " + std::to_string(PAL_SLOT1[i]));
        else EXPECT_EQ(rowText(done, "Level 1 spell slots"), "(no row)") << to;
        EXPECT_EQ(rowText(done, "Lay On Hands pool"),
                  std::to_string(5 * (to - 1)) + " \u2192 " + std::to_string(5 * to));
      }
      if (std::string(c.cls) == "Gadgeteer") {
        EXPECT_EQ(gadgetMax(rec), GAD_GADGETS[i]) << to;
        EXPECT_EQ(rowText(done, "Extra gadget damage dice"),
                  to == 11 ? "+0 \u2192 +1" : to == 17 ? "+1 \u2192 +2" : "(no row)")
            << to;
        if (GAD_GADGETS[i] != GAD_GADGETS[i - 1])
          EXPECT_EQ(rowText(done, "Gadgets"),
                    std::to_string(GAD_GADGETS[i - 1]) + " \u2192 " + std::to_string(GAD_GADGETS[i]));
      }
    }
    EXPECT_EQ(levelRefusal(rec, LevelStep::Up), "Level 20 is the highest");
    EXPECT_EQ(applyLevelChange(rec, LevelStep::Up).to, 20);
    EXPECT_EQ(charLevel(rec), 20);

    for (long long to = 19; to >= 1; --to) {
      const LevelChange done = applyLevelChange(rec, LevelStep::Down);
      EXPECT_EQ(done.to, to);
      EXPECT_EQ(hpAt(rec, "max"), c.first + (to - 1) * c.perLevel);
      EXPECT_EQ(hdAt(rec, "total"), to);
      EXPECT_LE(hdAt(rec, "left"), to);
    }
    EXPECT_EQ(levelRefusal(rec, LevelStep::Down), "Level 1 is the lowest");
    EXPECT_EQ(applyLevelChange(rec, LevelStep::Down).to, 1);
    EXPECT_EQ(hpAt(rec, "max"), c.first);
    EXPECT_EQ(hdAt(rec, "total"), 1);
  }
}

// The preview's rows for a level 3 Paladin going to 4: what the rows say and in what order.
TEST(LevelChange, PaladinThreeToFourRows) {
  Json rec = levelOne("Paladin", 10, 14, 28);
  rec["level"] = 3;
  rec["hp"]["cur"] = 20;
  rec["hd"] = Json{{"size", 10}, {"total", 3}, {"left", 1}};
  const LevelChange c = levelChange(rec, LevelStep::Up);
  const std::vector<std::pair<std::string, std::string>> want{
      {"Level", "3 \u2192 4"},
      {"Hit point maximum", "28 \u2192 36 (+8: 6 fixed on the d10, Constitution +2)"},
      {"Current hit points", "20 \u2192 28"},
      {"Hit Dice", "d10 \u00d7 3 \u2192 d10 \u00d7 4 \u00b7 1 \u2192 2 left"},
      {"Prepared spells", "4 \u2192 5"},
      {"Lay On Hands pool", "15 \u2192 20"},
      {"Features", "Ability Score Improvement"},
      {"Level feat",
       "an Ability Score Improvement or a General feat \u2014 its choice opens once the level is applied"},
  };
  std::vector<std::pair<std::string, std::string>> got;
  for (const RestRow& r : c.rows) got.emplace_back(r.label, r.text);
  EXPECT_EQ(got, want);
  EXPECT_EQ(whole(rec["level"]), 3) << "the preview leaves the record alone";
}

// A rolled Hit Die replaces the fixed value and is held to 1..faces; text counts as 1.
TEST(LevelChange, RolledValueHeldToTheDie) {
  struct Case {
    const char* typed;
    long long held;
  };
  const Case cases[] = {{"7", 7}, {"0", 1}, {"11", 10}, {"abc", 1}, {"", 1}, {"-3", 1}, {"10", 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(heldRoll(c.typed, 10), c.held) << c.typed;
    Json rec = levelOne("Paladin", 10, 10, 10);
    const LevelChange done = applyLevelChange(rec, LevelStep::Up, heldRoll(c.typed, 10));
    EXPECT_EQ(hpAt(rec, "max"), 10 + c.held) << c.typed;
    EXPECT_NE(rowText(done, "Hit point maximum").find("rolled " + std::to_string(c.held)), std::string::npos);
  }
  // An out-of-range roll handed straight in is held too.
  Json rec = levelOne("Paladin", 10, 10, 10);
  EXPECT_EQ(applyLevelChange(rec, LevelStep::Up, 99).hp, 10);
}

// A class tracked by hand follows the record's Hit Die; without one the player names it, and it is
// written; without either the hit points stay and the row says why.
TEST(LevelChange, HandTrackedHitDie) {
  Json rec = levelOne("Monk", 8, 10, 8);
  EXPECT_EQ(levelHitDie(rec), 8);
  rec["hd"]["size"] = 0;
  EXPECT_EQ(levelHitDie(rec), 0);
  const LevelChange none = levelChange(rec, LevelStep::Up);
  EXPECT_EQ(none.hp, 0);
  EXPECT_EQ(rowText(none, "Hit point maximum"), "unchanged \u2014 choose your Hit Die");
  rec["level"] = 2;
  EXPECT_EQ(rowText(levelChange(rec, LevelStep::Down), "Hit point maximum"),
            "unchanged \u2014 the sheet has no Hit Die for your class");
  rec["level"] = 1;
  applyLevelChange(rec, LevelStep::Up, std::nullopt, 8);
  EXPECT_EQ(hpAt(rec, "max"), 13);
  EXPECT_EQ(hdAt(rec, "size"), 8);
  // An automated class keeps its own die whatever the record says.
  Json pal = levelOne("Paladin", 6, 10, 10);
  EXPECT_EQ(applyLevelChange(pal, LevelStep::Up).hp, 6);
}

// A level typed ahead of its Hit Dice: the total catches up with the level and the new dice are unspent;
// the hit points take only the one level.
TEST(LevelChange, LevelTypedAheadOfHitDice) {
  Json rec = levelOne("Paladin", 10, 10, 10);
  rec["level"] = 4;
  const LevelChange c = applyLevelChange(rec, LevelStep::Up);
  EXPECT_EQ(hdAt(rec, "total"), 5);
  EXPECT_EQ(hdAt(rec, "left"), 5);
  EXPECT_EQ(hpAt(rec, "max"), 16);
  EXPECT_EQ(rowText(c, "Hit Dice"), "d10 \u00d7 1 \u2192 d10 \u00d7 5 \u00b7 1 \u2192 5 left");
}

// Going down keeps feats, increases and choices, and names what the lower level no longer allows;
// current hit points are held to the new maximum, spent Hit Dice stay spent.
TEST(LevelChange, DownNamesWhatIsNoLongerAllowed) {
  Json rec = levelOne("Paladin", 10, 10, 34);
  rec["level"] = 4;
  rec["hp"]["cur"] = 34;
  rec["hd"] = Json{{"size", 10}, {"total", 4}, {"left", 2}};
  Json asi = feat("Ability Score Improvement", Json::object());
  asi["category"] = "General";
  rec["feats"].push_back(asi);
  rec["prepared"] = Json::array({"Bless", "Heroism", "Shield of Faith", "Command", "Cure Wounds"});
  const LevelChange c = applyLevelChange(rec, LevelStep::Down);
  EXPECT_EQ(rowText(c, "Features lost"), "Ability Score Improvement");
  EXPECT_EQ(rowText(c, "No longer allowed"),
            "1 level feat taken, 0 owed at level 3 \u00b7 5 spells prepared, 4 allowed at level 3 \u2014 nothing is "
            "removed; change them yourself");
  EXPECT_EQ(rec["feats"].size(), 1u);
  EXPECT_EQ(rec["prepared"].size(), 5u);
  EXPECT_EQ(hpAt(rec, "max"), 28);
  EXPECT_EQ(hpAt(rec, "cur"), 28);
  EXPECT_EQ(hdAt(rec, "left"), 2);
  // A wounded character keeps what it has.
  rec["hp"]["cur"] = 5;
  applyLevelChange(rec, LevelStep::Down);
  EXPECT_EQ(hpAt(rec, "cur"), 5);
  EXPECT_EQ(hdAt(rec, "left"), 2);
  applyLevelChange(rec, LevelStep::Down);
  EXPECT_EQ(hdAt(rec, "left"), 1) << "held to the total";
}

// Tough's 2 a level is counted by the sheet, so the row says so and the entered maximum takes only the
// die; a Gadgeteer's subclass is owed at 3 only when none is chosen.
TEST(LevelChange, ToughAndSubclassOwed) {
  Json rec = levelOne("Paladin", 10, 10, 10);
  rec["feats"].push_back(feat("Tough", Json::object()));
  const LevelChange c = applyLevelChange(rec, LevelStep::Up);
  EXPECT_EQ(rowText(c, "Tough"), "+2 to the maximum (the sheet counts it)");
  EXPECT_EQ(hpAt(rec, "max"), 16);

  Json g = levelOne("Gadgeteer", 8, 10, 8);
  g["level"] = 2;
  EXPECT_TRUE(levelChange(g, LevelStep::Up).subclassOwed);
  g["gadg"]["sub"] = "holo";
  const LevelChange h = levelChange(g, LevelStep::Up);
  EXPECT_FALSE(h.subclassOwed);
  EXPECT_EQ(rowText(h, "Features"), "Gadgeteer Subclass, Hologram Projector, Illusory Decoy");
  EXPECT_EQ(rowText(h, "Hologram points"), "\u2014 \u2192 3");
}

// The Constitution modifier's change moves the maximum by the difference times the level, and current
// hit points with it.
TEST(LevelChange, ConstitutionChange) {
  Json rec = levelOne("Paladin", 10, 14, 40);
  rec["level"] = 5;
  rec["hp"]["cur"] = 30;
  EXPECT_EQ(conHpChange(rec, 2, 3), 5);
  EXPECT_EQ(conHpChange(rec, 2, 1), -5);
  applyConHpChange(rec, 5);
  EXPECT_EQ(hpAt(rec, "max"), 45);
  EXPECT_EQ(hpAt(rec, "cur"), 35);
  applyConHpChange(rec, -50);
  EXPECT_EQ(hpAt(rec, "max"), 0);
  EXPECT_EQ(hpAt(rec, "cur"), 0);
}

// The mismatch lines: the Hit Dice total against the level, and a maximum no rolls could give.
TEST(LevelChange, MismatchAndFix) {
  Json rec = levelOne("Paladin", 10, 14, 12);
  rec["level"] = 20;
  EXPECT_EQ(levelMismatch(rec), (std::vector<std::string>{"Hit Dice total is 1, your level is 20",
                                                          "Hit point maximum is 12, Level up would have given 164"}));
  fixLevelMismatch(rec);
  EXPECT_TRUE(levelMismatch(rec).empty());
  EXPECT_EQ(hpAt(rec, "max"), 164);
  EXPECT_EQ(hpAt(rec, "cur"), 164);
  EXPECT_EQ(hdAt(rec, "total"), 20);
  EXPECT_EQ(hdAt(rec, "left"), 20);

  // Rolled levels inside the die's range fit; one above the range does not.
  Json rolled = levelOne("Paladin", 10, 10, 10);
  rolled["level"] = 3;
  rolled["hd"]["total"] = 3;
  for (long long max : {12LL, 30LL}) {
    rolled["hp"]["max"] = max;
    EXPECT_TRUE(levelMismatch(rolled).empty()) << max;
  }
  rolled["hp"]["max"] = 0;
  EXPECT_TRUE(levelMismatch(rolled).empty()) << "a maximum not entered yet";
  rolled["hp"]["max"] = 31;
  EXPECT_EQ(levelMismatch(rolled), (std::vector<std::string>{"Hit point maximum is 31, Level up would have given 22"}));
  fixLevelMismatch(rolled);
  EXPECT_EQ(hpAt(rolled, "max"), 22);
}
