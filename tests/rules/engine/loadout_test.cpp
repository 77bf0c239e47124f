/*
 * Checks what a character record yields for its equipment view. Inventory records are built by the
 * fixtures, passed to loadoutSlots or quickUseItems, and the returned item pointers are turned
 * into ids so that contents and order can be compared in one step. Table-driven cases cover the
 * attunement limit by class, level and oath, and the recognition of placeholder names. The last
 * test searches the pack catalogue by text and works without a character record.
 */
#include "rules/engine/loadout.hpp"

#include "derived_fixtures.hpp"
#include "rules/engine/armour_class.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// Keeps the order of the input, so comparing the result checks sequence as well as membership. An
// item without an id gives an empty string.
std::vector<std::string> ids(const std::vector<const Json*>& items) {
  std::vector<std::string> out;
  for (const Json* it : items) out.push_back(it->value("id", ""));
  return out;
}

// A null pointer becomes "none", so an empty slot shows as readable text in a failed comparison
// instead of being dereferenced.
std::string idOf(const Json* item) { return item ? item->value("id", "") : "none"; }

Json graft(std::string_view id, std::string_view name, std::string_view slot, bool on = true) {
  return item(id, {{"name", name}, {"cat", "Graft"}, {"slot", slot}, {"eq", on}});
}

}  // namespace

// Two armours: the better one is worn and the page warns; every live weapon is listed; grafts go to
// their body slots, clashes and all, without placeholders or switched-off grafts; attuned items are
// listed live or not, past the limit too.
TEST(Loadout, SlotsOfAFullCharacter) {
  const Json rec = withItems(
      character("Gadgeteer", 3, {10, 14, 10, 10, 10, 10}),
      {item("jacket", {{"name", "Flight Jacket"}, {"cat", "Armour"}, {"eq", true}}),
       item("suit", {{"name", "Monoplate Suit"}, {"cat", "Armour"}, {"eq", true}}),
       item("sh", {{"name", "Shield"}, {"cat", "Shield"}, {"eq", true}}),
       item("sword", {{"name", "Laser Sword"}, {"cat", "Weapon"}, {"eq", true}}),
       item("axe", {{"name", "Utility Axe"}, {"cat", "Weapon"}, {"eq", false}}),
       graft("eyes", "Thermalsight Eyes", "Head"), graft("lu", "Logic Unit", "Head"), graft("ph", " (Empty) ", "Arms"),
       graft("legs", "Spacewalkers", "Legs", false), graft("any", "Replacement", ""),
       graft("arm", "Arm Cannon", "Arms"), item("claws", {{"name", "Claws"}, {"cat", "Weapon"}, {"in", "arm"}}),
       item("ring", {{"name", "Ring"}, {"cat", "Wondrous"}, {"attuneReq", true}, {"attuned", true}}),
       item("rod", {{"name", "Rod"}, {"cat", "Wondrous"}, {"attuneReq", true}, {"attuned", false}}),
       item("blade", {{"name", "Blade"}, {"cat", "Weapon"}, {"attuneReq", true}, {"attuned", true}}),
       item("amulet", {{"name", "Amulet"}, {"cat", "Wondrous"}, {"attuneReq", true}, {"attuned", true}}),
       item("cloak", {{"name", "Cloak"}, {"cat", "Wondrous"}, {"attuneReq", true}, {"attuned", true}})});
  const Loadout l = loadoutSlots(rec);
  // The suit stands after the jacket in the inventory, so taking the first equipped armour would
  // fail here.
  EXPECT_EQ(idOf(l.armour), "suit");
  EXPECT_EQ(armourWarnings(rec),
            (std::vector<std::string>{"Two armours equipped \u2014 the best one counts. Unequip the other."}));
  EXPECT_EQ(idOf(l.shield), "sh");
  // The claws carry no equipped flag of their own: they count through "in", which names the
  // switched-on graft "arm". The axe is switched off, and the blade is attuned but not marked
  // equipped, so neither is listed.
  EXPECT_EQ(ids(l.weapons), (std::vector<std::string>{"sword", "claws"}));
  // Stops the test on a wrong count, because the loop below indexes five entries.
  ASSERT_EQ(l.grafts.size(), 5u);
  // Slots without a graft still have an entry. "Replacement" has an empty slot name and appears
  // under none of the five.
  const std::vector<std::pair<std::string, std::vector<std::string>>> slots = {
      {"Arms", {"arm"}}, {"External", {}}, {"Head", {"eyes", "lu"}}, {"Internal", {}}, {"Legs", {}}};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(l.grafts[i].slot, slots[i].first);
    EXPECT_EQ(ids(l.grafts[i].grafts), slots[i].second) << slots[i].first;
  }
  // Four attuned items against a limit of 3: the list is not cut at attuneMax. The rod needs
  // attunement but is not attuned, so it is left out.
  EXPECT_EQ(ids(l.attuned), (std::vector<std::string>{"ring", "blade", "amulet", "cloak"}));
  EXPECT_EQ(l.attuneMax, 3);
}

