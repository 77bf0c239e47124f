#include "rules/engine/item_ops.hpp"

#include "derived_fixtures.hpp"
#include "record/migrate.hpp"
#include "rules/engine/item_state.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

const Json& inv(const Json& rec, std::size_t i) { return rec["inventory"][i]; }

// Each item's id and whether it is equipped.
std::vector<std::pair<std::string, bool>> equipped(const Json& rec) {
  std::vector<std::pair<std::string, bool>> out;
  for (const Json& it : rec["inventory"]) out.emplace_back(it.value("id", ""), it.value("eq", false));
  return out;
}

}  // namespace

// A potion used twice: the second use is refused and changes nothing.
TEST(ItemOps, PotionUsedTwice) {
  Json rec = withItems(defaults(), {catItem("SRD:potion-of-climbing", "p")});
  UseResult first = useItem(rec, 0);
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.msg, "Used Potion of Climbing \u2014 0 left");
  EXPECT_EQ(inv(rec, 0)["qty"], 0);
  const Json before = rec;
  UseResult second = useItem(rec, 0);
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.msg, "No Potion of Climbing left");
  EXPECT_EQ(rec, before);
}

// A charged item spends a charge and leaves its quantity alone; anything else spends one of its
// quantity. Refusals change nothing.
TEST(ItemOps, UseMessages) {
  const struct {
    const char* why;
    Json item;
    bool ok;
    std::string msg;
    Json qty, charges;  // after the use
  } cases[] = {
      {"a full wand", catItem("SRD:wand-of-magic-missiles", "w"), true,
       "Used Wand of Magic Missiles \u2014 6 of 7 charges left", 1, 6},
      {"an empty wand", catItem("SRD:wand-of-magic-missiles", "w", {{"charges", 0}}), false,
       "Wand of Magic Missiles has no charges left", 1, 0},
      {"charges below zero", item("w", {{"name", "Rod"}, {"chargesMax", 3}, {"charges", -4}}), false,
       "Rod has no charges left", 1, -4},
      {"charges written as text", item("w", {{"name", "Rod"}, {"chargesMax", "3"}, {"charges", "2"}}), true,
       "Used Rod \u2014 1 of 3 charges left", 1, 1},
      {"a stack of grenades", item("g", {{"name", "Flashbang"}, {"qty", 3}}), true, "Used Flashbang \u2014 2 left", 2,
       0},
      {"an unnamed item", item("u", {{"qty", 1}}), true, "Used Item \u2014 0 left", 0, 0},
      {"none left", item("n", {{"name", "Krash"}, {"qty", 0}}), false, "No Krash left", 0, 0},
  };
  for (const auto& c : cases) {
    Json rec = withItems(defaults(), {c.item});
    const Json before = rec;
    const UseResult r = useItem(rec, 0);
    EXPECT_EQ(r.ok, c.ok) << c.why;
    EXPECT_EQ(r.msg, c.msg) << c.why;
    EXPECT_EQ(whole(inv(rec, 0)["qty"]), whole(c.qty)) << c.why;
    EXPECT_EQ(whole(inv(rec, 0)["charges"]), whole(c.charges)) << c.why;
    if (!c.ok) EXPECT_EQ(rec, before) << c.why;
  }
}

// No item at that place, or no inventory to speak of: refused, nothing changed, nothing thrown.
TEST(ItemOps, BadPlacesAndRecords) {
  Json raw = withItems(defaults(), {item("a", {{"name", "Rope"}, {"bonus", {{"ac", 1}}}})});
  raw["inventory"].push_back("not an item");
  raw["inventory"].push_back(nullptr);
  Json noList = defaults();
  noList["inventory"] = "junk";
  for (Json rec : {raw, noList, Json("not a record"), Json(), Json::array()}) {
    const Json before = rec;
    for (long long index : {-1LL, 1LL, 2LL, 99LL, -MAX_WHOLE}) {
      UseResult r;
      ASSERT_NO_THROW(r = useItem(rec, index)) << before.dump() << " #" << index;
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.msg, "No such item");
      EXPECT_FALSE(tidyBonus(rec, "inventory", index));
    }
    for (long long index : {-1LL, 3LL, 99LL, MAX_WHOLE}) EXPECT_FALSE(removeItem(rec, index));
    EXPECT_EQ(rec, before) << before.dump();
  }
  // A place holding something that is not an item can still be cleared away.
  EXPECT_TRUE(removeItem(raw, 1));
  EXPECT_EQ(raw["inventory"].size(), 2u);
  // Adding to no record is refused; adding to a record whose inventory is no list starts a new one.
  Json notARecord("not a record");
  EXPECT_FALSE(addFromCatalogue(notARecord, "VK:laser-sword").ok);
  EXPECT_EQ(notARecord, "not a record");
  ASSERT_TRUE(addFromCatalogue(noList, "VK:laser-sword").ok);
  EXPECT_EQ(noList["inventory"].size(), 1u);
}

