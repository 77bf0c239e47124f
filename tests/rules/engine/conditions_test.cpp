// The marked conditions: what each does to the character's own numbers, marking and clearing them,
// and Unconscious at 0 hit points.
#include "rules/engine/conditions.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/rests.hpp"
#include "rules/engine/senses.hpp"

#include "rules/engine/derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using vk::test::character;
using vk::test::effect;

namespace {

using Names = std::vector<std::string>;

// A level 6 Paladin with Charisma 16 (Aura of Protection +3), speed 30 and 20 of 30 hit points,
// concentrating on Bless.
Json paladin(Names marked = {}) {
  Json r = character("Paladin", 6, {10, 14, 10, 10, 10, 16});
  r["hp"] = Json{{"max", 30}, {"cur", 20}, {"temp", 0}, {"bonusApplied", 0}};
  r["conc"] = Json{{"spell", "Bless"}, {"note", ""}};
  r["effects"] = Json::array({effect("Bless", {{"conc", true}, {"saveDice", "1d4"}})});
  if (!marked.empty()) r["activeConditions"] = marked;
  return r;
}

Names marked(const Json& r) { return markedConditions(r); }

}  // namespace

// Each condition marked alone, and what the sheet then reads: Disadvantage on attack rolls and on
// ability checks, Disadvantage on Dexterity saves, Strength and Dexterity saves that fail, Speed 0,
// no actions or reactions (and with it no Aura of Protection).
TEST(Conditions, EachConditionsEffects) {
  const struct {
    const char* name;
    bool attack, check, dexSave, autoFail, speedZero, incapacitated;
    const char* attackAs;  // how the attack Disadvantage names its source, when it differs
  } cases[] = {
      {"Blinded", true, false, false, false, false, false, nullptr},
      {"Charmed", false, false, false, false, false, false, nullptr},
      {"Deafened", false, false, false, false, false, false, nullptr},
      {"Frightened", true, true, false, false, false, false, "Frightened (while the source of your fear is in sight)"},
      {"Grappled", true, false, false, false, true, false, "Grappled (against anyone but the grappler)"},
      {"Incapacitated", false, false, false, false, false, true, nullptr},
      {"Invisible", false, false, false, false, false, false, nullptr},
      {"Paralyzed", false, false, false, true, true, true, nullptr},
      {"Petrified", false, false, false, true, true, true, nullptr},
      {"Poisoned", true, true, false, false, false, false, nullptr},
      {"Prone", true, false, false, false, false, false, nullptr},
      {"Restrained", true, false, true, false, true, false, nullptr},
      {"Stunned", false, false, false, true, false, true, nullptr},
      {"Unconscious", true, false, false, true, true, true, nullptr},  // Prone comes with it
  };
  const Derived free = derive(paladin());
  ASSERT_EQ(free.speed, 30);
  ASSERT_EQ(free.saves[0], 3) << "Strength save: the aura alone";
  ASSERT_FALSE(free.cond.any());
  for (const auto& c : cases) {
    const Derived d = derive(paladin({c.name}));
    const std::string as = c.attackAs ? c.attackAs : c.name;
    EXPECT_EQ(d.cond.attackDis, c.attack ? Names{as} : Names{}) << c.name;
    EXPECT_EQ(d.cond.checkDis, c.check ? Names{as} : Names{}) << c.name;
    EXPECT_EQ(d.cond.saveDis[1], c.dexSave ? Names{c.name} : Names{}) << c.name;
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u}) EXPECT_TRUE(d.cond.saveDis[i].empty()) << c.name << i;
    EXPECT_EQ(d.cond.autoFail, c.autoFail ? Names{c.name} : Names{}) << c.name;
    EXPECT_EQ(d.speed, c.speedZero ? 0 : 30) << c.name;
    EXPECT_EQ(d.cond.speedZero.empty(), !c.speedZero) << c.name;
    EXPECT_EQ(d.cond.incapacitated, c.incapacitated ? Names{c.name} : Names{}) << c.name;
    EXPECT_EQ(d.saves[0], c.incapacitated ? 0 : 3) << c.name << ": the Aura of Protection is off while incapacitated";
    EXPECT_EQ(d.cond.any(), c.attack || c.check || c.autoFail || c.speedZero || c.incapacitated) << c.name;
  }
}

// Several at once: each source named once, in the order marked; a name the sheet does not know does
// nothing; Exhaustion stays its own rule.
TEST(Conditions, SeveralAtOnce) {
  Json r = paladin({"Poisoned", "Slimed", "Unconscious", "Prone", "Poisoned"});
  r["exhaustion"] = 1;
  const Derived d = derive(r);
  EXPECT_EQ(d.cond.attackDis, (Names{"Poisoned", "Unconscious", "Prone"}));
  EXPECT_EQ(d.cond.checkDis, (Names{"Poisoned"}));
  EXPECT_EQ(d.cond.incapacitated, (Names{"Unconscious"}));
  EXPECT_EQ(d.speed, 0);
  EXPECT_EQ(derive(paladin({"Slimed"})).speed, 30);
  EXPECT_EQ(derive(paladin({"Slimed"})).saves[0], 3);

  // The aura's line under Saves says it is off, rather than counting it.
  const SenseInfo on = senseInfo(paladin({"Poisoned"}), derive(paladin({"Poisoned"})).basis());
  EXPECT_EQ(on.saves, (Names{"Aura of Protection +3 (included above)"}));
  const SenseInfo off = senseInfo(paladin({"Stunned"}), derive(paladin({"Stunned"})).basis());
  EXPECT_EQ(off.saves, (Names{"Aura of Protection off while you are Incapacitated"}));
}

