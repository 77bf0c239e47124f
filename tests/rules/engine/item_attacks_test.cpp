/*
 * Checks whether an attack linked to an item can be used, the reason shown when it cannot, and
 * what the item adds to that attack. Items are joined by their "in" field, so a blade can sit in a
 * graft and a mod on a blaster, and both questions follow that link. attackLive and itemAtkBonus
 * run on the same kind of small record, with the zone switched on where a case needs it. An item
 * that is not live adds nothing to its attack.
 */
#include "rules/engine/item_attacks.hpp"

#include "derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// The attack holds no numbers of its own, only the id of its item, so what the tests see comes
// from the linked items.
Json attackOn(std::string_view itemId) { return Json{{"id", "a1"}, {"name", "Strike"}, {"itemId", itemId}}; }

// Writes the flat parts first as "source atk/dmg" and then the dice, keeping the order inside each
// list, so the comparison also fixes the order in which sources are named.
std::vector<std::string> partText(const ItemAtkBonus& b) {
  std::vector<std::string> out;
  for (const ItemAtkPart& p : b.parts)
    out.push_back(p.source + " " + std::to_string(p.atk) + "/" + std::to_string(p.dmg));
  for (const ItemAtkDice& d : b.dice) out.push_back(d.source + " " + d.dice + " " + d.type);
  return out;
}

// The two grafts share the id "g" and differ only in "eq", so the same built-in blade can be tried
// in either. The blade's own flag is off, which leaves the graft to decide whether it is live.
const Json kGraftOn = item("g", {{"name", "Arm Blade Graft"}, {"cat", "Graft"}, {"eq", true}});
const Json kGraftOff = item("g", {{"name", "Arm Blade Graft"}, {"cat", "Graft"}, {"eq", false}});
const Json kBuiltIn = item("w", {{"name", "Blade"}, {"cat", "Weapon"}, {"in", "g"}, {"eq", false}});

}  // namespace

// Whether an attack can be used, and the reason the page shows when it can't.
TEST(ItemAttacks, AttackLiveAndWhyNot) {
  // The reason names the item that stops the attack, which need not be the linked one: a mod whose
  // own flag is on still reports the blaster it sits on. A link to an item that is not there
  // leaves a plain, usable attack.
  const struct {
    const char* why;
    std::vector<Json> items;
    bool zone;
    std::string itemId;
    bool live;
    // U+2068 and U+2069 isolate the item's name, so that a name written right to left cannot
    // reorder the words around it. They are part of the compared text; an unnamed item gets "The
    // weapon" without them.
    std::string reason;
  } cases[] = {
      {"no linked item", {}, false, "", true, ""},
      {"a missing item is a plain attack", {}, false, "gone", true, ""},
      {"wielded", {item("w", {{"name", "Axe"}, {"cat", "Weapon"}, {"eq", true}})}, false, "w", true, ""},
      {"put away",
       {item("w", {{"name", "Axe"}, {"cat", "Weapon"}})},
       false,
       "w",
       false,
       "\u2068Axe\u2069 is unequipped"},
      {"unnamed and put away", {item("w", {{"cat", "Weapon"}})}, false, "w", false, "The weapon is unequipped"},
      {"needs attunement",
       {item("w", {{"name", "Holy Blade"}, {"cat", "Weapon"}, {"eq", true}, {"attuneReq", true}})},
       false,
       "w",
       false,
       "\u2068Holy Blade\u2069 is not attuned"},
      {"built into a switched-off graft",
       {kGraftOff, kBuiltIn},
       false,
       "w",
       false,
       "\u2068Arm Blade Graft\u2069 is not active"},
      {"the graft switched on makes it live without its own flag", {kGraftOn, kBuiltIn}, false, "w", true, ""},
      {"a mod on a blaster put away",
       {item("b", {{"name", "Blaster"}, {"cat", "Weapon"}}),
        item("m", {{"name", "Scope"}, {"cat", "Weapon"}, {"in", "b"}, {"eq", true}})},
       false,
       "m",
       false,
       "\u2068Blaster\u2069 is unequipped"},
      {"Magical Technology in the zone",
       {catItem("VK:laser-sword", "ls", {{"eq", true}})},
       true,
       "ls",
       false,
       "Dead Magic Zone"},
      {"a magic sword in the zone keeps working",
       {item("s", {{"name", "Sword +1"}, {"cat", "Weapon"}, {"magic", "magic"}, {"plus", 1}, {"eq", true}})},
       true,
       "s",
       true,
       ""},
  };
  for (const auto& c : cases) {
    const Json rec = withItems(character("Paladin", 5), c.items, c.zone);
    const AttackLive got = attackLive(rec, attackOn(c.itemId));
    EXPECT_EQ(got.live, c.live) << c.why;
    EXPECT_EQ(got.why, c.reason) << c.why;
  }
}

