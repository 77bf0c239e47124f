#include "ui/parts/hit_points.hpp"

#include "common/num.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/saves_skills.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/rest_dialog.hpp"

namespace vk {

namespace {

constexpr std::string_view DLG_TITLE = "Hit points";
constexpr std::string_view AMOUNT_ID = "hp-amt";

std::string hpDlgBody(const Json& rec, const std::string& amount) {
  const std::string maxLabel = maxHpLabel(rec);
  const std::string amountArg = fromField(AMOUNT_ID);
  LooseNumber field;
  field.value = amount;
  field.min = 0;
  std::string body = "<div class=\"row\">" + looseNumber("Amount", AMOUNT_ID, field) +
                     btn("Damage", "damage", amountArg, "danger") + btn("Heal", "heal", amountArg, "primary") +
                     btn("Temporary HP", "temp", amountArg, "sm") + "</div>";
  body += "<div class=\"fgrid\">" + nField(rec, maxLabel, "hp.max") + nField(rec, "Temporary HP", "hp.temp") +
          nField(rec, "Hit Dice left", "hd.left") + "</div>";
  body +=
      "<p class=\"hint\">Damage uses up temporary hit points first and, when you are already at 0, marks a "
      "failed death save. After damage, the Concentration save is DC 10 or half the damage, whichever is "
      "higher (at most 30). Temporary hit points never stack: the higher amount stays.</p>";
  return body + "<div class=\"row\">" + btn("Done", "dlg-close", "", "primary") + "</div>";
}

// Opens the dialog, or redraws it in place; later edits redraw it with the same amount.
void showHpDlg(Sheet& sh, const std::string& amount, bool open) {
  if (open) sh.openDlg(std::string(DLG_TITLE), hpDlgBody(sh.rec, amount));
  else sh.updateDlg(hpDlgBody(sh.rec, amount));
  sh.dlgRedraw = [&sh, amount] { sh.updateDlg(hpDlgBody(sh.rec, amount)); };
}

// The open Hit points dialog follows a change made from it, keeping the amount just used.
void followDlg(Sheet& sh, const std::string& amount) {
  if (sh.dlgOpen && sh.dlgTitle == DLG_TITLE) showHpDlg(sh, amount, false);
}

// After damage that leaves the character concentrating: the Constitution save to keep it. `back` is
// the amount the Hit points dialog showed, to reopen it after the answer ("" when the damage came
// from the rail).
void askConcentration(Sheet& sh, long long amount, const std::string& back) {
  const std::string answer = arg("back", back) + (back.empty() ? "" : arg("dlg", "1"));
  sh.openDlg("Concentration check",
             "<p>" + esc("Concentration: make a Constitution save, DC " + std::to_string(concentrationDc(amount)) +
                         " (your save " + sMod(saveBonus(sh.rec, "con")) + ")") +
                 "</p><div class=\"row\">" + btn("Kept it", "conc-kept", answer, "primary") +
                 btn("Lost it", "conc-lost", answer, "danger") + "</div>");
}

// Damage and healing of 0 are no step at all. Damage that leaves concentration standing asks for
// the save; damage that drops the character to 0 has ended it already.
void damage(Sheet& sh, long long amount, const std::string& back = "") {
  if (amount <= 0) return;
  sh.remember("damage");
  applyDamage(sh.rec, amount);
  sh.commit();
  if (concentrating(sh.rec)) askConcentration(sh, amount, back);
}

// The answer to the save closes its prompt and brings back the Hit points dialog it came from.
void concAnswered(Sheet& sh, const Json& a, bool lost) {
  if (lost) {
    // Part of the damage's step: one Undo takes back the hit and what it cost.
    endConcentration(sh.rec);
    sh.commit();
  }
  sh.closeDlg();
  if (argText(a, "dlg") == "1") showHpDlg(sh, argText(a, "back"), true);
}

void heal(Sheet& sh, long long amount) {
  if (amount <= 0) return;
  sh.remember("heal");
  applyHeal(sh.rec, amount);
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"hp-dlg", [](Sheet& sh, const Json&) { showHpDlg(sh, "5", true); }},
    {"damage",
     [](Sheet& sh, const Json& a) {
       const std::string typed = argText(a, "value");
       damage(sh, amountOf(typed), typed);
       followDlg(sh, typed);
     }},
    {"heal",
     [](Sheet& sh, const Json& a) {
       const std::string typed = argText(a, "value");
       heal(sh, amountOf(typed));
       followDlg(sh, typed);
     }},
    {"temp",
     [](Sheet& sh, const Json& a) {
       const std::string typed = argText(a, "value");
       sh.remember("temporary HP");  // a step even at 0
       setTemp(sh.rec, amountOf(typed));
       sh.commit();
       followDlg(sh, typed);
     }},
    {"quick",
     [](Sheet& sh, const Json& a) {
       const long long v = whole(argText(a, "v"));
       if (v < 0) damage(sh, -v);
       else heal(sh, v);
     }},
    {"hit-die",
     [](Sheet& sh, const Json& a) {
       // From the Short Rest dialog: the prompt takes its place, and the rest dialog comes back after.
       const long long spent = whole(argText(a, "spent"));
       if (argText(a, "rest") == "short") askHitDie(sh, [spent](Sheet& s) { restDlg(s, false, spent + 1); });
       else askHitDie(sh);
     }},
    {"death-adj",
     [](Sheet& sh, const Json& a) {
       const std::string field = argText(a, "field");
       const long long step = whole(argText(a, "step"));
       if (!isDeathCounter(field) || step == 0) return;
       sh.remember("death save");
       deathAdjust(sh.rec, field, step);
       sh.commit();
     }},
    {"death-nat20",
     [](Sheet& sh, const Json&) {
       sh.remember("death save");
       naturalTwenty(sh.rec);
       sh.commit();
     }},
    {"death-reset",
     [](Sheet& sh, const Json&) {
       sh.remember("death saves");
       deathReset(sh.rec);
       sh.commit();
     }},
    {"conc-kept", [](Sheet& sh, const Json& a) { concAnswered(sh, a, false); }},
    {"conc-lost", [](Sheet& sh, const Json& a) { concAnswered(sh, a, true); }},
    {"conc-end",
     [](Sheet& sh, const Json&) {
       sh.remember("concentration");
       endConcentration(sh.rec);
       sh.commit();
     }},
};

}  // namespace

