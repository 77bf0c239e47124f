/*
 * Pins down when an inventory item works, when the dead magic zone stops it, and how that reaches
 * bonuses, ability scores, saves and skills. The tests build a record in memory and ask the engine
 * about items held in that record; most walk a table of cases, with the zone as the last argument
 * of withItems. They start with one item alone, go on to items linked by their `in` field, then to
 * mounting, and end with the totals that live items feed. Lookups answer with pointers into the
 * record, so a record has to outlive what was asked of it, and the position of an item in its list
 * is what later index checks rely on.
 */
#include "rules/engine/item_state.hpp"

#include "derived_fixtures.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/saves_skills.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// Hands back a reference into rec, not a copy, which is what lets the tests compare addresses with
// what itemById and itemHost return. The lookup is unchecked, so rec needs an inventory longer
// than i.
const Json& inv(const Json& rec, std::size_t i) { return rec["inventory"][i]; }

// Reduces item pointers to their ids, keeping the order, so a failed comparison prints readable
// names and a wrong order fails too. An item without an id shows up as an empty string.
std::vector<std::string> ids(const std::vector<const Json*>& items) {
  std::vector<std::string> out;
  for (const Json* it : items) out.push_back(it->value("id", ""));
  return out;
}

// Names of the bonus sources in the order bonusSources gives them. Comparing the whole list
// catches a source too many as well as one missing.
std::vector<std::string> sourceNames(const Json& rec) {
  std::vector<std::string> out;
  for (const LiveEntry& e : bonusSources(rec)) out.push_back(e.name);
  return out;
}

}  // namespace

// One item alone, in and out of the zone: whether it is stopped, loses its magic, or does anything.
TEST(ItemState, DeadMagicZoneByKind) {
  // Its magic kind is "magic", not the technology of the catalogue Laser Sword. In the zone it
  // therefore loses its magic but stays live as a plain weapon, where the catalogue one stops
  // altogether.
  const Json magicSword = item("s", {{"name", "Laser Sword +1"},
                                     {"cat", "Weapon"},
                                     {"base", "Laser Sword"},
                                     {"magic", "magic"},
                                     {"plus", 1},
                                     {"eq", true}});
  // No eq is given here: being attuned is what makes it live outside the zone. The "unattuned"
  // case below is the reverse, equipped but not attuned, and is dead.
  const Json cloak = item("c", {{"name", "Cloak of Protection"},
                                {"cat", "Wondrous"},
                                {"magic", "magic"},
                                {"attuneReq", true},
                                {"attuned", true},
                                {"bonus", {{"ac", 1}}}});
  const struct {
    const char* why;
    Json item;
    // The expected answers hang together, and a new row should keep to this: a suppressed item
    // also has its magic off, and magicLive is true just where live is true and magicOff is false.
    // The magic sword in the zone, for example, is live with its magic off, so magicLive is false.
    bool zone, suppressed, magicOff, live, magicLive;
  } cases[] = {
      {"a Laser Sword is Magical Technology", catItem("VK:laser-sword", "ls"), false, false, false, true, true},
      {"so the zone stops it", catItem("VK:laser-sword", "ls"), true, true, false, false, false},
      {"a magic weapon stays wielded without its magic", magicSword, true, false, true, true, false},
      {"and has it outside the zone", magicSword, false, false, false, true, true},
      {"a Utility Axe is plain steel", catItem("VK:utility-axe", "ax"), true, false, false, true, true},
      {"gnomish tech keeps going",
       item("g", {{"name", "Gnomish Lamp"}, {"cat", "Tech"}, {"magic", "gnomish"}, {"eq", true}}), true, false, false,
       true, true},
      {"no magic kind set is mundane", item("n", {{"name", "Rope"}, {"cat", "Gear"}, {"eq", true}}), true, false, false,
       true, true},
      {"a magic cloak stops", cloak, true, true, true, false, false},
      {"an attuned cloak works without being equipped", cloak, false, false, false, true, true},
      {"unattuned, it does nothing", item("c2", {{"cat", "Wondrous"}, {"attuneReq", true}, {"eq", true}}), false, false,
       false, false, false},
      {"an attuned weapon must also be wielded",
       item("w", {{"cat", "Weapon"}, {"attuneReq", true}, {"attuned", true}, {"eq", false}}), false, false, false,
       false, false},
      {"attuned and wielded", item("w", {{"cat", "Weapon"}, {"attuneReq", true}, {"attuned", true}, {"eq", true}}),
       false, false, false, true, true},
      {"unequipped", item("u", {{"cat", "Gear"}, {"eq", false}}), false, false, false, false, false},
  };
  for (const auto& c : cases) {
    const Json rec = withItems(defaults(), {c.item}, c.zone);
    const Json& it = inv(rec, 0);
    EXPECT_EQ(itemSuppressed(rec, it), c.suppressed) << c.why;
    EXPECT_EQ(magicOff(rec, it), c.magicOff) << c.why;
    EXPECT_EQ(itemLive(rec, it), c.live) << c.why;
    EXPECT_EQ(itemLiveWithMagic(rec, it), c.magicLive) << c.why;
  }
}

