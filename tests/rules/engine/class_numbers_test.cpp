/*
 * Checks the numbers and lists that the rules engine derives for Paladin and Gadgeteer characters.
 * The table tests build a record with the shared fixtures for each row, change a few of its fields
 * and compare what the engine's functions return with the expected values. The records are plain
 * JSON, so many rows hold text, null, fractions or out-of-range values to pin down how damaged
 * input is read. The last test covers a class name that holds both classes, where the Gadgeteer
 * rules win.
 */
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/saves_skills.hpp"

#include "rules/engine/derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using vk::test::character;
using vk::test::effect;
using vk::test::feat;
using vk::test::gadgeteer;

// The save DC is 8 + proficiency + Charisma modifier, and the attack bonus is the same sum without
// the 8. Level 9 with Charisma 18 gives 8 + 4 + 4 = 16 and 4 + 4 = 8.
TEST(PaladinNumbers, Spellcasting) {
  struct Case {
    Json level;
    long long cha;
    Json dcEffect, atkFeat, exhaustion;
    long long dc, atk;
  };
  // The bonuses stay apart: a "dc" of 1 raises the DC from 13 to 14, and a "spellAtk" of 2 raises
  // the attack from 5 to 7. The text "2" counts as the number 2, so that DC is 15.
  const Case cases[] = {
      {1, 16, 0, 0, 0, 13, 5}, {9, 18, 0, 0, 0, 16, 8},   {1, 8, 0, 0, 0, 9, 1},
      {1, 16, 1, 2, 0, 14, 7}, {1, 16, "2", 0, 0, 15, 5}, {1, 16, 0, 0, 3, 13, 5},  // Exhaustion leaves spells alone
  };
  for (const Case& c : cases) {
    // Charisma is the sixth score in the list; the Gadgeteer tests below set Intelligence as the
    // fourth.
    Json r = character("Paladin", c.level, {10, 10, 10, 10, 10, c.cha});
    r["effects"].push_back(effect("Boon", {{"dc", c.dcEffect}}));
    r["feats"].push_back(feat("Rod", {{"spellAtk", c.atkFeat}}));
    r["exhaustion"] = c.exhaustion;
    EXPECT_EQ(spellDC(r), c.dc) << c.level.dump() << " Cha " << c.cha;
    EXPECT_EQ(spellAtk(r), c.atk) << c.level.dump() << " Cha " << c.cha;
  }
}

TEST(PaladinNumbers, TableByLevel) {
  struct Case {
    Json level;
    long long prepared, cd;
    std::array<long long, 5> slots;
    long long loh;
  };
  // A level outside 1 to 20 is pulled to the nearest end, so 0 gives the level 1 row and 99 the
  // level 20 row; text that is no number also reads as level 1. The last column is 5 times the
  // level, for example 5 x 11 = 55.
  const Case cases[] = {
      {1, 2, 0, {2, 0, 0, 0, 0}, 5},  {2, 3, 0, {2, 0, 0, 0, 0}, 10},    {3, 4, 2, {3, 0, 0, 0, 0}, 15},
      {5, 6, 2, {4, 2, 0, 0, 0}, 25}, {11, 10, 3, {4, 3, 3, 0, 0}, 55},  {20, 15, 3, {4, 3, 3, 3, 2}, 100},
      {0, 2, 0, {2, 0, 0, 0, 0}, 5},  {99, 15, 3, {4, 3, 3, 3, 2}, 100}, {"abc", 2, 0, {2, 0, 0, 0, 0}, 5},
  };
  for (const Case& c : cases) {
    const Json r = character("Paladin", c.level);
    // Names the row in each failure message, since the checks below run once for every row.
    SCOPED_TRACE(c.level.dump());
    EXPECT_EQ(preparedMax(r), c.prepared);
    EXPECT_EQ(cdMax(r), c.cd);
    // Slot levels count from 1 but the array from 0, hence the l - 1.
    for (int l = 1; l <= 5; ++l) EXPECT_EQ(slotMax(r, l), c.slots[l - 1]) << "slot level " << l;
    // Slot levels just outside 1 to 5 have no slots and must give 0.
    EXPECT_EQ(slotMax(r, 0), 0);
    EXPECT_EQ(slotMax(r, 6), 0);
    EXPECT_EQ(lohMax(r), c.loh);
  }
}