// Deleting a graft frees the weapon built into it (it follows its own flags again and keeps its
// attack); an attack linked to the graft itself stays as a custom attack.
TEST(ItemOps, RemoveGraftFreesItsWeapon) {
  Json rec = withItems(defaults(), {item("g", {{"name", "Arm Graft"}, {"cat", "Graft"}, {"eq", true}}),
                                    item("w", {{"name", "Claws"}, {"cat", "Weapon"}, {"eq", false}, {"in", "g"}}),
                                    item("x", {{"name", "Rope"}})});
  rec["attacks"] = Json::array({{{"id", "a1"}, {"name", "Graft punch"}, {"itemId", "g"}},
                                {{"id", "a2"}, {"name", "Claws"}, {"itemId", "w"}},
                                {{"id", "a3"}, {"name", "Kick"}}});
  EXPECT_TRUE(itemLive(rec, inv(rec, 1)));
  ASSERT_TRUE(removeItem(rec, 0));
  ASSERT_EQ(rec["inventory"].size(), 2u);
  EXPECT_EQ(inv(rec, 0)["id"], "w");
  EXPECT_FALSE(inv(rec, 0).contains("in"));
  EXPECT_FALSE(itemLive(rec, inv(rec, 0)));  // its own flag says unequipped
  EXPECT_FALSE(rec["attacks"][0].contains("itemId"));
  EXPECT_EQ(rec["attacks"][0]["name"], "Graft punch");
  EXPECT_EQ(rec["attacks"][1]["itemId"], "w");
  EXPECT_EQ(rec["attacks"][2], (Json{{"id", "a3"}, {"name", "Kick"}}));
}

// A generic +N entry takes the name of the base the player chose, and so do the attacks it brings.
TEST(ItemOps, AddWithAChosenBase) {
  const struct {
    const char* key;
    const char* base;
    const char* name;
    int attacks;
  } cases[] = {
      {"SRD:armor-1", "Monoplate Suit", "Monoplate Suit +1", 0},
      {"SRD:weapon-1", "Laser Sword", "Laser Sword +1", 1},
      {"SRD:weapon-2", "Repeater", "Repeater +2", 1},
      {"SRD:weapon-1", "", "Weapon +1", 0},  // no base, no profile, no attack
      {"VK:death-ray", "", "Death Ray", 1},
  };
  for (const auto& c : cases) {
    Json rec = defaults();
    const AddResult r = addFromCatalogue(rec, c.key, {c.base, ""});
    ASSERT_TRUE(r.ok) << c.key;
    ASSERT_EQ(rec["inventory"].size(), 1u);
    EXPECT_EQ(r.item, inv(rec, 0));
    EXPECT_EQ(r.item["name"], c.name) << c.key;
    EXPECT_EQ(r.item, normItem(r.item)) << "in its normal form";
    if (*c.base) EXPECT_EQ(r.item["base"], c.base);
    ASSERT_EQ(rec["attacks"].size(), static_cast<std::size_t>(c.attacks)) << c.key;
    for (const Json& a : rec["attacks"]) {
      EXPECT_EQ(a["name"], c.name);
      EXPECT_EQ(a["itemId"], r.item["id"]);
      if (*c.base) EXPECT_EQ(a["weaponKey"], c.base);
    }
  }
}

TEST(ItemOps, UnknownKeyIsRefused) {
  Json rec = defaults();
  const Json before = rec;
  const AddResult r = addFromCatalogue(rec, "VK:no-such-thing");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.why, "That item is not in the catalogue");
  EXPECT_EQ(rec, before);
}

