/*
 * Compares the Constitution modifier with an earlier one and, if the player agrees, moves the hit
 * points to match.
 */
#include "ui/frame/con_offer.hpp"

#include "common/num.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/level_change.hpp"
#include "ui/frame/sheet.hpp"

#include <cstdlib>
#include <string>

namespace vk {

long long conModNow(const Json& rec) { return am(rec, "con"); }

// The caller must read `before` with conModNow ahead of its edit. No question appears when the hit
// points wouldn't change or no positive maximum is set.
void offerConChange(Sheet& sh, long long before) {
  const long long now = conModNow(sh.rec);
  const long long change = conHpChange(sh.rec, before, now);
  const Json* hp = get(sh.rec, "hp");
  if (change == 0 || !hp || wholeOf(*hp, {"max"}) <= 0) return;
  const std::string question = "Your Constitution modifier went from " + sMod(before) + " to " + sMod(now) + ". " +
                               (change > 0 ? "Raise" : "Lower") + " your hit point maximum by " +
                               std::to_string(std::llabs(change)) + " (" + sMod(now - before) + " \u00d7 level " +
                               std::to_string(charLevel(sh.rec)) + ")?";
  // Declining leaves the record untouched and commits nothing here.
  if (!sh.host.confirm(question)) return;
  applyConHpChange(sh.rec, change);
  sh.commit();
}

}  // namespace vk
