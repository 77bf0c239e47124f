#include "common/read.hpp"
#include "rules/data/spells.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

using namespace vk;

TEST(Spells, TableShape) {
  ASSERT_EQ(SPELLS.size(), 72u);
  std::set<std::string_view> names;
  std::map<int, int> listed;  // level -> rows on the Paladin list
  int granted = 0, telling = 0, lastLevel = 1;
  bool seenGranted = false;
  for (const auto& s : SPELLS) {
    EXPECT_TRUE(names.insert(s.name).second) << s.name;
    EXPECT_EQ(findSpell(s.name), &s);
    EXPECT_GE(s.level, 1) << s.name;
    EXPECT_LE(s.level, 5) << s.name;
    EXPECT_FALSE(s.effect && s.smite) << s.name;
    if (s.effect || s.smite) ++telling;
    // Rows on the list come grouped by level; granted rows all come after them.
    if (s.granted) {
      seenGranted = true;
      ++granted;
    } else {
      EXPECT_FALSE(seenGranted) << s.name << " follows a granted row";
      EXPECT_GE(s.level, lastLevel) << s.name;
      lastLevel = s.level;
      ++listed[s.level];
    }
    // A setting spell shows its page; a core spell has none.
    EXPECT_TRUE(s.source == "core" || s.source == "vk") << s.name;
    EXPECT_EQ(s.source == "vk", s.page != 0) << s.name;
    if (s.page) {
      EXPECT_GE(s.page, 383) << s.name;
      EXPECT_LE(s.page, 400) << s.name;
    }
    // The flags agree with the texts the sheet shows.
    EXPECT_EQ(s.concentration, s.duration.starts_with("Conc., ")) << s.name;
    EXPECT_EQ(s.ritual, s.castTime.ends_with(" or Ritual")) << s.name;
    // Everything the cast dialog and the search show is filled in.
    for (std::string_view field : {s.school, s.castTime, s.range, s.duration, s.summary})
      EXPECT_FALSE(field.empty()) << s.name;
    EXPECT_LE(s.summary.size(), 400u) << s.name;
  }
  EXPECT_EQ(telling, 15);
  EXPECT_EQ(granted, 8);
  EXPECT_EQ(listed, (std::map<int, int>{{1, 21}, {2, 15}, {3, 13}, {4, 7}, {5, 8}}));
}

TEST(Spells, SmitesAreNamedSo) {
  // Searching "smite" by name finds exactly the spells that ride on a hit.
  int smites = 0;
  for (const auto& s : SPELLS) {
    EXPECT_EQ(s.smite != nullptr, s.name.find("Smite") != std::string_view::npos) << s.name;
    if (!s.smite) continue;
    ++smites;
    EXPECT_FALSE(s.smite->base.empty()) << s.name;
    EXPECT_FALSE(s.smite->type.empty()) << s.name;
    EXPECT_EQ(s.smite->bonusAgainst.empty(), s.smite->bonusDice.empty()) << s.name;
  }
  EXPECT_EQ(smites, 9);
}

