/*
 * Shows what a rest would change, then applies it or backs out. Hit Dice spent during a Short Rest
 * are already in the record as undo steps of their own, and the dialog carries only their number,
 * `spent`, from button to button. Completing or cancelling hands that number to `takeBackDice`,
 * which removes those steps and returns the record from before the first. Completing uses that
 * text as the starting point of a single undo step, while cancelling puts it back as the record.
 */
#include "ui/parts/rest_dialog.hpp"

#include "common/num.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/rests.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/hit_points.hpp"

#include <algorithm>
#include <optional>

namespace vk {

namespace {

bool longArg(const Json& a) { return argText(a, "long") == "1"; }

void restPick(Sheet& sh) {
  std::string body =
      "<p>Both show exactly what will change before anything is applied.</p><div class=\"row\">" +
      btn("Short Rest", "rest", arg("long", "0"), "primary") + btn("Long Rest", "rest", arg("long", "1"), "magenta") +
      btn("Cancel", "dlg-close") +
      "</div><p class=\"hint\">A Short Rest is an hour in which you may spend Hit Dice to heal. A Long Rest is eight "
      "hours (four for a Vect) and brings back your hit points and Hit Dice and takes away one level of "
      "Exhaustion.</p>";
  sh.openDlg("Rest", body);
}

// The record as it was before the Hit Dice spent in this rest, when the last `spent` undo steps are
// exactly those spends; their steps leave the stack.
std::optional<std::string> takeBackDice(Sheet& sh, long long spent) {
  // The number comes from the button, so it is checked against the stack; a larger one would make
  // the subtraction below wrap around.
  if (spent <= 0 || static_cast<std::size_t>(spent) > sh.undoStack.size()) return std::nullopt;
  const std::size_t first = sh.undoStack.size() - static_cast<std::size_t>(spent);
  // With 7 steps and 2 dice spent, steps 5 and 6 must both be Hit Die steps. A different step
  // among them means something else was changed in between, and nothing is taken back.
  for (std::size_t i = first; i < sh.undoStack.size(); ++i)
    if (sh.undoStack[i].label != HIT_DIE_STEP) return std::nullopt;
  // A step holds the record as it was before its change, so the earliest die's text predates all
  // the dice.
  std::string before = std::move(sh.undoStack[first].text);
  sh.undoStack.resize(first);
  return before;
}

void restConfirm(Sheet& sh, bool longRest, long long spent) {
  // Must run before `remember`, whose new step would otherwise lie on top of the dice and fail the
  // label check.
  const std::optional<std::string> before = takeBackDice(sh, spent);
  sh.remember(longRest ? "long rest" : "short rest");
  if (before) sh.undoStack.back().text = *before;  // one step: the dice spent and the rest
  // Works on the current record, so the dice spent and their healing stay in it; only the undo
  // text goes back further.
  doRest(sh.rec, longRest);
  sh.closeDlg();
  sh.commit();
}

void restCancel(Sheet& sh, long long spent) {
  // When the dice can't be taken back, the record stays as it is and the dialog still closes.
  if (const std::optional<std::string> before = takeBackDice(sh, spent))
    if (auto j = parseJson(*before); j && j->is_object()) {
      sh.rec = std::move(*j);
      sh.commit();
    }
  sh.closeDlg();
}

// A negative count is read as 0, meaning no dice to take back.
long long spentArg(const Json& a) { return std::max(0LL, whole(argText(a, "spent"))); }

constexpr Action ACTIONS[] = {
    {"rest-pick", [](Sheet& sh, const Json&) { restPick(sh); }},
    {"rest", [](Sheet& sh, const Json& a) { restDlg(sh, longArg(a)); }},
    {"rest-confirm", [](Sheet& sh, const Json& a) { restConfirm(sh, longArg(a), spentArg(a)); }},
    {"rest-cancel", [](Sheet& sh, const Json& a) { restCancel(sh, spentArg(a)); }},
};

}  // namespace

// Both columns are escaped, so a row can hold plain text but no markup.
std::string changeRows(const std::vector<RestRow>& rows) {
  std::string html = "<table class=\"rest-rows\">";
  for (const RestRow& r : rows)
    html += "<tr><th scope=\"row\">" + esc(r.label) + "</th><td>" + esc(r.text) + "</td></tr>";
  return html + "</table>";
}

void restDlg(Sheet& sh, bool longRest, long long spent) {
  // Previewed on the record as it stands, with dice already spent and their healing counted in.
  std::vector<RestRow> rows = restPreview(sh.rec, longRest);
  if (spent > 0)
    rows.insert(rows.begin(), {"Hit Dice spent", std::to_string(spent) + " this rest, healing included \u2014 Cancel "
                                                 "gives them back"});
  std::string body = "<p class=\"hint\">" +
                     std::string(longRest ? "Eight hours of rest (four for a Vect, spent motionless but conscious)."
                                          : "One hour of light activity.") +
                     " Nothing is applied until you confirm.</p>" + changeRows(rows);
  if (!longRest) {
    const std::string die = "1d" + std::to_string(hitDieSize(sh.rec)) + plus(am(sh.rec, "con"));
    // Passes on the number of dice spent before this click, so the count can go on from there.
    body += "<div class=\"row\">" + btn("Spend a Hit Die (" + die + ")", "hit-die", arg("rest", "short") + arg("spent", spent)) +
            "<span class=\"hint\">" + std::to_string(hitDiceLeft(sh.rec)) +
            " remaining \u2014 you roll it, the sheet asks for the result</span></div>";
  }
  // Both buttons carry the count. Cancel only closes the dialog while no dice are spent; after
  // that it has to go through `rest-cancel` to undo them.
  body += "<div class=\"row\">" +
          btn(std::string("Complete ") + (longRest ? "Long" : "Short") + " Rest", "rest-confirm",
              arg("long", longRest ? "1" : "0") + arg("spent", spent), longRest ? "magenta" : "primary") +
          (spent > 0 ? btn("Cancel", "rest-cancel", arg("spent", spent)) : btn("Cancel", "dlg-close")) + "</div>";
  sh.openDlg(longRest ? "Long Rest" : "Short Rest", body);
}

ActionTable restActions() { return ACTIONS; }

}  // namespace vk
