/*
 * Checks that one derive() call gives the same numbers as the separate rule functions, that those
 * numbers have the right values, and that malformed records still compute. Three builders supply
 * the records the first two tests share. Comparing the two routes cannot catch a mistake both
 * make, so the Values test pins literal results. The last test puts one wrong-shaped value at a
 * time into a record and runs everyNumber, which reaches well past derive().
 */
#include "rules/engine/derive.hpp"

#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/saves_skills.hpp"
#include "rules/engine/tracked_uses.hpp"

#include "rules/engine/derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vk;
using vk::test::character;
using vk::test::effect;
using vk::test::feat;
using vk::test::gadgeteer;

namespace {

Json paladin6() {
  Json r = character("Paladin", 6, {16, 12, 14, 8, 12, 15});
  r["skillProf"]["Perception"] = true;
  r["exhaustion"] = 1;
  r["effects"].push_back(effect("Bless", {{"save", 1}, {"saveDice", "1d4"}}));
  r["feats"].push_back(feat("Cloak", {{"saveAb", {{"con", 2}}}, {"check", 1}, {"init", 2}}));
  return r;
}

Json surgeon() {
  Json r = gadgeteer("surgeon", 9, {8, 14, 12, 18, 10, 10});
  // The species and the Dead Magic Zone below work together: Values expects speed 0 from the pair.
  r["species"] = "Vect";
  r["env"] = Json{{"deadMagic", true}};
  return r;
}

Json inventorPaladin() {
  Json r = character("Paladin", 4, {10, 10, 10, 14, 10, 14});
  // The bonus is empty, so the gadget DC this Paladin gets comes from having the feat, not from a
  // number stored in it.
  r["feats"].push_back(feat("Inventor", Json::object()));
  return r;
}

// Every derived number of the record, added up (so that none of them is left uncomputed).
long long everyNumber(const Json& r) {
  // The sum itself means nothing. derive() computes all its fields here although only speed is
  // added, and the caller only watches for a throw.
  long long n = derive(r).speed + auraBonus(r) + static_cast<long long>(classAbilityBonuses(r).size());
  for (const Skill& s : SKILLS) n += skillBonus(r, s.name) + aiAdv(r, s.name);
  n += spellDC(r) + spellAtk(r) + preparedMax(r) + cdMax(r) + lohLeft(r) + slotLeft(r, 1) + slotLeft(r, 5);
  n += static_cast<long long>(oathSpells(r).size() + grantedNames(r).size() + preparedAll(r).size() +
                              classFeatures(r).size() + oathFeatures(r).size());
  n += gadDC(r) + aiSkillMax(r) + gadgetMax(r) + macHp(r) + turretMax(r) + droneCount(r) + frameActive(r);
  for (const Json* g : allGadgets(r)) n += static_cast<long long>(gadgetName(*g).size()) + (gadgetUses(*g) != nullptr);
  for (const TrackedUse& u : classResDefs(r)) n += resLeft(r, u);
  for (const TrackedUse& u : gadgetResDefs(r)) n += resLeft(r, u);
  return n;
}

}  // namespace

TEST(Derive, MatchesEveryNumberOnItsOwn) {
  // The Fighter covers a class that is neither Paladin nor Gadgeteer.
  const std::function<Json()> records[] = {paladin6, surgeon, inventorPaladin, [] { return character("Fighter", 3); }};
  for (const auto& make : records) {
    const Json r = make();
    SCOPED_TRACE(text(r, "className"));
    const Derived d = derive(r);
    EXPECT_EQ(d.scores, effAb(r));
    EXPECT_EQ(d.pb, pb(r));
    EXPECT_EQ(d.exhPen, exhPen(r));
    for (std::size_t i = 0; i < ABILS.size(); ++i) {
      EXPECT_EQ(d.mods[i], am(r, ABILS[i])) << ABILS[i];
      EXPECT_EQ(d.saves[i], saveBonus(r, ABILS[i])) << ABILS[i];
    }
    EXPECT_EQ(d.initiative, initiative(r));
    EXPECT_EQ(d.speed, speed(r));
    EXPECT_EQ(d.passivePerception, passive(r, "Perception"));
    EXPECT_EQ(d.passiveInsight, passive(r, "Insight"));
    EXPECT_EQ(d.passiveInvestigation, passive(r, "Investigation"));
    EXPECT_EQ(d.overcharge, overcharge(r));
  }
}

