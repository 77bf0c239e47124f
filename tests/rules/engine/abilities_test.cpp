/*
 * Checks how a character record, held as JSON, becomes six effective ability scores, and the
 * modifiers, proficiency bonus and exhaustion penalty that go with them. The records come from
 * shared fixtures; each case then lays a swap, a class choice or a feat over one and compares the
 * whole array, in the order Strength, Dexterity, Constitution, Intelligence, Wisdom, Charisma.
 * Together the cases fix an order of work: swap, capped class bonuses, feats' adds, feats' sets.
 * They also fix how text, fractions, nulls and out-of-range numbers are read.
 */
#include "rules/engine/abilities.hpp"

#include "rules/engine/derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vk;
using vk::test::character;
using vk::test::feat;
using vk::test::gadgeteer;

namespace {

// One entry of a feat's "abil" list. A max of 0 means no cap and leaves the key out, so an
// uncapped change is told from a capped one by the missing field.
Json abilChange(std::string_view k, std::string_view mode, long long v, long long max = 0) {
  Json c{{"k", k}, {"mode", mode}, {"v", v}};
  if (max != 0) c["max"] = max;
  return c;
}

// The changes as a list whatever their number: a braced single value would be copied by one compiler
// and wrapped in a list by another.
Json abilFeat(std::string_view name, std::initializer_list<Json> changes, bool active = true) {
  Json list = Json::array();
  for (const Json& c : changes) list.push_back(c);
  return feat(name, Json{{"abil", std::move(list)}}, active);
}

}  // namespace