// A weapon built into a graft, and a mod on a blaster built into a graft, follow the graft.
TEST(ItemState, ContentsFollowTheirHost) {
  const struct {
    const char* why;
    bool graftOn, weaponEq, zone, graftTech;
    // A dead weapon need not be a suppressed one. With the graft switched off the weapon is dead
    // but not suppressed; with a tech graft in the zone it is both.
    bool weaponLive, modLive, weaponSuppressed;
  } cases[] = {
      {"graft switched off", false, true, false, false, false, false, false},
      {"graft on, the weapon's own flag aside", true, false, false, false, true, true, false},
      {"graft on, weapon ticked", true, true, false, false, true, true, false},
      {"a tech graft in the zone takes its plain weapon with it", true, true, true, true, false, false, true},
      {"a plain graft in the zone keeps it", true, true, true, false, true, false, false},
  };
  for (const auto& c : cases) {
    // The mod sits in the weapon and the weapon in the graft, so the mod's answer has to travel up
    // two links. The order g, w, m fixes the indices 1 and 2 used below. The mod is tech itself,
    // which is why the last case has it dead in the zone while its plain weapon stays live.
    const Json rec = withItems(defaults(),
                               {item("g", {{"name", "Arm Cannon Graft"},
                                           {"cat", "Graft"},
                                           {"eq", c.graftOn},
                                           {"magic", c.graftTech ? "tech" : "none"}}),
                                item("w", {{"name", "Phaser"}, {"cat", "Weapon"}, {"eq", c.weaponEq}, {"in", "g"}}),
                                item("m", {{"name", "Scope"}, {"cat", "Blaster Mod"}, {"magic", "tech"}, {"in", "w"}})},
                               c.zone);
    EXPECT_EQ(itemLive(rec, inv(rec, 1)), c.weaponLive) << c.why;
    EXPECT_EQ(itemLive(rec, inv(rec, 2)), c.modLive) << c.why;
    // The weapon has no magic kind of its own, so a true here can come only from its host.
    EXPECT_EQ(itemSuppressed(rec, inv(rec, 1)), c.weaponSuppressed) << c.why;
  }
}

TEST(ItemState, HostsAndContents) {
  // The two mods of the blaster stand apart, with an unrelated item between them, so the contents
  // must be gathered from the whole list and come out in inventory order.
  const Json rec =
      withItems(defaults(),
                {item("b", {{"name", "Phaser"}, {"cat", "Weapon"}}), item("m1", {{"cat", "Blaster Mod"}, {"in", "b"}}),
                 item("x", {{"cat", "Gear"}, {"in", "nowhere"}}), item("m2", {{"cat", "Blaster Mod"}, {"in", "b"}})});
  // Compares addresses: the answer must be the very item inside rec, not an equal copy.
  EXPECT_EQ(itemById(rec, "m1"), &inv(rec, 1));
  // An empty id finds nothing, just like an unknown one.
  EXPECT_EQ(itemById(rec, ""), nullptr);
  EXPECT_EQ(itemById(rec, "gone"), nullptr);
  EXPECT_EQ(itemHost(rec, inv(rec, 1)), &inv(rec, 0));
  EXPECT_EQ(itemHost(rec, inv(rec, 0)), nullptr);
  EXPECT_EQ(itemHost(rec, inv(rec, 2)), nullptr);  // a missing host is no host
  EXPECT_EQ(ids(itemContents(rec, inv(rec, 0))), (std::vector<std::string>{"m1", "m2"}));
  EXPECT_TRUE(itemContents(rec, inv(rec, 1)).empty());
  // A copy of an item from elsewhere is answered by its id and its `in`.
  const Json loose = inv(rec, 0);
  // loose is equal to the blaster but lives at another address, so this works only if the contents
  // are found by id.
  EXPECT_EQ(ids(itemContents(rec, loose)), (std::vector<std::string>{"m1", "m2"}));
  // This item is not in rec at all; its `in` field alone is enough to find the host.
  EXPECT_EQ(itemHost(rec, item("new", {{"in", "b"}})), &inv(rec, 0));
}