TEST(Derive, Values) {
  // Strength save: modifier 3, Bless 1, aura 2, Exhaustion -2, giving 4. Constitution is 2 + 1 + 2
  // - 2 plus the Cloak's 2, giving 5. Wisdom is proficient, so 1 + 3 + 1 + 2 - 2 = 5.
  const Derived p = derive(paladin6());
  // Level 6, Exhaustion 1, Bless +1, aura +2, Cloak +2 Con and +1 checks, +2 initiative.
  EXPECT_EQ(p.saves, (std::array<long long, 6>{4, 2, 5, 0, 5, 6}));
  // Initiative takes the check bonus as well as its own: Dex 1 + 2 + 1 - 2 for Exhaustion = 2.
  EXPECT_EQ(p.initiative, 2);
  // 10 + Wis 1 + proficiency 3 + check 1 - 2 for Exhaustion = 13.
  EXPECT_EQ(p.passivePerception, 13);
  EXPECT_EQ(p.speed, 25);
  EXPECT_EQ(p.spellDC, 13);
  // Proficiency 3 + Cha 2; Exhaustion does not lower this number.
  EXPECT_EQ(p.spellAtk, 5);
  EXPECT_FALSE(p.gadDC.has_value());

  const Derived s = derive(surgeon());
  EXPECT_EQ(s.speed, 0);  // a Construct in a Dead Magic Zone
  // 8 + proficiency 4 + Int 4 at level 9; the attack below is the same sum without the 8.
  EXPECT_EQ(s.gadDC, 16);
  EXPECT_EQ(s.gadAtk, 8);
  EXPECT_EQ(s.overcharge, 4);
  EXPECT_FALSE(s.spellDC.has_value());

  const Derived i = derive(inventorPaladin());
  // Both DCs are 8 + 2 + 2, one from Cha 14 and one from Int 14. The feat brings a gadget DC but
  // no overcharge.
  EXPECT_EQ(i.spellDC, 12);
  EXPECT_EQ(i.gadDC, 12);
  EXPECT_EQ(i.overcharge, 0);
}

TEST(Derive, OddRecordsNeverThrow) {
  // Pairs in a list rather than an object, because the same field appears with several bad values.
  const std::vector<std::pair<std::string, Json>> odd = {
      {"abilities", "str"},
      {"abilities", Json::array({1, 2, 3})},
      {"abilities", Json{{"str", Json::object()}, {"dex", "abc"}, {"con", 1e300}, {"int", -1e300}}},
      {"level", "abc"},
      {"level", 1e300},
      {"level", -4},
      {"abilitySwap", Json::array({"str"})},
      {"abilitySwap", Json::array({"x", "y"})},
      {"abilitySwap", "str,int"},
      {"abilitySwap", Json::array({Json::object(), "int"})},
      {"gadg", "x"},
      {"gadg", Json{{"used", Json{{"serum", -1}, {"g_a", "abc"}}},
                    {"gadgets", Json::array({1, nullptr, Json::object()})},
                    {"sub", 7},
                    {"reconfig", Json::array()},
                    {"aiSkills", "Arcana"},
                    {"macHp", Json::object()}}},
      {"saveProf", "yes"},
      {"skillProf", Json::array()},
      {"skillExp", Json{{"Stealth", "abc"}}},
      {"feats",
       Json::array(
           {1, "x", Json{{"name", "A"}, {"bonus", "x"}}, Json{{"name", "B"}, {"bonus", Json{{"abil", "x"}}}},
            Json{{"name", "C"},
                 {"bonus", Json{{"abil", Json::array({1, Json{{"k", "str"}, {"mode", "add"}, {"v", 1e300}}})}}}},
            Json{{"name", "D"}, {"bonus", Json{{"skills", "x"}, {"saveAb", 3}}}}})},
      {"effects", Json::array({1, nullptr, Json{{"active", true}, {"save", "abc"}, {"init", 1e300}}})},
      {"slots", "x"},
      {"used", 3},
      {"exhaustion", "abc"},
      {"exhaustion", 1e300},
      {"env", "x"},
      {"prepared", Json::object()},
      {"species", 5},
      {"speedBase", -1e300},
      {"initMisc", 1e300},
      {"className", Json::array()},
      {"oath", 3},
  };
  for (std::string_view cls : {"Paladin", "Gadgeteer"}) {
    for (const auto& [field, value] : odd) {
      Json r = character(cls, 14);
      // Set before the odd value goes in, so the "gadg" rows replace the whole object, this
      // subclass included, while the other rows keep it and reach the gadget code even for a
      // Paladin.
      r["gadg"]["sub"] = "maker";
      r[field] = value;
      SCOPED_TRACE(std::string(cls) + " " + field + " = " + value.dump());
      EXPECT_NO_THROW(everyNumber(r));
    }
  }
  // Unreadable text falls back to the lowest level and to no Exhaustion.
  Json r = character("Paladin", "abc");
  r["exhaustion"] = "abc";
  const Derived d = derive(r);
  EXPECT_EQ(d.level, 1);
  EXPECT_EQ(d.pb, 2);
  EXPECT_EQ(d.exhPen, 0);
}
