/*
 * Turns button clicks into changes to the class pools in the record. A handler first checks that
 * there is something to spend or restore; if not, it leaves before `remember`, so a refused click
 * adds no undo step. Otherwise it calls `remember`, edits the record and then commits, in that
 * order. Lay On Hands is stored as the amount spent in `used.loh`, so spending raises that number
 * and restoring lowers it. Tracked uses are only looked up here and then paid through `spendRes`.
 */
#include "ui/parts/pool_actions.hpp"

#include "common/num.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/casting.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/spend.hpp"

#include <algorithm>

namespace vk {

namespace {

// A Lay On Hands amount: the button's own (`v`), else the Amount field's text, else 5; at least 1.
long long lohAmount(const Json& a) {
  std::string raw = argText(a, "v");
  if (raw.empty()) raw = argText(a, "value");
  return raw.empty() ? 5 : std::max(1LL, amountOf(raw));
}

// Worked back from the pool's size and what is left: a pool of 25 with 18 left gives 7 spent.
long long lohSpent(const Json& rec) { return lohMax(rec) - lohLeft(rec); }

// Takes the new total spent, not a difference, and makes one whole undo step of it. Callers keep
// the total between 0 and the maximum.
void setLohUsed(Sheet& sh, long long used) {
  sh.remember("Lay On Hands");
  Json& u = objectAt(sh.rec, "used");
  u["loh"] = used;
  sh.commit();
}

void lohSpend(Sheet& sh, long long amount) {
  const long long left = lohLeft(sh.rec);
  if (left <= 0) return sh.toast("Lay On Hands pool is empty");
  // The amount is cut to what is left: asking for 10 with 3 in the pool spends 3.
  setLohUsed(sh, lohSpent(sh.rec) + std::min(amount, left));
}

// Lay On Hands on the Paladin: what the pool holds and the hit points miss bound the amount; the
// pool pays and the hit points rise in one step.
void lohHealSelf(Sheet& sh, long long amount) {
  if (isConstruct(text(sh.rec, "species"))) return sh.toast("A Construct can't be healed by Lay On Hands");
  const long long left = lohLeft(sh.rec), missing = hpMax(sh.rec) - hpCur(sh.rec);
  if (missing <= 0) return sh.toast("You are at full hit points");
  if (left <= 0) return sh.toast("Lay On Hands pool is empty");
  // With 10 asked, 8 in the pool and 3 hit points missing, 3 are healed and the pool pays 3.
  const long long healed = std::min({amount, left, missing});
  sh.remember("Lay On Hands");
  // Written directly because `setLohUsed` would remember and commit by itself, splitting the
  // payment and the healing into two steps.
  objectAt(sh.rec, "used")["loh"] = lohSpent(sh.rec) + healed;
  applyHeal(sh.rec, healed);
  sh.commit();
  sh.toast("Healed " + std::to_string(healed) + (healed == 1 ? " hit point" : " hit points") + " from the pool");
}

void lohRestore(Sheet& sh, long long amount) {
  const long long spent = lohSpent(sh.rec);
  if (spent <= 0) return sh.toast("The pool is already full");
  // Restoring 10 when 7 are spent brings the count to 0, never below it.
  setLohUsed(sh, spent - std::min(amount, spent));
}

void lohRefill(Sheet& sh) {
  if (lohSpent(sh.rec) <= 0) return sh.toast("The pool is already full");
  setLohUsed(sh, 0);
}

void lohPoison(Sheet& sh) {
  // The cost is a fixed 5, so unlike `lohSpend` a smaller remainder is refused, not used up.
  if (lohLeft(sh.rec) < 5) return sh.toast("Needs 5 Hit Points in the pool");
  setLohUsed(sh, lohSpent(sh.rec) + 5);
}

void cdUse(Sheet& sh) {
  if (cdLeft(sh.rec) <= 0) return sh.toast("No Channel Divinity uses left");
  sh.remember("Channel Divinity");
  Json& u = objectAt(sh.rec, "used");
  // One more than the count already spent: 3 uses with 2 left stores 2.
  u["cd"] = cdMax(sh.rec) - cdLeft(sh.rec) + 1;
  sh.commit();
}

void overchargeNext(Sheet& sh) {
  const long long n = overcharge(sh.rec);
  if (n <= 0) return;
  sh.remember("Overcharge");
  Json& fx = sh.rec["effects"];
  // Indexing a missing key leaves null there, so a value that is not an array is replaced before
  // the push.
  if (!fx.is_array()) fx = Json::array();
  fx.push_back(overchargeEffect(n));
  sh.commit();
}

// A tracked use by id: the class uses first, then the gadgets'; an unknown id does nothing.
void gresUse(Sheet& sh, const std::string& id) {
  // Both lists are built before the search starts, and `defs` is a copy, so the id and name passed
  // on stay valid while `spendRes` changes the record.
  for (auto defs : {classResDefs(sh.rec), gadgetResDefs(sh.rec)})
    for (const TrackedUse& u : defs)
      if (u.id == id) {
        spendRes(sh, u.id, u.max, u.name);
        return;
      }
}

constexpr Action ACTIONS[] = {
    {"loh-spend", [](Sheet& sh, const Json& a) { lohSpend(sh, lohAmount(a)); }},
    {"loh-heal", [](Sheet& sh, const Json& a) { lohHealSelf(sh, lohAmount(a)); }},
    {"loh-quick", [](Sheet& sh, const Json& a) { lohSpend(sh, lohAmount(a)); }},
    {"loh-restore", [](Sheet& sh, const Json& a) { lohRestore(sh, lohAmount(a)); }},
    {"loh-refill", [](Sheet& sh, const Json&) { lohRefill(sh); }},
    {"loh-poison", [](Sheet& sh, const Json&) { lohPoison(sh); }},
    {"cd-use", [](Sheet& sh, const Json&) { cdUse(sh); }},
    {"overcharge", [](Sheet& sh, const Json&) { overchargeNext(sh); }},
    {"gres-use", [](Sheet& sh, const Json& a) { gresUse(sh, argText(a, "id")); }},
};

}  // namespace

ActionTable poolActions() { return ACTIONS; }

}  // namespace vk