// Armour and shield from the legacy fields have no item to show.
TEST(Loadout, LegacyArmourHasNoItem) {
  Json rec = character("Paladin", 1);
  rec["armour"]["id"] = "Monoplate Suit";
  rec["armour"]["shield"] = true;
  const Loadout l = loadoutSlots(rec);
  EXPECT_EQ(l.armour, nullptr);
  EXPECT_EQ(l.shield, nullptr);
  EXPECT_TRUE(l.weapons.empty());
  EXPECT_EQ(l.grafts.size(), 5u);
}

// The fourth place needs class, level and oath together: a gamma Paladin has 3 at level 6 and 4
// from level 7, while a Gadgeteer with the same oath value stays at 3.
TEST(Loadout, AttunementLimit) {
  const struct {
    const char* cls;
    int level;
    const char* oath;
    int max;
  } cases[] = {
      {"Paladin", 7, "gamma", 4},    {"Paladin", 20, "gamma", 4},  {"Paladin", 6, "gamma", 3},
      {"Paladin", 7, "sun", 3},      {"Gadgeteer", 9, "gamma", 3}, {"Other", 12, "gamma", 3},
      {"Paladin", 8, "nonsense", 4},  // an unknown oath reads as the Gamma Knight
  };
  for (const auto& c : cases) {
    Json rec = character(c.cls, c.level);
    rec["oath"] = c.oath;
    EXPECT_EQ(attuneMax(rec), c.max) << c.cls << " " << c.level << " " << c.oath;
  }
}

// The name must equal "(empty)" as a whole once outer whitespace and letter case are ignored.
// Names that are numbers or null give false.
TEST(Loadout, Placeholder) {
  const struct {
    Json name;
    bool placeholder;
  } cases[] = {{"(empty)", true}, {"  (EMPTY)\t", true}, {"(Empty) arm", false}, {"", false}, {"empty", false},
               {3, false},        {nullptr, false}};
  for (const auto& c : cases) EXPECT_EQ(placeholder(Json{{"name", c.name}}), c.placeholder) << c.name.dump();
  // A bare string in place of an item object is also answered with false.
  EXPECT_FALSE(placeholder(Json("(empty)")));
}

// Consumables and charged items, with their places in the inventory.
TEST(Loadout, QuickUseItems) {
  const Json rec = withItems(defaults(), {item("rope", {{"cat", "Gear"}}), item("pot", {{"cat", "Consumable"}}),
                                          item("wand", {{"cat", "Wondrous"}, {"chargesMax", 7}, {"charges", 0}}),
                                          item("dud", {{"cat", "Wondrous"}, {"chargesMax", -2}}),
                                          item("used", {{"cat", "Consumable"}, {"qty", 0}})});
  // The index is the position in the whole inventory, not in the result, hence 1, 2, 4. A wand at
  // 0 charges and a consumable at quantity 0 stay listed, while a negative chargesMax does not
  // count as charged.
  std::vector<std::pair<std::size_t, std::string>> got;
  for (const QuickUse& q : quickUseItems(rec)) got.emplace_back(q.index, idOf(q.item));
  EXPECT_EQ(got, (std::vector<std::pair<std::size_t, std::string>>{{1, "pot"}, {2, "wand"}, {4, "used"}}));
}

TEST(Loadout, PackResults) {
  EXPECT_TRUE(packResults("").empty());
  EXPECT_TRUE(packResults("   ").empty());
  // A one-letter search matches enough entries to reach the cap of 14 results.
  EXPECT_EQ(packResults("a").size(), 14u);
  const auto sword = packResults("laser sword");
  // Must hold before front() is called, which is undefined on an empty vector.
  ASSERT_FALSE(sword.empty());
  EXPECT_LE(sword.size(), 14u);
  EXPECT_EQ(sword.front()->name, "Laser Sword");
  EXPECT_TRUE(packResults("no such thing anywhere").empty());
}
