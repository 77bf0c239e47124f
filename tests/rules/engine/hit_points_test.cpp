// Hit points, temporary hit points, death saves, concentration, Tough and Hit Dice.
#include "rules/engine/hit_points.hpp"

#include "rules/engine/derived_fixtures.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::character;
using vk::test::effect;
using vk::test::feat;

namespace {

// A level 4 character at cur of max with temp, the given death saves and concentration.
Json at(long long cur, long long max, long long temp = 0, long long s = 0, long long f = 0, const char* conc = "") {
  // The values are stored as given, with no check, so a case can start from odd states such as hit
  // points above the maximum or nine failures. bonusApplied 0 says that no Tough bonus has been
  // carried into cur yet. The note is filled only along with a spell, so that a test can see it
  // being cleared.
  Json r = character("Paladin", 4);
  r["hp"] = Json{{"max", max}, {"cur", cur}, {"temp", temp}, {"bonusApplied", 0}};
  r["death"] = Json{{"s", s}, {"f", f}};
  r["conc"] = Json{{"spell", conc}, {"note", *conc ? "on Kael" : ""}};
  return r;
}

// get throws when the value is not a number, so these two helpers also hold the changes to writing
// numbers back.
long long cur(const Json& r) { return r["hp"]["cur"].get<long long>(); }
long long temp(const Json& r) { return r["hp"]["temp"].get<long long>(); }

}  // namespace

TEST(HitPoints, DamageSoaksTemporaryFirstThenCostsDeathSavesOrConcentration) {
  struct Case {
    const char* what;
    Json rec;
    long long amount;
    long long cur, temp, f;
    bool concEnds;
  };
  // Temporary hit points go first: 8 damage against 5 takes 3 from 20 and leaves 17. At 0 hit
  // points a hit costs one of two things. If the temporary points soak all of it, concentration
  // ends and no failure is marked; if any gets past them, one failure is added and the spell field
  // stays. Failures end at 3 even when 9 were stored.
  const Case cases[] = {
      {"temp soaks part", at(20, 20, 5), 8, 17, 0, 0, false},
      {"stays up", at(10, 20, 0, 0, 0, "Bless"), 4, 6, 0, 0, false},
      {"drops to 0", at(10, 20, 0, 0, 0, "Bless"), 10, 0, 0, 0, true},
      {"drops past 0", at(3, 20, 0, 0, 0, "Bless"), 9, 0, 0, 0, true},
      {"down, temp soaks all", at(0, 20, 5, 0, 0, "Bless"), 3, 0, 2, 0, true},
      {"down, past temp", at(0, 20, 5, 0, 1, "Bless"), 6, 0, 0, 2, false},
      {"down, failures stop at 3", at(0, 20, 0, 1, 3), 4, 0, 0, 3, false},
      {"down, stored failures above 3", at(0, 20, 0, 0, 9), 1, 0, 0, 3, false},
  };
  for (const auto& c : cases) {
    // Works on a copy, because c.rec is still needed below to show that the successes, and the
    // spell where it should last, did not change.
    Json r = c.rec;
    applyDamage(r, c.amount);
    EXPECT_EQ(cur(r), c.cur) << c.what;
    EXPECT_EQ(temp(r), c.temp) << c.what;
    EXPECT_EQ(r["death"]["f"], c.f) << c.what;
    EXPECT_EQ(r["death"]["s"], c.rec["death"]["s"]) << c.what;
    EXPECT_EQ(r["conc"]["spell"], c.concEnds ? "" : c.rec["conc"]["spell"].get<std::string>()) << c.what;
    if (c.concEnds) EXPECT_EQ(r["conc"]["note"], "") << c.what;
  }
}

TEST(HitPoints, HealingStopsAtTheMaximumAndGettingUpClearsDeathSaves) {
  struct Case {
    const char* what;
    Json rec;
    long long amount;
    long long cur, s, f;
  };
  // Death saves are cleared only when healing lifts the character from 0. Someone already at 5
  // keeps old marks, and with a maximum of 0 the character stays at 0 and keeps them as well.
  const Case cases[] = {
      {"up from 0", at(0, 20, 0, 1, 2), 1, 1, 0, 0},
      {"marks left from before stay", at(5, 20, 0, 1, 1), 3, 8, 1, 1},
      {"stops at the maximum", at(18, 20), 5, 20, 0, 0},
      {"above a lowered maximum comes down", at(12, 0), 5, 0, 0, 0},
      {"maximum 0 keeps a downed character down", at(0, 0, 0, 0, 2), 5, 0, 0, 2},
  };
  for (const auto& c : cases) {
    Json r = c.rec;
    applyHeal(r, c.amount);
    EXPECT_EQ(cur(r), c.cur) << c.what;
    EXPECT_EQ(r["death"]["s"], c.s) << c.what;
    EXPECT_EQ(r["death"]["f"], c.f) << c.what;
  }
}

