/*
 * Checks the item list put together from the weapon, armour, gear and magic-item tables, and the
 * reference texts for weapon properties and masteries. The list is built once, and a lookup by key
 * returns a pointer into it, so the tests compare addresses as well as contents. Several tests go
 * by position: weapons come first, then armour, the shield, gear and magic items, with the SRD and
 * DMG entries after them. Adding or removing a row in an early table therefore shifts the
 * positions expected here.
 */
#include "rules/data/catalogue.hpp"
#include "rules/data/gear.hpp"
#include "rules/data/weapon_props.hpp"
#include "rules/data/weapons.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vk;

namespace {

// Throws when the key is unknown, which ends the test with the key in the message instead of
// following a null pointer. The reference points into the shared list.
const CatEntry& entry(std::string_view key) {
  const CatEntry* e = findCatEntry(key);
  if (!e) throw std::runtime_error("no catalogue entry " + std::string(key));
  return *e;
}

}  // namespace

TEST(Catalogue, SizeSourcesAndKeys) {
  const auto& all = ITEM_CATALOGUE();
  ASSERT_EQ(all.size(), 524u);
  std::map<std::string, int> bySrc;
  std::set<std::string> keys;
  for (const auto& e : all) {
    ++bySrc[e.source];
    // insert reports false for a key already seen, so this is the check for duplicates.
    EXPECT_TRUE(keys.insert(e.key).second) << e.key;
    // Keys are derived, not stored by hand: source, colon, slug of the name. Renaming an item
    // changes its key, and lookups by the old one return null.
    EXPECT_EQ(e.key, e.source + ":" + catSlug(e.name));
    // The same address, not merely an equal entry: the lookup hands out the list's own element.
    EXPECT_EQ(findCatEntry(e.key), &e);
  }
  EXPECT_EQ(bySrc, (std::map<std::string, int>{{"VK", 209}, {"SRD", 272}, {"DMG", 43}}));
  EXPECT_EQ(&ITEM_CATALOGUE(), &all);  // built once
  EXPECT_EQ(findCatEntry("VK:no-such-thing"), nullptr);
  EXPECT_EQ(findCatEntry(""), nullptr);
}

TEST(Catalogue, PutOrderAndTableRows) {
  const auto& all = ITEM_CATALOGUE();
  EXPECT_EQ(all[0].key, "VK:antimatter-dagger");
  // The positions follow from the table sizes: 35 weapons fill 0 to 34, 12 armours 35 to 46, the
  // shield is 47 and the 34 gear rows run from 48 to 81.
  EXPECT_EQ(all[35].key, "VK:flight-jacket");
  EXPECT_EQ(all[47].key, "VK:shield");
  EXPECT_EQ(all[48].key, "VK:attractor-mine");
  EXPECT_EQ(all[82].key, "VK:additional-arms");  // first magic item after the 34 gear rows
  // The sources follow one another in blocks: 209 VK entries, then 272 SRD entries ending at 480,
  // then the DMG ones.
  EXPECT_EQ(all[209].source, "SRD");
  EXPECT_EQ(all[481].source, "DMG");

  const CatEntry& sword = entry("VK:laser-sword");
  EXPECT_EQ(sword.page, 162);
  EXPECT_EQ(sword.type, "Martial Melee");
  EXPECT_EQ(sword.magic, "tech");
  EXPECT_EQ(sword.text, "1d8 Radiant · Finesse, Versatile (1d10) · Mastery: Sap");
  // The attack holds the weapon's values as separate fields, while the text above joins them into
  // one line for reading.
  EXPECT_EQ(sword.attack, (WeaponProfile{"1d8", "Radiant", "Finesse, Versatile (1d10)", "Sap", true}));
  EXPECT_TRUE(sword.rarity.empty());
  EXPECT_FALSE(sword.attunement);
  EXPECT_EQ(entry("VK:repeater").page, 163);

  // Armour texts: full Dex, capped Dex, none; Strength and Stealth notes.
  EXPECT_EQ(entry("VK:flight-jacket").text, "AC 11 + Dex · Stealth Disadvantage");
  EXPECT_EQ(entry("VK:carbonic-suit").text, "AC 13 + Dex (max 2)");
  EXPECT_EQ(entry("VK:starshield-hardsuit").text, "AC 17 · Strength 15 · Stealth Disadvantage");
  EXPECT_EQ(entry("VK:ferrofiber-hardsuit").type, "Heavy armour (Ring Mail)");
  EXPECT_EQ(entry("VK:ferrofiber-hardsuit").base, "Ferrofiber Hardsuit");

  const CatEntry& shield = entry("VK:shield");
  EXPECT_EQ(shield.category, "Shield");
  EXPECT_EQ(shield.text, "+2 AC while you carry it.");
  EXPECT_EQ(shield.weight, 6);
  EXPECT_EQ(shield.cost, 10);
  EXPECT_EQ(shield.page, 165);
}