// Each case builds its record in a lambda, so the field edits stay beside the scores they should
// give and no case can disturb another.
TEST(Abilities, EffectiveScores) {
  struct Case {
    std::string what;
    std::function<Json()> rec;
    Scores want;
  };
  // The capped cases show that a cap stops a bonus but never lowers a score: 19 + 2 stops at 20,
  // while 21 is already past 20 and stays. Construct Perfection works the same way with 22, so 21
  // gains one point and 20 gains two.
  const Case cases[] = {
      {"base scores as written",
       [] {
         return character("Paladin", 1, {8, 12, 14, 9, 13, 17});
       },
       {8, 12, 14, 9, 13, 17}},
      {"scores as text or fractions",
       [] {
         // Text is read as a number where it is one, blanks around it allowed; "abc" and null
         // count as 0. Fractions are cut toward zero, so "-3.9" gives -3 where rounding down would
         // give -4.
         return character("Paladin", 1, {"15", "abc", 14.7, "-3.9", " 12 ", Json()});
       },
       {15, 0, 14, -3, 12, 0}},
      {"Reconfigure raises Dexterity 19 to 20, no further",
       [] {
         Json r = gadgeteer("maker", 3, {10, 19, 10, 10, 10, 10});
         r["gadg"]["reconfig"] = "dex";
         return r;
       },
       {10, 20, 10, 10, 10, 10}},
      {"Reconfigure leaves Dexterity 21 at 21",
       [] {
         Json r = gadgeteer("maker", 3, {10, 21, 10, 10, 10, 10});
         r["gadg"]["reconfig"] = "dex";
         return r;
       },
       {10, 21, 10, 10, 10, 10}},
      {"Reconfigure adds 2 below the cap",
       [] {
         Json r = gadgeteer("maker", 3, {10, 10, 10, 10, 10, 15});
         r["gadg"]["reconfig"] = "cha";
         return r;
       },
       {10, 10, 10, 10, 10, 17}},
      {"Reconfigure waits for level 3",
       [] {
         Json r = gadgeteer("maker", 2, {10, 15, 10, 10, 10, 10});
         r["gadg"]["reconfig"] = "dex";
         return r;
       },
       {10, 15, 10, 10, 10, 10}},
      {"Reconfigure cannot pick Intelligence",
       [] {
         Json r = gadgeteer("maker", 3, {10, 10, 10, 15, 10, 10});
         r["gadg"]["reconfig"] = "int";
         return r;
       },
       {10, 10, 10, 15, 10, 10}},
      {"Reconfigure belongs to the Mastermaker only",
       [] {
         Json r = gadgeteer("drone", 3, {10, 15, 10, 10, 10, 10});
         r["gadg"]["reconfig"] = "dex";
         return r;
       },
       {10, 15, 10, 10, 10, 10}},
      {"a Paladin with a Mastermaker's fields gets nothing",
       [] {
         // The class name decides, not the leftover fields: at level 20 this record would
         // otherwise meet the level needs of both Mastermaker bonuses.
         Json r = character("Paladin", 20, {10, 15, 10, 15, 10, 10});
         r["gadg"]["sub"] = "maker";
         r["gadg"]["reconfig"] = "dex";
         return r;
       },
       {10, 15, 10, 15, 10, 10}},
      {"Construct Perfection lifts Intelligence 21 to 22",
       [] {
         return gadgeteer("maker", 14, {10, 10, 10, 21, 10, 10});
       },
       {10, 10, 10, 22, 10, 10}},
      {"Construct Perfection adds 2 to 20",
       [] {
         return gadgeteer("maker", 14, {10, 10, 10, 20, 10, 10});
       },
       {10, 10, 10, 22, 10, 10}},
      {"Construct Perfection waits for level 14",
       [] {
         return gadgeteer("maker", 13, {10, 10, 10, 20, 10, 10});
       },
       {10, 10, 10, 20, 10, 10}},
      {"swap exchanges two scores",
       [] {
         Json r = character("Paladin", 1, {8, 10, 10, 16, 10, 10});
         // Two plain strings in braces make a JSON list, not an object, because an object would
         // need each entry to be a key and value pair.
         r["abilitySwap"] = {"str", "int"};
         return r;
       },
       {16, 10, 10, 8, 10, 10}},
      {"swap keys in any letter case",
       [] {
         Json r = character("Paladin", 1, {8, 10, 10, 16, 10, 10});
         r["abilitySwap"] = {"STR", "Int"};
         return r;
       },
       {16, 10, 10, 8, 10, 10}},
      {"swap of one key does nothing",
       [] {
         Json r = character("Paladin", 1, {8, 10, 10, 16, 10, 10});
         r["abilitySwap"] = {"str"};
         return r;
       },
       {8, 10, 10, 16, 10, 10}},
      {"swap with an unknown key does nothing",
       [] {
         Json r = character("Paladin", 1, {8, 10, 10, 16, 10, 10});
         r["abilitySwap"] = {"str", "luck"};
         return r;
       },
       {8, 10, 10, 16, 10, 10}},
      {"swap of three keys does nothing",
       [] {
         Json r = character("Paladin", 1, {8, 12, 10, 16, 10, 10});
         r["abilitySwap"] = {"str", "int", "dex"};
         return r;
       },
       {8, 12, 10, 16, 10, 10}},
      {"swap that is not a list of keys does nothing",
       [] {
         Json r = character("Paladin", 1, {8, 12, 10, 16, 10, 10});
         r["abilitySwap"] = {1, 3};
         return r;
       },
       {8, 12, 10, 16, 10, 10}},
      {"swap first, then Reconfigure raises the swapped-in score",
       [] {
         // The swap turns Strength 8 and Intelligence 19 into 19 and 8, then the bonus takes 19 to
         // its cap of 20. In the other order Strength would reach 10 and be swapped away, ending
         // as 19 and 10.
         Json r = gadgeteer("maker", 3, {8, 10, 10, 19, 10, 10});
         r["species"] = "Vect";
         r["abilitySwap"] = {"str", "int"};
         r["gadg"]["reconfig"] = "str";
         return r;
       },
       {20, 10, 10, 8, 10, 10}},
      {"class bonus before a feat's uncapped add",
       [] {
         // The bonus stops at 20 and the feat then adds 1 to make 21. With the feat first, 19
         // would become 20 and the capped bonus would add nothing.
         Json r = gadgeteer("maker", 3, {10, 19, 10, 10, 10, 10});
         r["gadg"]["reconfig"] = "dex";
         r["feats"].push_back(abilFeat("Nimble", {abilChange("dex", "add", 1)}));
         return r;
       },
       {10, 21, 10, 10, 10, 10}},
      {"an add with a maximum raises 19 to 20 and leaves 21",
       [] {
         Json r = character("Paladin", 1, {19, 21, 10, 10, 10, 10});
         r["feats"].push_back(abilFeat("Belt", {abilChange("str", "add", 2, 20), abilChange("dex", "add", 2, 20)}));
         return r;
       },
       {20, 21, 10, 10, 10, 10}},
      {"a set only raises; two sets give the larger",
       [] {
         // Strength 20 beats a set of 19 and Constitution 12 beats a set of 8. Dexterity gets 19
         // from one feat and 21 from the other, and the larger wins whatever their order.
         Json r = character("Paladin", 1, {20, 10, 12, 10, 10, 10});
         r["feats"].push_back(abilFeat("Gauntlets", {abilChange("str", "set", 19), abilChange("dex", "set", 19)}));
         r["feats"].push_back(abilFeat("Headband", {abilChange("dex", "set", 21), abilChange("con", "set", 8)}));
         return r;
       },
       {20, 21, 12, 10, 10, 10}},
      {"every add comes before any set",
       [] {
         // The set is listed first on purpose: 15 + 2 = 17 and then the set gives 19. Applied in
         // list order the result would be 21.
         Json r = character("Paladin", 1, {15, 10, 10, 10, 10, 10});
         r["feats"].push_back(abilFeat("Gauntlets", {abilChange("str", "set", 19)}));
         r["feats"].push_back(abilFeat("Training", {abilChange("str", "add", 2)}));
         return r;
       },
       {19, 10, 10, 10, 10, 10}},
      {"an uncapped add may lower a score",
       [] {
         Json r = character("Paladin", 1, {15, 10, 10, 10, 10, 10});
         r["feats"].push_back(abilFeat("Curse", {abilChange("str", "add", -2)}));
         return r;
       },
       {13, 10, 10, 10, 10, 10}},
      {"a switched-off feat changes nothing",
       [] {
         Json r = character("Paladin", 1, {15, 10, 10, 10, 10, 10});
         r["feats"].push_back(abilFeat("Gauntlets", {abilChange("str", "set", 19)}, false));
         return r;
       },
       {15, 10, 10, 10, 10, 10}},
      {"a change of an unknown ability is ignored",
       [] {
         // Two kinds of bad change in one feat: an ability key that does not exist, and a mode
         // that is neither "add" nor "set" on a real ability.
         Json r = character("Paladin", 1, {15, 10, 10, 10, 10, 10});
         r["feats"].push_back(abilFeat("Odd", {abilChange("luck", "set", 19), abilChange("str", "double", 5)}));
         return r;
       },
       {15, 10, 10, 10, 10, 10}},
  };
  for (const Case& c : cases) EXPECT_EQ(effAb(c.rec()), c.want) << c.what;
}

