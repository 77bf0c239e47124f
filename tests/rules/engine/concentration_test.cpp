// Concentration that ends takes its spell with it, whichever way it ends, and every number the
// spell gave goes back at once.
#include "rules/engine/armour_class.hpp"
#include "rules/engine/casting.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/rests.hpp"

#include "rules/engine/derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace vk;
using vk::test::character;
using vk::test::effect;

namespace {

// A level 5 Paladin at 20 of 30 hit points concentrating on `spell`, with Shield of Faith's effect
// (+2 AC), a concentration effect the player made under another name (+1 AC) and an effect named
// Shield of Faith that needs no concentration (+1 AC).
Json concentratingOn(const char* spell) {
  Json r = character("Paladin", 5);
  r["hp"] = Json{{"max", 30}, {"cur", 20}, {"temp", 0}, {"bonusApplied", 0}};
  r["conc"] = Json{{"spell", spell}, {"note", ""}};
  r["effects"] = Json::array({effect("Shield of Faith", {{"conc", true}, {"ac", 2}}),
                              effect("Holy Ward", {{"conc", true}, {"ac", 1}}),
                              effect("Shield of Faith ring", {{"conc", false}, {"ac", 1}})});
  return r;
}

std::vector<std::string> effectNames(const Json& r) {
  std::vector<std::string> out;
  for (const Json& e : r["effects"]) out.push_back(e["name"].get<std::string>());
  return out;
}

}  // namespace

TEST(Concentration, EndingItEndsItsSpellAndItsNumbers) {
  struct Case {
    const char* what;
    const char* spell;
    std::function<void(Json&)> end;
    std::vector<std::string> effects;  // left afterwards
    const char* concAfter;
    long long acAfter;
  };
  const std::vector<std::string> others{"Holy Ward", "Shield of Faith ring"};
  const Case cases[] = {
      {"End", "Shield of Faith", endConcentration, others, "", 12},
      {"the name held in another case and with spaces", " shield of FAITH ", endConcentration, others, "", 12},
      {"dropping to 0 hit points", "Shield of Faith", [](Json& r) { applyDamage(r, 20); }, others, "", 12},
      {"damage that leaves hit points keeps it", "Shield of Faith", [](Json& r) { applyDamage(r, 5); },
       {"Shield of Faith", "Holy Ward", "Shield of Faith ring"}, "Shield of Faith", 14},
      {"casting another concentration spell", "Shield of Faith",
       [](Json& r) { applyCast(r, "Bless", 1, CastMode{}); }, {"Holy Ward", "Shield of Faith ring", "Bless"}, "Bless",
       12},
      {"casting the same spell again keeps one", "Shield of Faith",
       [](Json& r) { applyCast(r, "Shield of Faith", 1, CastMode{}); }, {"Holy Ward", "Shield of Faith ring",
       "Shield of Faith"}, "Shield of Faith", 14},
      {"a spell without concentration leaves it", "Shield of Faith",
       [](Json& r) { applyCast(r, "Cure Wounds", 1, CastMode{}); }, {"Shield of Faith", "Holy Ward",
       "Shield of Faith ring"}, "Shield of Faith", 14},
      // A Long Rest also ends every concentration effect by its own rule.
      {"a Long Rest", "Shield of Faith", [](Json& r) { doRest(r, true); }, {"Shield of Faith ring"}, "", 11},
      {"a concentration on a spell whose effect was renamed", "Bless", endConcentration,
       {"Shield of Faith", "Holy Ward", "Shield of Faith ring"}, "", 14},
  };
  for (const Case& c : cases) {
    Json r = concentratingOn(c.spell);
    ASSERT_EQ(acData(r).total, 14) << c.what << ": 10 and every effect's AC";
    c.end(r);
    EXPECT_EQ(effectNames(r), c.effects) << c.what;
    EXPECT_EQ(r["conc"]["spell"], c.concAfter) << c.what;
    EXPECT_EQ(acData(r).total, c.acAfter) << c.what;
  }
}

TEST(Concentration, TwoEffectsOfTheSpellBothEnd) {
  Json r = concentratingOn("Shield of Faith");
  r["effects"].push_back(effect("Shield of Faith", {{"conc", true}, {"ac", 2}}));
  endConcentration(r);
  EXPECT_EQ(effectNames(r), (std::vector<std::string>{"Holy Ward", "Shield of Faith ring"}));
}
