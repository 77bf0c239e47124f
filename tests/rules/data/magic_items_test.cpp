/*
 * Pins three magic item lists, tagged VK, SRD and DMG, that share the CatEntry type. Each test
 * fixes the list's size first, then rules that hold for all its rows, then the values of named
 * items. The SRD list is also compared row by row with the JSON files it is generated from, read
 * from the source tree at run time. The helpers either count rows or fetch one by name, and they
 * throw when an item or file cannot be read, which fails the running test with a message.
 */
#include "common/read.hpp"
#include "rules/data/magic_items.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace vk;

namespace {

// The pointer to member lets one tally serve category and rarity alike. A value seen for the first
// time starts at 0 through operator[]. Callers compare the whole map, so a misspelt category fails
// as an extra key even when the total is right.
std::map<std::string, int> countBy(const std::vector<CatEntry>& list, std::string CatEntry::*field) {
  std::map<std::string, int> out;
  for (const auto& e : list) ++out[e.*field];
  return out;
}

// A plain function pointer is enough because the lambdas passed in capture nothing; one with a
// capture would not convert.
int countIf(const std::vector<CatEntry>& list, bool (*pred)(const CatEntry&)) {
  int n = 0;
  for (const auto& e : list) n += pred(e) ? 1 : 0;
  return n;
}

// Returns the first match as a reference into the list, so the list must outlive the result.
// Throwing on a miss spares callers a null check and puts the missing name in the test output.
const CatEntry& find(const std::vector<CatEntry>& list, std::string_view name) {
  for (const auto& e : list)
    if (e.name == name) return e;
  throw std::runtime_error("no entry " + std::string(name));
}

// The path is joined to VK_SOURCE_DIR, so the result does not depend on the directory the tests
// are started from.
Json readJson(const std::string& rel) {
  std::ifstream in(std::string(VK_SOURCE_DIR) + "/" + rel);
  std::stringstream s;
  s << in.rdbuf();
  auto j = parseJson(s.str());
  if (!j) throw std::runtime_error("unreadable " + rel);
  return *j;
}

}  // namespace

TEST(MagicItems, SettingItems) {
  const auto& vk = VK_MAGIC_ITEMS();
  ASSERT_EQ(vk.size(), 138u);
  // The counts sum to the size above: 38 + 16 + 20 + 5 + 7 + 52 = 138. A new item changes both
  // places.
  EXPECT_EQ(
      countBy(vk, &CatEntry::category),
      (std::map<std::string, int>{
          {"Graft", 38}, {"Blaster Mod", 16}, {"Weapon", 20}, {"Armour", 5}, {"Consumable", 7}, {"Wondrous", 52}}));
  std::set<std::string> keys;
  for (const auto& e : vk) {
    EXPECT_EQ(e.source, "VK");
    EXPECT_EQ(e.magic, "magic");
    EXPECT_TRUE(e.text.empty()) << e.name;  // the book's descriptions are not ours to copy
    EXPECT_TRUE(keys.insert(e.key).second) << e.key;
    if (e.category == "Graft") EXPECT_FALSE(e.attunement) << e.name;
    if (e.category == "Blaster Mod") EXPECT_EQ(e.page, 180) << e.name;
    // Setting items with charges must say how they come back. Items with no charges skip the
    // check. The SRD list has no such rule: see Ring of Three Wishes below.
    if (e.chargesMax) EXPECT_TRUE(e.recharge == "roll" || e.recharge == "long") << e.name;
  }
  EXPECT_EQ(find(vk, "Weapon Wheel").type, "Wondrous Item, Uncommon");
  EXPECT_EQ(find(vk, "Blaster Prototype").type, "Weapon (Repeater), Artifact (Requires Attunement)");
  EXPECT_EQ(find(vk, "Additional Arms").type, "Construct Graft (Arms Slot), Rare");
  EXPECT_EQ(find(vk, "Drone Controller").type, "Wondrous Item, Uncommon (Requires Attunement)");
  // The extra parentheses keep the commas inside the braces from being read as further macro
  // arguments. The braces build a JSON object, here with the keys atk and dmgFlat.
  EXPECT_EQ(find(vk, "Enchanted Battery +3").bonus, (Json{{"atk", 3}, {"dmgFlat", 3}}));
  EXPECT_EQ(find(vk, "Dragonfire Break").bonus, (Json{{"dmgDice", "1d6"}, {"dmgType", "Fire"}}));
  EXPECT_EQ(find(vk, "Gamma Pendant").chargesMax, 10);
  // The name holds a typographic apostrophe, and find() compares exactly, so a straight one would
  // throw.
  EXPECT_EQ(find(vk, "Un’s Codex").recharge, "long");
  EXPECT_EQ(find(vk, "Thermalsight Eyes").bonus, (Json{{"senses", "Thermalsight 60 ft"}}));
  EXPECT_TRUE(find(vk, "Brass Repeater").upgraded);
  EXPECT_EQ(find(vk, "W-REC").plus, 2);
}

