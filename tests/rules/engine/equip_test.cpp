// The tick, delete and the table weapon: what they change, and the legacy worn-armour fields that must
// not keep counting once their item is off or gone.
#include "rules/engine/equip.hpp"

#include "derived_fixtures.hpp"
#include "common/read.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/item_state.hpp"
#include "rules/engine/table_weapon.hpp"

#include <gtest/gtest.h>

using namespace vk;
using namespace vk::test;

namespace {

// Sets the older armour fields by hand, since putting armour on never writes its name there.
Json legacy(Json rec, std::string_view id, bool shield) {
  rec["armour"]["id"] = id;
  rec["armour"]["shield"] = shield;
  return rec;
}

}  // namespace

// The tick flips one flag only. Attunement is chosen when the item requires it and is neither
// weapon nor armour; otherwise the tick equips, even if attunement is still needed.
TEST(Equip, TickTogglesEquipOrAttunementByKind) {
  struct Case {
    const char* what;
    Json item;
    bool attuning;
  };
  const Case cases[] = {
      {"a ring that needs attunement attunes", item("r", {{"cat", "Wondrous"}, {"attuneReq", true}}), true},
      {"a weapon that needs attunement equips", item("w", {{"cat", "Weapon"}, {"attuneReq", true}}), false},
      {"armour that needs attunement equips", item("a", {{"cat", "Armour"}, {"attuneReq", true}}), false},
      {"plain gear equips", item("g", {{"cat", "Gear"}}), false},
  };
  for (const Case& c : cases) {
    Json rec = withItems(defaults(), {c.item});
    const EquipResult on = toggleEquip(rec, 0);
    EXPECT_TRUE(on.ok) << c.what;
    EXPECT_EQ(on.attuning, c.attuning) << c.what;
    EXPECT_TRUE(on.on) << c.what;
    EXPECT_EQ(rec["inventory"][0][c.attuning ? "attuned" : "eq"], true) << c.what;
    // The other flag must be stored as false, so the tick has not set both.
    EXPECT_EQ(rec["inventory"][0][c.attuning ? "eq" : "attuned"], false) << c.what;
    EXPECT_FALSE(toggleEquip(rec, 0).on) << c.what;
  }
  Json rec = defaults();
  // An empty inventory has no position 0, and a negative index is refused the same way.
  EXPECT_FALSE(toggleEquip(rec, 0).ok);
  EXPECT_FALSE(toggleEquip(rec, -1).ok);
}

TEST(Equip, FourthAttunementIsAllowedAndToldAboutTheLimit) {
  // Rings a, b and c start attuned and d does not, so the record sits exactly at the limit of 3,
  // where no warning is due yet.
  std::vector<Json> rings;
  for (const char* id : {"a", "b", "c", "d"})
    rings.push_back(item(id, {{"name", id}, {"cat", "Wondrous"}, {"attuneReq", true}, {"attuned", id[0] != 'd'}}));
  Json rec = withItems(defaults(), rings);
  EXPECT_EQ(overAttunedText(rec), "");
  // The limit only produces a message: the fourth ring is attuned all the same.
  const EquipResult r = toggleEquip(rec, 3);
  EXPECT_TRUE(r.on);
  EXPECT_EQ(r.overLimit, "That is 4 attuned items \u2014 your limit is 3");
  EXPECT_EQ(toggleEquip(rec, 3).overLimit, "") << "unattuning says nothing";
}

TEST(Equip, PuttingOnArmourTakesTheOtherArmourOff) {
  Json rec = withItems(defaults(), {item("a", {{"name", "Flight Jacket"}, {"cat", "Armour"}, {"eq", true}}),
                                    item("b", {{"name", "Monoplate Suit"}, {"cat", "Armour"}}),
                                    item("s", {{"name", "Shield"}, {"cat", "Shield"}, {"eq", true}})});
  // Armour excludes other armour only, so the jacket goes off while the shield stays on.
  toggleEquip(rec, 1);
  EXPECT_EQ(rec["inventory"][0]["eq"], false);
  EXPECT_EQ(rec["inventory"][1]["eq"], true);
  EXPECT_EQ(rec["inventory"][2]["eq"], true) << "a shield is not armour";
}

