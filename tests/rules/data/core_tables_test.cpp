/*
 * Pins the character rules tables (abilities, species, backgrounds, feats, conditions, glossary)
 * to known rows and to rules that hold across whole tables. Each test walks a table for shape,
 * then runs the lookup functions against literal cases, including misses. The lookups differ in
 * strictness: species text is matched loosely, while skills, backgrounds and feats need the exact
 * name. Text meant for the sheet goes through one shared helper, so a single length and spacing
 * rule covers traits, feats, category notes, conditions and glossary entries. No test changes
 * anything another one reads, so they can run in any order.
 */
#include "rules/data/abilities.hpp"
#include "rules/data/backgrounds.hpp"
#include "rules/data/conditions.hpp"
#include "rules/data/feats.hpp"
#include "rules/data/glossary.hpp"
#include "rules/data/peoples.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace vk;

namespace {

// A rules summary the sheet shows: present, not padded, and short enough to read at the table.
void expectSummary(std::string_view what, std::string_view text) {
  // Every check here is an EXPECT, so one bad text reports all its problems and the caller's loop
  // still reaches the remaining rows.
  EXPECT_FALSE(text.empty()) << what;
  // The limit counts bytes, not characters: in UTF-8 a typographic minus or bullet uses three of
  // the 520.
  EXPECT_LE(text.size(), 520u) << what;
  // front() and back() are undefined on an empty view, and the first check does not stop the
  // function, so they need this guard.
  if (!text.empty()) {
    EXPECT_NE(text.front(), ' ') << what;
    EXPECT_NE(text.back(), ' ') << what;
  }
  EXPECT_EQ(text.find("  "), std::string_view::npos) << what;
}

}  // namespace

TEST(Abilities, OrderAndSkills) {
  EXPECT_EQ(ABILS.front(), "str");
  EXPECT_EQ(ABILS.back(), "cha");
  EXPECT_EQ(abilName("wis"), "Wisdom");
  // The comparison is by bytes, so capitals and spaces count when a new skill is placed in the
  // table.
  EXPECT_TRUE(
      std::is_sorted(SKILLS.begin(), SKILLS.end(), [](const Skill& a, const Skill& b) { return a.name < b.name; }));
  for (const auto& s : SKILLS) EXPECT_TRUE(isAbil(s.ability)) << s.name;

  // The setting's skills are exactly the flagged rows.
  std::set<std::string_view> flagged;
  for (const auto& s : SKILLS)
    if (s.setting) flagged.insert(s.name);
  // Comparing sets ignores the order of VK_SKILLS but catches a difference in either direction: a
  // flagged row missing from the list, or a listed name whose row is not flagged.
  EXPECT_EQ(flagged, (std::set<std::string_view>(VK_SKILLS.begin(), VK_SKILLS.end())));

  // The last two rows are misses. "data" differs from "Data" only in case, and it yields the same
  // empty ability as the unknown "Jumping".
  const struct {
    std::string_view skill, abil;
  } cases[] = {{"Data", "int"},      {"Piloting", "dex"},        {"Technology", "int"}, {"Animal Handling", "wis"},
               {"Athletics", "str"}, {"Sleight of Hand", "dex"}, {"Persuasion", "cha"}, {"data", ""},
               {"Jumping", ""}};
  for (const auto& c : cases) EXPECT_EQ(skillAbility(c.skill), c.abil) << c.skill;
}

// Species text is matched as a whole key, ignoring case and surrounding blanks: "  Nautilid\t"
// finds its record, but "Vect Mk II" does not. isVect is looser than the record lookup, which is
// why it has its own column.
TEST(Species, LookupsFromTheSpeciesText) {
  const struct {
    std::string_view text;
    std::string_view record;  // empty: no species record
    bool suit, vect, construct;
  } cases[] = {
      {"Vect", "Vect", true, true, true},
      {"vect", "Vect", true, true, true},
      {"  Nautilid\t", "Nautilid", true, false, false},
      {"NAUTILID", "Nautilid", true, false, false},
      // Names the Vect but is no key: no record, no suit, no Construct, yet still a Vect.
      {"Vect Mk II", "", false, true, false},
      {"Orc", "", false, false, false},
      {"Amoeboid", "", false, false, false},
      {"", "", false, false, false},
  };
  for (const auto& c : cases) {
    const Species* s = findSpecies(c.text);
    // A missing record becomes an empty view, so the empty record column can be compared directly
    // without dereferencing null.
    EXPECT_EQ(s ? s->name : std::string_view{}, c.record) << c.text;
    EXPECT_EQ(hasSuitArmour(c.text), c.suit) << c.text;
    EXPECT_EQ(isVect(c.text), c.vect) << c.text;
    EXPECT_EQ(isConstruct(c.text), c.construct) << c.text;
    EXPECT_EQ(sizeMultiplier(c.text), 15) << c.text;  // both records are Medium; none gives 15
  }

  // ASSERT stops the test before the next line dereferences an empty result.
  ASSERT_TRUE(suitArmour("vect"));
  EXPECT_EQ(suitArmour("vect")->label, "Embedded Armor");
  EXPECT_EQ(suitArmour("vect")->page, 55);
  ASSERT_TRUE(suitArmour("Nautilid"));
  EXPECT_EQ(suitArmour("Nautilid")->label, "Aqua Suit (Armored Suit)");
  EXPECT_EQ(suitArmour("Nautilid")->page, 49);
}

