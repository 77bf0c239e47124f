#include "ui/parts/rest_dialog.hpp"

#include "common/num.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/rests.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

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

void restConfirm(Sheet& sh, bool longRest) {
  sh.remember(longRest ? "long rest" : "short rest");
  doRest(sh.rec, longRest);
  sh.closeDlg();
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"rest-pick", [](Sheet& sh, const Json&) { restPick(sh); }},
    {"rest", [](Sheet& sh, const Json& a) { restDlg(sh, longArg(a)); }},
    {"rest-confirm", [](Sheet& sh, const Json& a) { restConfirm(sh, longArg(a)); }},
};

}  // namespace

std::string changeRows(const std::vector<RestRow>& rows) {
  std::string html = "<table class=\"rest-rows\">";
  for (const RestRow& r : rows)
    html += "<tr><th scope=\"row\">" + esc(r.label) + "</th><td>" + esc(r.text) + "</td></tr>";
  return html + "</table>";
}

void restDlg(Sheet& sh, bool longRest) {
  std::string body = "<p class=\"hint\">" +
                     std::string(longRest ? "Eight hours of rest (four for a Vect, spent motionless but conscious)."
                                          : "One hour of light activity.") +
                     " Nothing is applied until you confirm.</p>" + changeRows(restPreview(sh.rec, longRest));
  if (!longRest) {
    const std::string die = "1d" + std::to_string(hitDieSize(sh.rec)) + plus(am(sh.rec, "con"));
    body += "<div class=\"row\">" + btn("Spend a Hit Die (" + die + ")", "hit-die", arg("rest", "short")) +
            "<span class=\"hint\">" + std::to_string(hitDiceLeft(sh.rec)) +
            " remaining \u2014 you roll it, the sheet asks for the result</span></div>";
  }
  body += "<div class=\"row\">" +
          btn(std::string("Complete ") + (longRest ? "Long" : "Short") + " Rest", "rest-confirm",
              arg("long", longRest ? "1" : "0"), longRest ? "magenta" : "primary") +
          btn("Cancel", "dlg-close") + "</div>";
  sh.openDlg(longRest ? "Long Rest" : "Short Rest", body);
}

ActionTable restActions() { return ACTIONS; }

}  // namespace vk