TEST(Spells, SpotRows) {
  const Spell* bless = findSpell("Bless");
  ASSERT_TRUE(bless && bless->effect);
  EXPECT_EQ(bless->duration, "Conc., 1 min");
  EXPECT_EQ(bless->effect->atkDice, "1d4");
  EXPECT_EQ(bless->effect->saveDice, "1d4");
  EXPECT_FALSE(bless->effect->note.empty());

  const Spell* shield = findSpell("Shield of Faith");
  ASSERT_TRUE(shield && shield->effect);
  EXPECT_EQ(shield->effect->ac, 2);
  EXPECT_EQ(shield->duration, "Conc., 10 min");

  const Spell* weapon = findSpell("Magic Weapon");
  ASSERT_TRUE(weapon && weapon->effect);
  EXPECT_EQ(weapon->effect->atk, 1);
  EXPECT_EQ(weapon->effect->dmgFlat, 1);
  EXPECT_FALSE(weapon->effect->note.empty());

  const Spell* divine = findSpell("Divine Smite");
  ASSERT_TRUE(divine && divine->smite);
  EXPECT_EQ(divine->smite->base, "2d8");
  EXPECT_EQ(divine->smite->type, "Radiant");
  EXPECT_EQ(divine->smite->bonusAgainst, "Fiend or Undead");
  EXPECT_EQ(divine->smite->bonusDice, "1d8");

  // The sheet's own rows: Wrathful Smite's Psychic smite; Blinding Smite and Magic Weapon hold
  // concentration (casting one ends concentration on another spell).
  const Spell* wrathful = findSpell("Wrathful Smite");
  ASSERT_TRUE(wrathful && wrathful->smite);
  EXPECT_EQ(wrathful->smite->type, "Psychic");
  const Spell* blinding = findSpell("Blinding Smite");
  ASSERT_TRUE(blinding && blinding->smite);
  EXPECT_TRUE(blinding->concentration);
  EXPECT_EQ(blinding->duration, "Conc., 1 min");
  EXPECT_TRUE(weapon->concentration);
  EXPECT_EQ(weapon->duration, "Conc., 1 hour");

  const Spell* ballistic = findSpell("Ballistic Smite");
  ASSERT_TRUE(ballistic && ballistic->smite);
  EXPECT_EQ(ballistic->smite->type, SMITE_CHOSEN);
  EXPECT_TRUE(ballistic->smite->ranged);
  EXPECT_EQ(ballistic->source, "vk");
  EXPECT_EQ(ballistic->page, 383);

  const Spell* banishing = findSpell("Banishing Smite");
  ASSERT_TRUE(banishing && banishing->smite);
  EXPECT_EQ(banishing->smite->perLevel, 0);
  EXPECT_TRUE(banishing->concentration);

  const Spell* blaster = findSpell("Hardlight Blaster");
  ASSERT_TRUE(blaster);
  EXPECT_TRUE(blaster->granted);
  EXPECT_EQ(blaster->level, 1);
  EXPECT_EQ(blaster->page, 389);

  const Spell* hold = findSpell("Hold Person");
  ASSERT_TRUE(hold);
  EXPECT_TRUE(hold->granted);
  EXPECT_EQ(hold->source, "core");

  // Exact names only; the Oath of the Sun's spells other than Daylight have no rows.
  EXPECT_TRUE(findSpell("Daylight"));
  for (std::string_view missing : {"bless", "Bless ", "Burning Hands", "Guiding Bolt", "Spirit Guardians", ""})
    EXPECT_EQ(findSpell(missing), nullptr) << missing;
}

// The core rows that SRD 5.2.1 has agree with the facts extracted from it (tools/srd_spell_facts.py),
// except where the sheet's own list keeps its own duration (Magic Weapon holds concentration here).
TEST(Spells, CoreRowsMatchTheSrdFacts) {
  std::ifstream in(std::string(VK_SOURCE_DIR) + "/rules/data/facts/srd_spells.json");
  ASSERT_TRUE(in) << "facts file missing";
  std::stringstream text;
  text << in.rdbuf();
  const auto facts = parseJson(text.str());
  ASSERT_TRUE(facts && facts->is_array());
  EXPECT_GT(facts->size(), 40u);
  for (const auto& f : *facts) {
    const std::string name = f.at("name").get<std::string>();
    const Spell* s = findSpell(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->source, "core") << name;
    EXPECT_EQ(s->level, f.at("level").get<int>()) << name;
    EXPECT_EQ(s->school, f.at("school").get<std::string>()) << name;
    EXPECT_EQ(s->castTime, f.at("castTime").get<std::string>()) << name;
    EXPECT_EQ(s->range, f.at("range").get<std::string>()) << name;
    if (name != "Magic Weapon") {
      EXPECT_EQ(s->duration, f.at("duration").get<std::string>()) << name;
      EXPECT_EQ(s->concentration, f.at("concentration").get<bool>()) << name;
    }
    EXPECT_EQ(s->ritual, f.at("ritual").get<bool>()) << name;
  }
}
