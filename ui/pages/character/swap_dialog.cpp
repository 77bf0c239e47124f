/*
 * Lets a player exchange two ability scores through a dialog. Applying stores the chosen pair of
 * ability keys and leaves the scores themselves alone, so clearing the pair is enough to drop the
 * swap. The choices travel from the dialog's two fields to the apply action as its arguments.
 */
#include "ui/pages/character/swap_dialog.hpp"

#include "rules/data/abilities.hpp"
#include "rules/engine/abilities.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/ability_dialog.hpp"

namespace vk {

namespace {

void swapOpen(Sheet& sh) {
  std::string body =
      "<p>Vect can reconfigure: after a Long Rest, swap two of your ability scores. They swap back when you use the "
      "trait again (VK p.55).</p><div class=\"fgrid\">" +
      abilityChoice(sh.rec, "First ability", "swap-a", "str") +
      abilityChoice(sh.rec, "Second ability", "swap-b", "str") + "</div><div class=\"row\">" +
      btn("Apply swap", "swap-apply", arg("from-first", "swap-a") + arg("from-second", "swap-b"), "primary") + "</div>";
  sh.openDlg("Reconfigure ability scores", body);
}

void swapApply(Sheet& sh, const Json& args) {
  const std::string a = argText(args, "first"), b = argText(args, "second");
  // Anything that is not an ability key is ignored silently, before the record is touched.
  if (!isAbil(a) || !isAbil(b)) return;
  // Returning before closeDlg leaves the dialog open, so the player can correct the choice.
  if (a == b) return sh.toast("Choose two different abilities");
  sh.remember("ability swap");
  sh.closeDlg();
  sh.rec["abilitySwap"] = Json::array({a, b});
  sh.commit("ability swap");
}

void swapClear(Sheet& sh) {
  sh.remember("ability swap");
  sh.rec["abilitySwap"] = nullptr;
  sh.commit("ability swap");
}

constexpr Action ACTIONS[] = {
    {"swap-open", [](Sheet& sh, const Json&) { swapOpen(sh); }},
    {"swap-apply", swapApply},
    {"swap-clear", [](Sheet& sh, const Json&) { swapClear(sh); }},
};

}  // namespace

ActionTable swapActions() { return ACTIONS; }

}  // namespace vk
