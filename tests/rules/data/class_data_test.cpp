/*
 * Checks the rule tables for the Paladin and the Gadgeteer: level tables, class details, features,
 * spells, gadgets and limited uses. Some tests pin exact values, while others check what must hold
 * between tables, such as a spell named by a gadget having a row of its own. Most lookups return a
 * pointer to the table row, or null for an unknown key, so a test asserts on the pointer before
 * reading through it where a miss is possible. Level tables are indexed by level minus one.
 */
#include "rules/data/abilities.hpp"
#include "rules/data/classes.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/gadgets.hpp"
#include "rules/data/paladin.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace vk;

namespace {

// Takes any table whose rows have a level and a name. Several rows may share a level, but none may
// go back, and all must lie within 1 to 20.
template <class Rows>
void expectLevelsAscending(const Rows& rows, const std::string& what) {
  int last = 0;
  for (const auto& f : rows) {
    EXPECT_GE(f.level, last) << what << ": " << f.name;
    EXPECT_TRUE(f.level >= 1 && f.level <= 20) << what << ": " << f.name;
    last = f.level;
  }
}

}  // namespace

TEST(PaladinTable, ColumnsAtTheLevelsWhereTheyChange) {
  struct Case {
    int level, prepared, cd;
    std::array<int, 5> slots;
  };
  // Levels 8, 12, 14 and 16 are not listed. The next test still holds them between the rows on
  // either side.
  const Case cases[] = {
      {1, 2, 0, {2, 0, 0, 0, 0}},   {2, 3, 0, {2, 0, 0, 0, 0}},   {3, 4, 2, {3, 0, 0, 0, 0}},
      {4, 5, 2, {3, 0, 0, 0, 0}},   {5, 6, 2, {4, 2, 0, 0, 0}},   {6, 6, 2, {4, 2, 0, 0, 0}},
      {7, 7, 2, {4, 3, 0, 0, 0}},   {9, 9, 2, {4, 3, 2, 0, 0}},   {10, 9, 2, {4, 3, 2, 0, 0}},
      {11, 10, 3, {4, 3, 3, 0, 0}}, {13, 11, 3, {4, 3, 3, 1, 0}}, {15, 12, 3, {4, 3, 3, 2, 0}},
      {17, 14, 3, {4, 3, 3, 3, 1}}, {18, 14, 3, {4, 3, 3, 3, 1}}, {19, 15, 3, {4, 3, 3, 3, 2}},
      {20, 15, 3, {4, 3, 3, 3, 2}},
  };
  for (const auto& c : cases) {
    // Row 0 is level 1, so a level of 0 would read before the table.
    const PalRow& r = PAL_TABLE[c.level - 1];
    EXPECT_EQ(r.prepared, c.prepared) << "level " << c.level;
    EXPECT_EQ(r.channelDivinity, c.cd) << "level " << c.level;
    EXPECT_EQ(r.slots, c.slots) << "level " << c.level;
  }
}

TEST(PaladinTable, NoColumnEverShrinksWithLevel) {
  // Each row is compared with the one before it, so the loop starts at 1. Row i is level i + 1,
  // which is the number printed.
  for (std::size_t i = 1; i < PAL_TABLE.size(); ++i) {
    const auto &a = PAL_TABLE[i - 1], &b = PAL_TABLE[i];
    EXPECT_LE(a.prepared, b.prepared) << "level " << i + 1;
    EXPECT_LE(a.channelDivinity, b.channelDivinity) << "level " << i + 1;
    for (int s = 0; s < 5; ++s) EXPECT_LE(a.slots[s], b.slots[s]) << "level " << i + 1 << " slot " << s + 1;
  }
}