// One record with all the kinds of change at once. The swap gives Strength 19 and Dexterity 8,
// Reconfigure makes Dexterity 10, Construct Perfection makes Intelligence 22 and the feat sets
// Constitution to 19; the base read still returns what was written.
TEST(Abilities, BaseScoresIgnoreEveryChange) {
  Json r = gadgeteer("maker", 14, {8, 19, 10, 20, 10, 10});
  r["abilitySwap"] = {"str", "dex"};
  r["gadg"]["reconfig"] = "dex";
  r["feats"].push_back(abilFeat("Belt", {abilChange("con", "set", 19)}));
  EXPECT_EQ(effAbBase(r), (Scores{8, 19, 10, 20, 10, 10}));
  EXPECT_EQ(effAb(r), (Scores{19, 10, 19, 22, 10, 10}));
}

// Order matters here because the bonuses are compared by position: Reconfigure first, then
// Construct Perfection, each with its own cap and source text.
TEST(Abilities, ClassBonusesInOrder) {
  Json r = gadgeteer("maker", 14);
  r["gadg"]["reconfig"] = "wis";
  const auto bonuses = classAbilityBonuses(r);
  ASSERT_EQ(bonuses.size(), 2u);
  EXPECT_EQ(bonuses[0].k, "wis");
  EXPECT_EQ(bonuses[0].cap, 20);
  EXPECT_EQ(bonuses[0].src, "Reconfigure (Mastermaker)");
  EXPECT_EQ(bonuses[1].k, "int");
  EXPECT_EQ(bonuses[1].cap, 22);
  EXPECT_EQ(bonuses[1].src, "Construct Perfection (Mastermaker)");
  EXPECT_TRUE(classAbilityBonuses(character("Paladin", 20)).empty());
}

