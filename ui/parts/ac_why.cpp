/*
 * Shows how Armour Class was reached, in a dialog opened by an action. The rows, the options and
 * the total come from a single acData result, so they can't disagree with each other.
 */
#include "ui/parts/ac_why.hpp"

#include "common/num.hpp"
#include "rules/engine/armour_class.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

// The best option's value stands plain; every addition after it is signed.
void openAcWhy(Sheet& sh) {
  const AcData ac = acData(sh.rec);
  std::string body;
  for (std::size_t i = 0; i < ac.lines.size(); ++i) {
    const AcLine& l = ac.lines[i];
    body += whyRow(l.label, i == 0 ? std::to_string(l.value) : sMod(l.value));
  }
  std::string options;
  // The separator goes in front of every option but the first, giving for example "A = 16 · B =
  // 13".
  for (const AcLine& o : ac.options)
    options += (options.empty() ? "" : " \u00b7 ") + o.label + " = " + std::to_string(o.value);
  body += "<p class=\"hint\">" +
          esc("Total " + std::to_string(ac.total) + ". Options considered: " + options +
              ". The highest is used automatically.") +
          "</p><div class=\"row\">" + btn("Done", "dlg-close", "", "primary") + "</div>";
  sh.openDlg("Why this Armour Class", body);
}

constexpr Action ACTIONS[] = {
    {"ac-why", [](Sheet& sh, const Json&) { openAcWhy(sh); }},
};

}  // namespace

ActionTable acWhyActions() { return ACTIONS; }

}  // namespace vk
