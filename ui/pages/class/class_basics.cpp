/*
 * Compares a character with the registry row of its class, and offers to apply the class's basics
 * or take its starting equipment. The panel lists the differences, and its buttons open dialogs
 * that explain the change before a second action carries it out. Each step looks the class up
 * again from the record instead of carrying it over, and a class without a row stops there. The
 * rules engine makes the actual changes; the handlers close the dialog and wrap the change between
 * remember and commit.
 */
#include "ui/pages/class/class_basics.hpp"

#include "common/join.hpp"
#include "common/text.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/class_setup.hpp"
#include "rules/engine/level_change.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <algorithm>

namespace vk {

namespace {

std::string n(long long v) { return std::to_string(v); }

// 1000 -> "1,000".
std::string grouped(long long v) {
  // Only the digits are grouped; the minus sign is put back at the end, so it never counts as a
  // position.
  std::string digits = n(v < 0 ? -v : v), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 12345 that is
    // at index 2, with 3 left, giving "12,345"; the test on i prevents a leading comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

std::string saveKeys(const ClassInfo& c) { return uppered(c.saves[0]) + " \u00b7 " + uppered(c.saves[1]); }

// Only previews the change, showing old and new values; nothing is written until "class-apply-do"
// runs.
void classApplyDlg(Sheet& sh) {
  const ClassInfo* c = classInfo(sh.rec);
  if (!c) return;
  const Json* hd = get(sh.rec, "hd");
  // A record without Hit Dice shows as "d0 × 0" on the old side.
  const long long size = hd ? wholeOf(*hd, {"size"}) : 0, total = hd ? wholeOf(*hd, {"total"}) : 0;
  const std::vector<std::string> ticked = tickedSaves(sh.rec), missing = missingProfs(sh.rec, *c);
  std::string body = "<p>Nothing else changes \u2014 ability scores, skills, HP and equipment are left alone.</p>";
  body +=
      "<div class=\"why\">" +
      whyRow("Hit Dice",
             "d" + n(size) + " \u00d7 " + n(total) + " \u2192 d" + n(c->hitDie) + " \u00d7 " + n(charLevel(sh.rec))) +
      whyRow("Saving throws", (ticked.empty() ? std::string("none") : joinText(ticked, ", ")) + " \u2192 " +
                                  std::string(c->saves[0]) + ", " + std::string(c->saves[1])) +
      whyRow("Proficiencies added", missing.empty() ? std::string("none needed") : joinText(missing, ", ")) + "</div>";
  body += "<div class=\"row\">" + btn("Apply", "class-apply-do", "", "primary") + btn("Cancel", "dlg-close") + "</div>";
  sh.openDlg("Apply " + std::string(c->name) + " basics", body);
}

void classApplyDo(Sheet& sh, const Json&) {
  const ClassInfo* c = classInfo(sh.rec);
  if (!c) return;
  sh.remember("class basics");
  sh.closeDlg();
  applyClassBasics(sh.rec, *c);
  sh.commit();
}

void kitDlg(Sheet& sh) {
  const ClassInfo* c = classInfo(sh.rec);
  if (!c) return;
  std::string body = "<p>" +
                     esc("VK p." + n(c->kitPage) +
                         ". Choose one option. Its items are added to your gear (weapons also get an attack, "
                         "armour is worn); nothing is removed.") +
                     "</p>";
  body += "<div class=\"kit-opt\"><b>(A)</b> " + esc(c->kitText) + "<div class=\"row\">" +
          btn("Take option A", "kit-do", arg("opt", "A"), "primary") + "</div></div>";
  body += "<div class=\"kit-opt\"><b>(B)</b> " + grouped(c->creditsInsteadOfKit) + " CR.<div class=\"row\">" +
          btn("Take option B", "kit-do", arg("opt", "B")) + "</div></div>";
  std::string hint = "Weights follow the 2024 rules for the equivalent gear.";
  // Tested by registry key, because this pack remark concerns one class's kit only.
  if (c->key == "paladin")
    hint += " The Surveyor\u2019s Pack is priced at its Gear-table cost, which differs from the kit\u2019s own total.";
  body += "<p class=\"hint\">" + esc(hint) + "</p>";
  sh.openDlg(std::string(c->name) + " starting equipment", body);
}

void kitDo(Sheet& sh, const Json& args) {
  const ClassInfo* c = classInfo(sh.rec);
  const std::string opt = argText(args, "opt");
  // Only "A" and "B" are accepted. Without this check, any other value would count as option B in
  // the call to takeKit.
  if (!c || (opt != "A" && opt != "B")) return;
  sh.remember("starting equipment");
  sh.closeDlg();
  takeKit(sh.rec, *c, opt == "A");
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"class-apply", [](Sheet& sh, const Json&) { classApplyDlg(sh); }},
    {"class-apply-do", classApplyDo},
    {"kit-open", [](Sheet& sh, const Json&) { kitDlg(sh); }},
    {"kit-do", kitDo},
};

}  // namespace

// No registry row means no panel at all, so the caller must handle an empty result.
std::optional<Panel> setupPanel(const PageCtx& ctx) {
  const ClassInfo* c = classInfo(ctx.rec);
  if (!c) return std::nullopt;
  std::string body = "<div class=\"tiles\">" + tile("d" + n(c->hitDie), "Hit Point Die") + tile(saveKeys(*c), "Saves") +
                     tile(n(c->skillChoices), "Class skills to pick") + "</div>";
  body += "<p>" +
          esc("Primary ability " + std::string(c->primaryAbility) + " \u00b7 " + std::string(c->weapons) + " \u00b7 " +
              std::string(c->armour) + " \u00b7 Skills: " + joinText(c->skills, ", ")) +
          "</p>";
  std::vector<std::string> problems = classProblems(ctx.rec, *c);
  // The hit point maximum's line goes with the Hit Dice lines, and one button puts both right.
  const std::vector<std::string> levelLines = levelMismatch(ctx.rec);
  // Merges the level lines into the class problems, skipping any line already there so it is
  // neither shown nor counted twice.
  for (const std::string& l : levelLines)
    if (std::find(problems.begin(), problems.end(), l) == problems.end()) {
      // Finds the first line that does not start with "Hit ". Given "Hit Dice…" and then a saves
      // line, a hit point line lands between them; if every line starts with "Hit ", it goes at
      // the end. The search is repeated for each line because insert invalidates iterators.
      auto at = std::find_if(problems.begin(), problems.end(), [](const std::string& p) { return !p.starts_with("Hit "); });
      problems.insert(at, l);
    }
  if (problems.empty()) body += "<p class=\"note\">Hit dice, saves and proficiencies match the class.</p>";
  else
    body +=
        "<p class=\"note warn\"><b>Doesn't match the class yet:</b> " + esc(joinText(problems, " \u00b7 ")) + ".</p>";
  // The hit point button appears only when the level check found something, while the other two
  // are always offered.
  body += "<div class=\"row\">" + (levelLines.empty() ? std::string() : btn("Fix hit points and Hit Dice", "level-fix")) +
          btn("Apply class basics\u2026", "class-apply") +
          btn("Starting equipment\u2026", "kit-open") + "</div>";
  std::string hint = "Nothing here changes the sheet until you press a button and confirm.";
  if (!c->multiclassNote.empty()) hint += " " + std::string(c->multiclassNote);
  body += "<p class=\"hint\">" + esc(hint) + "</p>";
  PanelOpts o;
  o.w = 12;
  o.id = "class-setup";
  // Counts the merged list, so the summary agrees with the warning in the body.
  o.sum = problems.empty() ? "matches the class" : n(static_cast<long long>(problems.size())) + " to fix";
  return panel(ctx.rec, "class", "Class setup", body, o);
}

ActionTable classBasicsActions() { return ACTIONS; }

}  // namespace vk