// "Large (about 9 feet tall)" must give 30 from its first word alone. Small, Medium and empty text
// all give 15. The expected values, 7.5 included, are exact in binary, so plain equality on
// doubles is sound.
TEST(Species, SizeMultiplierReadsTheFirstWordInAnyCase) {
  const struct {
    std::string_view size;
    double mult;
  } cases[] = {{"Tiny", 7.5},
               {"Large (about 9 feet tall)", 30},
               {"Huge", 60},
               {"Gargantuan", 120},
               {"Medium (about 4-7 feet tall)", 15},
               {"Small", 15},
               {"large", 30},
               {"HUGE", 60},
               {"", 15}};
  for (const auto& c : cases) EXPECT_EQ(sizeTextMultiplier(c.size), c.mult) << c.size;
}

TEST(Species, RecordsAndChoiceList) {
  for (const auto& s : SPECIES) {
    // Comparing addresses shows that the lookup returns the table's own row. It also rules out
    // duplicate names, since one lookup cannot equal the addresses of two rows.
    EXPECT_EQ(findSpecies(s.name), &s);
    EXPECT_TRUE(s.type == "Construct" || s.type == "Humanoid") << s.name;
    // A size starting with "Medium" agrees with the multiplier of 15 expected of both records in
    // the lookup test.
    EXPECT_TRUE(s.size.starts_with("Medium")) << s.name;
    for (const auto& t : s.traits) expectSummary(t.name, t.text);
  }
  const Species* n = findSpecies("Nautilid");
  ASSERT_TRUE(n);
  // The indexes up to 6 used below depend on this size, hence ASSERT.
  ASSERT_EQ(n->traits.size(), 7u);
  // The four suit benefits sit right under the Aqua Suit, marked as its sub-items.
  EXPECT_EQ(n->traits[2].name, "Aqua Suit");
  for (std::size_t i = 3; i < 7; ++i) {
    EXPECT_TRUE(n->traits[i].name.starts_with("• ")) << n->traits[i].name;
    EXPECT_TRUE(n->traits[i].name.ends_with(" (Aqua Suit)")) << n->traits[i].name;
  }
  EXPECT_EQ(findSpecies("Vect")->traits.size(), 5u);

  // These rows are checked by position, so inserting one ahead of the fourth place moves Nautilid
  // and fails here.
  EXPECT_EQ(SPECIES_LIST.front().name, "Vect");
  EXPECT_EQ(SPECIES_LIST[3].name, "Nautilid");
  EXPECT_EQ(SPECIES_LIST[3].page, 48);
  EXPECT_EQ(SPECIES_LIST.back().name, "Fey Elf / Star Gnome");
  EXPECT_EQ(SPECIES_LIST.back().page, 62);
}

