#include "rules/engine/new_character.hpp"

#include "record/record.hpp"
#include "rules/engine/hit_points.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;

namespace {

Json abilities(const Scores& s) {
  return Json{{"str", s[0]}, {"dex", s[1]}, {"con", s[2]}, {"int", s[3]}, {"wis", s[4]}, {"cha", s[5]}};
}

std::vector<std::string> ticked(const Json& rec) {
  std::vector<std::string> out;
  for (const auto& [k, v] : rec["skillProf"].items())
    if (v == true) out.push_back(k);
  return out;
}

std::vector<std::string> featNames(const Json& rec) {
  std::vector<std::string> out;
  for (const Json& f : rec["feats"]) out.push_back(f["name"].get<std::string>());
  return out;
}

NewCharacter paladin3() {
  NewCharacter nc;
  nc.name = "Beacon";
  nc.player = "Ada";
  nc.species = "Vect";
  nc.background = "Security Guard";
  nc.plus2 = "str";
  nc.plus1 = "cha";
  nc.standard = {15, 10, 13, 8, 12, 14};
  nc.level = 3;
  nc.skills = {"Insight", "Persuasion", "Religion"};  // one more than the Paladin picks
  nc.fightingStyle = "Defense";
  nc.masteries = {"Laser Sword", "Repeater", "Utility Axe"};
  nc.oath = "sun";
  nc.prepared = {"Bless", "Cure Wounds", "Shield of Faith", "Heroism", "Command"};
  nc.kit = "A";
  return nc;
}

}  // namespace

TEST(NewCharacter, PointBuyAndTypedScores) {
  EXPECT_EQ(pointBuyLeft({8, 8, 8, 8, 8, 8}), 27);
  EXPECT_EQ(pointBuyLeft({15, 14, 13, 12, 10, 8}), 0) << "9 + 7 + 5 + 4 + 2 + 0";
  EXPECT_EQ(pointBuyLeft({15, 15, 15, 8, 8, 8}), 0);
  EXPECT_FALSE(pointBuyCanRaise({15, 14, 13, 12, 10, 8}, 5)) << "no point left";
  EXPECT_FALSE(pointBuyCanRaise({15, 8, 8, 8, 8, 8}, 0)) << "15 is the top";
  EXPECT_TRUE(pointBuyCanRaise({14, 14, 13, 12, 10, 8}, 5)) << "two points left raise 8 to 9";
  EXPECT_FALSE(pointBuyCanRaise({13, 15, 15, 10, 9, 8}, 0)) << "13 to 14 costs 2, 1 is left";
  EXPECT_EQ(pointBuyCost(7), std::nullopt);
  EXPECT_EQ(pointBuyCost(15), 9);

  const struct {
    const char* typed;
    std::optional<long long> want;
  } typed[] = {{"1", 1}, {"30", 30}, {" 17 ", 17}, {"0", std::nullopt}, {"31", std::nullopt},
               {"abc", std::nullopt}, {"", std::nullopt}, {"-4", std::nullopt}, {"12.5", std::nullopt}};
  for (const auto& c : typed) EXPECT_EQ(rolledScore(c.typed), c.want) << c.typed;
}

TEST(NewCharacter, HitPointsPerLevel) {
  const struct {
    long long die, con, level;
    std::optional<long long> roll;
    long long want;
  } cases[] = {
      {10, 2, 1, {}, 12},  {10, 2, 2, {}, 8},  {6, 0, 2, {}, 4},    {8, 0, 3, {}, 5},  {12, 0, 9, {}, 7},
      {10, 1, 2, 3, 4},    {10, 1, 2, 15, 11}, {6, -4, 1, {}, 2},  {6, -4, 2, {}, 1}, {8, -3, 2, 1, 1},
      {10, 2, 1, 1, 12},  // level 1 always takes the maximum
  };
  for (const auto& c : cases)
    EXPECT_EQ(levelHp(c.die, c.con, c.level, c.roll), c.want)
        << "d" << c.die << " con " << c.con << " level " << c.level;
}