// The legacy fields are read when no item answers: an item taken off must take them with it, or AC
// would keep counting the armour or shield through them.
TEST(Equip, TakingOffClearsTheLegacyFieldThatNamesIt) {
  Json rec = legacy(withItems(defaults(), {item("a", {{"name", "Flight Jacket"}, {"cat", "Armour"}, {"eq", true}}),
                                           item("s", {{"name", "Shield"}, {"cat", "Shield"}, {"eq", true}})}),
                    "Flight Jacket", true);
  // Taken before anything comes off, to show below that the items had counted at all.
  const long long withBoth = acData(rec).total;
  toggleEquip(rec, 0);
  EXPECT_EQ(rec["armour"]["id"], "");
  toggleEquip(rec, 1);
  EXPECT_EQ(rec["armour"]["shield"], false);
  // 10 is what remains once neither the items nor the legacy fields add anything.
  EXPECT_EQ(acData(rec).total, 10);
  EXPECT_LT(acData(rec).total, withBoth);

  // An armour of another name leaves the field alone; a shield with another shield still on too.
  Json other = legacy(withItems(defaults(), {item("a", {{"name", "Monoplate Suit"}, {"cat", "Armour"}, {"eq", true}}),
                                             item("s", {{"cat", "Shield"}, {"eq", true}}),
                                             item("t", {{"cat", "Shield"}, {"eq", true}})}),
                      "Flight Jacket", true);
  // The suit's name does not match the stored "Flight Jacket", so taking it off must not clear
  // that field.
  toggleEquip(other, 0);
  // Item "t" is still an equipped shield, which keeps the legacy tick true.
  toggleEquip(other, 1);
  EXPECT_EQ(other["armour"]["id"], "Flight Jacket");
  EXPECT_EQ(other["armour"]["shield"], true);
  // Armour named by its row: "Flight Jacket +1" whose base is the row.
  Json based = legacy(
      withItems(
          defaults(),
          {item("a", {{"name", "Flight Jacket +1"}, {"base", "Flight Jacket"}, {"cat", "Armour"}, {"eq", true}})}),
      "Flight Jacket", false);
  // The item's own name has a "+1" and does not match, but its base does, and that is enough to
  // clear the field.
  toggleEquip(based, 0);
  EXPECT_EQ(based["armour"]["id"], "");
}

// The legacy shield tick follows the shields: on while any shield is on. The armour's name is never set.
TEST(Equip, PuttingOnAShieldSetsTheLegacyShield) {
  Json rec = withItems(defaults(), {item("s", {{"cat", "Shield"}}), item("t", {{"cat", "Shield"}}),
                                    item("a", {{"name", "Flight Jacket"}, {"cat", "Armour"}})});
  toggleEquip(rec, 0);
  EXPECT_EQ(rec["armour"]["shield"], true);
  // Both shields are on for a moment, so taking off the first must leave the tick set; only when
  // the second goes does it clear.
  toggleEquip(rec, 1);
  toggleEquip(rec, 0);
  EXPECT_EQ(rec["armour"]["shield"], true) << "the other shield is still on";
  toggleEquip(rec, 1);
  EXPECT_EQ(rec["armour"]["shield"], false);
  toggleEquip(rec, 2);
  EXPECT_EQ(rec["armour"]["id"], "");
}

// Switching on by an item's own ticks: what it needs is set, and nothing is ever taken off.
TEST(Equip, SwitchOnNeverTakesOff) {
  // attuning tells whether this call did the attuning, not whether the item is attuned; the ring
  // that was attuned beforehand therefore reports false. A weapon that requires attunement gets
  // both flags here, whereas toggleEquip would only equip it.
  struct Case {
    const char* why;
    Json fields;
    bool eq, attuned, attuning;
  };
  for (const Case& c : {
           Case{"a plain weapon is equipped", {{"cat", "Weapon"}}, true, false, false},
           Case{"already on stays on", {{"cat", "Weapon"}, {"eq", true}}, true, false, false},
           Case{"a weapon in hand that needs attunement is attuned",
                {{"cat", "Weapon"}, {"eq", true}, {"attuneReq", true}}, true, true, true},
           Case{"a weapon that needs attunement gets both",
                {{"cat", "Weapon"}, {"attuneReq", true}}, true, true, true},
           Case{"a ring is attuned, not equipped", {{"cat", "Wondrous"}, {"attuneReq", true}}, false, true, true},
           Case{"an attuned ring stays attuned",
                {{"cat", "Wondrous"}, {"attuneReq", true}, {"attuned", true}}, false, true, false},
       }) {
    Json rec = withItems(defaults(), {item("x", c.fields)});
    const EquipResult r = switchOn(rec, 0);
    EXPECT_TRUE(r.ok) << c.why;
    EXPECT_TRUE(r.on) << c.why;
    EXPECT_EQ(r.attuning, c.attuning) << c.why;
    EXPECT_EQ(flagOf(rec["inventory"][0], {"eq"}), c.eq) << c.why;
    EXPECT_EQ(flagOf(rec["inventory"][0], {"attuned"}), c.attuned) << c.why;
    // Whatever was set, the item must end up counting for the sheet.
    EXPECT_TRUE(itemLive(rec, rec["inventory"][0])) << c.why;
  }
  // Armour put on this way takes the other armour off, as the tick does.
  Json two = withItems(defaults(), {item("a", {{"cat", "Armour"}, {"eq", true}}), item("b", {{"cat", "Armour"}})});
  switchOn(two, 1);
  EXPECT_EQ(two["inventory"][0]["eq"], false);
  EXPECT_EQ(two["inventory"][1]["eq"], true);
  // An empty inventory is refused here too, as with the tick.
  Json none = defaults();
  EXPECT_FALSE(switchOn(none, 0).ok);
}