TEST(GadgeteerTable, EachBandOfLevelsSharesItsRow) {
  struct Band {
    int from, to, ai, gadgets, overcharge;
  };
  // Both ends of a band are included: 5 to 8 means that levels 5, 6, 7 and 8 all have 2 AI skills,
  // 6 gadgets and 3 overcharge.
  const Band bands[] = {{1, 1, 1, 0, 0},  {2, 2, 1, 3, 2},   {3, 3, 1, 4, 2},   {4, 4, 1, 5, 2},   {5, 8, 2, 6, 3},
                        {9, 10, 3, 7, 4}, {11, 12, 3, 8, 4}, {13, 16, 4, 9, 5}, {17, 20, 5, 10, 6}};
  int covered = 0;
  for (const auto& b : bands)
    for (int lv = b.from; lv <= b.to; ++lv, ++covered) {
      const GadRow& r = GAD_TABLE[lv - 1];
      EXPECT_EQ(r.aiSkills, b.ai) << "level " << lv;
      EXPECT_EQ(r.gadgetsKnown, b.gadgets) << "level " << lv;
      EXPECT_EQ(r.overcharge, b.overcharge) << "level " << lv;
    }
  // The band lengths 1+1+1+1+4+2+2+4+4 add up to 20, so a band dropped from the list would show
  // here.
  EXPECT_EQ(covered, 20);
}

TEST(ClassInfo, LookupAndSkillsFitTheCoreTables) {
  ASSERT_NE(findClassInfo("Paladin"), nullptr);
  // The class is found by its name or the same in lower case, and both give the same row. All
  // capitals find nothing.
  EXPECT_EQ(findClassInfo("paladin"), findClassInfo("Paladin"));
  EXPECT_EQ(findClassInfo("Gadgeteer")->hitDie, 8);
  EXPECT_EQ(findClassInfo("gadgeteer")->creditsInsteadOfKit, 1000);
  EXPECT_EQ(findClassInfo("Fighter"), nullptr);
  EXPECT_EQ(findClassInfo("PALADIN"), nullptr);
  EXPECT_EQ(findClassInfo(""), nullptr);

  for (const auto& c : CLASS_INFO) {
    // skillAbility gives an empty text for a skill it does not know, so a misspelt skill in a
    // class row fails here.
    for (auto s : c.skills) EXPECT_FALSE(skillAbility(s).empty()) << c.name << " skill " << s;
    for (auto a : c.saves) EXPECT_TRUE(isAbil(a)) << c.name << " save " << a;
    // A class cannot offer more choices than it has skills to choose from.
    EXPECT_LE(c.skillChoices, static_cast<int>(c.skills.size())) << c.name;
    int kitWeapons = 0;
    for (auto w : c.kitItems.weapons) {
      // Every kit weapon appears in the one-line kit text (copies may be written "2 …s").
      EXPECT_NE(c.kitText.find(w), std::string_view::npos) << c.name << " weapon " << w;
      ++kitWeapons;
    }
    // Without this a kit with no weapons would pass, as the loop above would check nothing.
    EXPECT_GT(kitWeapons, 0) << c.name;
    EXPECT_NE(c.kitText.find(c.kitItems.armour), std::string_view::npos) << c.name;
    // The kit exists twice, as a line of text and as separate items. These checks tie the two
    // together, so a change to one needs the same change in the other.
    EXPECT_NE(c.kitText.find(std::to_string(c.kitItems.credits) + " CR"), std::string_view::npos) << c.name;
    for (const auto& g : c.kitItems.gear) EXPECT_NE(c.kitText.find(g.name), std::string_view::npos) << g.name;
  }
  for (auto s : AI_SKILLS) EXPECT_EQ(skillAbility(s), "int") << s;
}