TEST(HitPoints, TemporaryHitPointsKeepTheHigherAmount) {
  Json r = at(20, 20);
  // The record carries over from step to step, so 6 and 0 are tried against a stored 10 and
  // neither lowers it. The first pair fixes the element type for the bare braces after it.
  for (auto [amount, after] : {std::pair{10LL, 10LL}, {6, 10}, {0, 10}, {12, 12}}) {
    setTemp(r, amount);
    EXPECT_EQ(temp(r), after) << amount;
  }
}

TEST(HitPoints, MaximumAddsToughAndLiveBonusesButNeverGoesBelowZero) {
  Json r = at(30, 30);
  EXPECT_EQ(hpMax(r), 30);
  r["feats"].push_back(feat("  tOUGH ", Json::object()));
  // Tough gives 2 for each level, so 8 at level 4, and its name is matched trimmed and in any
  // case. Only Tough counts in hpBonus; Aid's 5 and Sturdy's 2 enter through hpMax, giving 30 + 8
  // + 5 + 2 = 45.
  EXPECT_EQ(hpBonus(r), 8);
  r["effects"].push_back(effect("Aid", {{"hpMax", 5}}));
  r["feats"].push_back(feat("Sturdy", {{"hpMax", 2}}));
  EXPECT_EQ(hpMax(r), 45);
  EXPECT_EQ(hpMax(r, basisOf(r)), 45);
  r["feats"][0]["active"] = false;
  EXPECT_EQ(hpBonus(r), 0);
  EXPECT_EQ(hpMax(r), 37);
  // 30 + 2 - 50 would be -18, so the floor at 0 decides.
  r["effects"][0]["hpMax"] = -50;
  EXPECT_EQ(hpMax(r), 0);
}

// A file may carry any whole number as the maximum; with Tough and bonuses on top the sum still
// stays a number the sheet can carry.
TEST(HitPoints, MaximumSaturatesAtTheWholeNumberRange) {
  // The stored maximum is already at the limit, so Tough and the effect would each push the sum
  // past it. Both forms of hpMax must stop at the same value.
  Json r = at(30, MAX_WHOLE);
  r["feats"].push_back(feat("Tough", Json::object()));
  r["effects"].push_back(effect("Aid", {{"hpMax", MAX_WHOLE}}));
  EXPECT_EQ(hpMax(r), MAX_WHOLE);
  EXPECT_EQ(hpMax(r, basisOf(r)), MAX_WHOLE);
}

TEST(HitPoints, ToughMovesCurrentHitPointsWithTheBonusOnce) {
  Json r = at(30, 30);
  // False means nothing had to move. The call compares the present Tough bonus with
  // hp.bonusApplied and shifts cur by the difference, which is why a second call in a row changes
  // nothing.
  EXPECT_FALSE(syncHpBonus(r));

  r["feats"].push_back(feat("Tough", Json::object()));
  EXPECT_TRUE(syncHpBonus(r));
  EXPECT_EQ(cur(r), 38);
  EXPECT_EQ(hpMax(r), 38);
  EXPECT_FALSE(syncHpBonus(r));  // carried once
  EXPECT_EQ(cur(r), 38);

  // The bonus goes from 8 to 10, so only the missing 2 are added: 38 becomes 40, not 48.
  r["level"] = 5;
  EXPECT_TRUE(syncHpBonus(r));
  EXPECT_EQ(cur(r), 40);
  EXPECT_EQ(hpMax(r), 40);

  // A bonus from an effect moves only the maximum.
  r["effects"].push_back(effect("Aid", {{"hpMax", 5}}));
  EXPECT_FALSE(syncHpBonus(r));
  EXPECT_EQ(cur(r), 40);
  // Aid is taken away again so that the maximum checked below is the bare 30.
  r["effects"] = Json::array();

  r["feats"][0]["active"] = false;
  EXPECT_TRUE(syncHpBonus(r));
  EXPECT_EQ(cur(r), 30);
  EXPECT_EQ(hpMax(r), 30);
  EXPECT_EQ(r["hp"]["bonusApplied"], 0);

  // Losing it while down leaves 0; gaining it while down brings the character up by as much.
  r["hp"]["cur"] = 0;
  r["feats"][0]["active"] = true;
  EXPECT_TRUE(syncHpBonus(r));
  EXPECT_EQ(cur(r), 10);
  // Taking 10 from 4 stops at 0 and does not go negative.
  r["hp"]["cur"] = 4;
  r["feats"] = Json::array();
  EXPECT_TRUE(syncHpBonus(r));
  EXPECT_EQ(cur(r), 0);
}

