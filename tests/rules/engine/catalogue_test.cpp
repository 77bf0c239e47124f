/*
 * Checks the item catalogue from search to finished item. Searches return pointers to entries in a
 * fixed order, which the tests compare as lists of names; single entries are fetched by a key made
 * of source and short name. An entry is then turned into an inventory item and, for weapons with a
 * known profile, the attacks that go with it. Expected names, counts and figures come from the
 * catalogue data, so a change to that data can call for a change here.
 */
#include "rules/data/gear.hpp"
#include "rules/data/weapons.hpp"
#include "rules/engine/catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vk;

namespace {

// Keeps the search order, so comparing two lists checks ranking as well as content.
std::vector<std::string> names(const std::vector<const CatEntry*>& list) {
  std::vector<std::string> out;
  for (const CatEntry* e : list) out.push_back(e->name);
  return out;
}

// Throws on an unknown key instead of returning null, so a mistyped key fails its test with the
// key in the message.
const CatEntry& entry(std::string_view key) {
  const CatEntry* e = findCatEntry(key);
  if (!e) throw std::runtime_error("no catalogue entry " + std::string(key));
  return *e;
}

}  // namespace

// The order is by source first and alphabetical only within a source, which is why "Adamantine
// Armor" comes after "Triplate Suit". Shields are a category of their own and are not in this
// list.
TEST(Catalogue, ArmourFilterListsAllArmourInOrder) {
  auto got = names(catSearch("", {.category = "Armour"}));
  std::vector<std::string> want{
      // the setting's twelve suits and five magic armours, alphabetically
      "Adamant Hardsuit", "Bounty Hunter’s Vest", "Carbonic Suit", "Environ Suit", "Exo-Frame", "Ferrofiber Hardsuit",
      "Flight Jacket", "Ghost Suit", "Golem Skin", "Hexaplate Suit", "Monoplate Suit", "Nanofiber Vest", "Phase Suit",
      "Starshield Hardsuit", "Tactical Carbonic Hardsuit", "Tactical Nanofiber Vest", "Triplate Suit",
      // SRD
      "Adamantine Armor", "Armor +1", "Armor +2", "Armor +3", "Armor of Invulnerability", "Armor of Resistance",
      "Armor of Vulnerability", "Demon Armor", "Dragon Scale Mail", "Dwarven Plate", "Elven Chain",
      "Glamoured Studded Leather", "Mithral Armor", "Plate Armor of Etherealness",
      // DMG
      "Efreeti Chain", "Mariner’s Armor"};
  EXPECT_EQ(got, want);
}

TEST(Catalogue, SearchRanksNameStartThenNameThenType) {
  // Three ranks follow one another, each alphabetical: four names that start with the word, three
  // that contain it later, and three that match by type though their names lack it.
  EXPECT_EQ(names(catSearch("laser")),
            (std::vector<std::string>{"Laser Claws", "Laser Eyes", "Laser Greatsword", "Laser Sword",
                                      "Ancestral Laser Sword", "Double Laser Sword", "Dueling Laser", "Contractor Nail",
                                      "Grasshopper", "Rebounding Blade"}));
  // Case and surrounding blanks don't matter.
  EXPECT_EQ(names(catSearch("  LaSeR\t")), names(catSearch("laser")));
  // No match gives an empty list, not an error.
  EXPECT_TRUE(catSearch("xyzzy-nothing").empty());
  // Within a rank: setting before SRD before DMG.
  auto ring = catSearch("ring of");
  // Guards front() and the index below, which are undefined on an empty list.
  ASSERT_FALSE(ring.empty());
  EXPECT_EQ(ring.front()->name, "Ring of Spacewalking");
  EXPECT_EQ(ring[1]->source, "SRD");
  auto rod = names(catSearch("rod of the pact"));
  EXPECT_EQ(rod, (std::vector<std::string>{"Rod of the Pact Keeper +1", "Rod of the Pact Keeper +2",
                                           "Rod of the Pact Keeper +3"}));
  // Accented letters match themselves in either case.
  EXPECT_EQ(names(catSearch("SKATHÉRI")), (std::vector<std::string>{"Skathéri Warclub"}));
  // An empty query takes everything, setting first.
  auto everything = catSearch("");
  // Adding or removing an entry changes this total. Index 209 below must lie within the SRD
  // entries, so new setting entries may shift what it finds.
  ASSERT_EQ(everything.size(), 524u);
  EXPECT_EQ(everything.front()->name, "Adamant Hardsuit");
  EXPECT_EQ(everything[209]->source, "SRD");
  EXPECT_EQ(everything.back()->source, "DMG");
}

