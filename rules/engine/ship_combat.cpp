/*
 * Applies the rules of ship combat, repair and void travel to the `ship` object inside a
 * character's record. Readers get that object through shipOf and parse its fields leniently, so
 * odd stored text still yields a usable number; writers get it through shipAt and store the result
 * back. The Explosion counters are tied to the hull: damage at 0 adds a failure, and coming back
 * from 0 by hullStep or applyRepair clears both. The refusal functions for jumps and recharges
 * only report, so a caller asks them before jumpDo or applyRecharge, which do not check.
 */
#include "rules/engine/ship_combat.hpp"

#include "common/json.hpp"
#include "common/num.hpp"
#include "common/text.hpp"
#include "record/limits.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/saves_skills.hpp"
#include "rules/engine/ship_rules.hpp"
#include "rules/engine/tracked_uses.hpp"

#include <algorithm>

namespace vk {

namespace {

// shipOf hands out a reference to this, so it has to outlive the call.
const Json EMPTY_SHIP = Json::object();

Json& shipAt(Json& rec) { return objectAt(rec, "ship"); }

// A negative stored maximum becomes 0, which keeps the bounds that setHull clamps to in order.
long long hullMax(const Json& ship) { return std::max(0LL, shipNum(ship, "mhpMax")); }
long long shieldMax(const Json& ship) { return std::max(0LL, shipNum(ship, "spMax")); }

void setHull(Json& ship, long long v) { ship["mhpCur"] = clamp(v, 0LL, hullMax(ship)); }
void setShields(Json& ship, long long v) { ship["spCur"] = clamp(v, 0LL, shieldMax(ship)); }

// A ship that regains Mega Hit Points from 0 is out of danger.
bool clearIfRevived(Json& ship, long long oldHull) {
  // oldHull is the hull before the write, so both tests together mean it really rose from 0. The
  // result is true only when a counter was actually cleared, which lets applyRepair mention it.
  if (oldHull > 0 || shipNum(ship, "mhpCur") <= 0) return false;
  if (expSuccesses(ship) == 0 && expFailures(ship) == 0) return false;
  ship["expS"] = 0;
  ship["expF"] = 0;
  return true;
}

std::string mhp(const Json& ship) {
  return std::to_string(shipNum(ship, "mhpCur")) + "/" + std::to_string(shipNum(ship, "mhpMax"));
}

}  // namespace

// ---- Reading the ship ------------------------------------------------------------------------

const Json& shipOf(const Json& rec) {
  const Json* s = get(rec, "ship");
  return s && s->is_object() ? *s : EMPTY_SHIP;
}

long long shipNum(const Json& ship, std::string_view key) {
  const Json* v = get(ship, key);
  return v ? whole(*v) : 0;
}

long long shipClass(const Json& ship) { return SHIP_CLASS.clamp(shipNum(ship, "vkClass")); }
long long expSuccesses(const Json& ship) { return SHIP_EXPLOSION_SUCCESSES.clamp(shipNum(ship, "expS")); }
long long expFailures(const Json& ship) { return SHIP_EXPLOSION_FAILURES.clamp(shipNum(ship, "expF")); }
long long rechargesUsed(const Json& ship) { return SHIP_RECHARGES.clamp(shipNum(ship, "recharges")); }

long long jumpsLeft(const Json& ship) {
  // After 2 jumps and 1 recharge, 2 + 1 - 2 leaves 1. Since at most two recharges count, 4 jumps
  // are the limit until jumpReset.
  return std::max(0LL, 2 + rechargesUsed(ship) - std::max(0LL, shipNum(ship, "jumpsUsed")));
}

bool hasUpgrade(const Json& ship, std::string_view part) { return shipHasLike(listOf(ship, "upgrades"), part); }

// ---- Hull, shields and the Explosion Saving Throw ----------------------------------------------

void hullStep(Json& rec, long long step) {
  Json& ship = shipAt(rec);
  const long long old = shipNum(ship, "mhpCur");
  setHull(ship, old + step);
  // Tested against the hull before the step: a hull of 3 hit for 5 stops at 0 without a failure,
  // and the next hit adds one, whatever its size.
  if (old <= 0 && step < 0) ship["expF"] = std::min(3LL, expFailures(ship) + 1);
  clearIfRevived(ship, old);
}

void shieldStep(Json& rec, long long step) {
  Json& ship = shipAt(rec);
  setShields(ship, shipNum(ship, "spCur") + step);
}

void shieldRegen(Json& rec) {
  Json& ship = shipAt(rec);
  setShields(ship, shipNum(ship, "spCur") + shieldMax(ship) / 2);
}

void shieldFull(Json& rec) {
  Json& ship = shipAt(rec);
  ship["spCur"] = shieldMax(ship);
}

void shipFill(Json& rec) {
  Json& ship = shipAt(rec);
  ship["mhpCur"] = hullMax(ship);
  ship["spCur"] = shieldMax(ship);
}

bool expAdjust(Json& rec, std::string_view counter, long long step) {
  if (counter != "s" && counter != "f") return false;
  Json& ship = shipAt(rec);
  const long long now = counter == "s" ? expSuccesses(ship) : expFailures(ship);
  ship[counter == "s" ? "expS" : "expF"] = clamp(now + step, 0LL, 3LL);
  return true;
}

void expReset(Json& rec) {
  Json& ship = shipAt(rec);
  ship["expS"] = 0;
  ship["expF"] = 0;
}

std::string explosionNote(const Json& rec) {
  std::string note = "Roll a d20";
  if (hasUpgrade(shipOf(rec), "explosion failsafe"))
    note += " with Advantage (Explosion Failsafe) and enter the one you keep";
  return note + ". 10 or higher succeeds.";
}

std::string explosionSave(Json& rec, long long d20) {
  // A number off the die is held to it, so 0 counts as a natural 1 and 25 as a natural 20.
  const long long roll = clamp(d20, 1LL, 20LL);
  Json& ship = shipAt(rec);
  std::string msg;
  if (roll == 20) {
    if (shipNum(ship, "mhpCur") < 1) ship["mhpCur"] = 1;
    ship["expS"] = 0;
    ship["expF"] = 0;
    msg = "Explosion Save: natural 20 \u2014 the ship regains 1 Mega Hit Point";
  } else if (roll == 1) {
    ship["expF"] = std::min(3LL, expFailures(ship) + 2);
    msg = "Explosion Save: natural 1 \u2014 two failures";
  } else if (roll >= 10) {
    ship["expS"] = std::min(3LL, expSuccesses(ship) + 1);
    msg = "Explosion Save: success (" + std::to_string(expSuccesses(ship)) + "/3)";
  } else {
    ship["expF"] = std::min(3LL, expFailures(ship) + 1);
    msg = "Explosion Save: failure (" + std::to_string(expFailures(ship)) + "/3)";
  }
  // The counters are read again after the change, so a natural 1 after one earlier failure reaches
  // 3 and adds the explosion line at once.
  if (expSuccesses(ship) == 3)
    msg += " \u00b7 The ship is a derelict wreck \u2014 adrift and disabled, but no longer at risk of exploding";
  if (expFailures(ship) == 3) msg += " \u00b7 The ship EXPLODES \u2014 anyone still aboard is killed";
  return msg;
}

bool longRestRefused(const Json& rec) { return shipNum(shipOf(rec), "mhpCur") < 1; }

std::string longRestRepairs(Json& rec) {
  // The refusal has to come first, because shipFill would lift a ship from 0.
  if (longRestRefused(rec)) return "A ship at 0 Mega HP isn\u2019t restored by a Long Rest \u2014 repair it first";
  shipFill(rec);
  return {};
}

// ---- Emergency Repairs ---------------------------------------------------------------------------

RepairRoll repairRoll(const Json& rec, const Derived& d, std::string_view skill, bool advanced) {
  RepairRoll r;
  r.skill = skill == "Athletics" ? "Athletics" : "Technology";
  r.advanced = advanced;
  r.dc = advanced ? 20 : 15;
  // Level 7 gives 3 dice; level 1 would give 0 and is raised to 1.
  r.dice = std::max(1LL, d.level / 2);
  r.mod = am(d.scores, r.skill == "Athletics" ? "str" : "int");
  r.skillBonus = skillBonus(rec, r.skill);
  return r;
}

std::string repairNote(const RepairRoll& r) {
  return "First make the " + r.skill + " check: " + sMod(r.skillBonus) + " against DC " + std::to_string(r.dc) +
         ". If it succeeds, roll " + std::to_string(r.dice) + "d6 and enter the total \u2014 the sheet adds " +
         sMod(r.mod) + (r.advanced ? " and +10" : "") + ".";
}

std::string applyRepair(Json& rec, const RepairRoll& r, long long total) {
  // A total of 2 with a modifier of -3 repairs 0, never less. Advanced Repairs with 12 and +3 give
  // 12 + 3 + 10 = 25; the message shows this amount even when setHull caps the hull below it.
  const long long amount = std::max(0LL, total + r.mod + (r.advanced ? 10 : 0));
  Json& ship = shipAt(rec);
  const long long old = shipNum(ship, "mhpCur");
  setHull(ship, old + amount);
  std::string msg = "Emergency Repairs: " + std::to_string(total) + " " + plus(r.mod) + (r.advanced ? " +10" : "") +
                    " = " + std::to_string(amount) + " \u2192 " + mhp(ship) + " Mega HP";
  if (clearIfRevived(ship, old)) msg += " \u00b7 Explosion Saves reset";
  return msg;
}

bool chiefEngineer(const Json& rec) {
  for (const Json& f : listOf(rec, "feats"))
    if (containsNoCase(text(f, "name"), "chief engineer")) return true;
  return false;
}

// ---- Ship weapons ----------------------------------------------------------------------------------

std::string_view shipWeaponAbility(const Json& weapon, const Derived& d) {
  const std::string notes = text(weapon, "notes");
  // These marks win over the weapon's kind, so a Finesse melee weapon may use Dexterity.
  if (containsNoCase(notes, "finesse") || containsNoCase(notes, "kinetic"))
    return scoreOf(d.scores, "dex") > scoreOf(d.scores, "str") ? "dex" : "str";
  return text(weapon, "kind") == "Melee" ? "str" : "dex";
}

long long shipAutoToHit(const Json& weapon, const Derived& d) {
  return d.pb + am(d.scores, shipWeaponAbility(weapon, d)) + d.exhPen;
}

std::optional<long long> typedAtk(std::string_view atk) {
  std::string_view s = trimmed(atk);
  int sign = 1;
  // Just one sign is taken off, so "+-5" still has a "-" before its digits and gives nothing. The
  // minus sign U+2212 takes three bytes in UTF-8, hence the longer cut.
  if (s.starts_with("+")) s.remove_prefix(1);
  else if (s.starts_with("-")) sign = -1, s.remove_prefix(1);
  else if (s.starts_with("\u2212")) sign = -1, s.remove_prefix(3);
  // Text after the number, as in "5 vs AC", makes the field count as not typed. The 15-character
  // limit keeps the digits well within a long long.
  if (s.empty() || s.size() > 15 || leadingDigits(s).size() != s.size()) return std::nullopt;
  return sign * whole(s);
}

std::string firstDice(std::string_view dmg) {
  std::string s;
  for (char c : dmg)
    if (!isSpaceChar(c)) s += c;
  const std::string_view v = s;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (lowerChar(v[i]) != 'd') continue;
    const std::string_view faces = leadingDigits(v.substr(i + 1));
    if (faces.empty()) continue;
    std::size_t from = i;
    while (from > 0 && isDigitChar(v[from - 1])) --from;
    std::size_t end = i + 1 + faces.size();
    // A flat bonus is taken only when digits follow the sign: "2D6 + STR" gives "2d6", with the D
    // made lower case below.
    if (end < v.size() && (v[end] == '+' || v[end] == '-')) {
      const std::string_view flat = leadingDigits(v.substr(end + 1));
      if (!flat.empty()) end += 1 + flat.size();
    }
    std::string out(v.substr(from, end - from));
    out[i - from] = 'd';
    return out;
  }
  return {};
}