// `in` links that come back round: every item in or behind the loop is dead, never suppressed, and
// nothing loops; a link to a missing item is no link.
TEST(ItemState, CyclesAndMissingHosts) {
  // Builds items from pairs of id and host id, in the order given. Each is an equipped tech
  // weapon, so outside the zone only a loop can make one dead, and inside it the zone would stop
  // any of them. An empty host id stands for no host.
  auto linked = [](std::vector<std::pair<std::string, std::string>> links) {
    std::vector<Json> items;
    for (const auto& [id, in] : links)
      items.push_back(item(id, {{"name", id}, {"cat", "Weapon"}, {"eq", true}, {"magic", "tech"}, {"in", in}}));
    return items;
  };
  const struct {
    const char* why;
    std::vector<Json> items;
    // One entry per item, in the same order as items; a shorter list would be read past its end.
    // live holds the answer outside the zone.
    std::vector<bool> cyclic, live;
  } cases[] = {
      {"two items inside each other", linked({{"a", "b"}, {"b", "a"}}), {true, true}, {false, false}},
      {"an item inside itself", linked({{"a", "a"}, {"b", ""}}), {true, false}, {false, true}},
      {"a chain ending in a loop",
       linked({{"a", "b"}, {"b", "c"}, {"c", "d"}, {"d", "e"}, {"e", "c"}}),
       {true, true, true, true, true},
       {false, false, false, false, false}},
      {"a missing host", linked({{"a", "ghost"}}), {false}, {true}},
      {"a chain to a root", linked({{"a", "b"}, {"b", "c"}, {"c", ""}}), {false, false, false}, {true, true, true}},
  };
  for (const auto& c : cases) {
    for (bool zone : {false, true}) {
      const Json rec = withItems(defaults(), c.items, zone);
      // The index is built once the record is complete, and is then asked about items of that same
      // record.
      const ItemIndex idx(rec);
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        const Json& it = inv(rec, i);
        EXPECT_EQ(idx.inCycle(it), c.cyclic[i]) << c.why << " #" << i;
        // With tech items throughout, none is live in the zone, whatever the table says for
        // outside it.
        EXPECT_EQ(idx.live(it), c.live[i] && !zone) << c.why << " #" << i;
        // Tech stops in the zone, except where a cycle cuts the question short.
        EXPECT_EQ(idx.suppressed(it), zone && !c.cyclic[i]) << c.why << " #" << i;
      }
    }
  }
}

// 500 items in one chain: settled in one pass, with or without a loop at the end.
TEST(ItemState, LongChains) {
  // The first pass has a chain with a root; the second closes it into a ring by putting the first
  // item inside the last.
  for (bool loop : {false, true}) {
    Json rec = defaults();
    const int n = 500;
    for (int i = 0; i < n; ++i) {
      // Just the first item is equipped. The other 499 have their own flag off, so they count as
      // live only by following their hosts back to it.
      Json fields = {{"cat", "Weapon"}, {"eq", i == 0}};
      if (i > 0) fields["in"] = "i" + std::to_string(i - 1);
      else if (loop) fields["in"] = "i" + std::to_string(n - 1);
      rec["inventory"].push_back(item("i" + std::to_string(i), fields));
    }
    const ItemIndex idx(rec);
    int live = 0, cyclic = 0;
    for (const Json* it : idx.items()) {
      // Adds a bool as 0 or 1, so both totals are plain counts: 500 live and 0 cyclic for the open
      // chain, 0 and 500 for the ring.
      live += idx.live(*it);
      cyclic += idx.inCycle(*it);
    }
    EXPECT_EQ(live, loop ? 0 : n);
    EXPECT_EQ(cyclic, loop ? n : 0);
    // The ready-made list must agree with asking item by item.
    EXPECT_EQ(idx.liveItems().size(), loop ? 0u : static_cast<std::size_t>(n));
  }
}