TEST(Catalogue, GearCategoryAndMagic) {
  struct Case {
    const char* key;
    const char* cat;
    const char* magic;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"VK:bandolier", "Gear", "none"},
           {"VK:comm-set", "Tech", "tech"},
           {"VK:krash-6-cans", "Consumable", "none"},
           {"VK:engineers-pack", "Gear", "none"},
           {"VK:concussion-grenade", "Consumable", "magic"},  // magic-item entry over the gear row
           {"VK:datapad", "Wondrous", "magic"},
           {"VK:zipgun", "Weapon", "magic"},
       }) {
    const CatEntry& e = entry(c.key);
    EXPECT_EQ(e.category, c.cat) << c.key;
    EXPECT_EQ(e.magic, c.magic) << c.key;
  }
}

TEST(Catalogue, MagicEntryMergedIntoGearRow) {
  const auto& all = ITEM_CATALOGUE();
  const CatEntry& zip = entry("VK:zipgun");
  // The zipgun is the last gear row, 48 + 33 = 81, just before the first purely magic item.
  // Merging fills in the existing row and adds no second entry.
  EXPECT_EQ(&zip, &all[48 + 33]);  // keeps the gear row's place
  EXPECT_EQ(zip.category, "Weapon");
  EXPECT_EQ(zip.base, "Antimatter Pistol");
  EXPECT_EQ(zip.weight, 2);
  EXPECT_EQ(zip.cost, 250);
  // This page is the magic entry's own and replaces the gear table's.
  EXPECT_EQ(zip.page, 202);
  EXPECT_EQ(zip.rarity, "Uncommon");
  // A merged entry without a page of its own keeps the gear table's.
  EXPECT_EQ(entry("VK:datapad").page, 168);
  EXPECT_EQ(entry("VK:life-suit").cost, 100);
}

TEST(Catalogue, SurveyorsPack) {
  const CatEntry& p = entry("VK:surveyors-pack");
  // The two prices in the book differ. The entry uses the table's, and the note in the text keeps
  // the other one visible.
  EXPECT_EQ(p.cost, 237);
  EXPECT_EQ(p.weight, 66);
  EXPECT_EQ(p.text, packText("Surveyor’s Pack"));
  EXPECT_NE(p.text.find("(The Gear table prices it at 237 CR; the description says 287 CR.)"), std::string::npos);
  // rfind with position 0 can only match at the start, so this tests the beginning of the text.
  EXPECT_EQ(p.text.rfind("Backpack, Bandolier, Bedroll,", 0), 0u);
}

TEST(Catalogue, Slug) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Letters are lowered and apostrophes, straight or curly, vanish without a trace. Each run of
  // other characters outside a-z and 0-9 becomes one dash, with none left at the ends: ", +" gives
  // a single dash, and the é in Skathéri splits the word.
  for (const Case& c : std::initializer_list<Case>{
           {"Engineer’s Pack", "engineers-pack"},
           {"Krash (6 cans)", "krash-6-cans"},
           {"Skathéri Warclub", "skath-ri-warclub"},
           {"Un’s Codex", "uns-codex"},
           {"  B.E.G. ", "b-e-g"},
           {"Arcane Carbine, +1, +2, or +3", "arcane-carbine-1-2-or-3"},
           {"Bounty Hunter's Vest", "bounty-hunters-vest"},
           {"", ""},
       })
    EXPECT_EQ(catSlug(c.in), c.out) << c.in;
}