// One run of the guide per class, score method and kind of background choice, checked field by field.
TEST(NewCharacter, GuideRuns) {
  {  // Paladin 3, standard array, +2/+1, kit A: the numbers of the worked example.
    Json rec = defaults();
    const std::vector<RestRow> rows = makeCharacter(rec, paladin3());
    EXPECT_EQ(rec["name"], "Beacon");
    EXPECT_EQ(rec["player"], "Ada");
    EXPECT_EQ(rec["species"], "Vect");
    EXPECT_EQ(rec["className"], "Paladin");
    EXPECT_EQ(rec["level"], 3);
    EXPECT_EQ(rec["oath"], "sun");
    EXPECT_EQ(rec["abilities"], abilities({17, 10, 13, 8, 12, 15}));
    EXPECT_EQ(rec["hd"], (Json{{"size", 10}, {"total", 3}, {"left", 3}}));
    EXPECT_EQ(rec["hp"]["max"], 25) << "10 + 1, then 6 + 1 twice";
    EXPECT_EQ(rec["hp"]["cur"], 25);
    EXPECT_EQ(rec["saveProf"],
              (Json{{"str", false}, {"dex", false}, {"con", false}, {"int", false}, {"wis", true}, {"cha", true}}));
    EXPECT_EQ(ticked(rec), (std::vector<std::string>{"Athletics", "Insight", "Intimidation", "Persuasion"}));
    EXPECT_EQ(featNames(rec), std::vector<std::string>{"Alert"});
    EXPECT_EQ(rec["feats"][0]["category"], "Origin");
    EXPECT_EQ(rec["feats"][0]["src"], "2024 PHB");
    EXPECT_EQ(rec["fightingStyle"], "Defense");
    EXPECT_EQ(rec["masteries"], Json::array({"Laser Sword (Sap)", "Repeater (Vex)"}));
    EXPECT_EQ(rec["prepared"], Json::array({"Bless", "Cure Wounds", "Shield of Faith", "Heroism"}))
        << "a level 3 Paladin prepares 4";
    EXPECT_EQ(rec["profs"].size(), 6u);
    EXPECT_FALSE(rec["inventory"].empty());
    EXPECT_EQ(rec["currency"]["cr"], 13);
    EXPECT_EQ(hpMax(rec), 25);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().label, "Hit points");
    EXPECT_EQ(rows.back().text.substr(0, 3), "25 ");
  }
  {  // Gadgeteer 1, point buy, +1 to all three; a level 1 Gadgeteer builds no gadget yet; kit B.
    NewCharacter nc;
    nc.className = "Gadgeteer";
    nc.method = ScoreMethod::PointBuy;
    nc.bought = {8, 14, 15, 13, 12, 10};
    nc.standard = {15, 14, 13, 12, 10, 8};  // kept from an earlier method, not used
    nc.background = "Programmer";
    nc.split = BackgroundSplit::OneEach;
    nc.gadgets = {"flux"};
    nc.prototype = "mac";
    nc.aiSkills = {"Data", "Arcana"};  // a level 1 Gadgeteer's AI knows one
    nc.skills = {"Data", "Athletics"};  // Athletics is not on the Gadgeteer's list
    nc.kit = "B";
    Json rec = defaults();
    makeCharacter(rec, nc);
    EXPECT_EQ(rec["abilities"], abilities({8, 15, 15, 14, 13, 10}));
    EXPECT_EQ(rec["hd"], (Json{{"size", 8}, {"total", 1}, {"left", 1}}));
    EXPECT_EQ(rec["hp"]["max"], 10) << "8 + 2";
    EXPECT_EQ(rec["gadg"]["gadgets"], Json::array());
    EXPECT_EQ(rec["gadg"]["proto"], "mac");
    EXPECT_EQ(rec["gadg"]["aiSkills"], Json::array({"Data"}));
    EXPECT_EQ(ticked(rec), (std::vector<std::string>{"Data", "Investigation"}));
    EXPECT_EQ(featNames(rec), std::vector<std::string>{"Technical"});
    EXPECT_EQ(rec["feats"][0]["src"], "VK p.144");
    EXPECT_EQ(rec["currency"]["cr"], 1000);
    EXPECT_EQ(rec["name"], "") << "a skipped step changes nothing";
  }
  {  // Gadgeteer 3: the subclass and gadgets up to the class table's four, the first five asked for.
    NewCharacter nc;
    nc.className = "Gadgeteer";
    nc.level = 3;
    nc.subclass = "holo";
    nc.gadgets = {"flux", "missiles", "psionic", "rocket", "boots"};
    nc.masteries = {"Antimatter Pistol", "Not A Weapon"};
    Json rec = defaults();
    makeCharacter(rec, nc);
    EXPECT_EQ(rec["gadg"]["sub"], "holo");
    std::vector<std::string> keys;
    for (const Json& g : rec["gadg"]["gadgets"]) keys.push_back(g["k"].get<std::string>());
    EXPECT_EQ(keys, (std::vector<std::string>{"flux", "missiles", "psionic", "rocket"}));
    EXPECT_EQ(rec["masteries"].size(), 1u) << "a name outside the weapon table is no mastery";
    EXPECT_EQ(rec["hp"]["max"], 8 + 5 + 5);
    EXPECT_EQ(rec["oath"], "gamma") << "a Paladin's oath is left alone";
  }
  {  // Another class with its own Hit Die, rolled scores and rolled hit points; Amnesiac leaves the feat.
    NewCharacter nc;
    nc.className = "Fighter";
    nc.hitDie = 12;
    nc.method = ScoreMethod::Rolled;
    nc.rolled = {19, 12, 14, 0, 11, 7};  // Intelligence not typed: it stays
    nc.background = "Amnesiac";
    nc.plus2 = "str";
    nc.plus1 = "wis";
    nc.level = 4;
    nc.rolledHp = true;
    nc.hpRolls = {3, 0, 20};  // 0: the fixed value; 20 is held to the d12
    nc.kit = "A";             // no kit for a class the sheet does not know
    Json rec = defaults();
    rec["abilities"]["int"] = 9;
    makeCharacter(rec, nc);
    EXPECT_EQ(rec["className"], "Fighter");
    EXPECT_EQ(rec["abilities"], abilities({20, 12, 14, 9, 12, 7})) << "19 + 2 stops at 20";
    EXPECT_EQ(rec["hd"], (Json{{"size", 12}, {"total", 4}, {"left", 4}}));
    EXPECT_EQ(rec["hp"]["max"], 14 + 5 + 9 + 14) << "12 + 2, 3 + 2, 7 + 2, 12 + 2";
    EXPECT_EQ(featNames(rec), std::vector<std::string>{});
    EXPECT_EQ(ticked(rec), std::vector<std::string>{});
    EXPECT_EQ(rec["inventory"], Json::array());
    EXPECT_EQ(rec["saveProf"], defaults()["saveProf"]);
  }
  {  // A background from a file: kept, no increases, no skills, no feat; Tough counts as it always does.
    NewCharacter nc;
    nc.background = "Space Monk";
    nc.plus2 = "str";
    nc.plus1 = "dex";
    nc.standard = {15, 14, 13, 12, 10, 8};
    nc.level = 2;
    Json rec = defaults();
    rec["feats"] = Json::array({Json{{"name", "Tough"}, {"active", true}}});
    makeCharacter(rec, nc);
    EXPECT_EQ(rec["background"], "Space Monk");
    EXPECT_EQ(rec["abilities"], abilities({15, 14, 13, 12, 10, 8}));
    EXPECT_EQ(rec["hp"]["max"], 11 + 7) << "10 + 1, 6 + 1";
    EXPECT_EQ(hpMax(rec), 18 + 4) << "Tough adds 2 a level on top";
    EXPECT_EQ(rec["hp"]["cur"], 22);
    EXPECT_FALSE(syncHpBonus(rec)) << "the Tough bonus is already in the current hit points";
  }
}