// Worn things arrive on, with one armour, one shield and one graft per body slot.
TEST(ItemOps, EquipExceptions) {
  const Json oldSuit = item("old", {{"name", "Flight Jacket"}, {"cat", "Armour"}, {"eq", true}});
  const Json spare = item("spare", {{"name", "Monoplate Suit"}, {"cat", "Armour"}, {"eq", false}});
  const Json shield = item("sh", {{"name", "Shield"}, {"cat", "Shield"}, {"eq", true}});
  auto graft = [](std::string_view id, std::string_view name, std::string_view slot, bool on) {
    return item(id, {{"name", name}, {"cat", "Graft"}, {"slot", slot}, {"eq", on}});
  };
  using Eq = std::vector<std::pair<std::string, bool>>;
  const struct {
    const char* why;
    std::vector<Json> before;
    const char* key;
    Eq after;  // the items there before, then the new one as "new"
  } cases[] = {
      {"armour takes every other armour off",
       {oldSuit, spare, shield},
       "VK:ferrofiber-hardsuit",
       {{"old", false}, {"spare", false}, {"sh", true}, {"new", true}}},
      {"a second shield arrives off", {shield}, "VK:shield", {{"sh", true}, {"new", false}}},
      {"an unequipped shield is no obstacle",
       {item("sh", {{"cat", "Shield"}, {"eq", false}})},
       "VK:shield",
       {{"sh", false}, {"new", true}}},
      {"a graft slot clash arrives off",
       {graft("eyes", "Thermalsight Eyes", "Head", true)},
       "VK:logic-unit",
       {{"eyes", true}, {"new", false}}},
      {"a placeholder fills no slot",
       {graft("ph", "(empty)", "Head", true)},
       "VK:logic-unit",
       {{"ph", true}, {"new", true}}},
      {"a switched-off graft fills no slot",
       {graft("eyes", "Thermalsight Eyes", "Head", false)},
       "VK:logic-unit",
       {{"eyes", false}, {"new", true}}},
      {"another slot is free",
       {graft("legs", "Spacewalkers", "Legs", true)},
       "VK:logic-unit",
       {{"legs", true}, {"new", true}}},
      {"a weapon goes in any hand", {oldSuit, shield}, "VK:laser-sword", {{"old", true}, {"sh", true}, {"new", true}}},
  };
  for (const auto& c : cases) {
    Json rec = withItems(defaults(), c.before);
    const AddResult r = addFromCatalogue(rec, c.key);
    ASSERT_TRUE(r.ok) << c.why;
    Eq got = equipped(rec);
    got.back().first = got.back().first == r.item["id"] ? "new" : "(not the added item)";
    EXPECT_EQ(got, c.after) << c.why;
  }
}

// Into a host: the mount rules decide, their refusal is passed through and nothing changes.
TEST(ItemOps, AddIntoAHost) {
  const Json base = withItems(
      defaults(), {item("g", {{"name", "Arm Graft"}, {"cat", "Graft"}, {"eq", true}}),
                   item("b", {{"name", "Phaser"}, {"cat", "Weapon"}, {"eq", true}}), item("r", {{"name", "Rope"}})});
  const struct {
    const char* key;
    const char* host;
    bool ok;
    const char* why;
  } cases[] = {
      {"VK:laser-sword", "g", true, ""},
      {"VK:aimbot", "b", true, ""},
      {"VK:aimbot", "g", false, "Blaster Mods fit blasters only"},
      {"VK:laser-sword", "b", false, "A weapon can only be built into a graft"},
      {"VK:logic-unit", "r", false, "Logic Unit can't go inside Rope"},
      {"VK:laser-sword", "gone", false, "Nothing to attach to"},
  };
  for (const auto& c : cases) {
    Json rec = base;
    const AddResult r = addFromCatalogue(rec, c.key, {"", c.host});
    EXPECT_EQ(r.ok, c.ok) << c.key << " in " << c.host;
    EXPECT_EQ(r.why, c.why) << c.key << " in " << c.host;
    if (c.ok) {
      EXPECT_EQ(rec["inventory"].back()["in"], c.host);
      EXPECT_TRUE(itemLive(rec, rec["inventory"].back()));
    } else {
      EXPECT_EQ(rec, base);
    }
  }
}

