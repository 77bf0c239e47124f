/*
 * Checks the carrying rules on hand-built character records: whether weight is tracked, how much
 * can be carried, what an item weighs and how containers change the total. The tests build a
 * record with the shared fixtures, overwrite fields with good or malformed values and compare the
 * results as doubles. The load tests rest on the item weight rule: an item's weight is its unit
 * weight times its quantity, and loads are sums of those.
 */
#include "rules/engine/carrying.hpp"

#include "derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

TEST(Carrying, WeightOn) {
  Json rec = defaults();
  EXPECT_FALSE(weightOn(rec));
  rec["settings"]["trackWeight"] = true;
  EXPECT_TRUE(weightOn(rec));
  rec["settings"]["trackWeight"] = false;
  EXPECT_FALSE(weightOn(rec));
  // With text where the settings object belongs, the answer is plain false; the lookup must not
  // throw on a wrong type.
  rec["settings"] = "junk";
  EXPECT_FALSE(weightOn(rec));
}

// Effective Strength x 15 (Small, Medium, any species without a size of its own), doubled with
// Powerful Build, plus the bonus; Strength raised by an item counts.
TEST(Carrying, Capacity) {
  // Sets Strength to 19 instead of adding to it, so a character with a base of 10 carries 19 x 15
  // = 285.
  const Json gauntlets = item("g", {{"name", "Gauntlets of Ogre Power"},
                                    {"cat", "Wondrous"},
                                    {"eq", true},
                                    {"bonus", {{"abil", {{{"k", "str"}, {"mode", "set"}, {"v", 19}}}}}}});
  const struct {
    const char* why;
    // Json rather than a number, so that a case can hold text where a score belongs.
    Json str;
    Json species;
    bool powerful;
    Json capBonus;
    std::vector<Json> items;
    double cap;
  } cases[] = {
      {"Strength 10, Medium", 10, "Human", false, 0, {}, 150},
      {"with Powerful Build", 10, "Human", true, 0, {}, 300},
      {"a Vect is Medium", 10, "Vect", false, 0, {}, 150},
      {"an unknown species counts 15", 8, "Giant Moth", false, 0, {}, 120},
      {"a bonus adds pounds", 10, "", false, 25, {}, 175},
      {"a bonus written as text", 10, "", false, "12.5 lb", {}, 162.5},
      {"a negative bonus lowers it", 10, "", false, -200, {}, -50},
      {"Strength set by an item", 10, "", false, 0, {gauntlets}, 285},
      {"Strength as text", "x", "", false, 0, {}, 0},
  };
  // The bonus is added last and the result is not held at zero: 10 x 15 - 200 gives -50. Text is
  // read by its leading number, so "12.5 lb" adds 12.5 to 150.
  for (const auto& c : cases) {
    Json rec = withItems(character("Paladin", 1, {c.str, 10, 10, 10, 10, 10}), c.items);
    rec["species"] = c.species;
    rec["powerfulBuild"] = c.powerful;
    rec["capBonus"] = c.capBonus;
    EXPECT_DOUBLE_EQ(carryCap(rec), c.cap) << c.why;
  }
}

TEST(Carrying, CapacityText) {
  EXPECT_EQ(capacityText(character("Paladin", 1)),
            "You can carry 150 lb. You can drag, lift or push up to 300 lb, but while you move more than 150 lb your "
            "Speed is no more than 5 ft.");
  // The text can also be made from pounds alone. Fractions are kept and whole numbers get no
  // decimals: 82.5 doubles to 165.
  EXPECT_EQ(capacityText(82.5),
            "You can carry 82.5 lb. You can drag, lift or push up to 165 lb, but while you move more than 82.5 lb your "
            "Speed is no more than 5 ft.");
}

// Bad input weighs nothing instead of failing: a missing quantity, a negative factor, unreadable
// text or an item that is no object gives 0. Numeric text counts as its number. A product too
// large for a double, 1e300 x 1e300, must come out as 9007199254740991, which is 2^53 - 1, and not
// as infinity.
TEST(Carrying, ItemWeight) {
  const struct {
    Json item;
    double wt;
  } cases[] = {
      {{{"wt", 2.5}, {"qty", 3}}, 7.5},
      {{{"wt", "10 lb"}, {"qty", 1}}, 10},
      {{{"wt", 4}, {"qty", -2}}, 0},
      {{{"wt", -3}, {"qty", 2}}, 0},
      {{{"wt", 4}, {"qty", "2"}}, 8},
      {{{"wt", 4}}, 0},
      {{{"wt", "heavy"}, {"qty", 5}}, 0},
      {Json("not an item"), 0},
      {{{"wt", 1e300}, {"qty", 1e300}}, 9007199254740991.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(itemWt(c.item), c.wt) << c.item.dump();
}

// Items in a holding container weigh nothing to the carrier; items in ordinary containers and loose
// items count. Each container's load is what is stowed in it.
TEST(Carrying, CarriedWeightAndContainers) {
  // The last item names a container that is not in the list, so it counts as loose.
  Json rec = withItems(defaults(), {item("rope", {{"wt", 10}}), item("tent", {{"wt", 20}, {"container", "Backpack"}}),
                                    item("gold", {{"wt", 1}, {"qty", 50}, {"container", "Bag of Holding"}}),
                                    item("food", {{"wt", 0.5}, {"qty", 4}, {"container", "Backpack"}}),
                                    item("lost", {{"wt", 3}, {"container", "Nowhere"}})});
  rec["containers"] =
      Json::array({{{"id", "c1"}, {"name", "Backpack"}, {"capacity", 30}, {"note", ""}},
                   {{"id", "c2"}, {"name", "Bag of Holding"}, {"capacity", 500}, {"note", ""}, {"holding", true}},
                   {{"id", "c3"}, {"name", "Empty Box"}, {"capacity", 5}, {"note", ""}}});
  // Rope 10, tent 20, food 4 x 0.5 = 2 and lost 3 make 35; the 50 of gold is left out because its
  // container is holding.
  EXPECT_DOUBLE_EQ(carriedWeight(rec), 10 + 20 + 2 + 3);
  EXPECT_DOUBLE_EQ(containerLoad(rec, "Backpack"), 22);
  EXPECT_DOUBLE_EQ(containerLoad(rec, "Bag of Holding"), 50);
  EXPECT_DOUBLE_EQ(containerLoad(rec, "Empty Box"), 0);
  // A container no longer holding counts again.
  rec["containers"][1].erase("holding");
  // The 35 from before plus the 50 of gold.
  EXPECT_DOUBLE_EQ(carriedWeight(rec), 85);
  // Lists that are no lists weigh nothing.
  rec["inventory"] = "junk";
  rec["containers"] = 7;
  EXPECT_DOUBLE_EQ(carriedWeight(rec), 0);
}
