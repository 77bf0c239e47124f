/*
 * Checks how worn armour, shields, class choices, effects and feats add up to an Armour Class, and
 * what armour costs in Speed and Stealth. acData picks the best base from its options, puts it
 * first in its lines and adds the other bonuses below it to reach the total. The tests compare
 * both lists with their exact labels and order, so a change of wording fails them too. Several
 * cases also ask derive for the same number, which keeps the full sheet in step with the separate
 * functions.
 */
#include "rules/engine/armour_class.hpp"

#include "derived_fixtures.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/saves_skills.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// The item is equipped unless told otherwise. Fields in extra are laid over the defaults, so
// {"eq", false} takes it off and new keys such as "in" or "upgraded" are added.
Json armour(std::string_view id, std::string_view name, Json extra = Json::object()) {
  Json f = {{"name", name}, {"cat", "Armour"}, {"eq", true}};
  for (const auto& [k, v] : extra.items()) f[k] = v;
  return item(id, f);
}

Json shield(std::string_view id, Json extra = Json::object()) {
  Json f = {{"name", "Shield"}, {"cat", "Shield"}, {"eq", true}};
  for (const auto& [k, v] : extra.items()) f[k] = v;
  return item(id, f);
}

using Lines = std::vector<std::pair<std::string, long long>>;
// Keeps just label and value, so that whole lists compare by content and order in one check.
Lines linesOf(const std::vector<AcLine>& lines) {
  Lines out;
  for (const AcLine& l : lines) out.emplace_back(l.label, l.value);
  return out;
}

}  // namespace

// A Vect (Dexterity +1) in a Flight Jacket: the suit is the best base, and Defense still counts
// because armour is worn. The zone switches the suit off.
TEST(ArmourClass, VectInAFlightJacket) {
  // Dexterity 12 is +1, so the bases are 13 + 1 = 14, 11 + 1 = 12 and 10 + 1 = 11, listed from
  // best to worst. Defense leaves the options as they are and raises the total from 14 to 15,
  // because it is an addition and not part of a base.
  const struct {
    const char* why;
    std::string style;
    bool zone, useEmbedded;
    Lines options;
    long long total;
  } cases[] = {
      {"no style",
       "",
       false,
       true,
       {{"Embedded Armor (13 + Dex) \u2014 species trait, VK p.55", 14},
        {"Flight Jacket (Padded Armor) \u2014 11 + Dex", 12},
        {"Unarmoured (10 + Dex)", 11}},
       14},
      {"Defense",
       "Defense",
       false,
       true,
       {{"Embedded Armor (13 + Dex) \u2014 species trait, VK p.55", 14},
        {"Flight Jacket (Padded Armor) \u2014 11 + Dex", 12},
        {"Unarmoured (10 + Dex)", 11}},
       15},
      {"in the zone",
       "",
       true,
       true,
       {{"Flight Jacket (Padded Armor) \u2014 11 + Dex", 12}, {"Unarmoured (10 + Dex)", 11}},
       12},
      {"suit not counted",
       "",
       false,
       false,
       {{"Flight Jacket (Padded Armor) \u2014 11 + Dex", 12}, {"Unarmoured (10 + Dex)", 11}},
       12},
  };
  for (const auto& c : cases) {
    Json rec =
        withItems(character("Paladin", 2, {10, 12, 10, 10, 10, 10}), {catItem("VK:flight-jacket", "fj")}, c.zone);
    rec["species"] = "Vect";
    rec["fightingStyle"] = c.style;
    rec["armour"]["useEmbedded"] = c.useEmbedded;
    const AcData d = acData(rec);
    EXPECT_EQ(linesOf(d.options), c.options) << c.why;
    EXPECT_EQ(d.total, c.total) << c.why;
    // The first line of the sum must be the best option, so the breakdown names the base that was
    // really used.
    EXPECT_EQ(d.lines.front().label, c.options.front().first) << c.why;
    EXPECT_EQ(derive(rec).ac, c.total) << c.why;
  }
}

// Dragon Scale Mail (Monoplate Suit, +1) with Dexterity +3: the row's name with the bonus, the cap,
// and the bonus once more at the end. In the zone it keeps the suit and loses the +1.
TEST(ArmourClass, DragonScaleMail) {
  // Dexterity 16 is +3, but the cap lets 2 through: 14 + 2 + 1 = 17, and 16 when the zone takes
  // the +1 away.
  const struct {
    bool zone;
    std::string label;
    long long value;
  } cases[] = {
      {false, "Monoplate Suit +1 (Scale Mail) \u2014 14 + Dex (max 2) +1", 17},
      {true, "Monoplate Suit (Scale Mail) \u2014 14 + Dex (max 2)", 16},
  };
  for (const auto& c : cases) {
    const Json rec = withItems(character("Paladin", 9, {10, 16, 10, 10, 10, 10}),
                               {catItem("SRD:dragon-scale-mail", "dsm", {{"eq", true}, {"attuned", true}})}, c.zone);
    const AcData d = acData(rec);
    EXPECT_EQ(linesOf(d.lines), (Lines{{c.label, c.value}})) << c.zone;
    EXPECT_EQ(d.total, c.value);
    // The penalty is reported as the armour's row name without its bonus, so the same text is
    // expected in and out of the zone.
    EXPECT_EQ(stealthPenalty(rec, basisOf(rec), ItemIndex(rec)), "Monoplate Suit");
  }
  // Not attuned: it is not worn at all.
  const Json off = withItems(character("Paladin", 9, {10, 16, 10, 10, 10, 10}),
                             {catItem("SRD:dragon-scale-mail", "dsm", {{"eq", true}})});
  // Equipped without attunement leaves the unarmoured base, 10 + 3 = 13, where the Dexterity cap
  // no longer applies.
  EXPECT_EQ(acData(off).total, 13);
}