TEST(MagicItems, SrdCountsMatchTheSrd) {
  const auto& srd = SRD_MAGIC_ITEMS();
  ASSERT_EQ(srd.size(), 272u);
  EXPECT_EQ(
      countBy(srd, &CatEntry::category),
      (std::map<std::string, int>{
          {"Wondrous", 187}, {"Weapon", 33}, {"Consumable", 25}, {"Armour", 14}, {"Shield", 9}, {"Ammunition", 4}}));
  // The rarities cover the list once: 2 + 77 + 89 + 62 + 35 + 1 + 6 = 272, the same total as the
  // categories.
  EXPECT_EQ(countBy(srd, &CatEntry::rarity), (std::map<std::string, int>{{"Common", 2},
                                                                         {"Uncommon", 77},
                                                                         {"Rare", 89},
                                                                         {"Very Rare", 62},
                                                                         {"Legendary", 35},
                                                                         {"Artifact", 1},
                                                                         {"Rarity Varies", 6}}));
  EXPECT_EQ(countIf(srd, [](const CatEntry& e) { return e.attunement; }), 146);
  EXPECT_EQ(countIf(srd, [](const CatEntry& e) { return e.plus != 0; }), 31);
  for (const auto& e : srd) {
    EXPECT_EQ(e.source, "SRD");
    EXPECT_EQ(e.magic, "magic");
    EXPECT_FALSE(e.text.empty()) << e.name;
    // The numeric plus is confined to these three categories, so an entry in the Ammunition
    // category has to keep it at 0.
    if (e.plus) EXPECT_TRUE(e.category == "Weapon" || e.category == "Armour" || e.category == "Shield") << e.name;
  }
}