std::string maxHpLabel(const Json& rec) {
  const long long bonus = hpBonus(rec);
  return bonus > 0 ? "Max HP (rolled, +" + std::to_string(bonus) + " Tough = " + std::to_string(hpMax(rec)) + ")"
                   : std::string("Max HP");
}

void askHitDie(Sheet& sh, std::function<void(Sheet&)> after) {
  if (std::string no = hitDieRefusal(sh.rec); !no.empty()) {
    sh.toast(no);
    return;
  }
  const long long size = hitDieSize(sh.rec);
  const long long con = am(sh.rec, "con");  // as it is when the prompt opens
  const std::string die = "1d" + std::to_string(size);
  RollOpts opts;
  opts.note = "Roll " + die + " and add your Constitution modifier (" + sMod(con) + "). " +
              std::to_string(hitDiceLeft(sh.rec)) + " Hit Dice left.";
  opts.min = 1;
  opts.max = size;
  askRoll(
      sh, "Spend a Hit Die", die + " result",
      [size, con, after](Sheet& sh, const std::string& typed) {
        const long long roll = clamp(whole(typed), 1LL, size);
        sh.remember(std::string(HIT_DIE_STEP));
        const long long healed = spendHitDie(sh.rec, roll, con);
        sh.commit();
        sh.toast("Healed " + std::to_string(healed) + " \u2192 " + std::to_string(hpCur(sh.rec)) + "/" +
                 std::to_string(hpMax(sh.rec)) + " HP");
        if (after) after(sh);
      },
      opts);
}

ActionTable hitPointActions() { return ACTIONS; }

}  // namespace vk
