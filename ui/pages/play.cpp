// The At the table page: what a player needs every turn.
#include "rules/engine/armour_class.hpp"
#include "rules/engine/effects.hpp"
#include "ui/html.hpp"
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"

namespace vk {

namespace {

// One card per effect in list order, dimmed when off, then the buttons that add or end effects.
Panel activeEffectsPanel(const Json& rec) {
  // A missing or non-array "effects" counts as an empty list: n is 0, the loop is skipped and the
  // hint takes the place of the cards.
  const Json* list = get(rec, "effects");
  const std::size_t n = list && list->is_array() ? list->size() : 0;
  std::string body;
  std::size_t on = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Json& e = (*list)[i];
    // An effect with no "active" field counts as off, so its card is dimmed and it stays out of
    // the count.
    const Json* active = get(e, "active");
    const bool isOn = active && truthy(*active);
    if (isOn) ++on;
    // The array position is the card's identity. The third effect binds its checkbox to
    // "effects.2.active", and its Edit and Remove buttons carry i = 2, so cards must be numbered
    // by their place in the record.
    const std::string at = "effects." + std::to_string(i);
    const long long index = static_cast<long long>(i);
    body += "<div class=\"fx-card" + std::string(isOn ? "" : " off") + "\"><div class=\"fx-head\">";
    body += "<input type=\"checkbox\" data-bind=\"" + esc(at) + ".active\" aria-label=\"Active\"" +
            (isOn ? " checked" : "") + ">";
    body += "<span class=\"fx-name\">" + esc(text(e, "name")) + "</span>";
    if (flag(e, "oneShot")) body += "<span class=\"badge\">one shot</span>";
    if (flag(e, "conc")) body += "<span class=\"badge\">conc.</span>";
    body += btn("Edit", "fx-edit", arg("i", index), "sm") + btn("Remove", "fx-del", arg("i", index), "sm");
    body += "</div><div class=\"fx-sum\">" + esc(fxSummary(e)) + "</div>";
    if (std::string source = text(e, "source"); !source.empty())
      body += "<div class=\"hint\">" + esc(source) + "</div>";
    body += "</div>";
  }
  // This tests n rather than on: a list whose effects are all switched off still shows its cards,
  // not this hint.
  if (n == 0) body += "<p class=\"hint\">Nothing active. Cast a prepared spell or add a manual effect.</p>";
  body += "<div class=\"row\">" + btn("+ Manual effect", "fx-new", "", "sm");
  if (on > 0) body += btn("End all", "fx-clear", "", "sm");
  body +=
      "</div><p class=\"hint\">Whatever is switched on here counts in Armour Class, to-hit, damage and saves, "
      "in the rail as well.</p>";
  PanelOpts o;
  o.w = 6;
  o.id = "active-effects";
  // Three effects with one switched on give "1 active".
  o.sum = on == 0 ? "none active" : std::to_string(on) + " active";
  return panel(rec, "play", "Active effects", body, o);
}

// Armour Class with its explanation, until the rail and the defence panel carry it.
Panel armourClassPanel(const PageCtx& ctx) {
  // The number is taken ready from ctx.derived, while the warnings below are worked out from the
  // record itself.
  std::string body = "<div class=\"row\">" + tile(std::to_string(ctx.derived.ac), "Armour Class") +
                     btn("Why?", "ac-why", "", "sm") + "</div>";
  for (const std::string& w : armourWarnings(ctx.rec)) body += "<p class=\"note warn\">" + esc(w) + "</p>";
  PanelOpts o;
  o.w = 3;
  o.id = "armour-class";
  o.sum = "AC " + std::to_string(ctx.derived.ac);
  return panel(ctx.rec, "play", "Armour Class", body, o);
}

}  // namespace

void buildPlayPage(const PageCtx& ctx, PageOut& out) {
  // The order of these calls is the order of the panels in the output.
  out.panels.push_back(armourClassPanel(ctx));
  out.panels.push_back(activeEffectsPanel(ctx.rec));
  out.panels.push_back(customBlock(ctx.rec, "play"));
}

// The table is empty: action names sent by the buttons above, such as fx-edit and ac-why, are not
// bound here.
ActionTable playActions() { return {}; }

}  // namespace vk