TEST(MagicItems, SrdAppliedNumbers) {
  const auto& srd = SRD_MAGIC_ITEMS();
  // Builds the bonus for an ability score set to a fixed value: set("str", 19) gives {"abil":
  // [{"k": "str", "mode": "set", "v": 19}]}. The rule sits in an array even when it is alone, and
  // the comparison would fail without that wrapping.
  auto set = [](const char* k, int v) {
    return Json{{"abil", Json::array({Json{{"k", k}, {"mode", "set"}, {"v", v}}})}};
  };
  EXPECT_EQ(find(srd, "Gauntlets of Ogre Power").bonus, set("str", 19));
  EXPECT_EQ(find(srd, "Amulet of Health").bonus, set("con", 19));
  EXPECT_EQ(find(srd, "Headband of Intellect").bonus, set("int", 19));
  EXPECT_EQ(find(srd, "Thunderous Greatclub").bonus, set("str", 20));
  int belts = 0;
  for (const auto& [name, v] : std::vector<std::pair<const char*, int>>{{"Belt of Giant Strength (Hill)", 21},
                                                                        {"Belt of Giant Strength (Frost or Stone)", 23},
                                                                        {"Belt of Giant Strength (Fire)", 25},
                                                                        {"Belt of Giant Strength (Cloud)", 27},
                                                                        {"Belt of Giant Strength (Storm)", 29}}) {
    EXPECT_EQ(find(srd, name).bonus, set("str", v)) << name;
    ++belts;
  }
  // Confirms that the loop covered five belts, so dropping a row from the literal list does not go
  // unnoticed.
  EXPECT_EQ(belts, 5);
  EXPECT_EQ(find(srd, "Cloak of Protection").bonus, (Json{{"ac", 1}, {"save", 1}}));
  EXPECT_EQ(find(srd, "Ring of Protection").bonus, (Json{{"ac", 1}, {"save", 1}}));
  EXPECT_EQ(find(srd, "Stone of Good Luck (Luckstone)").bonus, (Json{{"save", 1}, {"check", 1}}));
  // Here skills holds a nested object, with the amount in n and the skill's name in list.
  EXPECT_EQ(find(srd, "Gloves of Thievery").bonus, (Json{{"skills", {{"n", 5}, {"list", "Sleight of Hand"}}}}));
  EXPECT_EQ(find(srd, "Robe of the Archmagi").bonus, (Json{{"dc", 2}, {"spellAtk", 2}}));
  EXPECT_EQ(find(srd, "Dragon Scale Mail").base, "Monoplate Suit");
  EXPECT_EQ(find(srd, "Glamoured Studded Leather").base, "Tactical Nanofiber Vest");
  EXPECT_EQ(find(srd, "Weapon +1").plus, 1);
  EXPECT_EQ(find(srd, "Armor +3").plus, 3);
  EXPECT_EQ(find(srd, "Shield +2").plus, 2);
  EXPECT_EQ(find(srd, "Wand of Fireballs").chargesMax, 7);
  EXPECT_EQ(find(srd, "Wand of Fireballs").recharge, "roll");
  EXPECT_EQ(find(srd, "Eyes of Charming").recharge, "long");
  EXPECT_EQ(find(srd, "Ring of Three Wishes").chargesMax, 3);
  // Three charges with an empty recharge is a valid pairing in this list.
  EXPECT_EQ(find(srd, "Ring of Three Wishes").recharge, "");
  EXPECT_EQ(find(srd, "Sentinel Shield").category, "Shield");
  EXPECT_EQ(find(srd, "Ammunition, +1").type, "Weapon (Any Ammunition)");
  // CC-BY requires attribution, so the whole credit line is pinned word for word.
  EXPECT_EQ(SRD_CREDIT,
            "This work includes material from the System Reference Document 5.2.1 by Wizards of the Coast LLC, "
            "licensed under CC-BY-4.0.");
}

// The generated table must be regenerated whenever the committed facts or summaries change.
TEST(MagicItems, SrdTableMatchesItsFactsFile) {
  Json facts = readJson("rules/data/facts/srd_magic_items.json");
  Json summaries = readJson("rules/data/facts/srd_magic_items_summaries.json");
  const auto& srd = SRD_MAGIC_ITEMS();
  // Rows are paired by index, so the sizes must match before the loop, and the facts file must
  // keep the same order as the table.
  ASSERT_EQ(facts.size(), srd.size());
  for (std::size_t i = 0; i < srd.size(); ++i) {
    const Json& f = facts[i];
    const CatEntry& e = srd[i];
    EXPECT_EQ(e.name, f["name"]);
    EXPECT_EQ(e.type, f["type"]) << e.name;
    EXPECT_EQ(e.rarity, f["rarity"]) << e.name;
    EXPECT_EQ(e.attunement, f["attune"]) << e.name;
    EXPECT_EQ(e.category, f["cat"]) << e.name;
    // Optional facts may be left out of the file. value() then supplies the default the table must
    // hold: no "plus" key expects 0, no "rech" key an empty string.
    EXPECT_EQ(e.base, f.value("base", "")) << e.name;
    EXPECT_EQ(e.plus, f.value("plus", 0)) << e.name;
    EXPECT_EQ(e.chargesMax, f.value("chargesMax", 0)) << e.name;
    EXPECT_EQ(e.recharge, f.value("rech", "")) << e.name;
    // A missing bonus is expected as JSON null, which does not compare equal to an empty object.
    EXPECT_EQ(e.bonus, f.contains("bonus") ? f["bonus"] : Json()) << e.name;
    // Summaries are looked up by item name, not position. A name absent from that file expects
    // empty text here, but the SRD count test rejects empty text, so each item needs a summary.
    EXPECT_EQ(e.text, summaries.value(e.name, "")) << e.name;
  }
}

