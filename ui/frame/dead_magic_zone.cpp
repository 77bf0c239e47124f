/*
 * Switches the Dead Magic Zone on and off and builds the HTML that shows it. The buttons in the
 * banner and the section carry the action names of the table below, whose handlers both go through
 * setZone.
 */
#include "ui/frame/dead_magic_zone.hpp"

#include "record/record.hpp"
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/item_state.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"

namespace vk {

namespace {

// Entering or leaving is one undo step; nothing in the items changes, only the switch.
void setZone(Sheet& sh, bool on) {
  // Comes before the switch changes, so that undo has the earlier state to return to.
  sh.remember("dead magic");
  putTop(sh.rec, "env", Json{{"deadMagic", on}});
  sh.closeDlg();
  sh.commit();
  sh.toast(on ? "Dead Magic Zone: magic is off until you leave" : "Left the Dead Magic Zone");
}

constexpr Action ACTIONS[] = {
    {"dead-magic-on", [](Sheet& sh, const Json&) { setZone(sh, true); }},
    {"dead-magic-off", [](Sheet& sh, const Json&) { setZone(sh, false); }},
};

}  // namespace

// Empty when the summary has no lines, so no banner is drawn. Otherwise the lines are joined with
// spaces and escaped together.
std::string deadMagicBanner(const Json& rec) {
  const std::vector<std::string> lines = deadMagicSummary(rec);
  if (lines.empty()) return {};
  std::string said;
  for (const std::string& l : lines) said += (said.empty() ? "" : " ") + l;
  return "<div class=\"zone-banner\" role=\"alert\"><b>Dead Magic Zone.</b> " + esc(said) + " " +
         btn("Leave zone", "dead-magic-off", "", "sm") + "</div>";
}

// Offers one button, chosen by the current state: leave when the zone is on, enter when it is off.
std::string deadMagicSection(const Json& rec) {
  return "<p class=\"hint\">Switch this on when your GM puts you in one (VK " + pageRef(435) +
         "). Magic items and Magical Technology stop, spells can't be cast and Constructs are Incapacitated. "
         "Everything comes back when you "
         "leave.</p>" +
         (deadMagic(rec) ? btn("Leave the zone", "dead-magic-off") : btn("Enter a Dead Magic Zone", "dead-magic-on"));
}

ActionTable deadMagicActions() { return ACTIONS; }

}  // namespace vk