TEST(Catalogue, SearchFilters) {
  auto arms = catSearch("", {.slot = "Arms"});
  ASSERT_FALSE(arms.empty());
  // The loop proves that nothing wrong gets in; the count after it proves that nothing is left
  // out.
  for (const CatEntry* e : arms) EXPECT_EQ(e->slot, "Arms");
  EXPECT_EQ(arms.size(), 7u);
  auto anySlot = names(catSearch("", {.category = "Graft", .slot = ""}));
  EXPECT_EQ(anySlot, (std::vector<std::string>{"Replacement"}));
  // The attunement filter has three states: true, false and not given. The two filtered lists must
  // add up to the unfiltered one, so no entry may fall out of both or appear in both.
  auto attuned = catSearch("ring of", {.attunement = true});
  for (const CatEntry* e : attuned) EXPECT_TRUE(e->attunement) << e->name;
  auto unattuned = catSearch("ring of", {.attunement = false});
  EXPECT_EQ(attuned.size() + unattuned.size(), catSearch("ring of").size());
  EXPECT_EQ(catSearch("", {.category = "Blaster Mod"}).size(), 16u);
  EXPECT_EQ(catSearch("", {.category = "Shield"}).size(), 1u + 9u + 1u);
}

TEST(Catalogue, AlphabeticalOrderIsTheReadersOrder) {
  // Spaces and punctuation before letters, case after letters, accents after the plain letter.
  auto v = names(catSearch("potion"));
  // Gives the index of a name in the result; a name that isn't there gets the list's size.
  auto pos = [&](const std::string& n) { return std::find(v.begin(), v.end(), n) - v.begin(); };
  EXPECT_LT(pos("Potion of Liquid Air"), pos("Potion of Solar Radiance"));  // setting first
  // The names part at the seventh character, where a space sorts before the "s" of "Potions".
  EXPECT_LT(pos("Potion of Water Breathing"), pos("Potions of Healing"));
  auto a = names(catSearch("arm", {.category = "Armour"}));
  ASSERT_GE(a.size(), 5u);
  // An SRD entry leads here although setting entries normally come first: rank outweighs source,
  // and none of the setting's armours has a name starting with "arm".
  EXPECT_EQ(a[0], "Armor +1");  // "+" sorts before letters
}

// A base is the ordinary weapon or armour that a general magic entry is applied to. An entry needs
// one when it has no profile of its own, so "Weapon +2" does and the Death Ray does not. No row
// needs both kinds, and shields and blaster mods need neither.
TEST(Catalogue, WhoNeedsABase) {
  struct Case {
    const char* key;
    bool weapon, armour;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"SRD:weapon-2", true, false},
           {"SRD:vorpal-sword", true, false},
           {"VK:death-ray", false, false},
           {"VK:blaster-for-dummies", true, false},
           {"VK:arcane-carbine-1-2-or-3", true, false},
           {"VK:laser-sword", false, false},
           {"VK:zipgun", false, false},
           {"DMG:moon-sickle-2", true, false},
           {"SRD:armor-1", false, true},
           {"VK:ghost-suit", false, true},
           {"SRD:dragon-scale-mail", false, false},
           {"DMG:efreeti-chain", false, false},
           {"VK:flight-jacket", false, false},
           {"SRD:shield-1", false, false},
           {"VK:aimbot", false, false},
       }) {
    const CatEntry& e = entry(c.key);
    EXPECT_EQ(catWeaponNeedsBase(e), c.weapon) << c.key;
    EXPECT_EQ(catArmourNeedsBase(e), c.armour) << c.key;
  }
}

