/*
 * Draws the Lay On Hands pool and its buttons, and opens a dialog around the same block. lohBlock
 * reads the pool from the record and builds the markup without changing anything; the buttons
 * carry action names and take their amount from the number field. The dialog asks for the full
 * form, which adds the rules hint.
 */
#include "ui/parts/lay_on_hands.hpp"

#include "rules/data/peoples.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

constexpr std::string_view DLG_TITLE = "Lay On Hands";

// A disabled attribute when the condition holds.
std::string off(bool disabled) { return disabled ? " disabled" : ""; }

std::string dlgBody(const Json& rec) {
  return lohBlock(rec, true) + "<div class=\"row\">" + btn("Done", "dlg-close", "", "primary") + "</div>";
}

// The open dialog follows the pool through every spend and undo.
void openLoh(Sheet& sh) {
  sh.openDlg(std::string(DLG_TITLE), dlgBody(sh.rec));
  // Reads sh.rec again at each redraw, so the dialog shows the current pool. The sheet is held by
  // reference and must outlive this callback.
  sh.dlgRedraw = [&sh] { sh.updateDlg(dlgBody(sh.rec)); };
}

constexpr Action ACTIONS[] = {
    {"loh-dlg", [](Sheet& sh, const Json&) { openLoh(sh); }},
};

}  // namespace

std::string lohBlock(const Json& rec, bool full) {
  const long long left = lohLeft(rec), max = lohMax(rec);
  const bool spent = left < max;
  // The dialog can be open above a page that shows the short block. Separate ids keep each set of
  // buttons reading its own field.
  const std::string id = full ? "loh-amt-dlg" : "loh-amt";
  std::string html = "<div class=\"loh\"><div class=\"loh-pool\"><span class=\"big\">" + std::to_string(left) +
                     "</span> / " + std::to_string(max) + " Hit Points in the pool</div>" +
                     bar(static_cast<double>(left), static_cast<double>(max), "amber");
  LooseNumber amount;
  amount.value = "5";
  amount.min = 1;
  // Limited by the pool's size, not by what is left, because Restore uses the same field as Spend.
  amount.max = max;
  html += "<div class=\"row\">" + looseNumber("Amount", id, amount) +
          btn("Spend", "loh-spend", fromField(id) + off(left <= 0), "primary") +
          btn("Heal myself", "loh-heal", fromField(id) + off(left <= 0), "sm") +
          btn("Restore", "loh-restore", fromField(id) + off(!spent), "sm") + "</div><div class=\"row\">";
  // Amounts larger than the whole pool are left out, and those larger than what is left are
  // disabled. With 7 of 10 left, −5 works, −10 is disabled and −15 isn't drawn.
  for (long long v : {5, 10, 15})
    if (v <= max) html += btn("\u2212" + std::to_string(v), "loh-quick", arg("v", v) + off(left < v), "sm");
  html += btn("Cure Poisoned (5)", "loh-poison", off(left < 5), "sm") +
          btn("Refill pool", "loh-refill", off(!spent), "sm") + "</div>";
  if (full) {
    std::string hint =
        "A Bonus Action: touch a creature and spend any amount up to what is left to heal it. It has no effect on "
        "Undead or Constructs.";
    if (isVect(text(rec, "species"))) hint += " A Vect is a Construct, so it can't be healed this way.";
    if (charLevel(rec) >= 14) hint += " Restoring Touch: 5 Hit Points from the pool for each condition removed.";
    hint += " The pool refills on a Long Rest, or with Refill pool.";
    html += "<p class=\"hint\">" + esc(hint) + "</p>";
  }
  return html + "</div>";
}

ActionTable layOnHandsActions() { return ACTIONS; }

}  // namespace vk