TEST(MagicItems, DmgItems) {
  const auto& dmg = DMG_ITEMS();
  ASSERT_EQ(dmg.size(), 43u);
  for (const auto& e : dmg) {
    EXPECT_EQ(e.source, "DMG");
    EXPECT_EQ(e.magic, "magic");
    EXPECT_EQ(e.page, 0);
    EXPECT_TRUE(e.text.empty());
    EXPECT_TRUE(std::string_view(e.summary).ends_with(" (summary — check your DMG)")) << e.name;
    // The key is derived from the name, so renaming an item changes its key as well.
    EXPECT_EQ(e.key, "DMG:" + catSlug(e.name));
  }
  // n is the bonus to spell attack and save DC, while plus is the entry's own field. They are kept
  // apart because Moon Sickle +2 has both at 2, whereas Arcane Grimoire +1 has n at 1 and plus at
  // 0.
  struct Focus {
    const char* name;
    const char* rarity;
    int n;
    const char* cat;
    int plus;
  };
  for (const Focus& f : std::initializer_list<Focus>{{"Arcane Grimoire +1", "Uncommon", 1, "Wondrous", 0},
                                                     {"Moon Sickle +2", "Rare", 2, "Weapon", 2},
                                                     {"Rod of the Pact Keeper +3", "Very Rare", 3, "Wondrous", 0},
                                                     {"Rhythm-Maker’s Drum +3", "Very Rare", 3, "Wondrous", 0}}) {
    const CatEntry& e = find(dmg, f.name);
    EXPECT_EQ(e.rarity, f.rarity) << f.name;
    EXPECT_TRUE(e.attunement) << f.name;
    EXPECT_EQ(e.category, f.cat) << f.name;
    EXPECT_EQ(e.plus, f.plus) << f.name;
    EXPECT_EQ(e.bonus, (Json{{"dc", f.n}, {"spellAtk", f.n}})) << f.name;
    // Ties the prose to the numbers: with n = 3 the summary must contain "+3 to spell attack".
    EXPECT_NE(e.summary.find("+" + std::to_string(f.n) + " to spell attack"), std::string::npos) << f.name;
  }
  EXPECT_EQ(find(dmg, "Rod of the Pact Keeper +1").type, "Rod");
  const CatEntry& chain = find(dmg, "Efreeti Chain");
  EXPECT_EQ(chain.category, "Armour");
  EXPECT_EQ(chain.plus, 3);
  EXPECT_EQ(chain.base, "Tactical Carbonic Hardsuit");
  // The +3 is held in plus and stays out of bonus, which carries just the resistance text.
  EXPECT_EQ(chain.bonus, (Json{{"resist", "Fire (immune)"}}));
  EXPECT_EQ(find(dmg, "Wand of Orcus").category, "Weapon");
  EXPECT_EQ(find(dmg, "Keoghtom’s Ointment").category, "Consumable");
  // This list writes "Varies" where the SRD list writes "Rarity Varies", so code comparing
  // rarities has to expect both.
  EXPECT_EQ(find(dmg, "Instrument of the Bards").rarity, "Varies");
}