// Says how a new item arrives. Armour, shields and grafts are switched on at once, and so are the
// weapons here except the flamethrower; wondrous items, consumables, mods and the staff start
// switched off.
TEST(Catalogue, ArrivalStates) {
  struct Case {
    const char* key;
    bool eq;
    int charges;
    std::size_t attacks;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"VK:aimbot", false, 5, 0},             // Blaster Mod, charged, arrives full
           {"VK:gravity-nullifier", false, 0, 0},  // wondrous
           {"VK:flashbang", false, 0, 0},          // consumable
           {"VK:logic-unit", true, 0, 0},          // graft: switched on
           {"VK:shield", true, 0, 0},
           {"VK:monoplate-suit", true, 0, 0},
           {"VK:laser-greatsword", true, 0, 1},
           {"VK:death-ray", true, 0, 1},
           {"SRD:weapon-1", true, 0, 0},  // needs a base: no profile without one
           {"SRD:staff-of-power", false, 20, 0},
           {"VK:flamethrower", false, 7, 0},
       }) {
    const CatEntry& e = entry(c.key);
    // No base is passed, so an entry that needs one yields an item without attacks.
    CatItem made = itemFromEntry(e);
    EXPECT_EQ(made.item["eq"], c.eq) << c.key;
    EXPECT_EQ(made.item["charges"], c.charges) << c.key;
    // Compared with the same number as the current charges: a charged item starts full, and one
    // without charges has 0 in both fields.
    EXPECT_EQ(made.item["chargesMax"], c.charges) << c.key;
    // The item keeps the key of its entry, which leads back to the catalogue.
    EXPECT_EQ(made.item["ref"], e.key) << c.key;
    EXPECT_EQ(made.attacks.size(), c.attacks) << c.key;
  }
}

TEST(Catalogue, ItemFromEntryCopiesWhatTheEntryHas) {
  CatItem aimbot = itemFromEntry(entry("VK:aimbot"));
  EXPECT_EQ(aimbot.item["cat"], "Blaster Mod");
  EXPECT_EQ(aimbot.item["rech"], "roll");
  EXPECT_EQ(aimbot.item["rarity"], "Rare");
  EXPECT_EQ(aimbot.item["magic"], "magic");
  EXPECT_EQ(aimbot.item["qty"], 1);
  EXPECT_EQ(aimbot.item["wt"], 0);
  // Fields the entry lacks are left out altogether, not stored as null or blank, so readers must
  // test for the key.
  EXPECT_FALSE(aimbot.item.contains("base"));
  EXPECT_FALSE(aimbot.item.contains("plus"));

  CatItem logic = itemFromEntry(entry("VK:logic-unit"));
  EXPECT_EQ(logic.item["slot"], "Head");
  // The whole object is compared, so an extra or missing field inside the bonus fails too.
  EXPECT_EQ(logic.item["bonus"]["skills"],
            (Json{{"n", 0},
                  {"half", true},
                  {"list", "Arcana, Data, History, Investigation, Nature, Religion, Technology"},
                  {"unskilledOnly", true}}));

  CatItem cloak = itemFromEntry(entry("SRD:cloak-of-protection"));
  // Needing attunement and being attuned are separate: the cloak requires it but arrives without
  // it.
  EXPECT_TRUE(cloak.item["attuneReq"].get<bool>());
  EXPECT_FALSE(cloak.item["attuned"].get<bool>());
  EXPECT_EQ(cloak.item["bonus"], (Json{{"ac", 1}, {"save", 1}}));

  CatItem gavel = itemFromEntry(entry("VK:justiciars-gavel"));
  EXPECT_TRUE(gavel.item["upgraded"].get<bool>());
  // The base comes from the entry itself, since the caller chose none.
  EXPECT_EQ(gavel.item["base"], "Rocket Hammer");

  CatItem pack = itemFromEntry(entry("VK:marines-pack"));
  // The pack's contents are written into the notes as text, looked up by the pack's name.
  EXPECT_EQ(pack.item["notes"], packText("Marine’s Pack"));
  EXPECT_EQ(pack.item["cost"], 211);

  CatItem tape = itemFromEntry(entry("VK:vent-tape"));
  // Costs may be fractions; rounding to whole numbers would turn this one into 0.
  EXPECT_EQ(tape.item["cost"], 0.1);
  EXPECT_EQ(tape.item["notes"], "");
}