// Two armours: the higher value counts, and the loadout warns.
TEST(ArmourClass, TwoArmours) {
  // Dexterity 14 is +2, so the jacket gives 13 against the hardsuit's 18. The better suit stands
  // second in the list, which rules out simply taking the first one found.
  const Json rec =
      withItems(character("Paladin", 1, {15, 14, 10, 10, 10, 10}),
                {armour("a", "Flight Jacket"), armour("b", "Adamant Hardsuit"), shield("s1"), shield("s2")});
  const ItemIndex idx(rec);
  const auto worn = wornArmour(rec, basisOf(rec), idx);
  ASSERT_TRUE(worn);
  // The result points into the record's own inventory and is compared by address, so rec must
  // outlive worn.
  EXPECT_EQ(worn->item, &rec["inventory"][1]);
  EXPECT_EQ(worn->value, 18);
  EXPECT_EQ(armourWarnings(rec),
            (std::vector<std::string>{"Two armours equipped \u2014 the best one counts. Unequip the other.",
                                      "Two shields equipped \u2014 only one counts."}));
  // 18 + 2: the second shield adds nothing.
  EXPECT_EQ(acData(rec).total, 20);
  // One of each warns of nothing.
  const Json one =
      withItems(defaults(), {armour("a", "Flight Jacket"), armour("b", "Adamant Hardsuit", {{"eq", false}})});
  EXPECT_TRUE(armourWarnings(one).empty());
}

// Upgraded armour grows with the level, as an Upgraded weapon does.
TEST(ArmourClass, UpgradedArmourByLevel) {
  // Levels 4 and 5 stand on both sides of the first step; 11 and 17 each show one more point.
  const struct { long long level, ac; } cases[] = {{4, 11}, {5, 12}, {11, 13}, {17, 14}};
  for (const auto& c : cases) {
    const Json rec = withItems(character("Paladin", c.level),
                               {armour("v", "Nanofiber Vest", {{"magic", "magic"}, {"upgraded", true}})});
    EXPECT_EQ(acData(rec).total, c.ac) << c.level;
  }
}

// Every addition as its own line, in order, each only when not 0.
TEST(ArmourClass, LinesInOrder) {
  // Dexterity 14 gives the full +2 that the suit allows, so the base is 16. The items cover two
  // ways to carry a bonus: a "bonus" object, which gets a line under the item's name, and a plain
  // "acBonus", which goes into the shared "Equipped items" line. The unequipped bracers must leave
  // that line at 2, not 7.
  Json rec =
      withItems(character("Paladin", 3, {10, 14, 10, 10, 10, 10}),
                {armour("a", "Triplate Suit"), shield("s", {{"plus", 1}, {"magic", "magic"}}),
                 item("r", {{"name", "Ring of Protection"}, {"cat", "Wondrous"}, {"eq", true}, {"bonus", {{"ac", 1}}}}),
                 item("o", {{"name", "Old Bracers"}, {"cat", "Gear"}, {"eq", true}, {"acBonus", 2}}),
                 item("x", {{"name", "Unworn Bracers"}, {"cat", "Gear"}, {"eq", false}, {"acBonus", 5}})});
  rec["fightingStyle"] = "Defense";
  rec["armour"]["misc"] = -1;
  rec["effects"].push_back(effect("Shield of Faith", {{"ac", 2}}));
  rec["effects"].push_back(effect("Haste", {{"ac", 2}}));
  rec["feats"].push_back(feat("Armoured Mind", {{"ac", 1}}));
  const AcData d = acData(rec);
  // The two effects are summed into one line of 4, while the ring and the feat keep lines of their
  // own. In all, 16 + 3 + 1 + 2 - 1 + 4 + 1 + 1 = 27.
  EXPECT_EQ(linesOf(d.lines), (Lines{{"Triplate Suit (Breastplate) \u2014 14 + Dex (max 2)", 16},
                                     {"Shield +1", 3},
                                     {"Fighting Style: Defense", 1},
                                     {"Equipped items", 2},
                                     {"Misc / manual", -1},
                                     {"Active effects", 4},
                                     {"Ring of Protection (item)", 1},
                                     {"Armoured Mind (feat)", 1}}));
  EXPECT_EQ(d.total, 27);
  EXPECT_EQ(derive(rec).ac, 27);
}

