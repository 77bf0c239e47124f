/*
 * Works out a Short or Long Rest in one pass that serves both the preview and the rest itself. The
 * rows are computed from `rec`, and when `change` is set the same steps write their results there,
 * so `change` has to start as a copy of `rec`. runRest calls longRest or shortRest for the rows,
 * then lets restCommon refill resources and items and filter effects on the copy. The rows for
 * those three use the same tests (resourceBack, itemRecharges, restEnds), which keeps text and
 * outcome in step. The functions that apply a rest replace the caller's record only once the rows
 * are complete.
 */
#include "rules/engine/rests.hpp"

#include "common/isolate.hpp"
#include "common/num.hpp"
#include "common/read.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/conditions.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"

#include <algorithm>
#include <optional>

namespace vk {

namespace {

constexpr const char* ARROW = " \u2192 ";
constexpr long long DRONE_HP = 10;

std::string n(long long v) { return std::to_string(v); }

// Whether the rest ends an effect: one-shot effects always, concentration on a Long Rest, and any
// effect whose known duration is shorter than the rest.
bool restEnds(const Json& e, bool longRest) {
  // On a Short Rest the concentration flag alone ends nothing; such an effect goes only when it is
  // one-shot or fxEnded says its duration is over.
  return flagOf(e, {"oneShot"}) || (longRest && flagOf(e, {"conc"})) || fxEnded(e, longRest);
}

std::string endingEffects(const Json& rec, bool longRest) {
  std::string out;
  for (const Json& e : listOf(rec, "effects")) {
    if (!restEnds(e, longRest)) continue;
    std::string name = isolatedName(text(e, "name"));
    if (std::string dur = fxDurText(e); !dur.empty()) name += " (" + dur + ")";
    out += (out.empty() ? "" : ", ") + name;
  }
  return out;
}

// A custom resource comes back on a Long Rest unless it is manual; on a Short Rest only when short.
bool resourceBack(const Json& r, bool longRest) {
  const std::string rec = text(r, "recovery");
  // Any recovery text outside these three, an empty one included, gives nothing back, so such a
  // resource keeps its `cur` through both rests.
  return longRest ? (rec == "long" || rec == "short" || rec == "dawn") : rec == "short";
}

std::string resourceNames(const Json& rec, bool longRest) {
  std::string out;
  for (const Json& r : listOf(rec, "resources"))
    if (resourceBack(r, longRest)) out += (out.empty() ? "" : ", ") + isolatedName(text(r, "name"));
  return out;
}

// A charged item the rest recharges: any kind but a rolled one on a Long Rest, "short" on a Short Rest.
bool itemRecharges(const Json& item, bool longRest) {
  if (wholeOf(item, {"chargesMax"}) <= 0) return false;
  const std::string kind = text(item, "rech");
  return longRest ? !kind.empty() && kind != "roll" : kind == "short";
}

// The items the rest gives charges back to, not full now: "{name} (full)", or the name alone for the
// Long Rest's rolled recharge (the player rolls it). Empty when there is none.
std::string itemCharges(const Json& rec, bool longRest) {
  std::string out;
  for (const Json& item : listOf(rec, "inventory")) {
    // A rolled item is only named: itemRecharges turns down "roll", so restCommon leaves its
    // charges as they are for the player to add.
    const bool rolled = longRest && wholeOf(item, {"chargesMax"}) > 0 && text(item, "rech") == "roll";
    if (!rolled && !itemRecharges(item, longRest)) continue;
    if (wholeOf(item, {"charges"}) >= wholeOf(item, {"chargesMax"})) continue;
    out += (out.empty() ? "" : ", ") + text(item, "name") + (rolled ? "" : " (full)");
  }
  return out;
}

const Json* drones(const Json& rec) {
  const Json* g = get(rec, "gadg");
  const Json* d = g ? get(*g, "drones") : nullptr;
  return d && d->is_array() ? d : nullptr;
}

bool ownsTurret(const Json& rec) {
  for (const Json* g : allGadgets(rec))
    if (const GadgetDef def = gadgetDef(*g); def.option && def.option->turret) return true;
  return false;
}

// The turret's hit points: absent or null means full.
std::optional<long long> turretHp(const Json& rec) {
  const Json* g = get(rec, "gadg");
  const Json* hp = g ? present(*g, "turretHp") : nullptr;
  if (!hp) return std::nullopt;
  return whole(*hp);
}

// Tracked uses come first, for whichever class has them; the M.A.C., turret and drones follow.
// With a null `change` the writes are skipped and the rows stay the same.
std::vector<RestRow> gadgRestRows(const Json& rec, bool longRest, Json* change) {
  std::vector<RestRow> rows;
  auto setUsed = [&](const std::string& id, long long used) {
    if (change) objectAt(objectAt(*change, "gadg"), "used")[id] = used;
  };
  std::vector<TrackedUse> uses = classResDefs(rec);
  for (TrackedUse& u : gadgetResDefs(rec)) uses.push_back(std::move(u));
  for (const TrackedUse& use : uses) {
    const long long used = usedOf(rec, use.id), m = use.max, left = resLeft(rec, use);
    if (used <= 0) continue;
    // This test has to come before the plain Long Rest reset, which would otherwise set a use with
    // a `regain` text to full. Its count is left as it is, since the player rolls and adds the
    // charges by hand.
    if (longRest && !use.regain.empty()) {
      rows.push_back({use.name, n(left) + "/" + n(m) + " \u2014 regains " + std::string(use.regain) +
                                    " charges: roll it and add them on the Class page"});
    } else if (longRest || use.recovery == Recovery::Short) {
      rows.push_back({use.name, n(left) + ARROW + n(m)});
      setUsed(use.id, 0);
    } else if (use.recovery == Recovery::Short1) {
      // Gives back a single use: with a maximum of 3, 2 used and 1 left, the row reads 1 to 2 and
      // `used` becomes 1. The earlier skip of counts at or below 0 keeps this from going negative.
      rows.push_back({use.name, n(left) + ARROW + n(std::min(m, left + 1)) + " (regain one)"});
      setUsed(use.id, used - 1);
    }
  }
  if (!longRest || !isGadg(rec)) return rows;

  const Json* g = get(rec, "gadg");
  if (g && text(*g, "proto") == "mac" && macHp(rec) < macMax(rec)) {
    rows.push_back({"M.A.C.", n(macHp(rec)) + ARROW + n(macMax(rec)) + " HP"});
    if (change) objectAt(*change, "gadg")["macHp"] = macMax(rec);
  }
  // The comparison is `!=`, so a stored value above the maximum is brought to it as well. A turret
  // rebuilt this way is also marked as not up.
  if (std::optional<long long> hp = turretHp(rec); ownsTurret(rec) && hp && *hp != turretMax(rec)) {
    rows.push_back({"Sentry Turret", "rebuilt: " + n(turretMax(rec)) + " HP"});
    if (change) {
      objectAt(*change, "gadg")["turretHp"] = turretMax(rec);
      (*change)["gadg"]["turretUp"] = false;
    }
  }
  if (const Json* ds = drones(rec); ds && droneCount(rec) > 0 && !ds->empty()) {
    // One drone under 10 HP is enough to restore the whole list: with 10, 4 and 10 the row appears
    // and each object in the array is set to 10. Entries that are not objects are left alone.
    const bool hurt = std::any_of(ds->begin(), ds->end(), [](const Json& d) { return wholeOf(d, {"hp"}) < DRONE_HP; });
    if (hurt) {
      rows.push_back({"Drones", "repaired or replaced to 10 HP (Drone Replacements, during the rest)"});
      // Indexing without a check relies on `change` being a copy of `rec`, where drones() has just
      // found the array.
      if (change)
        for (Json& d : (*change)["gadg"]["drones"])
          if (d.is_object()) d["hp"] = DRONE_HP;
    }
  }
  return rows;
}

void append(std::vector<RestRow>& to, std::vector<RestRow> rows) {
  for (RestRow& r : rows) to.push_back(std::move(r));
}

// One rest, read from the record as it was: each row says what will change, and with `change` set the
// same step makes that change there (plus the few changes that show no row: death saves, the free
// casts before their level, recharges of items already full).
std::vector<RestRow> longRest(const Json& rec, Json* change) {
  std::vector<RestRow> rows;
  const bool paladin = classKey(rec) == ClassKey::Paladin;
  const bool vect = isVect(text(rec, "species"));
  const long long level = charLevel(rec);

  rows.push_back({"Hit Points", n(hpCur(rec)) + ARROW + n(hpMax(rec))});
  if (hpTemp(rec) > 0) rows.push_back({"Temporary HP", n(hpTemp(rec)) + ARROW + "0 (temporary HP always ends)"});
  rows.push_back(
      {"Hit Dice", n(hitDiceLeft(rec)) + ARROW + n(hitDiceTotal(rec)) + " (2024: a Long Rest restores all of them)"});
  // Read from `rec`, so healing the copy cannot change the answer between the row and the comeTo
  // call. A maximum of 0 does not count as down, because the rest would heal nothing.
  const bool down = hpCur(rec) == 0 && hpMax(rec) > 0;
  if (down && isMarked(rec, "Unconscious")) rows.push_back({"Unconscious", "ends as you come to"});
  if (change) {
    // comeTo runs before the Hit Points are written, so the full value below stands whatever
    // comeTo puts there.
    if (down) comeTo(*change);
    Json& hp = objectAt(*change, "hp");
    hp["cur"] = hpMax(rec);
    hp["temp"] = 0;
    objectAt(*change, "hd")["left"] = hitDiceTotal(rec);
  }
  if (const long long x = exhaustion(rec); x > 0) {
    rows.push_back({"Exhaustion", n(x) + ARROW + n(x - 1)});
    if (change) (*change)["exhaustion"] = x - 1;
  }
  if (std::string fx = endingEffects(rec, true); !fx.empty()) rows.push_back({"Effects ending", fx});
  if (paladin) {
    rows.push_back({"Spell slots", "all restored"});
    rows.push_back({"Channel Divinity", n(cdLeft(rec)) + ARROW + n(cdMax(rec)) + " uses"});
    rows.push_back({"Lay On Hands", n(lohLeft(rec)) + ARROW + n(lohMax(rec)) + " HP in the pool"});
    if (level >= 2) rows.push_back({"Paladin's Smite", "free Divine Smite restored"});
    if (level >= 5) rows.push_back({"Faithful Steed", "free Find Steed restored"});
  }
  if (change) {  // for every class: a file may hold them from an earlier class
    Json& slots = objectAt(*change, "slots");
    // Slots and the counters below record what was spent, so 0 makes them fully available again.
    for (int l = 1; l <= 5; ++l) slots[std::to_string(l)] = 0;
    Json& used = objectAt(*change, "used");
    for (const char* k : {"cd", "loh", "palSmite", "steed"}) used[k] = 0;
    deathReset(*change);
  }
  append(rows, gadgRestRows(rec, true, change));
  if (usesGadgets(rec)) rows.push_back({"Gadgets", "a consumed or lost Gadget can be replaced"});
  if (std::string res = resourceNames(rec, true); !res.empty())
    rows.push_back({"Custom resources", res + " \u2014 fully restored"});
  if (std::string charged = itemCharges(rec, true); !charged.empty()) rows.push_back({"Item charges", charged});
  if (concentrating(rec)) rows.push_back({"Concentration", text(rec["conc"], "spell") + " ends"});
  // Runs whether or not the row above was shown. When `rec` has effects, restCommon later puts a
  // list filtered from `rec` in place of the copy's, so changes made to that list here do not
  // last.
  if (change) endConcentration(*change);
  if (vect) rows.push_back({"Vect", "you finish this rest in 4 hours, motionless but conscious (VK p.55)"});
  rows.push_back({"Weapon Mastery", "you may change your two mastery weapons"});
  if (vect) rows.push_back({"Reconfigurable", "you may swap two ability scores (or revert the current swap)"});
  return rows;
}

std::vector<RestRow> shortRest(const Json& rec, Json* change) {
  std::vector<RestRow> rows;
  const bool paladin = classKey(rec) == ClassKey::Paladin;
  rows.push_back({"Hit Dice", n(hitDiceLeft(rec)) + " available \u2014 spend them below to heal (1d" +
                                  n(hitDieSize(rec)) + " " + sMod(am(rec, "con")) + " each)"});
  // The row is capped at cdMax, and the write below lowers `used.cd` only when it is above 0, so a
  // full pool stays full. With 3 uses and 2 spent, the row reads 1 to 2 and the count goes from 2
  // to 1.
  if (paladin)
    rows.push_back({"Channel Divinity",
                    n(cdLeft(rec)) + ARROW + n(std::min(cdMax(rec), cdLeft(rec) + 1)) + " (regain one expended use)"});
  if (change) {
    const Json* used = get(rec, "used");
    if (const long long cd = used ? wholeOf(*used, {"cd"}) : 0; cd > 0) objectAt(*change, "used")["cd"] = cd - 1;
  }
  append(rows, gadgRestRows(rec, false, change));
  if (const GadSub* sub = gadSub(rec); sub && sub->key == "maker" && charLevel(rec) >= 3)
    rows.push_back({"Reconfigure", "you may move the +2 to another ability (Class page)"});
  if (std::string res = resourceNames(rec, false); !res.empty())
    rows.push_back({"Custom resources", res + " \u2014 restored"});
  if (std::string charged = itemCharges(rec, false); !charged.empty()) rows.push_back({"Item charges", charged});
  if (std::string fx = endingEffects(rec, false); !fx.empty()) rows.push_back({"Effects ending", fx});
  rows.push_back({"Not restored", paladin ? "Hit Points (spend Hit Dice), spell slots, Lay On Hands, Exhaustion"
                                          : "Hit Points (spend Hit Dice), Long Rest uses, Exhaustion"});
  return rows;
}

// What both rests do to resources, items and effects by the same rules as their rows.
void restCommon(const Json& rec, bool isLong, Json& change) {
  // contains() is asked first because [] on a missing key would add a null entry; this way a
  // record without resources gains no key.
  if (Json* res = change.contains("resources") ? &change["resources"] : nullptr; res && res->is_array())
    for (Json& r : *res)
      if (r.is_object() && resourceBack(r, isLong)) r["cur"] = wholeOf(r, {"max"});
  if (Json* inv = change.contains("inventory") ? &change["inventory"] : nullptr; inv && inv->is_array())
    for (Json& item : *inv)
      if (item.is_object() && itemRecharges(item, isLong)) item["charges"] = wholeOf(item, {"chargesMax"});
  // Filtered from `rec` with the same restEnds test that built the row, into a new array, so
  // nothing is erased from a list while it is being walked.
  Json kept = Json::array();
  for (const Json& e : listOf(rec, "effects"))
    if (!restEnds(e, isLong)) kept.push_back(e);
  if (get(rec, "effects")) change["effects"] = std::move(kept);
}

std::vector<RestRow> runRest(const Json& rec, bool isLong, Json* change) {
  std::vector<RestRow> rows = isLong ? longRest(rec, change) : shortRest(rec, change);
  if (change) restCommon(rec, isLong, *change);
  return rows;
}

}  // namespace

std::vector<RestRow> gadgRest(Json& rec, bool longRest, bool apply) {
  if (!apply) return gadgRestRows(rec, longRest, nullptr);
  Json changed = rec;
  std::vector<RestRow> rows = gadgRestRows(rec, longRest, &changed);
  rec = std::move(changed);
  return rows;
}

std::vector<RestRow> gadgRestPreview(const Json& rec, bool longRest) { return gadgRestRows(rec, longRest, nullptr); }

std::vector<RestRow> restPreview(const Json& rec, bool longRest) { return runRest(rec, longRest, nullptr); }

std::vector<RestRow> doRest(Json& rec, bool longRest) {
  // The rows are read from the record as it was; the changes go to a copy that replaces it.
  Json changed = rec;
  // `rec` is replaced only after runRest returns, so an exception on the way leaves the record as
  // it was.
  std::vector<RestRow> rows = runRest(rec, longRest, &changed);
  rec = std::move(changed);
  return rows;
}

}  // namespace vk