TEST(Backgrounds, RowsAndOriginFeats) {
  std::set<std::string_view> names;
  int lastPage = 0;
  for (const auto& b : BACKGROUNDS) {
    // insert() reports false in second when the name was already present, which is how a duplicate
    // row shows up.
    EXPECT_TRUE(names.insert(b.name).second) << b.name;
    // Pages may repeat but not go back, so a new background has to be placed in page order.
    EXPECT_GE(b.page, lastPage) << b.name;
    lastPage = b.page;
    EXPECT_EQ(findBackground(b.name), &b);
    // Every origin feat a background names is in the catalogue (Amnesiac rolls for one; the
    // Academic's feat carries its spell list in brackets).
    if (b.feat.starts_with("Roll")) continue;
    // "Magic Initiate (Wizard)" is cut at index 14, leaving "Magic Initiate". With no bracket,
    // find gives npos and substr keeps the whole name.
    const std::string_view feat = b.feat.substr(0, b.feat.find(" ("));
    const Feat* f = findFeat(feat);
    ASSERT_TRUE(f) << b.feat;
    EXPECT_EQ(f->category, "Origin") << b.feat;
  }
  EXPECT_EQ(names.size(), 22u);

  const struct {
    std::string_view name, abilities, feat, skills;
    int page;
  } spots[] = {{"Academic", "Dex, Int, Wis", "Magic Initiate (Wizard)", "Arcana, History", 64},
               {"Amnesiac", "Roll / choose", "Roll twice on Amnesiac Feats", "Roll twice on Skills", 64},
               {"Holo-Influencer", "Dex, Int, Cha", "Creative", "Data, Performance", 66},
               {"Spacer", "Str, Dex, Wis", "Alert", "Perception, Piloting", 69},
               {"Technologist", "Dex, Int, Wis", "Technical", "Arcana, Technology", 70}};
  for (const auto& s : spots) {
    const Background* b = findBackground(s.name);
    ASSERT_TRUE(b) << s.name;
    EXPECT_EQ(b->abilities, s.abilities);
    EXPECT_EQ(b->feat, s.feat);
    EXPECT_EQ(b->skills, s.skills);
    EXPECT_EQ(b->page, s.page);
  }
  // Unlike species, a background in the wrong case is a miss.
  EXPECT_EQ(findBackground("academic"), nullptr);
  EXPECT_EQ(findBackground("Pilot"), nullptr);
}

TEST(Feats, CatalogueShape) {
  const auto& all = ALL_FEATS();
  // 75 is the 65 setting feats plus the 10 core ones, and the fixed offset 65 below relies on that
  // split. Adding a setting feat means changing both numbers and the category counts further down.
  ASSERT_EQ(all.size(), 75u);
  // The setting's feats first, in book order, then the core feats.
  for (std::size_t i = 0; i < VK_FEATS.size(); ++i) EXPECT_EQ(all[i].name, VK_FEATS[i].name) << i;
  for (std::size_t i = 0; i < CORE_FEATS.size(); ++i) EXPECT_EQ(all[65 + i].name, CORE_FEATS[i].name) << i;

  std::set<std::string_view> names;
  for (const auto& f : all) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    EXPECT_NE(std::find(FEAT_CATS.begin(), FEAT_CATS.end(), f.category), FEAT_CATS.end()) << f.name;
    expectSummary(f.name, f.summary);
    // The address must be that of the row in the joined list, not of its source row in VK_FEATS or
    // CORE_FEATS.
    EXPECT_EQ(findFeat(f.name), &f);
  }

  // Setting feats: pages 143-154 in book order, categories in catalogue order, grouped.
  int lastPage = 143;
  std::size_t lastCat = 0;
  for (const auto& f : VK_FEATS) {
    EXPECT_GE(f.page, lastPage) << f.name;
    EXPECT_LE(f.page, 154) << f.name;
    lastPage = f.page;
    // The category becomes its index in FEAT_CATS. An unknown one would give the list's size, but
    // the loop above already reports that case.
    const auto cat =
        static_cast<std::size_t>(std::find(FEAT_CATS.begin(), FEAT_CATS.end(), f.category) - FEAT_CATS.begin());
    // An index that never falls keeps the categories both ordered and grouped: once the General
    // feats begin, a later Origin feat would fail.
    EXPECT_GE(cat, lastCat) << f.name;
    lastCat = cat;
    // A species or faction feat is named "{group}: {feat}".
    EXPECT_EQ(f.name.find(": ") != std::string_view::npos, f.category == "Species" || f.category == "Faction")
        << f.name;
  }
  for (const auto& f : CORE_FEATS) EXPECT_EQ(f.page, 0) << f.name;

  const struct {
    std::string_view cat;
    int setting, core;
  } counts[] = {{"Origin", 7, 9}, {"General", 23, 1}, {"Species", 14, 0}, {"Ship", 8, 0}, {"Faction", 13, 0}};
  // The columns add up to the table sizes: 7 + 23 + 14 + 8 + 13 = 65 for the setting and 9 + 1 =
  // 10 for the core.
  for (const auto& c : counts) {
    EXPECT_EQ(std::count_if(VK_FEATS.begin(), VK_FEATS.end(), [&](const Feat& f) { return f.category == c.cat; }),
              c.setting)
        << c.cat;
    EXPECT_EQ(std::count_if(CORE_FEATS.begin(), CORE_FEATS.end(), [&](const Feat& f) { return f.category == c.cat; }),
              c.core)
        << c.cat;
  }

  std::set<std::string_view> repeatable;
  for (const auto& f : all)
    if (f.repeatable) repeatable.insert(f.name);
  EXPECT_EQ(repeatable, (std::set<std::string_view>{"Ability Score Improvement", "Magic Initiate", "Skilled"}));
}