TEST(ItemOps, AddCustomItem) {
  const struct {
    const char* why;
    Json fields;
    Json expect;  // the fields the item must have
  } cases[] = {
      {"the defaults",
       Json::object(),
       {{"name", "New item"},
        {"cat", "Gear"},
        {"magic", "none"},
        {"eq", false},
        {"attuneReq", false},
        {"charges", 0},
        {"chargesMax", 0},
        {"qty", 1}}},
      {"everything given",
       {{"name", " Lucky Coin "},
        {"cat", "Wondrous"},
        {"desc", "Shiny"},
        {"magic", "magic"},
        {"eq", true},
        {"attuneReq", true},
        {"chargesMax", 3}},
       {{"name", "Lucky Coin"},
        {"cat", "Wondrous"},
        {"desc", "Shiny"},
        {"magic", "magic"},
        {"eq", true},
        {"attuneReq", true},
        {"charges", 3},
        {"chargesMax", 3}}},
      {"charges as text", {{"chargesMax", "5 charges"}}, {{"charges", 5}, {"chargesMax", 5}}},
      {"negative charges", {{"chargesMax", -2}}, {{"charges", 0}, {"chargesMax", 0}}},
      {"a blank name", {{"name", "   "}, {"magic", ""}}, {{"name", "New item"}, {"magic", "none"}}},
      {"fields of the wrong kind, read as flags and numbers are read",
       {{"name", 12}, {"eq", "yes"}, {"attuneReq", 0}, {"chargesMax", Json::array()}},
       {{"name", "12"}, {"eq", true}, {"attuneReq", false}, {"chargesMax", 0}}},
  };
  for (const auto& c : cases) {
    Json rec = withItems(defaults(), {item("a", {{"name", "Rope"}})});
    const AddResult r = addCustomItem(rec, c.fields);
    ASSERT_TRUE(r.ok) << c.why;
    ASSERT_EQ(rec["inventory"].size(), 2u);
    EXPECT_EQ(r.item, inv(rec, 1));
    EXPECT_EQ(r.item, normItem(r.item)) << c.why;
    for (const auto& [k, v] : c.expect.items()) EXPECT_EQ(r.item[k], v) << c.why << ": " << k;
  }
  Json notARecord = Json::array();
  EXPECT_FALSE(addCustomItem(notARecord, Json::object()).ok);
  EXPECT_EQ(notARecord, Json::array());
}

// When the bonus editor closes, only what does something is kept.
TEST(ItemOps, TidyBonus) {
  const Json messy = {{"ac", 0}, {"atk", "2"}, {"skills", {{"n", 0}, {"list", "Stealth"}}}, {"junk", 1}};
  Json rec = withItems(defaults(), {item("a", {{"name", "Rope"}}), item("b", {{"name", "Ring"}})});
  rec["inventory"][1]["bonus"] = messy;
  rec["feats"] = Json::array({feat("Lucky", messy), feat("Plain", nullptr)});
  EXPECT_TRUE(tidyBonus(rec, "inventory", 1));
  EXPECT_EQ(inv(rec, 1)["bonus"], (Json{{"atk", 2}}));
  EXPECT_TRUE(tidyBonus(rec, "feats", 0));
  EXPECT_EQ(rec["feats"][0]["bonus"], (Json{{"atk", 2}}));
  const Json before = rec;
  EXPECT_FALSE(tidyBonus(rec, "inventory", 0));  // no bonus at all
  EXPECT_FALSE(tidyBonus(rec, "feats", 1));      // a null bonus
  EXPECT_FALSE(tidyBonus(rec, "feats", 2));
  EXPECT_FALSE(tidyBonus(rec, "effects", 0));
  EXPECT_EQ(rec, before);
}

// The bonus editor adds a bonus at the end of an item; once tidied, the item's keys are in the order
// the file keeps them, so a saved file reads back unchanged.
TEST(ItemOps, ATidiedBonusSitsWhereTheFileKeepsIt) {
  Json rec = defaults();
  ASSERT_TRUE(addFromCatalogue(rec, "VK:avia-ra-sunstaff").ok);
  rec["inventory"][0].erase("bonus");
  rec["inventory"][0]["bonus"] = Json{{"ac", 1}, {"junk", 0}};
  ASSERT_TRUE(tidyBonus(rec, "inventory", 0));
  const LoadResult back = readRecordText(toFileText(rec));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.record["inventory"][0].dump(), rec["inventory"][0].dump());
  EXPECT_EQ(rec["inventory"][0]["bonus"], Json({{"ac", 1}}));
}