TEST(PaladinNumbers, WhatIsLeft) {
  struct Case {
    Json slotUsed, lohUsed;
    long long slotLeft, lohLeft;
  };
  // Level 3: three level-1 slots, a pool of 15.
  const Case cases[] = {
      {0, 0, 3, 15},           {1, 4, 2, 11},       {5, 20, 0, 0},
      {"2", "10", 1, 5},       {"abc", "x", 3, 15}, {-2, -5, 3, 15},  // a count below 0 is none spent
      {Json(), Json(), 3, 15}, {1.9, 2.5, 2, 13},
  };
  // What is left is the maximum minus the amount spent, never below 0: 5 slots spent out of 3
  // leave 0. Fractions drop their decimals first, so 1.9 spent counts as 1 and leaves 2, and 2.5
  // counts as 2 and leaves 15 - 2 = 13. Numeric text counts, while other text and null mean none
  // spent.
  for (const Case& c : cases) {
    Json r = character("Paladin", 3);
    r["slots"]["1"] = c.slotUsed;
    r["used"]["loh"] = c.lohUsed;
    EXPECT_EQ(slotLeft(r, 1), c.slotLeft) << c.slotUsed.dump();
    EXPECT_EQ(lohLeft(r), c.lohLeft) << c.lohUsed.dump();
  }
  Json r = character("Paladin", 3);
  // A record without these fields reads as nothing spent. Slot level 9 doesn't exist for the
  // class, so it has 0 left.
  r.erase("slots");
  r.erase("used");
  EXPECT_EQ(slotLeft(r, 1), 3);
  EXPECT_EQ(lohLeft(r), 15);
  EXPECT_EQ(slotLeft(r, 9), 0);
}

TEST(PaladinNumbers, OathAndGrantedSpells) {
  struct Case {
    Json oathKey;
    long long level;
    std::string_view oathName;
    std::vector<std::string_view> granted;
  };
  // An unknown key, a null and a key in the wrong case all fall back to the Gamma Knight. The
  // order of the granted names is checked too: the oath's spells come first, then the class's own,
  // such as Divine Smite from level 2 and Find Steed at level 5.
  const Case cases[] = {
      {"gamma", 1, "Oath of the Gamma Knight", {}},
      {"gamma", 2, "Oath of the Gamma Knight", {"Divine Smite"}},
      {"gamma", 3, "Oath of the Gamma Knight", {"Divine Favor", "Hardlight Blaster", "Divine Smite"}},
      {"sun",
       5,
       "Oath of the Sun",
       {"Burning Hands", "Guiding Bolt", "Darkvision", "Halo of Flame", "Divine Smite", "Find Steed"}},
      {"moon", 3, "Oath of the Gamma Knight", {"Divine Favor", "Hardlight Blaster", "Divine Smite"}},
      {Json(), 2, "Oath of the Gamma Knight", {"Divine Smite"}},
      {"SUN", 2, "Oath of the Gamma Knight", {"Divine Smite"}},
  };
  for (const Case& c : cases) {
    Json r = character("Paladin", c.level);
    r["oath"] = c.oathKey;
    SCOPED_TRACE(c.oathKey.dump() + " at " + std::to_string(c.level));
    EXPECT_EQ(oath(r).name, c.oathName);
    EXPECT_EQ(grantedNames(r), c.granted);
  }
}

// The level stored with a spell is the Paladin level that grants it, not the spell's own level:
// Hold Person carries 5. With no oath set here, the list is the Gamma Knight's.
TEST(PaladinNumbers, OathSpellsCarryTheirLevel) {
  Json r = character("Paladin", 9);
  const auto spells = oathSpells(r);
  // Stops the test on a wrong size, because the lines below index up to 5.
  ASSERT_EQ(spells.size(), 6u);
  EXPECT_EQ(spells[0].name, "Divine Favor");
  EXPECT_EQ(spells[0].level, 3);
  EXPECT_EQ(spells[3].name, "Hold Person");
  EXPECT_EQ(spells[3].level, 5);
  EXPECT_EQ(spells[5].name, "Hardlight Gauntlet");
  EXPECT_EQ(spells[5].level, 9);
}

TEST(PaladinNumbers, PreparedAllKeepsEachNameOnce) {
  Json r = character("Paladin", 3);
  // The repeated Bless and the empty name are dropped, and the number 7 becomes the text "7".
  // Divine Favor is also granted by the oath, so it keeps its place in the player's list and isn't
  // added again with the granted spells at the end.
  r["prepared"] = {"Bless", "Divine Favor", "Bless", "", 7, "Shield of Faith"};
  const std::vector<std::string> want{"Bless",           "Divine Favor",      "7",
                                      "Shield of Faith", "Hardlight Blaster", "Divine Smite"};
  EXPECT_EQ(preparedAll(r), want);
  // Text in place of a list adds nothing, not even its own name, so just the three granted spells
  // remain.
  r["prepared"] = "Bless";
  EXPECT_EQ(preparedAll(r), (std::vector<std::string>{"Divine Favor", "Hardlight Blaster", "Divine Smite"}));
}