// Feat names must match exactly. Lower case, a leading space, or "Upgraded" without its "Vect: "
// prefix all return null.
TEST(Feats, LookupsAndNotes) {
  const struct {
    std::string_view name;
    bool found;
    std::string_view cat;
    int page;
  } cases[] = {{"Tough", true, "Origin", 0},
               {"Inventor", true, "General", 146},
               {"Vect: Upgraded", true, "Species", 150},
               {"S.S. St. Vincent: Archon", true, "Faction", 154},
               {"Affluent", true, "Origin", 143},
               {"tough", false, "", 0},
               {" Tough", false, "", 0},
               {"Upgraded", false, "", 0},
               {"Sharpshooter", false, "", 0}};
  for (const auto& c : cases) {
    const Feat* f = findFeat(c.name);
    EXPECT_EQ(f != nullptr, c.found) << c.name;
    // Rows that expect a miss stop here, so their empty category and zero page are never compared.
    if (!f) continue;
    EXPECT_EQ(f->category, c.cat) << c.name;
    EXPECT_EQ(f->page, c.page) << c.name;
  }

  // Both lists are indexed by the same i below, so their lengths have to agree first.
  ASSERT_EQ(FEAT_CAT_NOTE.size(), FEAT_CATS.size());
  for (std::size_t i = 0; i < FEAT_CATS.size(); ++i) {
    EXPECT_EQ(FEAT_CAT_NOTE[i].category, FEAT_CATS[i]);
    expectSummary(FEAT_CATS[i], featCatNote(FEAT_CATS[i]));
  }
  EXPECT_TRUE(featCatNote("Epic Boon").empty());
}

TEST(Conditions, ListAndExhaustion) {
  ASSERT_EQ(CONDITIONS.size(), 14u);
  EXPECT_EQ(CONDITIONS.front().name, "Blinded");
  EXPECT_EQ(CONDITIONS.back().name, "Unconscious");
  // The 2024 order is alphabetical; Exhaustion is tracked on its own, not listed here.
  EXPECT_TRUE(std::is_sorted(CONDITIONS.begin(), CONDITIONS.end(),
                             [](const Condition& a, const Condition& b) { return a.name < b.name; }));
  std::set<std::string_view> names;
  for (const auto& c : CONDITIONS) {
    EXPECT_TRUE(names.insert(c.name).second) << c.name;
    EXPECT_NE(c.name, "Exhaustion");
    expectSummary(c.name, c.text);
  }

  expectSummary("Exhaustion", EXHAUSTION_2024);
  // The first needle uses the typographic minus sign, so a text written with a plain hyphen, "-2",
  // would not match.
  for (std::string_view number : {"−2", "D20 Test", "5 feet", "level 6", "Long Rest removes one level"})
    EXPECT_NE(EXHAUSTION_2024.find(number), std::string_view::npos) << number;
}

TEST(Glossary, EntriesAndPages) {
  // The size check makes the index 7 below valid. Entries are not in page order (439 first, 435 in
  // the middle, 436 last), so the loop checks just the range.
  ASSERT_EQ(GLOSSARY.size(), 16u);
  EXPECT_EQ(GLOSSARY.front().term, "Thermalsight");
  EXPECT_EQ(GLOSSARY.front().page, 439);
  EXPECT_EQ(GLOSSARY[7].term, "Dead Magic Zone [Hazard]");
  EXPECT_EQ(GLOSSARY[7].page, 435);
  EXPECT_EQ(GLOSSARY.back().term, "Cone of Movement [Ships]");
  EXPECT_EQ(GLOSSARY.back().page, 436);
  std::set<std::string_view> terms;
  for (const auto& g : GLOSSARY) {
    EXPECT_TRUE(terms.insert(g.term).second) << g.term;
    EXPECT_GE(g.page, 435) << g.term;
    EXPECT_LE(g.page, 439) << g.term;
    expectSummary(g.term, g.text);
  }
}