// The origin feat goes in under the background's own text; a repeatable feat already taken is taken
// again, any other is not.
TEST(NewCharacter, OriginFeatAlreadyTaken) {
  const struct {
    const char* background;
    const char* have;
    std::vector<std::string> want;
  } cases[] = {
      {"Botanist", "Skilled", {"Skilled", "Skilled"}},
      {"Security Guard", "Alert", {"Alert"}},
      {"Academic", "Lucky", {"Lucky", "Magic Initiate (Wizard)"}},
  };
  for (const auto& c : cases) {
    NewCharacter nc;
    nc.background = c.background;
    Json rec = defaults();
    rec["feats"] = Json::array({Json{{"name", c.have}, {"active", true}}});
    makeCharacter(rec, nc);
    EXPECT_EQ(featNames(rec), c.want) << c.background;
  }
}

// Bad choices: +2 and +1 on one ability, or on an ability the background does not name, give no
// increase; another class with no Hit Die is a problem and gets no hit points.
TEST(NewCharacter, IncompleteChoices) {
  NewCharacter nc;
  nc.background = "Spacer";  // Str, Dex, Wis
  nc.plus2 = "str";
  nc.plus1 = "str";
  EXPECT_EQ(backgroundIncreases(nc), (Scores{}));
  nc.plus1 = "cha";
  EXPECT_EQ(backgroundIncreases(nc), (Scores{}));
  nc.plus1 = "wis";
  EXPECT_EQ(backgroundIncreases(nc), (Scores{2, 0, 0, 0, 1, 0}));
  nc.split = BackgroundSplit::OneEach;
  EXPECT_EQ(backgroundIncreases(nc), (Scores{1, 1, 0, 0, 1, 0}));
  nc.background = "Amnesiac";
  EXPECT_EQ(backgroundIncreases(nc), (Scores{})) << "no three abilities to raise by one each";

  NewCharacter other;
  other.className = "Wizard";
  EXPECT_EQ(guideProblems(other), std::vector<std::string>{"Choose the Hit Die of your class"});
  Json rec = defaults();
  makeCharacter(rec, other);
  EXPECT_EQ(rec["hp"]["max"], 0);
  EXPECT_EQ(rec["hd"]["total"], 0);
  other.hitDie = 7;
  EXPECT_FALSE(guideProblems(other).empty()) << "a d7 is no Hit Die";
  other.hitDie = 6;
  EXPECT_TRUE(guideProblems(other).empty());
  other.className = " ";
  EXPECT_EQ(guideProblems(other), std::vector<std::string>{"Name your class, or choose Paladin or Gadgeteer"});
}