// Several refusals can apply to one pair, and the message tells which rule was met first.
// Reordering the checks in canMount can change these texts even when ok stays the same.
TEST(ItemState, MountRefusalsInOrder) {
  // Phaser b is full with three mods, m4 is loose and b2 is an empty blaster. l1 and l2 sit inside
  // each other, and l2 has an empty name, so its refusal must say "That item" instead.
  const Json rec = withItems(defaults(), {item("g", {{"name", "Arm Graft"}, {"cat", "Graft"}}),
                                          item("w", {{"name", "Laser Claws"}, {"cat", "Weapon"}, {"in", "g"}}),
                                          item("b", {{"name", "Phaser"}, {"cat", "Weapon"}}),
                                          item("m1", {{"name", "Scope"}, {"cat", "Blaster Mod"}, {"in", "b"}}),
                                          item("m2", {{"name", "Grip"}, {"cat", "Blaster Mod"}, {"in", "b"}}),
                                          item("m3", {{"name", "Cell"}, {"cat", "Blaster Mod"}, {"in", "b"}}),
                                          item("m4", {{"name", "Barrel"}, {"cat", "Blaster Mod"}}),
                                          item("b2", {{"name", "Repeater"}, {"cat", "Weapon"}}),
                                          item("l1", {{"name", "Loop"}, {"cat", "Graft"}, {"in", "l2"}}),
                                          item("l2", {{"name", ""}, {"cat", "Weapon"}, {"in", "l1"}}),
                                          item("r", {{"name", "Ring"}, {"cat", "Wondrous"}})});
  // An unknown id gives a null pointer, which is how the "nothing" rows hand canMount a missing
  // host or a missing item.
  auto at = [&rec](const char* id) { return itemById(rec, id); };
  const struct {
    const char* host;
    const char* item;
    bool ok;
    std::string why;
  } cases[] = {
      {"nothing", "w", false, "Nothing to attach to"},
      {"g", "nothing", false, "Nothing to attach to"},
      {"l2", "w", false, "That item is caught inside itself \u2014 take something out first"},
      {"l1", "w", false, "Loop is caught inside itself \u2014 take something out first"},
      {"w", "g", false, "An item can't go inside itself"},  // before the category rules
      {"g", "g", false, "An item can't go inside itself"},
      {"g", "m4", false, "Blaster Mods fit blasters only"},
      {"b", "m4", false, "Phaser already has 3 mods \u2014 remove one first"},
      {"b", "m1", true, ""},   // one of the three stays where it is
      {"b2", "m1", true, ""},  // or moves to another blaster
      {"b", "w", false, "A weapon can only be built into a graft"},
      {"g", "b", true, ""},
      {"w", "r", false, "Ring can't go inside Laser Claws"},
  };
  for (const auto& c : cases) {
    const MountCheck m = canMount(rec, at(c.host), at(c.item));
    EXPECT_EQ(m.ok, c.ok) << c.host << " <- " << c.item;
    EXPECT_EQ(m.why, c.why) << c.host << " <- " << c.item;
  }
}

// The base decides before the name: "Old Faithful" on a Repeater base is a blaster, while a
// "Phaser" on a Laser Sword base is not. Without a base the name decides, as for item a.
TEST(ItemState, BlasterItems) {
  Json rec = withItems(defaults(), {item("a", {{"name", "Phaser"}, {"cat", "Weapon"}}),
                                    item("b", {{"name", "Old Faithful"}, {"cat", "Weapon"}, {"base", "Repeater"}}),
                                    item("c", {{"name", "Laser Sword"}, {"cat", "Weapon"}}),
                                    item("d", {{"name", "Zapper"}, {"cat", "Weapon"}}),
                                    item("e", {{"name", "Phaser"}, {"cat", "Weapon"}, {"base", "Laser Sword"}})});
  // Neither name nor base marks the Zapper as a blaster; this attack, linked through itemId, does
  // so by its props. The word is in capitals here and must still be recognised.
  rec["attacks"].push_back(Json{{"id", "at"}, {"name", "Zap"}, {"props", "BLASTER (30/120)"}, {"itemId", "d"}});
  // In inventory order, a to e.
  const bool expected[] = {true, true, false, true, false};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(isBlasterItem(rec, inv(rec, i)), expected[i]) << i;
}