TEST(Oaths, LookupSpellsAndFeatures) {
  ASSERT_NE(findOath("gamma"), nullptr);
  EXPECT_EQ(findOath("sun")->name, "Oath of the Sun");
  EXPECT_EQ(findOath("moon"), nullptr);
  for (const auto& o : OATHS) {
    int last = 0;
    // A new set for each oath: a spell may not repeat within one oath, but two oaths may share it.
    std::set<std::string_view> names;
    for (const auto& s : o.spells) {
      // Strictly greater, unlike the features below: each spell level has a single row holding all
      // its names.
      EXPECT_GT(s.level, last) << o.key;
      last = s.level;
      for (auto n : s.names) EXPECT_TRUE(names.insert(n).second) << o.key << " repeats " << n;
    }
    EXPECT_EQ(names.size(), 10u) << o.key;
    expectLevelsAscending(o.features, std::string(o.key));
  }
  expectLevelsAscending(PAL_FEATURES, "PAL_FEATURES");
  expectLevelsAscending(GAD_FEATURES, "GAD_FEATURES");
}

TEST(Styles, TheTwoThatChangeNumbersAreThere) {
  std::set<std::string_view> names;
  for (const auto& s : FIGHTING_STYLES) EXPECT_TRUE(names.insert(s.name).second) << s.name;
  EXPECT_TRUE(names.count("Defense"));
  EXPECT_TRUE(names.count("Dueling"));
}

TEST(TrackedUses, SubclassUsesWithTheirRecovery) {
  struct Case {
    std::string_view sub, id;
    int from;
    Recovery rec;
    int level, intMod, max;
  };
  // The first four columns are what the table must say: subclass, id, the level the use starts at
  // and how it comes back. The last three are a trial of useMax: level and Intelligence modifier
  // in, number of uses out. Serum with a modifier of 3 gives 3, but with -1 it gives 1, not less.
  const Case cases[] = {
      {"ai", "hyper", 14, Recovery::Long, 14, 4, 4},
      {"surgeon", "serum", 3, Recovery::Short1, 3, -1, 1},  // Intelligence 8 still gives one use
      {"surgeon", "serum", 3, Recovery::Short1, 9, 3, 3},
      {"surgeon", "lazarus", 6, Recovery::Long, 6, 5, 1},
      {"surgeon", "biotech", 14, Recovery::Long, 14, 5, 1},
      {"drone", "swift", 3, Recovery::Long, 3, 0, 1},
      {"drone", "dive", 10, Recovery::Short, 10, 4, 1},
      {"holo", "holo", 3, Recovery::Long, 7, 4, 7},  // Hologram points follow the level
      {"holo", "decoy", 3, Recovery::Short, 3, 4, 1},
      {"jumper", "gate", 3, Recovery::Short1, 3, 2, 2},
      {"jumper", "pit", 6, Recovery::Short, 6, 2, 1},
      {"quantum", "tunnel", 6, Recovery::Long, 6, 5, 5},
      {"quantum", "schro", 10, Recovery::Short, 10, 5, 1},
      {"quantum", "entangle", 14, Recovery::Short, 14, 5, 1},
  };
  std::set<std::string_view> seen;
  for (const auto& c : cases) {
    const GadSub* sub = findGadgeteerSubclass(c.sub);
    ASSERT_NE(sub, nullptr) << c.sub;
    // Stays null if the subclass has no use with this id, and the ASSERT after the loop then stops
    // before it is read.
    const FeatureUse* use = nullptr;
    for (const auto& r : sub->uses)
      if (r.id == c.id) use = &r;
    ASSERT_NE(use, nullptr) << c.sub << "/" << c.id;
    EXPECT_EQ(use->level, c.from) << c.id;
    // Compared by key text, so that a failure prints a readable word.
    EXPECT_EQ(recoveryKey(use->recovery), recoveryKey(c.rec)) << c.id;
    EXPECT_EQ(useMax(use->max, c.level, c.intMod), c.max) << c.id;
    seen.insert(c.id);
  }
  // The cases above are every subclass use: none is missing from them, the Mastermaker has none.
  std::size_t total = 0;
  for (const auto& s : GAD_SUBS) total += s.uses.size();
  // Serum has two cases but one id, so the 14 cases leave 13 ids. A use added to a subclass raises
  // the total and fails here until it gets a case.
  EXPECT_EQ(total, seen.size());
  EXPECT_TRUE(findGadgeteerSubclass("maker")->uses.empty());
}