TEST(Conditions, MarkAndUnmark) {
  Json r = paladin();
  EXPECT_TRUE(markCondition(r, "Poisoned"));
  EXPECT_FALSE(markCondition(r, "Poisoned")) << "marked twice";
  EXPECT_FALSE(markCondition(r, "Slimed")) << "not a condition";
  EXPECT_FALSE(markCondition(r, "poisoned")) << "names are exact";
  EXPECT_EQ(r["activeConditions"], (Json{"Poisoned"}));
  EXPECT_EQ(r["conc"]["spell"], "Bless") << "Poisoned leaves concentration alone";

  // An incapacitating condition ends concentration, and its spell with it.
  EXPECT_TRUE(markCondition(r, "Stunned"));
  EXPECT_EQ(r["conc"]["spell"], "");
  EXPECT_TRUE(r["effects"].empty());
  EXPECT_EQ(marked(r), (Names{"Poisoned", "Stunned"}));

  // A name from a file comes off like any other; the last one takes the field with it.
  r["activeConditions"].push_back("Slimed");
  EXPECT_TRUE(unmarkCondition(r, "Slimed"));
  EXPECT_FALSE(unmarkCondition(r, "Slimed"));
  EXPECT_TRUE(unmarkCondition(r, "Poisoned"));
  EXPECT_TRUE(unmarkCondition(r, "Stunned"));
  EXPECT_FALSE(r.contains("activeConditions"));
}

// Unconscious comes with a drop to 0 hit points and goes when healed above 0, with the Prone the fall
// brought; a character without a maximum (a blank sheet) does not fall.
TEST(Conditions, UnconsciousAtZero) {
  const struct {
    const char* why;
    long long max, cur;
    Names before, afterDrop, afterHeal;
  } cases[] = {
      {"a drop to 0", 30, 5, {}, {"Unconscious", "Prone"}, {}},
      {"already prone: Prone stays after", 30, 5, {"Prone"}, {"Prone", "Unconscious"}, {"Prone"}},
      {"already marked unconscious", 30, 5, {"Unconscious"}, {"Unconscious", "Prone"}, {}},
      {"other conditions stay", 30, 5, {"Poisoned"}, {"Poisoned", "Unconscious", "Prone"}, {"Poisoned"}},
      {"no maximum", 0, 5, {}, {}, {}},
  };
  for (const auto& c : cases) {
    Json r = paladin(c.before);
    r["hp"]["max"] = c.max;
    r["hp"]["cur"] = c.cur;
    applyDamage(r, 5);
    EXPECT_EQ(marked(r), c.afterDrop) << c.why;
    EXPECT_EQ(r["conc"]["spell"], "") << c.why;
    applyHeal(r, 3);
    EXPECT_EQ(marked(r), c.afterHeal) << c.why;
    EXPECT_FALSE(r["death"].contains("fellProne")) << c.why;
  }

  // Removed by hand at 0, it stays off through more damage, until the next drop.
  Json r = paladin();
  r["hp"]["cur"] = 4;
  applyDamage(r, 10);
  ASSERT_TRUE(unmarkCondition(r, "Unconscious"));
  applyDamage(r, 3);
  EXPECT_EQ(marked(r), (Names{"Prone"}));
  EXPECT_EQ(r["death"]["f"], 1);
  applyHeal(r, 5);
  EXPECT_EQ(marked(r), Names{}) << "the fall's Prone goes when the character comes to";
  applyDamage(r, 5);
  EXPECT_EQ(marked(r), (Names{"Unconscious", "Prone"}));

  // Prone taken off by hand and marked again is the player's: it stays after healing.
  ASSERT_TRUE(unmarkCondition(r, "Prone"));
  ASSERT_TRUE(markCondition(r, "Prone"));
  applyHeal(r, 1);
  EXPECT_EQ(marked(r), (Names{"Prone"}));

  // Damage soaked by temporary hit points is no drop.
  Json soaked = paladin();
  soaked["hp"]["temp"] = 10;
  applyDamage(soaked, 8);
  EXPECT_EQ(marked(soaked), Names{});
}

// Every way back above 0 ends Unconscious: healing, a natural 20, a Hit Die and a Long Rest (whose
// preview says so).
TEST(Conditions, ComingTo) {
  auto down = [] {
    Json r = paladin();
    r["hp"]["cur"] = 1;
    r["hd"] = Json{{"size", 10}, {"total", 6}, {"left", 6}};
    applyDamage(r, 1);
    return r;
  };
  Json nat20 = down();
  naturalTwenty(nat20);
  EXPECT_EQ(marked(nat20), Names{});
  Json hitDie = down();
  spendHitDie(hitDie, 4, 0);
  EXPECT_EQ(marked(hitDie), Names{});

  Json rest = down();
  bool said = false;
  for (const RestRow& row : restPreview(rest, true)) said = said || row.label == "Unconscious";
  EXPECT_TRUE(said);
  doRest(rest, true);
  EXPECT_EQ(marked(rest), Names{});
  EXPECT_EQ(rest["hp"]["cur"], 30);
}
