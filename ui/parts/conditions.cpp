/*
 * Draws the marked conditions as chips, words their effects as short lines, and handles marking,
 * removing and explaining them. The chips, picker and dialog send a condition's name back in "v",
 * and each handler looks that name up again before acting. Marking and removing both go through
 * remember(), the change and commit(), so each is one undo step. The line builders return an empty
 * string for an effect no condition brings, so callers can join them freely.
 */
#include "ui/parts/conditions.hpp"

#include "common/join.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/conditions.hpp"
#include "rules/engine/hit_points.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <utility>

namespace vk {

namespace {

constexpr std::string_view UNDO_LABEL = "condition";

// The name is the player's when it comes from a file, so it goes through esc() like any record text.
std::string chip(const std::string& name) {
  const Condition* c = findCondition(name);
  // Built before the lookup is tested because known and unknown conditions alike can be removed.
  const std::string remove =
      btn("\u00d7", "cond-del", arg("v", name) + " aria-label=\"Remove " + esc(name) + "\"", "x");
  // An unknown name has no rules text to open, so its chip is plain text without the "cond-info"
  // button.
  if (!c)
    return "<span class=\"chip cond unknown\" title=\"Not a condition this sheet knows\">" +
           esc(name + " (from your file)") + remove + "</span>";
  return "<span class=\"chip cond\">" +
         btn(name, "cond-info", arg("v", name) + " title=\"" + esc(c->text) + "\"", "cn") + remove + "</span>";
}

// What the condition does here, for its dialog.
std::string effectList(const Condition& c) {
  // Running the shared rules on a list of one name keeps the dialog in step with the lines shown
  // for all marked conditions.
  const ConditionEffects fx = conditionEffects(std::vector<std::string>{std::string(c.name)});
  std::string lines = attackDisLine(fx) + checkDisLine(fx) + saveLines(fx) + speedLine(fx) + actionsLine(fx);
  if (!c.note.empty()) lines += "<div class=\"hint\">" + esc(c.note) + "</div>";
  return lines;
}

void pick(Sheet& sh) {
  std::vector<std::pair<std::string, std::string>> items;
  // Conditions already marked are left out, so the picker offers only those that would change
  // something.
  for (const Condition& c : CONDITIONS)
    if (!isMarked(sh.rec, c.name)) items.emplace_back(std::string(c.name), std::string(c.name));
  sh.pickerDlg("Mark a condition", items, "cond-add",
               "<p class=\"hint\">Exhaustion is kept by its level, in Defence &amp; senses on At the table.</p>");
}

void add(Sheet& sh, const std::string& name) {
  // Only names in the condition table can be marked; unknown ones already in a record can still be
  // removed.
  if (!findCondition(name)) return;
  // A repeat closes the picker and says so, without an undo step or a second mark.
  if (isMarked(sh.rec, name)) {
    sh.closeDlg();
    return sh.toast(name + " is marked already");
  }
  // The spell's name has to be read before marking, because the mark can end concentration.
  // Comparing before and after lets the closing message appear only when this condition ended it.
  const std::string spell = concentrating(sh.rec) ? text(sh.rec["conc"], "spell") : std::string();
  sh.remember(std::string(UNDO_LABEL));
  markCondition(sh.rec, name);
  sh.closeDlg();
  sh.commit();
  if (!spell.empty() && !concentrating(sh.rec)) sh.toast(name + ": your concentration on " + spell + " ends");
}

void remove(Sheet& sh, const std::string& name) {
  if (!isMarked(sh.rec, name)) return;
  sh.remember(std::string(UNDO_LABEL));
  unmarkCondition(sh.rec, name);
  // info() titles its dialog with the condition's name, so this closes the dialog about the
  // removed condition and leaves any other open.
  if (sh.dlgOpen && sh.dlgTitle == name) sh.closeDlg();
  sh.commit();
}

void info(Sheet& sh, const std::string& name) {
  const Condition* c = findCondition(name);
  if (!c) return;
  std::string body = "<p>" + esc(c->text) + "</p>" + effectList(*c) + "<div class=\"row\">";
  // Remove is offered only while the condition is marked, as the dialog can describe any known
  // one.
  if (isMarked(sh.rec, name)) body += btn("Remove", "cond-del", arg("v", name), "danger");
  body += btn("Done", "dlg-close", "", "primary") + "</div>";
  sh.openDlg(name, body);
}

constexpr Action ACTIONS[] = {
    {"cond-pick", [](Sheet& sh, const Json&) { pick(sh); }},
    {"cond-add", [](Sheet& sh, const Json& a) { add(sh, argText(a, "v")); }},
    {"cond-del", [](Sheet& sh, const Json& a) { remove(sh, argText(a, "v")); }},
    {"cond-info", [](Sheet& sh, const Json& a) { info(sh, argText(a, "v")); }},
};

}  // namespace

std::string conditionChips(const Json& rec) {
  std::string chips;
  for (const std::string& name : markedConditions(rec)) chips += chip(name);
  if (chips.empty()) chips = "<span class=\"faint\">None</span>";
  return "<div class=\"chips\">" + chips + "</div>";
}

std::string addConditionButton(std::string_view classes) {
  return btn("+ Condition", "cond-pick", " title=\"Mark a condition\"", classes);
}

std::string conditionLine(std::string_view lead, std::string_view rest, const std::vector<std::string>& sources,
                          bool note) {
  if (sources.empty()) return {};
  // The sources may be names from a loaded file, so they are escaped together with the rest of the
  // sentence.
  const std::string said = "<b>" + esc(lead) + "</b>" + esc(std::string(rest) + " (" + joinText(sources, ", ") + ")");
  return note ? "<p class=\"note warn cond-fx\">" + said + "</p>" : "<div class=\"hint cond-fx\">" + said + "</div>";
}

std::string attackDisLine(const ConditionEffects& fx, bool note) {
  return conditionLine("Disadvantage", " on attack rolls", fx.attackDis, note);
}
std::string checkDisLine(const ConditionEffects& fx, bool note) {
  return conditionLine("Disadvantage", " on ability checks, Initiative included", fx.checkDis, note);
}
std::string saveLines(const ConditionEffects& fx, bool note) {
  std::string lines = conditionLine("Strength and Dexterity saves", " automatically fail", fx.autoFail, note);
  // saveDis is read with the index of ABILS, so both must keep the same order or a line would name
  // the wrong save.
  for (std::size_t i = 0; i < ABILS.size(); ++i)
    lines += conditionLine("Disadvantage", " on " + std::string(abilName(ABILS[i])) + " saves", fx.saveDis[i], note);
  return lines;
}
std::string speedLine(const ConditionEffects& fx, bool note) {
  // With no middle text the line runs straight to its sources, as in "Speed 0 (Grappled)".
  return conditionLine("Speed 0", "", fx.speedZero, note);
}
std::string actionsLine(const ConditionEffects& fx, bool note) {
  return conditionLine("Incapacitated", ": no actions or reactions", fx.incapacitated, note);
}

ActionTable conditionActions() { return ACTIONS; }

}  // namespace vk
