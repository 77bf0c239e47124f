/*
 * Checks the sums behind saves, skills, passive scores, initiative and speed against totals worked
 * out by hand. Nearly all tests are tables: a case builds its record, by a function or from the
 * case's fields, so no change leaks from one case into the next, and a loop at the end compares
 * the engine's answer with the expected one. Scores are given in the order Strength, Dexterity,
 * Constitution, Intelligence, Wisdom, Charisma. The last test leaves exact totals aside and feeds
 * huge numbers to see that each result stays in range.
 */
#include "rules/engine/saves_skills.hpp"

#include "rules/engine/derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vk;
using vk::test::character;
using vk::test::effect;
using vk::test::feat;
using vk::test::gadgeteer;

namespace {

using Saves = std::array<long long, 6>;

// Collects the saves in the order of ABILS, which the expected arrays must follow. The array has
// six places, so ABILS must not grow beyond that without changing Saves.
Saves allSaves(const Json& rec) {
  Saves s{};
  for (std::size_t i = 0; i < ABILS.size(); ++i) s[i] = saveBonus(rec, ABILS[i]);
  return s;
}

// Takes the record by value and returns it, so a case can wrap a freshly built character in one
// expression. The level is JSON, so it can be given as any type a record might hold.
Json withExhaustion(Json r, Json level) {
  r["exhaustion"] = std::move(level);
  return r;
}

}  // namespace