// The stored plus is 1 in each row and the upgrade adds to it by level: at level 11 it adds 2,
// giving 3. Level 20 gives no more than 17, and in the zone the result is 0.
TEST(ItemState, PlusAndUpgraded) {
  const struct {
    long long level;
    bool zone;
    long long plus;
  } cases[] = {{4, false, 1}, {5, false, 2}, {11, false, 3}, {17, false, 4}, {20, false, 4}, {17, true, 0}};
  for (const auto& c : cases) {
    const Json rec = withItems(
        character("Paladin", c.level),
        {item("w", {{"cat", "Weapon"}, {"magic", "magic"}, {"plus", 1}, {"upgraded", true}, {"eq", true}})}, c.zone);
    // The level is passed in separately from the record, so it has to match the one the character
    // was built with.
    EXPECT_EQ(itemPlus(ItemIndex(rec), c.level, inv(rec, 0)), c.plus) << c.level;
  }
}

// Live items are bonus sources: attuned, equipped, in a live host, and out of the zone.
TEST(ItemState, LiveItemsReachTheSums) {
  const Json ring = item("r", {{"name", "Ring of Protection"},
                               {"cat", "Wondrous"},
                               {"magic", "magic"},
                               {"attuneReq", true},
                               {"attuned", true},
                               {"bonus", {{"ac", 1}, {"save", 1}}}});
  // Mixes bonuses for the weapon's own attack (atk, dmgDice) with a general one (init). Outside
  // the zone the sword is listed as a source, yet the sums show atk 0, no dice and init 2.
  const Json sword = item("s", {{"name", "Flame Sword"},
                                {"cat", "Weapon"},
                                {"magic", "magic"},
                                {"eq", true},
                                {"bonus", {{"atk", 1}, {"dmgDice", "2d6"}, {"dmgType", "fire"}, {"init", 2}}}});
  // Not a weapon, so its atk and dice count in the general sums. Being gnomish, it goes on working
  // in the zone, where the ring beside it drops out.
  const Json gloves = item("gl", {{"name", "Gloves"},
                                  {"cat", "Wondrous"},
                                  {"eq", true},
                                  {"magic", "gnomish"},
                                  {"bonus", {{"atk", 1}, {"dmgDice", "1d4"}}}});
  // The same ring with one field changed, so a different result can only be due to attunement.
  Json unattuned = ring;
  unattuned["attuned"] = false;
  const struct {
    const char* why;
    std::vector<Json> items;
    bool zone;
    std::vector<std::string> sources;
    long long ac, save, atk, init;
    std::string dmgDice;
  } cases[] = {
      {"attuned ring", {ring}, false, {"Ring of Protection"}, 1, 1, 0, 0, ""},
      {"not attuned", {unattuned}, false, {}, 0, 0, 0, 0, ""},
      {"in the zone", {ring}, true, {}, 0, 0, 0, 0, ""},
      {"a weapon keeps its attack bonuses", {sword}, false, {"Flame Sword"}, 0, 0, 0, 2, ""},
      {"a weapon's magic stops in the zone", {sword}, true, {}, 0, 0, 0, 0, ""},
      {"gloves reach every attack", {ring, gloves}, true, {"Gloves"}, 0, 0, 1, 0, "Gloves 1d4"},
  };
  for (const auto& c : cases) {
    const Json rec = withItems(defaults(), c.items, c.zone);
    EXPECT_EQ(sourceNames(rec), c.sources) << c.why;
    EXPECT_EQ(effSum(rec, "ac"), c.ac) << c.why;
    EXPECT_EQ(effSum(rec, "save"), c.save) << c.why;
    EXPECT_EQ(effSum(rec, "atk"), c.atk) << c.why;
    EXPECT_EQ(effSum(rec, "init"), c.init) << c.why;
    // Damage dice are compared as text made of the source's name and its dice, as in "Gloves 1d4";
    // no source gives an empty string.
    EXPECT_EQ(riderNames(effDice(rec, "dmgDice")), c.dmgDice) << c.why;
  }
}