TEST(PaladinNumbers, FeaturesUpToTheLevel) {
  struct Case {
    std::string_view oathKey;
    long long level;
    std::size_t classCount;
    std::vector<std::string_view> oathNames;
  };
  const Case cases[] = {
      {"gamma", 1, 3, {}},
      {"gamma", 3, 8, {"Gamma Blade"}},
      {"sun", 7, 12, {"Solar Flare", "Aura of Warmth"}},
      {"sun", 20, 19, {"Solar Flare", "Aura of Warmth", "Incandescent Strikes", "Zenith"}},
  };
  for (const Case& c : cases) {
    Json r = character("Paladin", c.level);
    r["oath"] = c.oathKey;
    const auto cls = classFeatures(r);
    EXPECT_EQ(cls.size(), c.classCount) << c.level;
    // The count alone would miss a wrong feature of a higher level that took the place of a right
    // one.
    for (const Feature& f : cls) EXPECT_LE(f.level, c.level) << f.name;
    std::vector<std::string_view> names;
    for (const Feature& f : oathFeatures(r)) names.push_back(f.name);
    EXPECT_EQ(names, c.oathNames) << c.oathKey << " " << c.level;
  }
}

TEST(GadgeteerNumbers, SaveDcAndAttack) {
  struct Case {
    std::string_view cls;
    long long level, intScore;
    long long dc, atk;
  };
  // Same sums as for the Paladin, but with Intelligence: level 17 with Intelligence 8 gives 8 + 6
  // - 1 = 13 and 6 - 1 = 5. The Paladin row shows that the class doesn't need to be Gadgeteer for
  // the numbers to work.
  const Case cases[] = {
      {"Gadgeteer", 1, 16, 13, 5}, {"Gadgeteer", 5, 16, 14, 6}, {"Gadgeteer", 17, 8, 13, 5}, {"Paladin", 5, 14, 13, 5}};
  for (const Case& c : cases) {
    Json r = character(c.cls, c.level, {10, 10, 10, c.intScore, 10, 10});
    r["effects"].push_back(effect("Boon", {{"dc", 2}, {"atk", 2}}));  // effects change neither
    // These feat bonuses must be ignored as well, unlike in the Paladin's spellcasting, where a
    // feat's "spellAtk" counts.
    r["feats"].push_back(feat("Rod", {{"dc", 1}, {"spellAtk", 1}}));
    EXPECT_EQ(gadDC(r), c.dc) << c.cls << " " << c.level;
    EXPECT_EQ(gadAtk(r), c.atk) << c.cls << " " << c.level;
  }
}

