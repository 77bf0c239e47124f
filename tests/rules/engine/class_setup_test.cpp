#include "rules/engine/class_setup.hpp"

#include "record/record.hpp"
#include "rules/engine/attacks.hpp"
#include "rules/data/weapons.hpp"
#include "rules/engine/derive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;

namespace {

Json character(const char* cls, long long level) {
  Json rec = defaults();
  rec["className"] = cls;
  rec["level"] = level;
  return rec;
}
const ClassInfo& info(const char* name) { return *findClassInfo(name); }

}  // namespace

// Each difference from the class is named, in order; a matching record has none.
TEST(ClassSetup, ProblemsInOrder) {
  Json rec = character("Paladin", 4);
  rec["hd"] = Json{{"size", 8}, {"total", 3}, {"left", 3}};
  rec["saveProf"] = Json{{"str", true}, {"dex", false}, {"con", false}, {"int", false}, {"wis", true}, {"cha", true}};
  rec["profs"] = Json::array({"simple WEAPONS", "Shields"});
  const std::vector<std::string> want{
      "Hit Point Die is d8, the Paladin uses d10", "Hit Dice total is 3, your level is 4",
      "saving throw proficiencies differ from the class",
      "missing proficiencies: Martial weapons, Light armour, Medium armour, Heavy armour"};
  EXPECT_EQ(classProblems(rec, info("Paladin")), want);
  applyClassBasics(rec, info("Paladin"));
  EXPECT_TRUE(classProblems(rec, info("Paladin")).empty());
}

// Basics set the Hit Dice to the level (the dice gained arrive unspent, left held inside the total),
// exactly the two saves, and add only the missing proficiencies; a second apply adds nothing more.
TEST(ClassSetup, ApplyBasicsTouchesOnlyItsFields) {
  struct Case {
    long long level, total, left, wantLeft;
  };
  for (const Case c : {Case{4, 1, 9, 4}, Case{4, 1, -2, 3}, Case{6, 1, 0, 5}, Case{3, 0, 0, 3}, Case{2, 4, 3, 2},
                       Case{5, 5, 1, 1}}) {
    Json rec = character("Gadgeteer", c.level);
    rec["hd"] = Json{{"size", 10}, {"total", c.total}, {"left", c.left}};
    rec["profs"] = Json::array({"simple weapons", "Thieves' tools"});
    rec["abilities"]["str"] = 17;
    Json before = rec;
    applyClassBasics(rec, info("Gadgeteer"));
    applyClassBasics(rec, info("Gadgeteer"));
    EXPECT_EQ(rec["hd"], (Json{{"size", 8}, {"total", c.level}, {"left", c.wantLeft}}))
        << "level " << c.level << ", total " << c.total << ", left " << c.left;
    EXPECT_EQ(rec["saveProf"],
              (Json{{"str", false}, {"dex", true}, {"con", false}, {"int", true}, {"wis", false}, {"cha", false}}));
    EXPECT_EQ(rec["profs"], Json::array({"simple weapons", "Thieves' tools", "Martial weapons", "Light armour"}));
    for (const char* k : {"hd", "saveProf", "profs"}) {
      rec.erase(k);
      before.erase(k);
    }
    EXPECT_EQ(rec, before);
  }
}

// Kit A: worn armour and shield count in Armour Class, each weapon brings its linked attack, the
// pack carries its contents, and the kit's credits arrive; taking it again adds everything again.
TEST(ClassSetup, PaladinKitATwice) {
  Json rec = character("Paladin", 1);
  rec["currency"]["cr"] = 5;
  takeKit(rec, info("Paladin"), true);
  ASSERT_EQ(rec["inventory"].size(), 7u);
  const Json& armour = rec["inventory"][0];
  EXPECT_EQ(armour["name"], "Tactical Carbonic Hardsuit");
  EXPECT_EQ(armour["cat"], "Armour");
  EXPECT_EQ(armour["eq"], true);
  EXPECT_EQ(armour["wt"], 55);
  EXPECT_EQ(armour["notes"], "Chain Mail armour (Heavy)");
  EXPECT_FALSE(armour.contains("ref"));
  EXPECT_EQ(rec["inventory"][1]["name"], "Shield");
  EXPECT_EQ(rec["inventory"][1]["notes"], "+2 AC (weight per 2024 PHB)");
  EXPECT_EQ(derive(rec).ac, 18);
  ASSERT_EQ(rec["attacks"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const Json& item = rec["inventory"][2 + i];
    EXPECT_EQ(item["cat"], "Weapon");
    EXPECT_EQ(item.value("magic", "none"), "none") << "a plain weapon";
    EXPECT_EQ(rec["attacks"][i]["itemId"], item["id"]);
    EXPECT_EQ(rec["attacks"][i]["name"], item["name"]);
    // Each weapon arrives as the weapon catalogue adds it: in hand, its properties and mastery noted.
    EXPECT_EQ(item["eq"], true) << item["name"];
    const WeaponRow* row = findWeapon(item["name"].get<std::string>());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(item["notes"], std::string(row->properties) + " \u00b7 Mastery: " + std::string(row->mastery));
  }
  // Strength 16 and Dexterity 10: the thrown Utility Axe is a melee weapon and hits with Strength.
  rec["abilities"]["str"] = 16;
  std::vector<long long> toHit;
  for (const Json& a : rec["attacks"]) toHit.push_back(atkToHit(rec, a));
  EXPECT_EQ(toHit, (std::vector<long long>{5, 5, 2}));  // Laser Sword, Utility Axe, Repeater
  EXPECT_NE(rec["inventory"][6]["notes"].get<std::string>().find("Backpack, Bandolier"), std::string::npos);
  EXPECT_EQ(rec["currency"]["cr"], 18);
  takeKit(rec, info("Paladin"), true);
  EXPECT_EQ(rec["inventory"].size(), 14u);
  EXPECT_EQ(rec["attacks"].size(), 6u);
  EXPECT_EQ(rec["currency"]["cr"], 31);
  // The second suit is worn and takes the first one off.
  EXPECT_EQ(rec["inventory"][0]["eq"], false);
  EXPECT_EQ(rec["inventory"][7]["eq"], true);
}

TEST(ClassSetup, KitBAddsCreditsOnly) {
  Json rec = character("Gadgeteer", 1);
  takeKit(rec, info("Gadgeteer"), false);
  EXPECT_EQ(rec["currency"]["cr"], 1000);
  EXPECT_TRUE(!rec.contains("inventory") || rec["inventory"].empty());
}

// Kit items are stored as a saved file reads them back (a weight of 13 written as 13, not 13.0).
TEST(ClassSetup, KitItemsAreStoredAsTheFileReadsThem) {
  for (const char* cls : {"Paladin", "Gadgeteer"}) {
    Json rec = character(cls, 1);
    takeKit(rec, info(cls), true);
    ASSERT_FALSE(rec["inventory"].empty()) << cls;
    for (const Json& item : rec["inventory"])
      EXPECT_EQ(toCompactText(item), toCompactText(normItem(item))) << cls << " " << item["name"];
  }
}
