/*
 * Reads and changes the record's hit points, death saves, concentration and Hit Dice. The hit
 * point maximum is worked out at each call from the entered value, Tough and the live effects, so
 * a change in those shows at once. Damage, healing, a natural 20 and a Hit Die note the current
 * hit points before writing, because what follows depends on crossing 0: going down ends
 * concentration and may call fallUnconscious, getting up calls comeTo. Death counters are held to
 * their limits both when read and when changed.
 */
#include "rules/engine/hit_points.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "record/limits.hpp"
#include "rules/engine/conditions.hpp"
#include "rules/engine/effects.hpp"

#include <algorithm>

namespace vk {

namespace {

// A missing object or field reads as 0, so the callers work on a blank sheet without checks of
// their own.
long long wholeAt(const Json& rec, std::string_view object, std::string_view key) {
  const Json* o = get(rec, object);
  const Json* v = o ? present(*o, key) : nullptr;
  return v ? whole(*v) : 0;
}

// Ties each counter name to its limit. The nullptr for any other name is what makes deathCount
// return 0 and deathAdjust do nothing.
const FieldLimit* counter(std::string_view field) {
  return field == "s" ? &DEATH_SUCCESSES : field == "f" ? &DEATH_FAILURES : nullptr;
}

bool hasTough(const Json& rec) {
  const Json* feats = get(rec, "feats");
  if (!feats || !feats->is_array()) return false;
  for (const Json& f : *feats) {
    // A feat without an `active` field counts as active. The first match ends the search, so a
    // second Tough adds nothing.
    if (const Json* on = present(f, "active"); on && !truthy(*on)) continue;
    if (equalsNoCase(trimmed(text(f, "name")), "Tough")) return true;
  }
  return false;
}

// Each part is a whole number a file may carry (at most MAX_WHOLE), so the sum fits before it is held.
long long maxOf(long long entered, long long bonus, long long fromEffects) {
  return clamp(entered + bonus + fromEffects, 0LL, MAX_WHOLE);
}

}  // namespace

long long hpCur(const Json& rec) { return std::max(0LL, wholeAt(rec, "hp", "cur")); }
long long hpTemp(const Json& rec) { return std::max(0LL, wholeAt(rec, "hp", "temp")); }
long long deathCount(const Json& rec, std::string_view field) {
  const FieldLimit* c = counter(field);
  return c ? c->clamp(wholeAt(rec, "death", field)) : 0;
}
long long hitDiceTotal(const Json& rec) { return wholeAt(rec, "hd", "total"); }

long long hpBonus(const Json& rec, long long level) { return hasTough(rec) ? 2 * level : 0; }
long long hpBonus(const Json& rec) { return hpBonus(rec, charLevel(rec)); }

// With 40 entered, Tough at level 5 and an effect of +5, the maximum is 40 + 10 + 5 = 55.
long long hpMax(const Json& rec) { return maxOf(wholeAt(rec, "hp", "max"), hpBonus(rec), effSum(rec, "hpMax")); }
long long hpMax(const Json& rec, const Basis& b) {
  return maxOf(wholeAt(rec, "hp", "max"), hpBonus(rec, b.level), effSum(b.live, "hpMax"));
}

bool notSetUp(const Json& rec, long long max) { return max <= 0 && trimmed(text(rec, "name")).empty(); }

long long amountOf(std::string_view typed) { return std::max(0LL, whole(typed)); }

bool syncHpBonus(Json& rec) {
  const long long now = hpBonus(rec);
  // `bonusApplied` holds the bonus already carried into current hit points, so a second call
  // changes nothing. Gaining Tough at level 5 moves it from 0 to 10 and 22 current hit points
  // become 32, if the maximum allows.
  const long long was = wholeAt(rec, "hp", "bonusApplied");
  if (now == was) return false;
  Json& hp = objectAt(rec, "hp");
  hp["bonusApplied"] = now;
  hp["cur"] = clamp(hpCur(rec) + (now - was), 0LL, hpMax(rec));
  return true;
}

void applyDamage(Json& rec, long long amount) {
  const long long cur = hpCur(rec);
  const long long temp = hpTemp(rec);
  // 12 damage against 5 temporary and 10 current hit points: 5 are absorbed, 7 get through, and 0
  // temporary and 3 current are left.
  const long long absorbed = std::min(temp, amount);
  const long long rest = amount - absorbed;
  Json& hp = objectAt(rec, "hp");
  hp["temp"] = temp - absorbed;
  hp["cur"] = std::max(0LL, cur - rest);
  if (cur == 0 && rest > 0) {
    // Damage while down is a failed death save (a Critical Hit's second one is the player's to tick).
    Json& death = objectAt(rec, "death");
    // Becoming stable put both counters at 0, so this failure counts as the first.
    death.erase("stable");
    death["f"] = DEATH_FAILURES.clamp(deathCount(rec, "f") + 1);
  } else if (cur - rest <= 0) {
    // Hit points are 0 here, either just now or from before with all the damage absorbed. The test
    // on `cur` below lets only the first case fall Unconscious.
    endConcentration(rec);
    // A character with a maximum who drops to 0 falls Unconscious (a blank sheet has nobody to fall).
    if (cur > 0 && hpMax(rec) > 0) fallUnconscious(rec);
  }
}

void applyHeal(Json& rec, long long amount) {
  const long long cur = hpCur(rec);
  const long long now = std::min(hpMax(rec), cur + amount);
  objectAt(rec, "hp")["cur"] = now;
  // Healing that leaves 0 hit points, by a zero amount or a zero maximum, is not getting up and
  // clears nothing.
  if (cur == 0 && now > 0) {
    deathReset(rec);
    comeTo(rec);
  }
}

void setTemp(Json& rec, long long amount) { objectAt(rec, "hp")["temp"] = std::max(hpTemp(rec), amount); }

bool isDeathCounter(std::string_view field) { return counter(field) != nullptr; }

void deathAdjust(Json& rec, std::string_view field, long long step) {
  const FieldLimit* c = counter(field);
  if (!c) return;
  const long long now = c->clamp(deathCount(rec, field) + step);
  Json& d = objectAt(rec, "death");
  d[std::string(field)] = now;
  // Above 0 hit points a third success is only a number. At 0 the reset comes first because it
  // erases `stable`, which is then set. A third failure needs no step here, since isDead reads the
  // counter.
  if (field == "s" && now >= 3 && hpCur(rec) == 0) {
    deathReset(rec);
    d["stable"] = true;
  }
}

void deathReset(Json& rec) {
  Json& d = objectAt(rec, "death");
  d["s"] = 0;
  d["f"] = 0;
  d.erase("stable");
}

bool isStable(const Json& rec) {
  const Json* d = get(rec, "death");
  const Json* stable = d ? present(*d, "stable") : nullptr;
  // The flag alone is not enough: one still in the record above 0 hit points doesn't count.
  return hpCur(rec) == 0 && stable && truthy(*stable);
}

bool isDead(const Json& rec) { return hpCur(rec) == 0 && deathCount(rec, "f") >= 3; }

void naturalTwenty(Json& rec) {
  const long long cur = hpCur(rec);
  // A sheet whose maximum is 0 stays at 0, and then comeTo isn't called.
  objectAt(rec, "hp")["cur"] = std::min(1LL, hpMax(rec));
  deathReset(rec);
  if (cur == 0 && hpCur(rec) > 0) comeTo(rec);
}

void setConc(Json& rec, std::string spell, std::string note) {
  rec["conc"] = Json{{"spell", std::move(spell)}, {"note", std::move(note)}};
}

bool concentrating(const Json& rec) {
  const Json* c = get(rec, "conc");
  return c && !text(*c, "spell").empty();
}

// 15 damage halves to 7 and gives 10, 25 gives 12, and 80 is held to 30.
long long concentrationDc(long long damage) { return std::min(30LL, std::max(10LL, damage / 2)); }

void endConcentration(Json& rec) {
  const Json* c = get(rec, "conc");
  const std::string spell(c ? trimmed(text(*c, "spell")) : std::string_view());
  if (Json* effects = rec.contains("effects") ? &rec["effects"] : nullptr; effects && effects->is_array() && !spell.empty()) {
    Json kept = Json::array();
    for (Json& e : *effects) {
      const Json* conc = present(e, "conc");
      // An effect goes only when it is marked `conc` and its name matches; one with the spell's
      // name but no mark stays. With no spell held the list isn't touched, so unnamed effects are
      // not swept away.
      if (conc && truthy(*conc) && equalsNoCase(trimmed(text(e, "name")), spell)) continue;
      kept.push_back(std::move(e));
    }
    *effects = std::move(kept);
  }
  setConc(rec, "");
}

void startConcentration(Json& rec, std::string spell) {
  // This must come first, as it reads the old spell's name from `conc`, which setConc then
  // replaces. Casting the same spell again drops its earlier effects too.
  endConcentration(rec);
  setConc(rec, std::move(spell));
}

// At least 1, so the 1..size range in spendHitDie is never upside down.
long long hitDieSize(const Json& rec) { return std::max(1LL, wholeAt(rec, "hd", "size")); }
long long hitDiceLeft(const Json& rec) { return wholeAt(rec, "hd", "left"); }

std::string hitDieRefusal(const Json& rec) {
  if (hitDiceLeft(rec) <= 0) return "No Hit Dice remaining";
  if (hpCur(rec) >= hpMax(rec)) return "Already at full Hit Points";
  return "";
}

long long spendHitDie(Json& rec, long long roll, long long con) {
  // On a d8 with +2, a roll of 9 is held to 8 and heals 10; a roll of 1 with -3 heals 0 and still
  // costs the die. The returned amount is taken before the maximum cuts it.
  const long long heal = std::max(0LL, clamp(roll, 1LL, hitDieSize(rec)) + con);
  objectAt(rec, "hd")["left"] = std::max(0LL, hitDiceLeft(rec) - 1);
  const long long cur = hpCur(rec);
  objectAt(rec, "hp")["cur"] = std::min(hpMax(rec), cur + heal);
  if (cur == 0 && hpCur(rec) > 0) comeTo(rec);
  return heal;
}

}  // namespace vk
