// The prepared list and the spell list as the Spells page lists it: what counts toward the limit,
// what a search and the level filter keep, and when an oath spell appears.
#include "rules/engine/spell_prep.hpp"

#include "record/record.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vk;

namespace {

Json paladin(long long level, Json prepared = Json::array()) {
  Json r = defaults();
  r["className"] = "Paladin";
  r["level"] = level;
  r["prepared"] = std::move(prepared);
  return r;
}

std::vector<std::string> names(const std::vector<const Spell*>& spells) {
  std::vector<std::string> out;
  for (const Spell* s : spells) out.emplace_back(s->name);
  return out;
}

}  // namespace

TEST(PreparedList, CountsEachChosenNameOnceAndNeverAGrantedOne) {
  const struct {
    const char* what;
    Json prepared;
    long long count;
  } cases[] = {
      {"empty", Json::array(), 0},
      {"duplicates count once", Json::array({"Bless", "Bless", "Heroism"}), 2},
      {"granted names never count", Json::array({"Divine Smite", "Divine Favor", "Bless"}), 1},
      {"custom entries count", Json::array({"My Own Prayer", "<b>x</b>"}), 2},
      {"entries that are not text are skipped", Json::array({3, nullptr, Json::object(), "Bless"}), 1},
      {"a list that is not a list", Json("Bless"), 0},
  };
  for (const auto& c : cases) {
    const Json r = paladin(5, c.prepared);  // level 5 grants Divine Smite, the level 3 oath spells, Find Steed
    EXPECT_EQ(preparedCount(r), c.count) << c.what;
  }
}

TEST(PreparedList, LimitFollowsTheClassTable) {
  Json r = paladin(1, Json::array({"Bless"}));
  EXPECT_FALSE(atPrepLimit(r));  // 2 at level 1
  prepareName(r, "Heroism");
  EXPECT_TRUE(atPrepLimit(r));
  r["level"] = 3;  // 4 at level 3
  EXPECT_FALSE(atPrepLimit(r));
}

TEST(PreparedList, UnprepareRemovesEveryCopyAndKeepsTheRest) {
  Json r = paladin(5, Json::array({"Bless", 7, "Heroism", "Bless"}));
  unprepareName(r, "Bless");
  EXPECT_EQ(r["prepared"], Json::array({7, "Heroism"}));
  Json broken = paladin(5, Json("not a list"));
  prepareName(broken, "Bless");
  EXPECT_EQ(broken["prepared"], Json::array({"Bless"}));
}

TEST(SpellList, SearchAndLevelFilter) {
  const std::string longQuery(1000, 'a');
  const struct {
    long long level;
    const char* query;
    const char* filter;
    std::vector<std::string> expected;
  } cases[] = {
      // Name, school ("[Firearm]") and rules text all match, without regard to case or spaces around.
      {1, "  FIRE ", "1", {"Searing Smite", "Ballistic Smite", "Perforating Shot"}},
      {1, "fire", "all", {"Searing Smite", "Ballistic Smite", "Perforating Shot", "Elemental Weapon"}},
      {1, "fire", "2", {}},
      {1, "fire", "3", {"Elemental Weapon"}},
      // The Gamma Knight's Hardlight Blaster is listed once the oath grants it at level 3.
      {3, "fire", "1", {"Searing Smite", "Ballistic Smite", "Perforating Shot", "Hardlight Blaster"}},
      {1, "<script>", "all", {}},
      {1, longQuery.c_str(), "all", {}},
  };
  for (const auto& c : cases) {
    const Json r = paladin(c.level);
    EXPECT_EQ(names(listedSpells(r, c.query, c.filter)), c.expected)
        << "level " << c.level << " query '" << std::string(c.query).substr(0, 20) << "' filter " << c.filter;
  }
}

TEST(SpellList, OathOnlySpellsWaitForTheOath) {
  const std::string trap = "Hardlight Trap";  // Gamma Knight, Paladin level 5
  auto listed = [&](long long level) {
    const auto all = names(listedSpells(paladin(level), "", "all"));
    return std::find(all.begin(), all.end(), trap) != all.end();
  };
  EXPECT_FALSE(listed(4));
  EXPECT_TRUE(listed(5));
  EXPECT_TRUE(isGranted(paladin(5), trap));
}

TEST(SpellList, UnknownFiltersKeepEveryLevel) {
  const auto all = listedSpells(paladin(20), "", "all").size();
  for (const char* f : {"", "0", "6", "12", "x", "<b>"}) EXPECT_EQ(listedSpells(paladin(20), "", f).size(), all) << f;
  EXPECT_EQ(levelFilter("5"), 5);
}