ShipWeaponNumbers shipWeaponNumbers(const Json& weapon, const Derived& d) {
  ShipWeaponNumbers n;
  n.ability = shipWeaponAbility(weapon, d);
  const std::optional<long long> typed = typedAtk(text(weapon, "atk"));
  n.typed = typed.has_value();
  // A typed Atk replaces the whole sum, but the damage below still gets the ability modifier.
  n.toHit = typed ? *typed : d.pb + am(d.scores, n.ability) + d.exhPen;
  n.damage = firstDice(text(weapon, "dmg"));
  const long long m = am(d.scores, n.ability);
  // With a +3 modifier, "2d6 + 2" becomes "2d6+2+3"; the two bonuses stay apart. A weapon with
  // Firearm in its notes gets no modifier, and neither does one without dice.
  if (!n.damage.empty() && !containsNoCase(text(weapon, "notes"), "firearm") && m != 0) n.damage += plus(m);
  return n;
}

bool usesAmmunition(const Json& weapon) { return containsNoCase(text(weapon, "notes"), "ammunition"); }

std::optional<long long> ammoCount(const Json& weapon) {
  const Json* a = present(weapon, "ammo");
  if (!usesAmmunition(weapon) || !a) return std::nullopt;
  // A blank field means that no count is kept, which is not the same as 0 rounds left.
  if (a->is_string() && trimmed(a->get_ref<const std::string&>()).empty()) return std::nullopt;
  return std::max(0LL, whole(*a));
}

