// Your station: the actions of the character's own crew role, with the Engineer's Emergency Repairs
// asked through the roll prompt.
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/ship_crew.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/ship_combat.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/ship/ship_panels.hpp"

namespace vk {

namespace {

// The rolls worked out here only feed the figures on the buttons and in the hint. A button sends
// just the skill's name and the optional "adv" flag, and askRepair works the roll out again from
// the record at the click.
std::string repairButtons(const PageCtx& ctx) {
  const RepairRoll tech = repairRoll(ctx.rec, ctx.derived, "Technology", false);
  const RepairRoll ath = repairRoll(ctx.rec, ctx.derived, "Athletics", false);
  std::string row = "<div class=\"row\">" +
                    btn("Emergency Repairs, Technology " + sMod(tech.skillBonus), "ship-repair",
                        arg("skill", "Technology"), "primary") +
                    btn("Athletics " + sMod(ath.skillBonus), "ship-repair", arg("skill", "Athletics"), "sm");
  // The value "1" must stay the text that askRepair compares with; the two plain buttons leave
  // "adv" out and so ask for the normal repair.
  if (chiefEngineer(ctx.rec))
    row += btn("Advanced Repairs (DC 20, +10)", "ship-repair", arg("skill", "Technology") + arg("adv", "1"), "sm");
  return row + "</div><p class=\"hint\">Rolls the DC 15 check with your skill; on a success rolls " +
         std::to_string(tech.dice) + "d6 + the ability modifier and repairs the hull.</p>";
}

constexpr std::string_view GUNNER_HINT =
    "A spell can be magnified to Mega scale through the Arcane Cannon: distances ×100, Mega damage, Mega targets "
    "only. A Concentration spell needs a Constitution save whenever the ship takes damage (DC 10 or half the Mega "
    "damage, at most 30), and a Mega spell fails if any part of it reaches into an atmosphere or significant gravity "
    "(VK p.220).";

// An action gets the sheet and not the page context, so the derived values are computed afresh
// here. The roll is settled when the prompt opens, and the callback holds its own copy of it.
void askRepair(Sheet& sh, const Json& a) {
  const RepairRoll r = repairRoll(sh.rec, derive(sh.rec), argText(a, "skill"), argText(a, "adv") == "1");
  RollOpts o;
  o.note = repairNote(r);
  o.min = 0;
  askRoll(
      sh, "Emergency Repairs", std::to_string(r.dice) + "d6 total",
      [r](Sheet& sh, const std::string& typed) {
        sh.remember("Emergency Repairs");
        // A negative total is raised to 0 before it is applied. The message is kept in a variable
        // because the toast is shown only after the commit.
        const std::string msg = applyRepair(sh.rec, r, std::max(0LL, whole(typed)));
        sh.commit();
        sh.toast(msg);
      },
      o);
}

// One action serves all the repair buttons; their arguments tell them apart.
constexpr Action ACTIONS[] = {
    {"ship-repair", askRepair},
};

}  // namespace

// An unknown role gives an empty body. The Engineer and Gunner extras test the name of the role
// that was found, not the name passed in, so they follow whatever the lookup matched.
std::string crewRoleBody(const PageCtx& ctx, std::string_view name) {
  const CrewRole* role = findCrewRole(name);
  if (!role) return {};
  std::string body;
  for (const CrewAction& act : role->actions)
    body += "<div class=\"crew-act\"><b>" + esc(act.name) + "</b> <span class=\"badge\">" + esc(act.type) +
            "</span> <span>" + esc(act.text) + "</span></div>";
  if (role->name == "Engineer") body += repairButtons(ctx);
  if (role->name == "Gunner") body += "<p class=\"hint\">" + std::string(GUNNER_HINT) + "</p>";
  return body;
}

Panel crewStationPanel(const PageCtx& ctx) {
  const std::string mine = std::string(trimmed(text(ctx.rec, "crewRole")));
  const CrewRole* role = findCrewRole(mine);
  std::string body;
  if (role) {
    body = "<p class=\"hi\">" + esc(role->name) + ", VK p." + std::to_string(role->page) + "</p>" +
           crewRoleBody(ctx, role->name);
  } else {
    // Two cases end up here: no role at all, where text of only spaces counts as none after
    // trimming, and a typed role that the table doesn't hold. The typed text is the player's own,
    // so it is escaped.
    body = "<p class=\"hint\">" +
           (mine.empty() ? std::string("You have no crew role yet.") : esc(mine) + " has no ship actions of its own.") +
           " Set your crew role on the Character page and its actions open here. Every role is under Ship rules.</p>";
  }
  PanelOpts o;
  o.w = 7;
  o.accent = true;
  // The summary follows the same three cases as the body: the table's name, "No role", or the text
  // as typed.
  o.sum = role ? std::string(role->name) : mine.empty() ? std::string("No role") : mine;
  return panel(ctx.rec, SHIP_PAGE, "Your station", body, o);
}

ActionTable crewStationActions() { return ACTIONS; }

}  // namespace vk