TEST(TrackedUses, CoreUsesAndIdsStaySeparate) {
  struct Case {
    std::string_view id;
    int from;
  };
  const Case core[] = {{"bluescreen", 15}, {"trouble", 18}};
  // Must hold before the loop, which uses one index for both arrays.
  ASSERT_EQ(GAD_CORE_USES.size(), std::size(core));
  for (std::size_t i = 0; i < std::size(core); ++i) {
    EXPECT_EQ(GAD_CORE_USES[i].id, core[i].id);
    EXPECT_EQ(GAD_CORE_USES[i].level, core[i].from);
    EXPECT_EQ(recoveryKey(GAD_CORE_USES[i].recovery), "short");
    // Tried at level 20 with a modifier of 5, where a maximum that grew with either would exceed
    // 1.
    EXPECT_EQ(useMax(GAD_CORE_USES[i].max, 20, 5), 1);
  }
  // Core, subclass and gadget uses share one spent-count map: their ids must never collide.
  std::set<std::string_view> ids;
  for (const auto& r : GAD_CORE_USES) EXPECT_TRUE(ids.insert(r.id).second) << r.id;
  for (const auto& s : GAD_SUBS)
    for (const auto& r : s.uses) {
      EXPECT_TRUE(ids.insert(r.id).second) << r.id;
      // Subclass ids must stay clear of the "g_" prefix. substr is fine with ids shorter than two
      // characters.
      EXPECT_NE(r.id.substr(0, 2), "g_") << r.id;
      EXPECT_GE(r.level, 3) << r.id;
    }
  EXPECT_EQ(recoveryKey(Recovery::Short), "short");
  EXPECT_EQ(recoveryKey(Recovery::Short1), "short1");
  EXPECT_EQ(recoveryKey(Recovery::Long), "long");
}

TEST(TrackedUses, UnknownSubclassGivesNothing) {
  EXPECT_EQ(findGadgeteerSubclass("pirate"), nullptr);
  EXPECT_EQ(findGadgeteerSubclass(""), nullptr);
  // Case matters here, unlike with class names: "ai" is a key and "AI" is not.
  EXPECT_EQ(findGadgeteerSubclass("AI"), nullptr);
}