TEST(Catalogue, AttackAWeaponBrings) {
  CatItem ray = itemFromEntry(entry("VK:death-ray"));
  ASSERT_EQ(ray.attacks.size(), 1u);
  const Json& a = ray.attacks[0];
  std::vector<std::string> keys;
  // Collects the keys in stored order. The expected list isn't alphabetical, so both the set of
  // fields and the order in which weaponAttack or its caller writes them are fixed here.
  for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "weaponKey", "abil", "dice", "type", "props", "mastery",
                                            "misc", "dmgMisc", "twoHanded", "gwf", "ranged", "proficient", "addMod",
                                            "ammoKey", "notes", "itemId"}));
  EXPECT_EQ(a["name"], "Death Ray");
  // The key names the weapon underneath, while the name is the entry's own; the two need not
  // agree.
  EXPECT_EQ(a["weaponKey"], "Repeater");
  EXPECT_EQ(a["abil"], "auto");
  EXPECT_EQ(a["dice"], "2d6");
  EXPECT_EQ(a["type"], "Radiant");
  EXPECT_EQ(a["props"], "Blaster (60/240), Firearm");
  EXPECT_EQ(a["mastery"], "Vex");
  EXPECT_EQ(a["ranged"], true);
  EXPECT_EQ(a["twoHanded"], false);
  EXPECT_EQ(a["proficient"], true);
  EXPECT_EQ(a["addMod"], true);
  // This id ties the attack to its item. The attack also has an id of its own, which must differ
  // from the item's.
  EXPECT_EQ(a["itemId"], ray.item["id"]);
  EXPECT_NE(a["id"], ray.item["id"]);
  // The +3 is kept on the item; the attack's key list above has no field for it.
  EXPECT_EQ(ray.item["plus"], 3);

  // A table weapon: its own profile and name; two-handed and thrown flags from the properties.
  CatItem great = itemFromEntry(entry("VK:laser-greatsword"));
  EXPECT_EQ(great.attacks[0]["weaponKey"], "Laser Greatsword");
  EXPECT_EQ(great.attacks[0]["twoHanded"], true);
  EXPECT_EQ(great.attacks[0]["ranged"], false);
  // Thrown makes a ranged attack only of a ranged weapon: a thrown axe or dagger is still a melee
  // weapon.
  for (const auto& [key, ranged] : {std::pair{"VK:utility-axe", false}, std::pair{"VK:antimatter-dagger", false},
                                    std::pair{"VK:hardlight-dart", true}, std::pair{"VK:bomb", true}})
    EXPECT_EQ(itemFromEntry(entry(key)).attacks[0]["ranged"], ranged) << key;

  // A chosen base gives the profile; the weapon key stays the entry's own until the item rules
  // rename it.
  CatItem plus2 = itemFromEntry(entry("SRD:weapon-2"), "Laser Sword");
  // The same kind of entry brings no attack without a base, as "SRD:weapon-1" shows in
  // ArrivalStates; naming Laser Sword supplies the 1d8 profile.
  ASSERT_EQ(plus2.attacks.size(), 1u);
  EXPECT_EQ(plus2.attacks[0]["dice"], "1d8");
  EXPECT_EQ(plus2.attacks[0]["weaponKey"], "Weapon +2");
  EXPECT_EQ(plus2.item["plus"], 2);
  // A chosen base that is no weapon row brings nothing.
  EXPECT_TRUE(itemFromEntry(entry("SRD:weapon-2"), "Longsword").attacks.empty());

  // Without an item the attack carries no link.
  EXPECT_EQ(weaponProfile(*findWeapon("Phaser")), *entry("VK:phaser").attack);
  // Built directly, with no item behind it. The link must be missing as a key, not present and
  // blank.
  Json loose = weaponAttack("Phaser", "Phaser", *entry("VK:phaser").attack, "");
  EXPECT_FALSE(loose.contains("itemId"));
  // Equal arguments still give different ids, because a new one is made on each call.
  EXPECT_NE(loose["id"], weaponAttack("Phaser", "Phaser", *entry("VK:phaser").attack, "")["id"]);
}