// Each case compares all six saves at once, so a bonus that reaches a save it should not touch
// fails the case too.
TEST(Saves, Bonuses) {
  struct Case {
    std::string what;
    std::function<Json()> rec;
    Saves want;  // str, dex, con, int, wis, cha
  };
  const Case cases[] = {
      {"modifiers, and proficiency in Wisdom and Charisma",
       [] {
         // The proficiency bonus is 2 at level 1: Wisdom 12 gives 1 + 2 = 3 and Charisma 16 gives
         // 3 + 2 = 5. The other four are bare modifiers, with 8 giving -1.
         return character("Paladin", 1, {14, 8, 10, 10, 12, 16});
       },
       {2, -1, 0, 0, 3, 5}},
      {"Aura of Protection at level 6 with Charisma 8 adds 1",
       [] {
         // Charisma 8 is a -1, yet the aura never adds less than 1. With a proficiency bonus of 3,
         // Wisdom is 0 + 3 + 1 = 4 and Charisma is -1 + 3 + 1 = 3.
         return character("Paladin", 6, {10, 10, 10, 10, 10, 8});
       },
       {1, 1, 1, 1, 4, 3}},
      {"no aura at level 5",
       [] {
         return character("Paladin", 5, {10, 10, 10, 10, 10, 8});
       },
       {0, 0, 0, 0, 3, 2}},
      {"the aura adds the Charisma modifier",
       [] {
         // Charisma 16 counts twice in its own save, once as the modifier and once through the
         // aura: 3 + 3 + 3 = 9. Wisdom gets 0 + 3 + 3 = 6.
         return character("Paladin", 6, {10, 10, 10, 10, 10, 16});
       },
       {3, 3, 3, 3, 6, 9}},
      {"no aura for a Gadgeteer",
       [] {
         Json r = character("Gadgeteer", 6, {10, 10, 10, 10, 10, 16});
         // Replaces the whole set of proficiencies, so only Dexterity and Intelligence get the +3.
         // Charisma's 3 is its modifier alone.
         r["saveProf"] = Json{{"dex", true}, {"int", true}};
         return r;
       },
       {0, 3, 0, 3, 0, 3}},
      {"Exhaustion 3 takes 6 from every save",
       [] {
         // The same character as in the first case, with 2 off per level of Exhaustion: Strength
         // goes from 2 to -4 and Charisma from 5 to -1.
         return withExhaustion(character("Paladin", 1, {14, 8, 10, 10, 12, 16}), 3);
       },
       {-4, -7, -6, -6, -3, -1}},
      {"a save bonus of an effect and of a feat reach every save",
       [] {
         // The two sources add up: 1 + 2 = 3 on every save, and 2 more for proficiency in Wisdom
         // and Charisma.
         Json r = character("Paladin", 1);
         r["effects"].push_back(effect("Shield of Faith", {{"save", 1}}));
         r["feats"].push_back(feat("Resilient", {{"save", 2}}));
         return r;
       },
       {3, 3, 3, 3, 5, 5}},
      {"a switched-off feat or effect adds nothing",
       [] {
         Json r = character("Paladin", 1);
         // An effect is switched off by a field among its own values, a feat by the last argument
         // of its helper. Only the Paladin's two proficiencies remain.
         r["effects"].push_back(effect("Shield of Faith", {{"save", 1}, {"active", false}}));
         r["feats"].push_back(feat("Resilient", {{"save", 2}, {"saveAb", {{"dex", 3}}}}, false));
         return r;
       },
       {0, 0, 0, 0, 2, 2}},
      {"a single-save bonus reaches that save only",
       [] {
         Json r = character("Paladin", 1);
         // Two feats on the same save add up, so Dexterity gets 2 + 1 = 3, and the text "1" counts
         // as the number 1 for Constitution.
         r["feats"].push_back(feat("Cloak", {{"saveAb", {{"dex", 2}, {"con", "1"}}}}));
         r["feats"].push_back(feat("Amulet", {{"saveAb", {{"dex", 1}}}}));
         return r;
       },
       {0, 3, 1, 0, 2, 2}},
      {"proficiency flags read leniently",
       [] {
         Json r = character("Paladin", 1);
         // The number 1 and the text "yes" count as proficient, 0 and null do not. Charisma is
         // missing from the new set, so it loses the proficiency a Paladin starts with.
         r["saveProf"] = Json{{"str", 1}, {"dex", "yes"}, {"con", 0}, {"wis", Json()}};
         return r;
       },
       {2, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(allSaves(c.rec()), c.want) << c.what;
}

// The aura starts at level 6 and is the Charisma modifier with a floor of 1: Charisma 3 would give
// -4 and yields 1, while 18 yields 4. Level 99 and a level stored as text still count as high
// enough. A mixed class name gets no aura, even at level 20.
TEST(Saves, AuraByClassLevelAndCharisma) {
  struct Case {
    std::string_view cls;
    Json level;
    long long cha, aura;
  };
  const Case cases[] = {
      {"Paladin", 5, 8, 0},   {"Paladin", 6, 8, 1},    {"Paladin", 6, 3, 1},     {"Paladin", 6, 18, 4},
      {"Paladin", 99, 12, 1}, {"Paladin", "6", 14, 2}, {"Gadgeteer", 20, 18, 0}, {"Paladin / Gadgeteer", 20, 18, 0},
      {"Fighter", 20, 18, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(auraBonus(character(c.cls, c.level, {10, 10, 10, 10, 10, c.cha})), c.aura)
        << c.cls << " " << c.level.dump() << " Cha " << c.cha;
}

// Expected totals are ability modifier, plus proficiency or expertise, plus other bonuses, less 2
// per level of Exhaustion.
TEST(Skills, Bonuses) {
  struct Case {
    std::string what;
    std::function<Json()> rec;
    std::string_view skill;
    long long want;
  };
  const Case cases[] = {
      {"modifier of the skill's ability",
       [] {
         return character("Paladin", 5, {10, 14, 10, 10, 10, 10});
       },
       "Stealth", 2},
      {"proficiency adds the bonus",
       [] {
         // Level 5 has a proficiency bonus of 3, so 2 + 3 = 5.
         Json r = character("Paladin", 5, {10, 14, 10, 10, 10, 10});
         r["skillProf"]["Stealth"] = true;
         return r;
       },
       "Stealth", 5},
      {"expertise without proficiency is twice the bonus",
       [] {
         Json r = character("Paladin", 5, {10, 14, 10, 10, 10, 10});
         r["skillExp"]["Stealth"] = true;
         return r;
       },
       "Stealth", 8},
      {"expertise with proficiency is twice the bonus",
       [] {
         // Expertise replaces proficiency instead of stacking with it: 2 + 2 x 3 = 8, not 2 + 3 +
         // 6 = 11. The case above shows that expertise does not need the proficiency flag either.
         Json r = character("Paladin", 5, {10, 14, 10, 10, 10, 10});
         r["skillProf"]["Stealth"] = true;
         r["skillExp"]["Stealth"] = true;
         return r;
       },
       "Stealth", 8},
      {"Skilled Surgeon: Medicine proficiency and at least +1",
       [] {
         // Intelligence 8 would take 1 away, but the feature adds at least 1: Wisdom 1,
         // proficiency 2 and the floor of 1 make 4.
         return gadgeteer("surgeon", 3, {10, 10, 10, 8, 12, 10});
       },
       "Medicine", 4},
      {"Skilled Surgeon adds the Intelligence modifier",
       [] {
         return gadgeteer("surgeon", 3, {10, 10, 10, 16, 10, 10});
       },
       "Medicine", 5},
      {"Skilled Surgeon with expertise",
       [] {
         // Doubling applies to the proficiency bonus only, and the Intelligence modifier is added
         // once: 0 + 4 + 3 = 7.
         Json r = gadgeteer("surgeon", 3, {10, 10, 10, 16, 10, 10});
         r["skillExp"]["Medicine"] = true;
         return r;
       },
       "Medicine", 7},
      {"no Skilled Surgeon before level 3",
       [] {
         return gadgeteer("surgeon", 2, {10, 10, 10, 16, 10, 10});
       },
       "Medicine", 0},
      {"Skilled Surgeon is Medicine only",
       [] {
         // Nature gets its plain Intelligence modifier of 3, with neither the proficiency nor the
         // second +3 that Medicine would get.
         return gadgeteer("surgeon", 3, {10, 10, 10, 16, 10, 10});
       },
       "Nature", 3},
      {"ability checks from a feat, Exhaustion 2",
       [] {
         // Wisdom 2, plus 3 from the feat, less 4 for two levels of Exhaustion, makes 1.
         Json r = withExhaustion(character("Paladin", 1, {10, 10, 10, 10, 14, 10}), 2);
         r["feats"].push_back(feat("Keen Mind", {{"check", 3}}));
         return r;
       },
       "Perception", 1},
      {"Exhaustion 3 takes 6",
       [] {
         return withExhaustion(character("Paladin", 1, {10, 10, 10, 10, 14, 10}), 3);
       },
       "Perception", -4},
      {"an unknown skill has no ability",
       [] {
         // All scores are 20 so that a skill wrongly tied to any ability would show up as 5
         // instead of 0.
         return character("Paladin", 1, {20, 20, 20, 20, 20, 20});
       },
       "Basket Weaving", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(skillBonus(c.rec(), c.skill), c.want) << c.what;
}

// Each case is checked twice: the item bonus by itself, and then inside the full skill bonus.
TEST(Skills, ItemAndFeatSkillBonuses) {
  // The Logic Unit: half the proficiency bonus to seven Intelligence skills the character lacks.
  const Json logicUnit{{"skills",
                        {{"n", 0},
                         {"half", true},
                         {"list", "Arcana, Data, History, Investigation, Nature, Religion, Technology"},
                         {"unskilledOnly", true}}}};
  // The level sets the proficiency bonus, which the Logic Unit halves.
  struct Case {
    std::string what;
    Json bonus;
    bool active;
    std::string_view skill;
    bool proficient;
    long long level, want;
  };
  // Half is rounded down: a proficiency bonus of 3 gives 1, 2 gives 1 and 6 gives 3. List entries
  // are split at commas, trimmed and compared whole and without regard to case, so " stealth
  // ,acrobatics" reaches Acrobatics but "Sleight" does not reach Sleight of Hand.
  const Case cases[] = {
      {"Logic Unit at PB 3 on an unskilled skill", logicUnit, true, "Arcana", false, 5, 1},
      {"Logic Unit at PB 2 on an unskilled skill", logicUnit, true, "Arcana", false, 1, 1},
      {"Logic Unit at PB 6 on an unskilled skill", logicUnit, true, "Technology", false, 17, 3},
      {"Logic Unit skips a proficient skill", logicUnit, true, "Arcana", true, 5, 0},
      {"Logic Unit skips a skill not listed", logicUnit, true, "Athletics", false, 5, 0},
      {"a switched-off feat adds nothing", logicUnit, false, "Arcana", false, 5, 0},
      {"list compared in any case",
       {{"skills", {{"n", 2}, {"list", " stealth ,acrobatics"}}}},
       true,
       "Acrobatics",
       true,
       1,
       2},
      {"a blank list is every skill", {{"skills", {{"n", 1}, {"list", "  "}}}}, true, "Piloting", true, 1, 1},
      {"a list never names a part of a skill",
       {{"skills", {{"n", 1}, {"list", "Sleight"}}}},
       true,
       "Sleight of Hand",
       false,
       1,
       0},
      {"a value of text", {{"skills", {{"n", "2"}, {"list", ""}}}}, true, "Data", false, 1, 2},
  };
  for (const Case& c : cases) {
    Json r = character("Paladin", c.level);
    r["feats"].push_back(feat("Gear", c.bonus, c.active));
    // Written as false as well as true, so the unskilled cases also cover a flag that is present
    // but off.
    r["skillProf"][std::string(c.skill)] = c.proficient;
    EXPECT_EQ(itemSkillBonus(r, c.skill), c.want) << c.what;
    // The character's scores give modifiers of 0, so proficiency and the item bonus are all that
    // is left of the total.
    const long long prof = c.proficient ? pb(r) : 0;
    EXPECT_EQ(skillBonus(r, c.skill), prof + c.want) << c.what;
  }
}

// Keeps two questions apart: being proficient through the class, and having advantage from the
// chosen AI skills. Advantage does not bring proficiency, as the first cases show.
TEST(Skills, ClassGrantsAndAiAdvantage) {
  struct Case {
    std::function<Json()> rec;
    std::string_view skill;
    bool prof, adv;
  };
  // Medicine is chosen here although it can't qualify, which proves that being on the list is not
  // enough; Data is left out of the list and gets nothing either.
  auto aiGadgeteer = [] {
    Json r = gadgeteer("ai", 5);
    r["gadg"]["aiSkills"] = {"Arcana", "Technology", "Medicine"};
    return r;
  };
  // A Paladin with a leftover choice in the record: without the class the list has no effect.
  auto aiPaladin = [] {
    Json r = character("Paladin", 5);
    r["gadg"]["aiSkills"] = {"Arcana"};
    return r;
  };
  const Case cases[] = {
      {aiGadgeteer, "Arcana", false, true},
      {aiGadgeteer, "Technology", false, true},
      {aiGadgeteer, "Data", false, false},
      {aiGadgeteer, "Medicine", false, false},  // a Wisdom skill
      {aiPaladin, "Arcana", false, false},
      {[] { return gadgeteer("surgeon", 3); }, "Medicine", true, false},
      {[] { return gadgeteer("surgeon", 2); }, "Medicine", false, false},
      {[] { return gadgeteer("surgeon", 20); }, "Perception", false, false},
  };
  for (const Case& c : cases) {
    const Json r = c.rec();
    EXPECT_EQ(classSkillProf(r, c.skill), c.prof) << c.skill;
    EXPECT_EQ(aiAdv(r, c.skill), c.adv) << c.skill;
  }
}

// A passive score is 10 plus the skill bonus: Perception is 10 + 1 + 2 = 13, while Insight has the
// same Wisdom without proficiency and gives 11. Exhaustion 3 reaches passive scores through that
// bonus and lowers each by 6.
TEST(Skills, PassiveScores) {
  Json r = character("Paladin", 1, {10, 10, 10, 14, 12, 10});
  r["skillProf"]["Perception"] = true;
  EXPECT_EQ(passive(r, "Perception"), 13);
  EXPECT_EQ(passive(r, "Insight"), 11);
  EXPECT_EQ(passive(r, "Investigation"), 12);
  r["exhaustion"] = 3;
  EXPECT_EQ(passive(r, "Perception"), 7);
  EXPECT_EQ(passive(r, "Insight"), 5);
  EXPECT_EQ(passive(r, "Investigation"), 6);
}

// Initiative also takes bonuses meant for ability checks, as the second case shows.
TEST(Initiative, Sums) {
  struct Case {
    std::string what;
    std::function<Json()> rec;
    long long want;
  };
  const Case cases[] = {
      {"Dexterity modifier",
       [] {
         return character("Paladin", 1, {10, 14, 10, 10, 10, 10});
       },
       2},
      {"misc, initiative and ability-check bonuses",
       [] {
         // Dexterity 2, misc 2, effect 3, and 5 and 1 from the feats make 13.
         Json r = character("Paladin", 1, {10, 14, 10, 10, 10, 10});
         r["initMisc"] = 2;
         r["effects"].push_back(effect("Gift of Alacrity", {{"init", 3}}));
         r["feats"].push_back(feat("Alert", {{"init", 5}}));
         r["feats"].push_back(feat("Keen Mind", {{"check", 1}}));
         return r;
       },
       13},
      {"misc as text",
       [] {
         Json r = character("Paladin", 1, {10, 14, 10, 10, 10, 10});
         // Text that holds no number counts as 0, so only the Dexterity modifier is left.
         r["initMisc"] = "abc";
         return r;
       },
       2},
      {"Exhaustion 3",
       [] {
         return withExhaustion(character("Paladin", 1, {10, 14, 10, 10, 10, 10}), 3);
       },
       -4},
  };
  for (const Case& c : cases) EXPECT_EQ(initiative(c.rec()), c.want) << c.what;
}

// Exhaustion takes 5 feet per level from speed, unlike the 2 per level it takes from rolls.
TEST(Speed, Feet) {
  struct Case {
    std::string what;
    std::function<Json()> rec;
    long long want;
  };
  const Case cases[] = {
      {"base", [] { return character("Paladin"); }, 30},
      {"base, misc and a feat's speed",
       [] {
         Json r = character("Paladin");
         r["speedMisc"] = 5;
         r["feats"].push_back(feat("Speedy", {{"speed", 10}}));
         return r;
       },
       45},
      {"Exhaustion 3 takes 15", [] { return withExhaustion(character("Paladin"), 3); }, 15},
      {"Exhaustion 6 stops a 30-foot speed", [] { return withExhaustion(character("Paladin"), 6); }, 0},
      {"never below 0",
       [] {
         // 20 - 30 would be -10, and the result is held at 0. The case before it lands on 0
         // exactly and would not show this.
         Json r = withExhaustion(character("Paladin"), 6);
         r["speedBase"] = 20;
         return r;
       },
       0},
      {"base as text",
       [] {
         Json r = character("Paladin");
         // The leading number is read and the unit after it ignored.
         r["speedBase"] = "25 ft";
         return r;
       },
       25},
      {"a Construct in a Dead Magic Zone",
       [] {
         // The zone outweighs the normal sum for this species; the next two cases change one
         // condition each, the zone and then the species, to show that both are needed.
         Json r = character("Paladin");
         r["species"] = "Vect";
         r["env"] = Json{{"deadMagic", true}};
         return r;
       },
       0},
      {"a Construct outside the zone",
       [] {
         Json r = character("Paladin");
         r["species"] = "Vect";
         r["env"] = Json{{"deadMagic", false}};
         return r;
       },
       30},
      {"anyone else in the zone",
       [] {
         Json r = character("Paladin");
         r["species"] = "Nautilid";
         r["env"] = Json{{"deadMagic", true}};
         return r;
       },
       30},
  };
  for (const Case& c : cases) EXPECT_EQ(speed(c.rec()), c.want) << c.what;
}

// Every sum stays within the whole-number range, however large the record's numbers are.
TEST(Sums, StayWithinTheWholeNumberRange) {
  // Both signs are tried, as a sum can leave the range at either end.
  for (long long big : {MAX_WHOLE, -MAX_WHOLE}) {
    Json r = character("Paladin", 20, {big, big, big, big, big, big});
    r["initMisc"] = big;
    r["speedBase"] = big;
    r["speedMisc"] = big;
    r["saveProf"]["wis"] = true;
    r["skillExp"]["Stealth"] = true;
    // Two effects with the largest value each, so that their sum already passes the limit although
    // neither number does by itself.
    for (const char* name : {"one", "two"})
      r["effects"].push_back(effect(name, {{"save", big}, {"check", big}, {"init", big}, {"speed", big}}));
    r["feats"].push_back(feat("Lucky", {{"saveAb", {{"wis", big}}}, {"skills", {{"n", big}, {"list", ""}}}}));
    for (std::string_view a : ABILS) {
      EXPECT_LE(std::abs(saveBonus(r, a)), MAX_WHOLE) << a << " " << big;
    }
    // Stealth has expertise and Perception does not. The passive score is the sharper test, since
    // it adds 10 to a bonus that may already sit at the limit.
    for (const char* skill : {"Stealth", "Perception"}) {
      EXPECT_LE(std::abs(skillBonus(r, skill)), MAX_WHOLE) << skill << " " << big;
      EXPECT_LE(std::abs(passive(r, skill)), MAX_WHOLE) << skill << " " << big;
    }
    EXPECT_LE(std::abs(initiative(r)), MAX_WHOLE) << big;
    // Speed has a lower bound of its own: even with every number hugely negative it stays at 0 or
    // above.
    EXPECT_GE(speed(r), 0) << big;
    EXPECT_LE(speed(r), MAX_WHOLE) << big;
  }
}