TEST(Equip, DeleteClearsTheLegacyFieldOnlyWhenNothingElseAnswers) {
  Json rec = legacy(withItems(defaults(), {item("a", {{"name", "Flight Jacket"}, {"cat", "Armour"}, {"eq", true}}),
                                           item("b", {{"name", "Flight Jacket"}, {"cat", "Armour"}}),
                                           item("s", {{"cat", "Shield"}, {"eq", true}})}),
                    "Flight Jacket", true);
  // Each deletion moves the later items down one place, so index 0 is the worn jacket, then the
  // spare, then the shield. The spare keeps the legacy name alive although it is not worn.
  ASSERT_TRUE(deleteItem(rec, 0));
  EXPECT_EQ(rec["armour"]["id"], "Flight Jacket") << "another of that name remains";
  ASSERT_TRUE(deleteItem(rec, 0));
  EXPECT_EQ(rec["armour"]["id"], "");
  // Removing armour leaves the shield tick alone as long as an equipped shield is there.
  EXPECT_EQ(rec["armour"]["shield"], true);
  ASSERT_TRUE(deleteItem(rec, 0));
  EXPECT_EQ(rec["armour"]["shield"], false);
  EXPECT_TRUE(rec["inventory"].empty());
  // Nothing is left to delete, so the call reports false.
  EXPECT_FALSE(deleteItem(rec, 0));
}

TEST(Equip, DeletedHostFreesItsContentsAndKeepsItsAttacks) {
  // The blade's "in" field holds the id of the graft it is fitted in.
  Json rec = withItems(defaults(), {item("g", {{"name", "Arm"}, {"cat", "Graft"}}),
                                    item("w", {{"name", "Blade"}, {"cat", "Weapon"}, {"in", "g"}})});
  rec["attacks"] = Json::array({Json{{"name", "Arm punch"}, {"itemId", "g"}}});
  ASSERT_TRUE(deleteItem(rec, 0));
  ASSERT_EQ(rec["inventory"].size(), 1u);
  // The key is removed, not emptied, so the blade becomes a loose item instead of pointing at a
  // host that is gone.
  EXPECT_FALSE(rec["inventory"][0].contains("in"));
  ASSERT_EQ(rec["attacks"].size(), 1u);
  // The attack stays in the list as one without an item; only its link goes.
  EXPECT_FALSE(rec["attacks"][0].contains("itemId"));
}

TEST(TableWeapon, AddsAnEquippedPlainItemAndItsLinkedAttack) {
  Json rec = defaults();
  const WeaponRow* row = weaponRow("Laser Sword");
  // A name the table lacks gives a null pointer, so this has to hold before row is used.
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(weaponRow("Spoon"), nullptr);
  const Json it = addWeapon(rec, *row);
  EXPECT_EQ(it["name"], "Laser Sword");
  EXPECT_EQ(it["cat"], "Weapon");
  EXPECT_EQ(it["eq"], true);
  EXPECT_EQ(it["qty"], 1);
  EXPECT_EQ(it["notes"], std::string(row->properties) + " \u00b7 Mastery: " + std::string(row->mastery));
  EXPECT_FALSE(it.contains("ref"));
  EXPECT_FALSE(it.contains("magic"));
  // The exact count catches an extra field that the checks above would not name.
  EXPECT_EQ(it.size(), 15u) << "nothing else set";
  ASSERT_EQ(rec["attacks"].size(), 1u);
  const Json& a = rec["attacks"][0];
  // The attack finds its weapon through this id, the same link deleteItem removes.
  EXPECT_EQ(a["itemId"], it["id"]);
  EXPECT_EQ(a["weaponKey"], "Laser Sword");
  EXPECT_EQ(a["dice"], row->dice);
  // An array is not a record, so nothing is added and the result is null.
  Json notRecord = Json::array();
  EXPECT_TRUE(addWeapon(notRecord, *row).is_null());
}