// What a weapon, the graft it is built into and the mods on it add to its own attacks.
TEST(ItemAttacks, OwnWeaponBonus) {
  // Has no "plus", so the bonus comes from the level alone: nothing at 4, then 1, 2 and 3 at 5, 11
  // and 17.
  const Json upgraded = item("w", {{"name", "Upgraded Blade"}, {"cat", "Weapon"}, {"upgraded", true}, {"eq", true}});
  // The +1 counts for both attack and damage, while the extra dice are listed apart from the flat
  // numbers.
  const Json blaster = item("b", {{"name", "Pistol"},
                                  {"cat", "Weapon"},
                                  {"eq", true},
                                  {"plus", 1},
                                  {"bonus", {{"dmgDice", "1d4"}, {"dmgType", "Fire"}}}});
  // Neither mod has an "eq" flag; they count because the blaster they sit on is switched on.
  const Json mod1 = item("m1", {{"name", "Scope"}, {"cat", "Blaster Mod"}, {"in", "b"}, {"bonus", {{"atk", 1}}}});
  const Json mod2 = item("m2", {{"name", "Charger"}, {"cat", "Blaster Mod"}, {"in", "b"}, {"bonus", {{"dmgFlat", 2}}}});
  // This graft gives its numbers through the bonus object and is magic, so the same pair of items
  // serves both inside and outside the zone.
  const Json graft = item("g", {{"name", "Arm Graft"},
                                {"cat", "Graft"},
                                {"eq", true},
                                {"magic", "magic"},
                                {"bonus", {{"atk", 1}, {"dmgFlat", 1}}}});
  const Json blade = item("w", {{"name", "Blade"}, {"cat", "Weapon"}, {"in", "g"}});
  // For the blaster with both mods, attack is 1 + 1 = 2 and damage 1 + 2 = 3. The linked item
  // always leads the list: seen from the blaster, Pistol comes before Scope, and seen from the
  // mod, Scope comes first. In the zone a magic weapon loses its +2, although its attack stays
  // usable.
  const struct {
    const char* why;
    long long level;
    std::vector<Json> items;
    bool zone;
    std::string itemId;
    long long atk, dmg;
    std::vector<std::string> parts;
  } cases[] = {
      {"Upgraded at level 4", 4, {upgraded}, false, "w", 0, 0, {}},
      {"Upgraded at level 5", 5, {upgraded}, false, "w", 1, 1, {"Upgraded Blade 1/1"}},
      {"Upgraded at level 11", 11, {upgraded}, false, "w", 2, 2, {"Upgraded Blade 2/2"}},
      {"Upgraded at level 17", 17, {upgraded}, false, "w", 3, 3, {"Upgraded Blade 3/3"}},
      {"the blaster, then its mods",
       3,
       {blaster, mod1, mod2},
       false,
       "b",
       2,
       3,
       {"Pistol 1/1", "Scope 1/0", "Charger 0/2", "Pistol 1d4 Fire"}},
      {"an attack on a mod takes the mod, then the blaster it sits on",
       3,
       {blaster, mod1},
       false,
       "m1",
       2,
       1,
       {"Scope 1/0", "Pistol 1/1", "Pistol 1d4 Fire"}},
      {"the graft a weapon is built into", 3, {graft, blade}, false, "w", 1, 1, {"Arm Graft 1/1"}},
      {"a magic graft in the zone is stopped, so is its weapon", 3, {graft, blade}, true, "w", 0, 0, {}},
      {"a weapon that is not live adds nothing",
       3,
       {item("w", {{"cat", "Weapon"}, {"plus", 2}})},
       false,
       "w",
       0,
       0,
       {}},
      {"a magic weapon in the zone loses its +N",
       3,
       {item("s", {{"name", "Sword +2"}, {"cat", "Weapon"}, {"magic", "magic"}, {"plus", 2}, {"eq", true}})},
       true,
       "s",
       0,
       0,
       {}},
  };
  for (const auto& c : cases) {
    Json rec = withItems(character("Paladin", c.level), c.items, c.zone);
    const ItemAtkBonus got = itemAtkBonus(rec, attackOn(c.itemId));
    // The totals are compared as well as the parts, so a part that is listed but not added up, or
    // added but not listed, shows as a failure.
    EXPECT_EQ(got.atk, c.atk) << c.why;
    EXPECT_EQ(got.dmgFlat, c.dmg) << c.why;
    EXPECT_EQ(partText(got), c.parts) << c.why;
  }
}

// A weapon in a cycle of `in` links is never live and never followed.
TEST(ItemAttacks, CycleIsCut) {
  // Each item names the other as its holder. Both are switched on and carry +1, so only the cycle
  // can explain a dead attack and a bonus of 0, and following the links without a stop would never
  // end.
  const Json rec = withItems(character("Paladin", 5),
                             {item("a", {{"name", "A"}, {"cat", "Graft"}, {"in", "b"}, {"eq", true}, {"plus", 1}}),
                              item("b", {{"name", "B"}, {"cat", "Weapon"}, {"in", "a"}, {"eq", true}, {"plus", 1}})});
  EXPECT_FALSE(attackLive(rec, attackOn("b")).live);
  EXPECT_EQ(itemAtkBonus(rec, attackOn("b")).atk, 0);
}