// Ability changes of live items: every add, then every set; a set only raises.
TEST(ItemState, AbilityChangesFromItems) {
  // An equipped Wondrous item carrying a single ability change. It names no magic kind and needs
  // no attunement, so eq is the switch that matters.
  auto belt = [](std::string id, Json change, bool eq = true) {
    return item(id, {{"name", id}, {"cat", "Wondrous"}, {"eq", eq}, {"bonus", {{"abil", Json::array({change})}}}});
  };
  const Json set19 = {{"k", "str"}, {"mode", "set"}, {"v", 19}};
  const Json set21 = {{"k", "str"}, {"mode", "set"}, {"v", 21}};
  // The maximum limits the add, not the score: 19 + 2 stops at 20, but a score already at 21 stays
  // 21.
  const Json add2max20 = {{"k", "str"}, {"mode", "add"}, {"v", 2}, {"max", 20}};
  const struct {
    const char* why;
    long long str;
    std::vector<Json> items;
    long long after;
  } cases[] = {
      {"set raises", 10, {belt("a", set19)}, 19},
      {"set never lowers", 20, {belt("a", set19)}, 20},
      {"add up to its maximum", 19, {belt("a", add2max20)}, 20},
      {"add never lowers past its maximum", 21, {belt("a", add2max20)}, 21},
      {"two sets: the larger", 10, {belt("a", set21), belt("b", set19)}, 21},
      {"add first, then set", 18, {belt("a", set19), belt("b", add2max20)}, 20},
      {"an unequipped belt does nothing", 10, {belt("a", set19, false)}, 10},
  };
  for (const auto& c : cases) {
    const Json rec = withItems(character("Paladin", 1, {c.str, 10, 10, 10, 10, 10}), c.items);
    // Strength comes first in the scores, both in the list given to character and in the result,
    // hence index 0.
    EXPECT_EQ(effAb(rec)[0], c.after) << c.why;
    // basisOf has to show the same changed score as effAb, not the one stored on the character.
    EXPECT_EQ(basisOf(rec).scores[0], c.after) << c.why;
  }
}

TEST(ItemState, SingleSaveBonusFollowsTheItem) {
  const Json amulet = item("a", {{"name", "Amulet"},
                                 {"cat", "Wondrous"},
                                 {"magic", "magic"},
                                 {"eq", true},
                                 {"bonus", {{"saveAb", {{"wis", 2}}}}}});
  const struct {
    bool zone;
    long long wis, dex;
  } cases[] = {{false, 2, 0}, {true, 0, 0}};
  for (const auto& c : cases) {
    Json rec = withItems(defaults(), {amulet}, c.zone);
    // Without the proficiency, the full Wisdom save comes down to the amulet's own 2, so both
    // functions can be held to the same number. Dexterity stays at 0 because the bonus names one
    // ability.
    rec["saveProf"]["wis"] = false;
    EXPECT_EQ(itemSaveBonus(rec, "wis"), c.wis);
    EXPECT_EQ(saveBonus(rec, "wis"), c.wis);
    EXPECT_EQ(saveBonus(rec, "dex"), c.dex);
  }
}

// The Logic Unit (half the Proficiency Bonus to seven skills, unskilled only), installed in the head.
TEST(ItemState, LogicUnitSkills) {
  const struct {
    const char* why;
    const char* skill;
    bool proficient, installed, zone;
    // What the item alone adds. At level 5 the Proficiency Bonus is 3, and half of it rounded down
    // is 1.
    long long bonus;
  } cases[] = {
      {"unskilled Arcana", "Arcana", false, true, false, 1},
      {"proficient Arcana", "Arcana", true, true, false, 0},
      {"Athletics is not on its list", "Athletics", false, true, false, 0},
      {"Technology is on its list", "Technology", false, true, false, 1},
      {"switched off", "Arcana", false, false, false, 0},
      {"a magic graft stops in the zone", "Arcana", false, true, true, 0},
  };
  for (const auto& c : cases) {
    Json rec = withItems(character("Paladin", 5), {catItem("VK:logic-unit", "lu", {{"eq", c.installed}})}, c.zone);
    rec["skillProf"][c.skill] = c.proficient;
    EXPECT_EQ(itemSkillBonus(rec, c.skill), c.bonus) << c.why;
    // A proficient character gets the full 3 and nothing from the unit; an unskilled one gets just
    // the unit's share.
    EXPECT_EQ(skillBonus(rec, c.skill), c.bonus + (c.proficient ? 3 : 0)) << c.why;
  }
}