std::string shipWeaponName(const Json& weapon) {
  const std::string name = text(weapon, "name");
  return trimmed(name).empty() ? "Ship weapon" : name;
}

// ---- Charged systems ---------------------------------------------------------------------------------

void systemDawn(Json& system, long long d6) {
  if (!system.is_object()) return;
  const long long max = std::max(0LL, shipNum(system, "chargesMax"));
  const long long now = std::max(0LL, shipNum(system, "charges"));
  // With 2 charges, a maximum of 4 and a 5 rolled, min(4, 7) gives 4. A system without
  // `chargesMax` has a maximum of 0 and ends at 0.
  system["charges"] = std::min(max, now + clamp(d6, 1LL, 6LL));
}

// ---- Void jumps ----------------------------------------------------------------------------------------

std::optional<Recharge> rechargeOf(std::string_view how) {
  if (how == "slot") return Recharge::Slot;
  if (how == "hyper") return Recharge::Hypercapacitor;
  if (how == "other") return Recharge::Other;
  return std::nullopt;
}

std::string jumpRefusal(const Json& rec) {
  return jumpsLeft(shipOf(rec)) <= 0 ? "No jumps left \u2014 recharge the engine or wait for a new day" : "";
}

void jumpDo(Json& rec) {
  Json& ship = shipAt(rec);
  ship["jumpsUsed"] = std::max(0LL, shipNum(ship, "jumpsUsed")) + 1;
}

