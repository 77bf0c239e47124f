#include "ui/settings_dialog.hpp"

#include "ui/data_actions.hpp"
#include "ui/html.hpp"
#include "ui/sheet.hpp"

namespace vk {

namespace {

std::string choiceRow(const std::string& current, std::string_view action,
                      std::initializer_list<std::pair<const char*, const char*>> choices) {
  std::string row = "<div class=\"row\">";
  for (const auto& [value, label] : choices)
    row += btn(label, action, arg("v", value), current == value ? "primary" : "");
  return row + "</div>";
}

std::string section(std::string_view heading, const std::string& body) {
  return "<section class=\"dsec\"><h4>" + esc(heading) + "</h4>" + body + "</section>";
}

}  // namespace

void openSettings(Sheet& sh) {
  const Json& S = sh.S;
  const Json* settings = get(S, "settings");
  std::string textSize = settings ? text(*settings, "textSize", "normal") : "normal";
  std::string bg = settings ? text(*settings, "background", "nebula") : "nebula";
  if (textSize.empty()) textSize = "normal";
  if (bg.empty()) bg = "nebula";

  std::string body;
  body += section("Reading", choiceRow(textSize, "set-text",
                                       {{"normal", "Normal text"}, {"large", "Large text"}, {"xl", "Extra large"}}));
  body += section("Background",
                  "<p class=\"hint\">The station is dimmed and masked so text keeps a dark field behind it. Turning it "
                  "off also drops every blur, which is the cheapest the sheet can render.</p>" +
                      choiceRow(bg, "set-bg", {{"nebula", "Station"}, {"plain", "Plain"}}));
  bool trackWeight = settings && flag(*settings, "trackWeight");
  body += section("Weight",
                  std::string("<label class=\"check\"><input type=\"checkbox\" data-bind=\"settings.trackWeight\"") +
                      (trackWeight ? " checked" : "") + "> Track weight and carrying capacity</label>");
  body += section("Layout",
                  "<p class=\"hint\">Click a panel heading to fold it away \u2014 the summary on the header stays, so "
                  "nothing is hidden. Hover a heading to pin it to the top of its page, or nudge it up and down. Each "
                  "page remembers its own arrangement.</p>" +
                      btn("Reset this page\u2019s layout", "panels-reset"));

  body += section("Data", dataSection(sh));
  sh.openDlg("Settings & data", body);
}

}  // namespace vk