TEST(Catalogue, WeaponMagic) {
  std::vector<std::string> mundane;
  for (const auto& w : WEAPONS)
    if (weaponMagic(w) == "none") mundane.push_back(std::string(w.name));
  // The whole list is compared, in table order, so a new weapon that comes out mundane has to be
  // added here.
  EXPECT_EQ(mundane, (std::vector<std::string>{"Skathéri Warclub", "Utility Axe", "Wrenchinator", "Riveter"}));
  // The name test needs the trailing blank: "Ion" and "Arc" only as whole words at the end.
  WeaponRow lion{"Lion Pike", "1d8", "Piercing", "—", "Push", 1, 1, "Martial Melee"};
  WeaponRow ion{"Pocket Ion", "1d8", "Piercing", "—", "Push", 1, 1, "Martial Melee"};
  // The match is on plain text: the lowered name gets a blank at its end and is searched for "ion
  // ". That is how a name ending in "Lion" counts as well.
  EXPECT_EQ(weaponMagic(lion), "tech");  // "lion " contains "ion "
  EXPECT_EQ(weaponMagic(ion), "tech");
  // Has the damage type, mastery and category of the two rows above but no such word in its name.
  WeaponRow pike{"Pike", "1d10", "Piercing", "Heavy", "Push", 1, 1, "Martial Melee"};
  EXPECT_EQ(weaponMagic(pike), "none");
}

TEST(ItemTables, PropertyReferences) {
  std::vector<std::string_view> mastery, props;
  for (const auto& m : MASTERY_PROPS) {
    mastery.push_back(m.name);
    std::string_view t = m.text;
    EXPECT_TRUE(t.ends_with("(VK p.163).") || t.ends_with("(VK p.164).")) << m.name;
  }
  EXPECT_EQ(mastery, (std::vector<std::string_view>{"Automatic", "Bludgeon", "Cleave", "Explode", "Graze", "Jolt",
                                                    "Mounted", "Nick", "Overheat", "Push", "Sap", "Scatter", "Shift",
                                                    "Sighted", "Slow", "Topple", "Vex"}));
  for (const auto& p : WEAPON_PROPS) {
    props.push_back(p.name);
    bool paged = std::string_view(p.text).ends_with("(VK p.161).");
    // Works both ways: every other property must end with the page reference, and Finesse and
    // Ammunition must not.
    EXPECT_EQ(paged, p.name != "Finesse" && p.name != "Ammunition") << p.name;
  }
  EXPECT_EQ(props, (std::vector<std::string_view>{"Blaster", "Cooldown", "Destructible", "Finesse", "Firearm", "Heavy",
                                                  "Light", "Reach", "Recoil", "Thrown", "Two-Handed", "Versatile",
                                                  "Ammunition"}));
  // Every weapon's mastery and every property it names has a reference entry.
  for (const auto& w : WEAPONS) {
    EXPECT_NE(findMastery(w.mastery), nullptr) << w.name;
    // Walks the property list one name at a time. "Finesse, Versatile (1d10)" gives "Finesse",
    // then "Versatile" once the bracket is cut off. A lone dash means no properties.
    std::string_view rest = w.properties;
    while (!rest.empty() && rest != "—") {
      std::size_t comma = rest.find(", ");
      // Without a further comma the length is npos, and substr takes all that is left.
      std::string_view prop = rest.substr(0, comma);
      if (std::size_t br = prop.find(" ("); br != std::string_view::npos) prop = prop.substr(0, br);
      EXPECT_NE(findWeaponProp(prop), nullptr) << w.name << ": " << prop;
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
    }
  }
  // A note in brackets after the mastery's name is ignored by the lookup.
  EXPECT_EQ(findMastery("Mounted (2d8)"), findMastery("Mounted"));
  EXPECT_EQ(findMastery("Bogus"), nullptr);
}