void jumpReset(Json& rec) {
  Json& ship = shipAt(rec);
  ship["jumpsUsed"] = 0;
  ship["recharges"] = 0;
}

int rechargeSlotLevel(const Json& rec) {
  if (classKey(rec) != ClassKey::Paladin) return 0;
  // A class 2 engine with no level 2 slot left takes a level 3 one if there is one. For a class
  // above 5 the loop never runs and the answer is 0.
  for (int l = static_cast<int>(shipClass(shipOf(rec))); l <= 5; ++l)
    if (slotLeft(rec, l) > 0) return l;
  return 0;
}

bool slotRechargeOpen(const Json& rec) {
  const Json& ship = shipOf(rec);
  return rechargeSlotLevel(rec) > 0 && rechargesUsed(ship) < 2 && shipNum(ship, "jumpsUsed") < 4;
}

std::string rechargeRefusal(const Json& rec, Recharge how) {
  const Json& ship = shipOf(rec);
  if (rechargesUsed(ship) >= 2) return "The engine can only be recharged twice per day";
  if (how == Recharge::Slot && rechargeSlotLevel(rec) == 0)
    return "Needs a spell slot of level " + std::to_string(shipClass(ship)) + " or higher";
  return {};
}

void applyRecharge(Json& rec, Recharge how) {
  if (how == Recharge::Slot) {
    // The slot is found by the same search the refusal used. If none fits, the recharge below is
    // still counted, which is why the refusal has to be asked first.
    if (const int l = rechargeSlotLevel(rec); l > 0) {
      Json& slots = objectAt(rec, "slots");
      const std::string key = std::to_string(l);
      // The record keeps slots spent, not slots left, so using one adds 1.
      slots[key] = spentCount(get(slots, key)) + 1;
    }
  }
  Json& ship = shipAt(rec);
  ship["recharges"] = std::min(2LL, rechargesUsed(ship) + 1);
}

}  // namespace vk