TEST(HitPoints, TypedAmountsAreWholeNumbersAtLeastZero) {
  const std::pair<const char*, long long> cases[] = {
      {"", 0}, {"abc", 0}, {"-5", 0}, {"2.9", 2}, {"12", 12}, {" 7 ", 7}, {"1e9", 1000000000}, {"1e300", MAX_WHOLE},
  };
  // Text that is no number and negative amounts give 0, fractions are cut off, and a value too
  // large for the range becomes MAX_WHOLE.
  for (auto [typed, amount] : cases) EXPECT_EQ(amountOf(typed), amount) << '"' << typed << '"';
}

TEST(HitPoints, DeathSaveCountersStayWithinZeroAndThree) {
  struct Case {
    const char* field;
    Json stored;
    long long step;
    long long after;
  };
  const Case cases[] = {
      // a third success at 0 hit points makes the character stable, and the count starts over
      {"s", 0, 1, 1},  {"s", 3, 1, 0},  {"s", 0, -1, 0},  {"f", 2, 1, 3},
      {"f", 9, -1, 2}, {"f", -4, 1, 1}, {"f", "x", 1, 1},
  };
  // The stored value is brought into 0 to 3 before the step: 9 failures count as 3, so one step
  // down gives 2, and -4 counts as 0, so one step up gives 1. A third failure stays at 3, unlike a
  // third success.
  for (const auto& c : cases) {
    Json r = at(0, 20);
    r["death"][c.field] = c.stored;
    deathAdjust(r, c.field, c.step);
    EXPECT_EQ(r["death"][c.field], c.after) << c.field << " " << c.stored << " " << c.step;
  }
  Json r = at(0, 20, 0, 2, 1);
  const Json before = r;
  // An unknown field name must leave the whole record as it was and must not create a new key
  // under "death".
  deathAdjust(r, "x", 1);
  EXPECT_EQ(r, before);
  EXPECT_FALSE(isDeathCounter("x"));
  deathReset(r);
  EXPECT_EQ(r["death"], (Json{{"s", 0}, {"f", 0}}));
}

TEST(HitPoints, HitDieRefusesWhenNoneLeftOrFullAndHealsTheClampedRoll) {
  Json r = at(10, 30);
  r["hd"] = Json{{"size", 10}, {"total", 4}, {"left", 0}};
  EXPECT_EQ(hitDieRefusal(r), "No Hit Dice remaining");
  r["hd"]["left"] = 3;
  EXPECT_EQ(hitDieRefusal(r), "");
  // This character is also at full hit points, so the case shows that missing Hit Dice are
  // reported first.
  EXPECT_EQ(hitDieRefusal(at(30, 30)), "No Hit Dice remaining");  // a fresh record owns none
  Json full = r;
  full["hp"]["cur"] = 30;
  EXPECT_EQ(hitDieRefusal(full), "Already at full Hit Points");
  Json over = r;  // above a maximum of 0
  over["hp"] = Json{{"max", 0}, {"cur", 12}, {"temp", 0}};
  EXPECT_EQ(hitDieRefusal(over), "Already at full Hit Points");

  struct Case {
    long long roll, con, healed, cur;
  };
  // The roll is held to 1 to 10 for this die before Constitution is added, and the sum never heals
  // less than 0: 15 counts as 10, 0 counts as 1 and gives 1 + 2 = 3, and 1 - 3 gives 0. The
  // returned amount is not cut at the maximum: 40 is reported although cur stops at 30.
  for (const Case& c : {Case{15, 0, 10, 20}, Case{0, 2, 3, 13}, Case{1, -3, 0, 10}, Case{10, 30, 40, 30}}) {
    Json s = r;
    s["death"]["f"] = 2;
    EXPECT_EQ(spendHitDie(s, c.roll, c.con), c.healed) << c.roll << c.con;
    EXPECT_EQ(cur(s), c.cur) << c.roll << c.con;
    // The die is spent in each case, even when it healed nothing.
    EXPECT_EQ(s["hd"]["left"], 2);
    EXPECT_EQ(s["death"]["f"], 2);  // a Hit Die is no way up from dying
  }
}

TEST(HitPoints, ConcentrationIsReplacedWhole) {
  Json r = at(10, 10, 0, 0, 0, "Bless");
  // The note "on Kael" belonged to Bless, so it must go when a new spell is set; an empty spell
  // name is what counts as not concentrating.
  setConc(r, "Shield of Faith");
  EXPECT_EQ(r["conc"], (Json{{"spell", "Shield of Faith"}, {"note", ""}}));
  EXPECT_TRUE(concentrating(r));
  setConc(r, "");
  EXPECT_FALSE(concentrating(r));
}