// The modifier is (score - 10) / 2 rounded down, so 9 gives -1 and 1 gives -5; division that cuts
// toward zero would give 0 and -4. Text that is no number counts as score 0, hence -5.
TEST(Abilities, Modifiers) {
  struct Case {
    Json score;
    long long mod;
  };
  const Case cases[] = {{1, -5}, {8, -1}, {9, -1},  {10, 0},     {11, 0},
                        {12, 1}, {20, 5}, {30, 10}, {"abc", -5}, {"17", 3}};
  for (const Case& c : cases) {
    Json r = character("Paladin", 1, {c.score, 10, 10, 10, 10, 10});
    EXPECT_EQ(am(r, "str"), c.mod) << c.score.dump();
  }
  // An unknown key gives 0, not the -5 that a missing score read as 0 would give.
  EXPECT_EQ(am(character("Paladin", 1, {20, 10, 10, 10, 10, 10}), "luck"), 0);
}

// The bonus is 2 + (level - 1) / 4 in whole numbers, with the level held to 1 to 20: 99 counts as
// 20 and gives 6. A level of 8.9 is cut to 8 and gives 3; rounded to 9 it would give 4.
TEST(Abilities, ProficiencyBonusByLevel) {
  struct Case {
    Json level;
    long long pb;
  };
  const Case cases[] = {{1, 2},  {4, 2}, {5, 3},  {8, 3},  {9, 4},     {12, 4},  {13, 5},  {16, 5},    {17, 6},
                        {20, 6}, {0, 2}, {99, 6}, {-5, 2}, {"abc", 2}, {"7", 3}, {8.9, 3}, {Json(), 2}};
  for (const Case& c : cases) EXPECT_EQ(pb(character("Paladin", c.level)), c.pb) << c.level.dump();
}

// Each level costs 2, with the level held to 0 to 6, so 9 still gives -12 and a negative level
// gives no bonus.
TEST(Abilities, ExhaustionPenalty) {
  struct Case {
    Json exhaustion;
    long long pen;
  };
  const Case cases[] = {{0, 0}, {1, -2}, {3, -6}, {6, -12}, {9, -12}, {-2, 0}, {"3", -6}, {"abc", 0}};
  for (const Case& c : cases) {
    Json r = character("Paladin");
    r["exhaustion"] = c.exhaustion;
    EXPECT_EQ(exhPen(r), c.pen) << c.exhaustion.dump();
  }
}

// The basis gathers these values in one read. Level 14 gives 2 + 13 / 4 = 5, and exhaustion 2
// gives -4.
TEST(Abilities, BasisMatchesTheSeparateReads) {
  Json r = gadgeteer("maker", 14, {8, 19, 10, 20, 10, 10});
  r["gadg"]["reconfig"] = "dex";
  r["exhaustion"] = 2;
  const Basis b = basisOf(r);
  EXPECT_EQ(b.scores, effAb(r));
  EXPECT_EQ(b.level, 14);
  EXPECT_EQ(b.pb, 5);
  EXPECT_EQ(b.exhPen, -4);
}