TEST(Gadgets, LookupsAndCrossReferences) {
  for (const auto& g : GADGETS) {
    // Comparing addresses also catches a repeated key, since one key can lead to only one row.
    EXPECT_EQ(findGadget(g.key), &g) << g.key;
    if (!g.spell.empty()) {
      // A gadget may go without a spell, but one it names must have its own row in the spell
      // table.
      EXPECT_NE(findGadgeteerSpell(g.spell), nullptr) << g.spell;
    }
    if (g.damage) {
      bool knownSave = false;
      // Stays true once one ability matches. The save has to be spelt as the full name in
      // ABIL_NAME.
      for (const auto& a : ABIL_NAME) knownSave |= a.name == g.damage->save;
      EXPECT_TRUE(knownSave) << g.key << " save " << g.damage->save;
    }
  }
  EXPECT_EQ(findGadget("Magic"), nullptr);
  int last = 0;
  std::set<std::string_view> names;
  for (const auto& i : GADGET_ITEMS) {
    EXPECT_EQ(findGadgetItem(i.name), &i) << i.name;
    EXPECT_TRUE(names.insert(i.name).second) << i.name;
    // The order is by level needed, and equal levels are allowed, so a new item goes in among
    // those of its level.
    EXPECT_GE(i.level, last) << i.name;  // listed by the level they need
    last = i.level;
    // A quantity of 0 means the item is not handed out in copies. Otherwise it must have uses, and
    // the ASSERT guards the reads that follow.
    if (i.quantity) {
      ASSERT_TRUE(i.uses.has_value()) << i.name;
      EXPECT_EQ(i.uses->max, fixedMax(i.quantity)) << i.name;  // a consumable's uses are the copies granted
    }
    if (i.uses) {
      EXPECT_EQ(recoveryKey(i.uses->recovery), "long") << i.name;
    }
    if (!i.damage.empty()) {
      // Damage without a type would be incomplete, so an item that has one needs the other.
      EXPECT_FALSE(i.type.empty()) << i.name;
    }
    if (!i.save.empty()) {
      bool knownSave = false;
      for (const auto& a : ABIL_NAME) knownSave |= a.name == i.save;
      EXPECT_TRUE(knownSave) << i.name << " save " << i.save;
    }
  }
  EXPECT_EQ(findGadgetItem("flamethrower"), nullptr);
  // The Hologrammer's free gadgets name items of the table.
  EXPECT_NE(findGadgetItem("Flashbang"), nullptr);
  EXPECT_NE(findGadgetItem("Invisibomb"), nullptr);
  // Every hologram spell is a granted spell, and the rows climb in level and cost.
  int lastLv = 0, lastPts = 0;
  for (const auto& h : HOLO_TABLE) {
    EXPECT_GT(h.level, lastLv);
    // Costs climb by exactly one from 1, so row n costs n points. Levels only need to rise and may
    // skip.
    EXPECT_EQ(h.points, lastPts + 1);
    lastLv = h.level;
    lastPts = h.points;
    for (auto s : h.spells) EXPECT_NE(findGadgeteerSpell(s), nullptr) << s;
  }
  for (const auto& p : GAD_PROTOS) EXPECT_EQ(findAlphaPrototype(p.key), &p);
  EXPECT_EQ(findAlphaPrototype("armour"), nullptr);
  EXPECT_EQ(findGadgeteerSpell("Fireball"), nullptr);
}

TEST(Summaries, EveryRowThatCarriesOneHasIt) {
  // Gathers every short text with a label saying where it came from, so one loop can check them
  // all. The labels are strings of their own, while the texts are views into the tables.
  std::vector<std::pair<std::string, std::string_view>> rows;
  for (const auto& f : PAL_FEATURES) rows.emplace_back("PAL_FEATURES " + std::string(f.name), f.text);
  for (const auto& s : FIGHTING_STYLES) rows.emplace_back("FIGHTING_STYLES " + std::string(s.name), s.summary);
  for (const auto& o : OATHS) {
    for (auto t : o.tenets) rows.emplace_back("tenet of " + std::string(o.key), t);
    for (const auto& f : o.features) rows.emplace_back(std::string(o.key) + " " + std::string(f.name), f.text);
  }
  for (const auto& f : GAD_FEATURES) rows.emplace_back("GAD_FEATURES " + std::string(f.name), f.text);
  for (const auto& p : GAD_PROTOS) rows.emplace_back("GAD_PROTOS " + std::string(p.key), p.text);
  for (const auto& u : UTILITY_OPTS) rows.emplace_back("UTILITY_OPTS " + std::string(u.name), u.summary);
  for (const auto& g : GADGETS) rows.emplace_back("GADGETS " + std::string(g.key), g.summary);
  for (const auto& i : GADGET_ITEMS) rows.emplace_back("GADGET_ITEMS " + std::string(i.name), i.summary);
  for (const auto& s : GAD_SPELLS) rows.emplace_back("GAD_SPELLS " + std::string(s.name), s.summary);
  for (const auto& s : GAD_SUBS) {
    rows.emplace_back("blurb of " + std::string(s.key), s.blurb);
    for (const auto& f : s.features) rows.emplace_back(std::string(s.key) + " " + std::string(f.name), f.text);
  }
  for (const auto& [what, text] : rows) {
    EXPECT_GE(text.size(), 10u) << what;
    // EXPECT_GE reports a short text but carries on, and back() on an empty view is undefined, so
    // empty ones are skipped here.
    if (!text.empty()) {
      EXPECT_NE(text.back(), ' ') << what;
    }
  }
}
