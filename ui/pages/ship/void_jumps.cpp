// The Void jumps panel: jumps left and made, engine recharges, the jump tables through the roll
// prompt (with the Dead Reckoner's d6 first), and "New day".
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/ship_jumps.hpp"
#include "rules/data/ship_tables.hpp"
#include "rules/engine/ship_combat.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/ship/ship_panels.hpp"

namespace vk {

namespace {

// The leading space lets the result be appended straight after other attributes.
std::string disabledIf(bool off) { return off ? " disabled" : ""; }

// The reckoner text is either empty or a sentence ending in a space, so it can stand directly
// before the roll instruction. In the result dialog it is trimmed and gets a line of its own.
void showJump(Sheet& sh, bool assisted, const std::string& reckoner) {
  const std::string kind = assisted ? "Assisted" : "Blind";
  RollOpts o;
  o.note = reckoner + "Roll a d100 on the " + kind + " Jump table.";
  o.min = 1;
  o.max = 100;
  // The callback copies kind and reckoner and receives its own sheet, so it does not depend on
  // this call's locals when the answer arrives.
  askRoll(
      sh, kind + " Jump", "d100 result",
      [assisted, kind, reckoner](Sheet& sh, const std::string& typed) {
        // The typed number is held to the table's range whatever the prompt let through: 250
        // counts as 100 and 0 as 1. The dialog title shows the number after this step.
        const long long roll = clamp(whole(typed), 1LL, 100LL);
        const JumpRow* row = assisted ? findJump(ASSISTED_JUMP, roll) : findJump(BLIND_JUMP, roll);
        std::string body;
        if (!reckoner.empty()) body += "<p class=\"hint\">" + esc(trimmed(reckoner)) + "</p>";
        // If no row covers the roll, the dialog still opens, with its title, hint and Done button
        // but no result.
        if (row) body += "<h4>" + esc(row->title) + "</h4><p>" + esc(row->text) + "</p>";
        body +=
            "<p class=\"hint\">Summarised from VK p.233-234. The GM can pick or skip the result.</p><div "
            "class=\"row\">" +
            btn("Done", "dlg-close", "", "primary") + "</div>";
        sh.openDlg(kind + " Jump \u2014 " + std::to_string(roll), body);
      },
      o);
}

// Only the exact kind "assisted" picks the assisted table; any other value is treated as blind.
// The Dead Reckoner matters to blind jumps alone, so an assisted roll skips the d6. Rolling here
// only shows a result: it does not spend a jump, which is the job of jump-do.
void rollJump(Sheet& sh, const Json& a) {
  const bool assisted = argText(a, "kind") == "assisted";
  if (assisted || !hasUpgrade(shipOf(sh.rec), "dead reckoner")) {
    showJump(sh, assisted, "");
    return;
  }
  RollOpts o;
  o.note = "Roll 1d6 first. On a 5 or 6 you use the Assisted Jump table instead.";
  o.min = 1;
  o.max = 6;
  askRoll(
      sh, "Dead Reckoner", "1d6 result",
      [](Sheet& sh, const std::string& typed) {
        const long long d6 = clamp(whole(typed), 1LL, 6LL);
        // The d6 chooses the table for the second prompt: a 5 goes on to the assisted table, a 4
        // stays on the blind one.
        const bool switched = d6 >= 5;
        // The message ends in a full stop and a space because showJump puts its own sentence
        // directly after it.
        showJump(sh, switched,
                 "Dead Reckoner d6 = " + std::to_string(d6) + ": " +
                     (switched ? "use the Assisted Jump table" : "the jump is still blind") + ". ");
      },
      o);
}

constexpr Action ACTIONS[] = {
    {"jump-do",
     [](Sheet& sh, const Json&) {
       // The refusal is tested before the undo step is taken, so a refused jump changes nothing
       // and leaves nothing to undo. The reason is shown as a toast.
       if (std::string no = jumpRefusal(sh.rec); !no.empty()) {
         sh.toast(no);
         return;
       }
       // The order matters: remember takes the undo step from the untouched record, jumpDo edits
       // it, and commit closes the change.
       sh.remember("void jump");
       jumpDo(sh.rec);
       sh.commit();
     }},
    {"jump-roll", rollJump},
    {"jump-recharge",
     [](Sheet& sh, const Json& a) {
       // An unrecognised way of recharging is dropped silently; a recognised one that is not
       // possible now gets its reason as a toast.
       const std::optional<Recharge> how = rechargeOf(argText(a, "how"));
       if (!how) return;
       if (std::string no = rechargeRefusal(sh.rec, *how); !no.empty()) {
         sh.toast(no);
         return;
       }
       sh.remember("recharge engine");
       applyRecharge(sh.rec, *how);
       sh.commit();
     }},
    {"jump-reset",
     [](Sheet& sh, const Json&) {
       // There is no refusal test here, so a new day can be started at any time, and the undo step
       // is the way back from a mistaken click.
       sh.remember("void jumps");
       jumpReset(sh.rec);
       sh.commit();
     }},
};

}  // namespace

// The registry keeps "Make a jump" live, so a crew out of jumps hears why.
std::string jumpButtons(const Json&) {
  return btn("Make a jump", "jump-do", "", "sm primary") + btn("New day", "jump-reset", "", "sm");
}

Panel voidJumpsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Json& ship = shipOf(rec);
  // The class c is used both as an index into VK_ENGINE and as the lowest spell slot level that
  // recharges the engine, so it has to stay within that table.
  const long long c = shipClass(ship), left = jumpsLeft(ship), recharges = rechargesUsed(ship);
  std::string body =
      "<div class=\"ship-tiles\">" + tile(std::to_string(left), "Jumps left today") +
      tile(std::to_string(shipNum(ship, "jumpsUsed")) + " / 4", "Jumps made today") +
      tile(std::to_string(recharges) + " / 2", "Recharges used") +
      tile(std::string(VK_ENGINE[static_cast<std::size_t>(c)].range), "Class " + std::to_string(c) + " range") +
      "</div>";
  // Two recharges use up the day's allowance: with 1 used the Hypercapacitor and other-caster
  // buttons stay live, with 2 both are disabled. The spell slot button asks slotRechargeOpen
  // instead.
  const bool spent = recharges >= 2;
  // Unlike the button from jumpButtons, this one is disabled when no jumps are left, since the
  // tiles above already show the count.
  body += "<div class=\"row\">" + btn("Make a jump", "jump-do", disabledIf(left <= 0), "sm primary") +
          btn("Roll Blind Jump", "jump-roll", arg("kind", "blind"), "sm") +
          btn("Roll Assisted Jump", "jump-roll", arg("kind", "assisted"), "sm") +
          btn("Recharge with a spell slot (level " + std::to_string(c) + "+)", "jump-recharge",
              arg("how", "slot") + disabledIf(!slotRechargeOpen(rec)), "sm");
  if (hasUpgrade(ship, "hypercapacitor"))
    body += btn("Recharge with Hypercapacitor", "jump-recharge", arg("how", "hyper") + disabledIf(spent), "sm");
  body += btn("Recharge (someone else\u2019s slot)", "jump-recharge", arg("how", "other") + disabledIf(spent), "sm") +
          btn("New day", "jump-reset", "", "sm") + "</div>";
  std::string nav;
  // The services are joined as name and price pairs with commas between them, ready to end the
  // hint's last sentence.
  for (const NavService& n : NAV_SERVICES)
    nav += (nav.empty() ? "" : ", ") + std::string(n.name) + " " + std::string(n.price);
  body +=
      "<p class=\"hint\">The engine makes two jumps per day. A spellcaster can recharge it twice per day as a Magic "
      "action by expending a spell slot of level " +
      std::to_string(c) +
      " or higher (a Hypercapacitor can stand in), for a maximum of four jumps. Blind jumps roll on the Blind Jump "
      "table (with a Dead Reckoner, a d6 of 5-6 switches to the Assisted Jump table, rolled for you). Assisted jumps "
      "(Star Chart, Roach or Astrogation) arrive at their destination, though the GM may roll on the Assisted Jump "
      "table. Maw jumps never fail. With a Panic Drive, while charging, a d6 of 5-6 at the start of each round jumps "
      "early. A jump charges for 1 minute. Navigation: " +
      nav + ".</p>";
  PanelOpts o;
  o.w = 6;
  o.sum = std::to_string(left) + " left today";
  return panel(rec, SHIP_PAGE, "Void jumps", body, o);
}

ActionTable voidJumpActions() { return ACTIONS; }

}  // namespace vk
