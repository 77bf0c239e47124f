/*
 * Plays casts against character records and checks what they change: slots used, concentration,
 * effects and free uses. The order is castRefusal first, which returns a message when the cast
 * isn't possible, then applyCast, which changes the record in place. Later casts see what earlier
 * ones left, so in the tests that keep one record the order of statements matters. The level
 * lookups behind these casts are checked separately.
 */
#include "rules/engine/casting.hpp"

#include "derived_fixtures.hpp"
#include "rules/engine/paladin_numbers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// Keeps list order and duplicates, so comparing the result also checks the order in which effects
// were added.
std::vector<std::string> effectNames(const Json& rec) {
  std::vector<std::string> out;
  for (const Json& e : rec["effects"]) out.push_back(e["name"]);
  return out;
}

// Slots are stored as a count of used ones under the level written as text, such as {"1", 3}. A
// missing list or level means none used.
long long slotsUsed(const Json& rec, int level) {
  const Json* s = get(rec, "slots");
  const Json* v = s ? get(*s, std::to_string(level)) : nullptr;
  return v ? v->get<long long>() : 0;
}

}  // namespace

// What each kind of cast spends and leaves behind.
TEST(Casting, WhatACastLeaves) {
  const struct {
    const char* why;
    std::string spell;
    int level;
    // The first flag asks for the free cast, the second for a ritual; {} is an ordinary cast that
    // takes a slot.
    CastMode mode;
    std::vector<long long> slotsAfter;  // used at levels 1-5
    std::string conc;
    std::vector<std::string> effects;
  } cases[] = {
      {"Divine Smite with a level 2 slot", "Divine Smite", 2, {}, {0, 1, 0, 0, 0}, "", {"Divine Smite (3d8)"}},
      {"the free Divine Smite", "Divine Smite", 0, {true, false}, {0, 0, 0, 0, 0}, "", {"Divine Smite (2d8)"}},
      {"Shining Smite takes concentration",
       "Shining Smite",
       0,
       {},
       {0, 1, 0, 0, 0},
       "Shining Smite",
       {"Shining Smite (2d6)"}},
      {"a ritual takes no slot and no concentration", "Detect Magic", 0, {false, true}, {0, 0, 0, 0, 0}, "", {}},
      {"Divine Favor adds its effect", "Divine Favor", 0, {}, {1, 0, 0, 0, 0}, "", {"Divine Favor"}},
      {"a custom name spends its slot only", "Homebrew Light", 3, {}, {0, 0, 1, 0, 0}, "", {}},
  };
  // Level 0 stands for the spell's own level, so Shining Smite uses a level 2 slot. Smite dice
  // grow with the slot: level 2 gives 3d8, the free cast stays at 2d8.
  for (const auto& c : cases) {
    Json rec = character("Paladin", 9);
    // Stops the test at a refused case, as the checks after applyCast would mean nothing.
    ASSERT_EQ(castRefusal(rec, c.spell, c.level, c.mode), "") << c.why;
    applyCast(rec, c.spell, c.level, c.mode);
    // The expected list starts at index 0 for level 1.
    for (int l = 1; l <= 5; ++l) EXPECT_EQ(slotsUsed(rec, l), c.slotsAfter[l - 1]) << c.why << " level " << l;
    const Json* conc = get(rec, "conc");
    EXPECT_EQ(conc ? text(*conc, "spell") : "", c.conc) << c.why;
    EXPECT_EQ(effectNames(rec), c.effects) << c.why;
  }
}

TEST(Casting, SmiteAndSpellEffects) {
  Json rec = character("Paladin", 9);
  applyCast(rec, "Divine Smite", 2, {});
  // Read it before the next cast: adding an effect can move the list's storage and leave this
  // reference dangling.
  const Json& smite = rec["effects"][0];
  EXPECT_EQ(smite["dmgDice"], "3d8");
  EXPECT_EQ(smite["dmgType"], "Radiant");
  EXPECT_EQ(smite["oneShot"], true);
  EXPECT_EQ(smite["source"], "Hit-triggered smite \u2014 clear after you resolve the hit");

  applyCast(rec, "Shining Smite", 2, {});
  EXPECT_EQ(rec["effects"][1]["conc"], false) << "the smite's damage is not the concentration";

  applyCast(rec, "Bless", 1, {});
  const Json& bless = rec["effects"][2];
  EXPECT_EQ(bless["source"], "Spell \u2014 Conc., 1 min");
  EXPECT_EQ(bless["conc"], true);
  EXPECT_EQ(bless["active"], true);
  // A character holds one concentration spell at a time, but starting a new one does not remove
  // effects already in the list.
  EXPECT_EQ(rec["conc"]["spell"], "Bless") << "replaces Shining Smite";
  EXPECT_EQ(effectNames(rec).size(), 3u) << "the first spell's effect stays";
}

TEST(Casting, Refusals) {
  Json rec = character("Paladin", 3);  // slots 3/0/0/0/0
  EXPECT_EQ(castRefusal(rec, "Find Steed", 0, {}), "No level 2 spell slots remaining");
  // This is three slots used, not three left, which empties level 1 for a level 3 Paladin.
  rec["slots"] = Json{{"1", 3}};
  EXPECT_EQ(castRefusal(rec, "Bless", 0, {}), "No level 1 spell slots remaining");
  EXPECT_EQ(castRefusal(rec, "Detect Magic", 0, {false, true}), "") << "a ritual needs no slot";
  EXPECT_EQ(castRefusal(rec, "Divine Smite", 0, {true, false}), "");
  // Records the free use, so that the same request, accepted one line earlier, is now refused.
  applyCast(rec, "Divine Smite", 1, {true, false});
  EXPECT_EQ(castRefusal(rec, "Divine Smite", 0, {true, false}),
            "Paladin's Smite free cast is already used \u2014 take a Long Rest");
  rec["used"]["steed"] = 1;
  EXPECT_EQ(castRefusal(rec, "Find Steed", 0, {true, false}),
            "Faithful Steed free cast is already used \u2014 take a Long Rest");

  Json zone = character("Paladin", 9);
  zone["env"] = Json{{"deadMagic", true}};
  // Free casts and rituals need no slot, yet the zone refuses them too.
  for (CastMode m : {CastMode{}, CastMode{true, false}, CastMode{false, true}})
    EXPECT_EQ(castRefusal(zone, "Divine Smite", 1, m), "Spells can't be cast in a Dead Magic Zone");
}

TEST(Casting, FreeCastOfferedByLevel) {
  // The rows sit on both sides of the thresholds: level 2 for Divine Smite, 5 for Find Steed.
  // Bless has no free cast even at 20.
  const struct {
    std::string spell;
    long long level;
    bool offered;
  } cases[] = {
      {"Divine Smite", 1, false}, {"Divine Smite", 2, true}, {"Find Steed", 4, false},
      {"Find Steed", 5, true},    {"Bless", 20, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(freeCastOffered(character("Paladin", c.level), c.spell), c.offered) << c.spell << " " << c.level;
}

// Level 0 gives the spell's own level, or 1 for an unknown name; a request above 5 is lowered to
// 5.
TEST(Casting, SlotLevel) {
  EXPECT_EQ(castLevel("Find Steed", 0), 2);
  EXPECT_EQ(castLevel("Unknown", 0), 1);
  EXPECT_EQ(castLevel("Bless", 9), 5);
}