TEST(GadgeteerNumbers, TableNumbers) {
  struct Case {
    std::string what;
    Json rec;
    long long overcharge, aiSkills, gadgets, drones;
  };
  // Takes the record by value, so each row changes its own copy.
  auto withFeats = [](Json r, std::vector<Json> feats) {
    for (Json& f : feats) r["feats"].push_back(std::move(f));
    return r;
  };
  // Overcharge is 0 at level 1 and equals the proficiency bonus from level 2. The Inventor feat
  // adds 2 gadgets, once, however many entries name it, and gives a Paladin no overcharge. Novel
  // Intelligence adds one AI skill: 1 + 1 = 2 at level 3. Only the Drone Jockey has drones: 1 at
  // level 3, 2 at level 6 and 3 at level 10.
  const Case cases[] = {
      {"Gadgeteer 1", gadgeteer("", 1), 0, 1, 0, 0},
      {"Gadgeteer 2", gadgeteer("", 2), 2, 1, 3, 0},
      {"Gadgeteer 17", gadgeteer("", 17), 6, 5, 10, 0},
      {"Gadgeteer 1 with Inventor", withFeats(gadgeteer("", 1), {feat("Inventor", Json::object())}), 0, 1, 2, 0},
      {"Gadgeteer 5 with Inventor", withFeats(gadgeteer("", 5), {feat("Inventor", Json::object())}), 3, 2, 8, 0},
      {"Paladin with Inventor", withFeats(character("Paladin", 5), {feat("Inventor", Json::object())}), 0, 2, 2, 0},
      {"two Inventor entries, one switched off",
       withFeats(character("Paladin", 5),
                 {feat("Inventor", Json::object()), feat(" inventor ", Json::object(), false)}),
       0, 2, 2, 0},
      {"Paladin", character("Paladin", 5), 0, 2, 0, 0},
      {"a class naming both loads the Gadgeteer rules", character("Paladin / Gadgeteer", 2), 2, 1, 3, 0},
      {"AI Futurist 2", gadgeteer("ai", 2), 2, 1, 3, 0},
      {"AI Futurist 3: Novel Intelligence", gadgeteer("ai", 3), 2, 2, 4, 0},
      {"AI Futurist 20", gadgeteer("ai", 20), 6, 6, 10, 0},
      {"Drone Jockey 2", gadgeteer("drone", 2), 2, 1, 3, 0},
      {"Drone Jockey 3", gadgeteer("drone", 3), 2, 1, 4, 1},
      {"Drone Jockey 6", gadgeteer("drone", 6), 3, 2, 6, 2},
      {"Drone Jockey 10", gadgeteer("drone", 10), 4, 3, 7, 3},
      {"Hologrammer 10", gadgeteer("holo", 10), 4, 3, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(overcharge(c.rec), c.overcharge);
    EXPECT_EQ(aiSkillMax(c.rec), c.aiSkills);
    EXPECT_EQ(gadgetMax(c.rec), c.gadgets);
    EXPECT_EQ(droneCount(c.rec), c.drones);
  }
}

TEST(GadgeteerNumbers, Companions) {
  struct Case {
    Json level, macHp;
    long long macMax, hp, turret;
  };
  // The M.A.C. maximum is 5 + 5 x level (25 at level 4) and the turret's is 3 x level (12). Null
  // or blank hit points mean full, while other text that is no number means 0. Numbers lose their
  // decimals and are held between 0 and the maximum, so 99 of 25 reads as 25.
  const Case cases[] = {
      {1, Json(), 10, 10, 3},  {1, "", 10, 10, 3},         {1, " ", 10, 10, 3},   {4, 7, 25, 7, 12},
      {4, -3, 25, 0, 12},      {4, 99, 25, 25, 12},        {4, "abc", 25, 0, 12}, {4, "6", 25, 6, 12},
      {20, 50.8, 105, 50, 60}, {99, Json(), 105, 105, 60},
  };
  for (const Case& c : cases) {
    Json r = gadgeteer("", c.level);
    r["gadg"]["macHp"] = c.macHp;
    SCOPED_TRACE(c.level.dump() + " " + c.macHp.dump());
    EXPECT_EQ(macMax(r), c.macMax);
    EXPECT_EQ(macHp(r), c.hp);
    EXPECT_EQ(turretMax(r), c.turret);
  }
}

TEST(GadgeteerNumbers, ClassSwitches) {
  struct Case {
    std::string what;
    Json rec;
    bool uses, frame;
    std::string_view sub;  // empty: none
  };
  auto named = [](Json r, std::string_view cls) {
    r["className"] = cls;
    return r;
  };
  auto frame = [](Json r, Json proto, Json on) {
    r["gadg"]["proto"] = std::move(proto);
    r["gadg"]["frameOn"] = std::move(on);
    return r;
  };
  // The feat is switched off and still opens the gadgets. The stored "holo" must be ignored,
  // because a subclass needs the Gadgeteer class.
  Json inventor = character("Paladin", 3);
  inventor["feats"].push_back(feat("Inventor", Json::object(), false));
  inventor["gadg"]["sub"] = "holo";
  const Case cases[] = {
      {"frame worn", frame(gadgeteer("jumper", 3), "frame", true), true, true, "Jumper"},
      {"frame off", frame(gadgeteer("jumper", 3), "frame", false), true, false, "Jumper"},
      {"M.A.C. on", frame(gadgeteer("", 3), "mac", true), true, false, ""},
      {"a Paladin never wears the frame", frame(character("Paladin", 3), "frame", true), false, false, ""},
      {"an Inventor has no subclass", inventor, true, false, ""},
      {"unknown subclass", gadgeteer("wizard", 3), true, false, ""},
      {"subclass key in another case", gadgeteer("HOLO", 3), true, false, ""},
      {"Gadgeteer text in any case", named(gadgeteer("holo", 3), "  gadgeteer (Hologrammer)"), true, false,
       "Hologrammer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(usesGadgets(c.rec), c.uses);
    EXPECT_EQ(frameActive(c.rec), c.frame);
    const GadSub* sub = gadSub(c.rec);
    // A null subclass becomes an empty name, to match the rows that expect none.
    EXPECT_EQ(sub ? sub->name : std::string_view{}, c.sub);
  }
}

TEST(GadgeteerNumbers, FreeGadgetsFollowTheRecordsOwn) {
  Json r = gadgeteer("holo", 6);
  // The text entry is no gadget and is skipped. The others keep their order, ahead of the free
  // ones.
  r["gadg"]["gadgets"] = {Json{{"id", "a"}, {"k", "emp"}}, "junk", Json{{"id", "b"}, {"k", "magic"}}};
  std::vector<std::string> ids;
  for (const Json* g : allGadgets(r)) ids.push_back(firstText(*g, {"id"}));
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "free-flash", "free-invis"}));
  const auto free = freeGadgets(r);
  ASSERT_EQ(free.size(), 2u);
  EXPECT_EQ(gadgetName(*free[0]), "Magic Item: Flashbang");
  EXPECT_EQ(gadgetName(*free[1]), "Magic Item: Invisibomb");
  EXPECT_TRUE(flag(*free[0], "free"));
  // The Hologrammer's free gadgets start at level 6, so level 5 has none.
  EXPECT_TRUE(freeGadgets(gadgeteer("holo", 5)).empty());
  EXPECT_TRUE(freeGadgets(gadgeteer("drone", 20)).empty());
  r["gadg"]["gadgets"] = "not a list";
  EXPECT_EQ(allGadgets(r).size(), 2u);
}