// The legacy worn-armour fields answer only when no live armour or shield item does.
TEST(ArmourClass, LegacyFields) {
  // With Dexterity +2 the Carbonic Suit gives 15, and 17 with the shield tick. In the third case
  // the jacket's 13 stands although the field names a suit worth 18: the field is a fallback and
  // does not compete for the best base.
  const struct {
    const char* why;
    std::vector<Json> items;
    std::string id;
    bool shieldTick;
    long long total;
  } cases[] = {
      {"legacy armour and shield", {}, "Carbonic Suit", true, 17},
      {"an unknown name is no armour", {}, "Mithral Shirt", false, 12},
      {"an item answers first", {armour("a", "Flight Jacket")}, "Adamant Hardsuit", false, 13},
      {"an unequipped item leaves it to the field",
       {armour("a", "Flight Jacket", {{"eq", false}})},
       "Carbonic Suit",
       false,
       15},
  };
  for (const auto& c : cases) {
    Json rec = withItems(character("Paladin", 1, {10, 14, 10, 10, 10, 10}), c.items);
    rec["armour"]["id"] = c.id;
    rec["armour"]["shield"] = c.shieldTick;
    EXPECT_EQ(acData(rec).total, c.total) << c.why;
  }
}

// The Experimental Frame replaces worn armour, its Strength need and its Stealth penalty; Defense counts.
TEST(ArmourClass, ExperimentalFrame) {
  // Dexterity +2 and Intelligence +3 make the frame 15; the shield adds 2 and Defense 1, for 18.
  // The hardsuit is missing from the options although its 18 would beat the frame, so the frame
  // replaces it whatever the values.
  Json rec = withItems(gadgeteer("maker", 3, {8, 14, 10, 16, 10, 10}), {armour("a", "Adamant Hardsuit"), shield("s")});
  rec["gadg"]["proto"] = "frame";
  rec["gadg"]["frameOn"] = true;
  rec["fightingStyle"] = "Defense";
  const AcData d = acData(rec);
  EXPECT_EQ(linesOf(d.options), (Lines{{"Experimental Frame (10 + Dex + Int) \u2014 Alpha Prototype, VK p.74", 15},
                                       {"Unarmoured (10 + Dex)", 12}}));
  EXPECT_EQ(d.total, 18);
  EXPECT_EQ(strReqFail(rec), 0);
  EXPECT_EQ(stealthPenalty(rec, basisOf(rec), ItemIndex(rec)), "");
  // Switched off, the same record falls back to the hardsuit: 18 + 2 + 1 = 21. Its Strength need
  // of 15 is reported again, since Strength is 8.
  rec["gadg"]["frameOn"] = false;
  EXPECT_EQ(acData(rec).total, 21);
  EXPECT_EQ(strReqFail(rec), 15);
}

// Armour whose Strength requirement is above the effective Strength costs 10 ft of Speed.
TEST(ArmourClass, StrengthRequirement) {
  // The fail column holds the requirement that was missed, not the shortfall: Strength 14 against
  // 15 gives 15, and 0 means nothing is missed. Exactly 15 is enough.
  const struct {
    const char* why;
    long long str;
    std::vector<Json> items;
    long long fail, speed;
  } cases[] = {
      {"too weak", 14, {armour("a", "Adamant Hardsuit")}, 15, 20},
      {"strong enough", 15, {armour("a", "Adamant Hardsuit")}, 0, 30},
      {"no requirement", 8, {armour("a", "Monoplate Suit")}, 0, 30},
      {"not worn", 8, {armour("a", "Adamant Hardsuit", {{"eq", false}})}, 0, 30},
      {"a belt makes it",
       14,
       {armour("a", "Adamant Hardsuit"),
        item("b",
             {{"cat", "Wondrous"}, {"eq", true}, {"bonus", {{"abil", {{{"k", "str"}, {"mode", "set"}, {"v", 19}}}}}}})},
       0,
       30},
  };
  // The belt case starts at Strength 14 and is set to 19 by the item, so the check has to use the
  // effective score and not the written one.
  for (const auto& c : cases) {
    Json rec = withItems(character("Paladin", 1, {c.str, 10, 10, 10, 10, 10}), c.items);
    rec["speedBase"] = 30;
    EXPECT_EQ(strReqFail(rec), c.fail) << c.why;
    EXPECT_EQ(speed(rec), c.speed) << c.why;
    EXPECT_EQ(derive(rec).speed, c.speed) << c.why;
  }
}

// Broken inventories still give an Armour Class: armour in a loop is not worn.
TEST(ArmourClass, ArmourInALoop) {
  // Each item names the other as its container, so following "in" would never reach a top level.
  // The answer must still arrive, and it is the unarmoured 10 + 2.
  const Json rec = withItems(character("Paladin", 1, {10, 14, 10, 10, 10, 10}),
                             {armour("a", "Adamant Hardsuit", {{"in", "b"}}), shield("b", {{"in", "a"}})});
  EXPECT_EQ(acData(rec).total, 12);
  EXPECT_TRUE(armourWarnings(rec).empty());
}
