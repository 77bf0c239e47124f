/*
 * Takes a level change from preview to saved step. The level-up and level-down actions open
 * dialogs that describe the step and save nothing, and their Apply buttons check again, change the
 * record and commit it as one undo step. Nothing is kept between the clicks of a level up: the
 * roll and the Hit Die travel as arguments on the dialog's buttons and are read back from there.
 * After a level up the owed choices open in turn, the subclass before the feat. The panel, buttons
 * and mismatch note that start these actions are drawn here too.
 */
#include "ui/pages/class/level_step.hpp"

#include "common/join.hpp"
#include "rules/data/character_making.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/level_change.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/asi_dialog.hpp"
#include "ui/parts/identity_options.hpp"
#include "ui/parts/rest_dialog.hpp"

#include <optional>

namespace vk {

namespace {

constexpr std::string_view PAGE = "class";
std::string n(long long v) { return std::to_string(v); }

// The Hit Die named on the button (a class tracked by hand without one); 0 when none.
long long dieArg(const Json& args) {
  // A number that findHitDie doesn't know becomes 0, so the callers need only one test for "no
  // die".
  const long long d = whole(argText(args, "die"));
  return findHitDie(static_cast<int>(d)) ? d : 0;
}

// The roll carried by the button; none for the fixed value.
std::optional<long long> rollArg(const Json& args) {
  // The text is tested before it is converted, so a button without a roll stays apart from a roll
  // with a number.
  const std::string r = argText(args, "roll");
  if (r.empty()) return std::nullopt;
  return whole(r);
}

// Writes the arguments that rollArg and dieArg read back. A part that isn't set is left out: a
// roll of 5 with die 8 gives both, no roll with die 0 gives an empty string.
std::string stepArgs(std::optional<long long> roll, long long die) {
  return (roll ? arg("roll", *roll) : std::string()) + (die > 0 ? arg("die", die) : std::string());
}

// Opens the preview for this roll and die. There is no remember or commit here, so Cancel has
// nothing to take back, and the dialog can be opened again with another roll or die.
void levelUpDlg(Sheet& sh, std::optional<long long> roll, long long die) {
  if (const std::string no = levelRefusal(sh.rec, LevelStep::Up); !no.empty()) return sh.toast(no);
  const LevelChange c = levelChange(sh.rec, LevelStep::Up, roll, die);
  std::string body = "<p class=\"hint\">Nothing is applied until you press Apply.</p>";
  // Without a Hit Die the dialog has no Apply button, only the dice. A die button sends level-up
  // again with its faces, for example die 8, and the next preview is worked out with that die.
  if (c.hitDie == 0) {
    body +=
        "<p class=\"note warn\">Your class is tracked by hand and the sheet has no Hit Die for it. Choose "
        "yours:</p><div class=\"row\">";
    for (const HitDieRow& h : HIT_DICE) body += btn("d" + n(h.faces), "level-up", arg("die", h.faces), "sm");
    body += "</div>";
  }
  body += changeRows(c.rows);
  body += "<div class=\"row\">";
  // Each button passes the die on, or a class tracked by hand would lose its choice. Going back to
  // the fixed value means sending no roll.
  if (c.hitDie > 0) {
    body += btn("Apply", "level-up-do", stepArgs(roll, die), "primary");
    if (roll) body += btn("Take the fixed value", "level-up", stepArgs(std::nullopt, die));
    else body += btn("Roll the d" + n(c.hitDie) + " instead", "level-roll", stepArgs(std::nullopt, die));
  }
  body += btn("Cancel", "dlg-close") + "</div>";
  sh.openDlg("Level up to " + n(c.to), body);
}

// The Hit Die found in the record goes before the one on the button. With neither there is nothing
// to roll, and the click does nothing.
void levelRoll(Sheet& sh, const Json& args) {
  const long long die = dieArg(args);
  const long long faces = levelHitDie(sh.rec) > 0 ? levelHitDie(sh.rec) : die;
  if (faces <= 0) return;
  // The callback holds copies of die and faces because it runs after this function has returned.
  // The typed result leads back to the preview, not to the record, so the player still has to
  // press Apply.
  askRoll(sh, "Level up", "d" + n(faces) + " result",
          [die, faces](Sheet& s, const std::string& typed) { levelUpDlg(s, heldRoll(typed, faces), die); },
          {.note = "Roll your d" + n(faces) + " and type the result in. The Constitution modifier is added for you.",
           .min = 1,
           .max = faces});
}

// Done sends level-owed, which closes this dialog and goes on to the level feat.
std::string subclassBody(const Json& rec) {
  return "<p>This level brings your subclass. Choose it here; you can change it later on the Character page.</p>"
         "<div class=\"fgrid\">" +
         subclassField(rec) + "</div><div class=\"row\">" + btn("Done", "level-owed", "", "primary") + "</div>";
}

// The subclass choice the new level owes, then the level feat; each opens after the one before it.
void owedChoices(Sheet& sh, bool subclass) {
  if (!subclass) {
    nextLevelFeat(sh);
    return;
  }
  sh.openDlg("Choose your subclass", subclassBody(sh.rec));
  // The body is built again from the record, so a redraw shows the subclass just picked. The hook
  // keeps a reference to the sheet, which must outlive it.
  sh.dlgRedraw = [&sh] { sh.updateDlg(subclassBody(sh.rec)); };
}

// Applies the step. The refusal and the Hit Die are checked again because the record may have
// changed since the preview opened, and both checks come before remember, so a refused step leaves
// no undo entry.
void levelUpDo(Sheet& sh, const Json& args) {
  const long long die = dieArg(args);
  if (const std::string no = levelRefusal(sh.rec, LevelStep::Up); !no.empty()) return sh.toast(no);
  if (levelHitDie(sh.rec) == 0 && die == 0) return sh.toast("Choose your Hit Die");
  std::optional<long long> roll = rollArg(args);
  // remember has to come before the change, since undo goes back to that state. The owed choices
  // open last, after the old dialog is closed and the new level is committed.
  sh.remember("level up");
  sh.closeDlg();
  const LevelChange c = applyLevelChange(sh.rec, LevelStep::Up, roll, die);
  sh.commit("level up");
  owedChoices(sh, c.subclassOwed);
}

void levelDownDlg(Sheet& sh) {
  if (const std::string no = levelRefusal(sh.rec, LevelStep::Down); !no.empty()) return sh.toast(no);
  const LevelChange c = levelChange(sh.rec, LevelStep::Down);
  std::string body =
      "<p class=\"hint\">Nothing is applied until you press Apply. Feats, increases and choices stay as they "
      "are.</p>" +
      changeRows(c.rows) + "<div class=\"row\">" + btn("Apply", "level-down-do", "", "primary") +
      btn("Cancel", "dlg-close") + "</div>";
  sh.openDlg("Level down to " + n(c.to), body);
}

// Same order as levelUpDo, but without a roll or a die, and no choices follow.
void levelDownDo(Sheet& sh) {
  if (const std::string no = levelRefusal(sh.rec, LevelStep::Down); !no.empty()) return sh.toast(no);
  sh.remember("level down");
  sh.closeDlg();
  applyLevelChange(sh.rec, LevelStep::Down);
  sh.commit("level down");
}

void levelFix(Sheet& sh) {
  // A click on a note that no longer applies stops here, before an undo entry is made for nothing.
  if (levelMismatch(sh.rec).empty()) return;
  sh.remember("hit points and Hit Dice");
  fixLevelMismatch(sh.rec);
  sh.commit();
}

// The names must match the ones given to btn in the dialogs and panels, as the two meet only as
// strings.
constexpr Action ACTIONS[] = {
    {"level-up", [](Sheet& sh, const Json& a) { levelUpDlg(sh, rollArg(a), dieArg(a)); }},
    {"level-roll", levelRoll},
    {"level-up-do", levelUpDo},
    {"level-down", [](Sheet& sh, const Json&) { levelDownDlg(sh); }},
    {"level-down-do", [](Sheet& sh, const Json&) { levelDownDo(sh); }},
    {"level-owed",
     [](Sheet& sh, const Json&) {
       sh.closeDlg();
       // The subclass step is over at this point, so false leads straight to the feat.
       owedChoices(sh, false);
     }},
    {"level-fix", [](Sheet& sh, const Json&) { levelFix(sh); }},
};

}  // namespace

std::string levelButtons() {
  return "<div class=\"row level-step\">" + btn("Level up", "level-up", "", "primary sm") +
         btn("Level down", "level-down", "", "sm") + "</div>";
}

std::string levelMismatchNote(const Json& rec) {
  const std::vector<std::string> lines = levelMismatch(rec);
  if (lines.empty()) return {};
  return "<p class=\"note warn\"><b>Doesn't match your level:</b> " + esc(joinText(lines, " \u00b7 ")) +
         ".</p><div class=\"row\">" + btn("Fix hit points and Hit Dice", "level-fix") + "</div>";
}

Panel levelPanel(const PageCtx& ctx) {
  std::string body =
      "<p>Level <b>" + n(ctx.derived.level) + "</b> of 20</p>" + levelButtons() + levelMismatchNote(ctx.rec);
  PanelOpts o = panelOpts(12, "level");
  return panel(ctx.rec, PAGE, "Level", body, o);
}

ActionTable levelStepActions() { return ACTIONS; }

}  // namespace vk