TEST(GadgeteerNumbers, GadgetDefinitionsNamesAndUses) {
  struct Case {
    Json gadget;
    std::string name;
    long long max;  // -1: no uses
    Recovery recovery;
    std::string_view regain;
  };
  // An unknown key or item still shows its own text as the name but has no uses. In rows with -1,
  // the recovery and regain columns are placeholders that no check reads.
  const Case cases[] = {
      {{{"k", "emp"}}, "EMP", 1, Recovery::Short, ""},
      {{{"k", "stasis"}}, "Stasis Generator", 1, Recovery::Long, ""},
      {{{"k", "boots"}}, "Magnet Boots", -1, Recovery::Long, ""},
      {{{"k", "zzz"}}, "zzz", -1, Recovery::Long, ""},
      {{{"k", "magic"}, {"item", "Jetpack"}}, "Magic Item: Jetpack", 4, Recovery::Long, "1d4"},
      {{{"k", "magic"}, {"item", "Skeleton Keycard"}}, "Magic Item: Skeleton Keycard", -1, Recovery::Long, ""},
      {{{"k", "magic"}}, "Magic Item: (choose an item)", -1, Recovery::Long, ""},
      {{{"k", "magic"}, {"item", "Moon Boots"}}, "Magic Item: Moon Boots", -1, Recovery::Long, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gadget.dump());
    EXPECT_EQ(gadgetName(c.gadget), c.name);
    const Uses* u = gadgetUses(c.gadget);
    ASSERT_EQ(u != nullptr, c.max >= 0);
    // No uses were expected here, so there is nothing to read through the null pointer.
    if (!u) continue;
    EXPECT_EQ(useMax(u->max, 1, 0), c.max);
    EXPECT_EQ(u->recovery, c.recovery);
    EXPECT_EQ(u->regain, c.regain);
  }
  // The definition carries the catalogue entry itself: an item for a magic gadget, an option for a
  // plain one. A magic gadget with no item chosen has no definition.
  EXPECT_EQ(gadgetDef(Json{{"k", "magic"}, {"item", "Jetpack"}}).item, findGadgetItem("Jetpack"));
  EXPECT_EQ(gadgetDef(Json{{"k", "emp"}}).option, findGadget("emp"));
  EXPECT_FALSE(gadgetDef(Json{{"k", "magic"}}));
}

TEST(ClassDetection, BothClassesNamedLoadTheGadgeteerRules) {
  Json r = character("Paladin / Gadgeteer", 6, {10, 10, 10, 10, 10, 16});
  r["gadg"]["sub"] = "surgeon";
  // A level 6 Paladin with Charisma 16 would have an aura of +3; here it is 0, and overcharge is
  // the level 6 proficiency bonus of 3.
  EXPECT_EQ(auraBonus(r), 0);
  EXPECT_EQ(overcharge(r), 3);
  ASSERT_NE(gadSub(r), nullptr);
  EXPECT_TRUE(classSkillProf(r, "Medicine"));
}
