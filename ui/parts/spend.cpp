/*
 * Spends one tracked use if one is left, checking before `remember` so that a refusal leaves no
 * undo step.
 */
#include "ui/parts/spend.hpp"

#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

bool spendRes(Sheet& sh, std::string_view id, long long max, const std::string& label) {
  const long long used = usedOf(sh.rec, id);
  if (max - used <= 0) {
    sh.toast(label + ": none left");
    return false;
  }
  sh.remember(label);
  objectAt(objectAt(sh.rec, "gadg"), "used")[std::string(id)] = used + 1;
  sh.commit(label);
  return true;
}

}  // namespace vk
