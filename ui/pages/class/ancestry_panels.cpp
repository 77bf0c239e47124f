/*
 * Adds up to two panels to the end of the caller's list: a species' traits, and a pointer to where
 * grafts are managed. The two are decided independently, so a character may get both, one or
 * neither. Both decisions are made before either panel is built, because each panel's width
 * depends on whether the other appears.
 */
#include "ui/pages/class/ancestry_panels.hpp"

#include "rules/data/peoples.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sourcebook.hpp"

namespace vk {

namespace {

// One matching item is enough, and entries that are not objects are skipped.
bool carriesGraft(const Json& rec) {
  for (const Json& item : listOf(rec, "inventory"))
    if (item.is_object() && text(item, "cat") == "Graft") return true;
  return false;
}

}  // namespace

void speciesPanels(const PageCtx& ctx, std::vector<Panel>& out) {
  const Json& rec = ctx.rec;
  const std::string speciesText = text(rec, "species");
  const Species* sp = findSpecies(speciesText);
  const bool grafts = isVect(speciesText) || carriesGraft(rec);
  // Both panels share the width as 6 and 6; a single one takes all 12.
  const int w = sp && grafts ? 6 : 12;
  if (sp) {
    std::string body =
        "<p>" +
        esc(std::string(sp->type) + " \u00b7 " + std::string(sp->size) + " \u00b7 Speed " + std::string(sp->speed)) +
        "</p>";
    for (const Trait& t : sp->traits)
      body += card("trait-" + std::string(t.name), "<b>" + esc(t.name) + "</b>", "<p>" + esc(t.text) + "</p>");
    body += "<div class=\"row\">" + pageButton(sp->page, "Open sourcebook at p." + std::to_string(sp->page)) + "</div>";
    PanelOpts o;
    o.w = w;
    o.id = "species-traits";
    out.push_back(panel(rec, "class", std::string(sp->name) + " traits", body, o));
  }
  if (grafts) {
    std::string body =
        "<p>Grafts are listed with your gear on the Equipment page and switched on and off on the At the table "
        "page.</p><div class=\"row\">" +
        btn("Open Equipment", "tab", arg("page", "gear"), "sm") + "</div>";
    PanelOpts o;
    o.w = w;
    o.id = "construct-grafts";
    out.push_back(panel(rec, "class", "Construct grafts", body, o));
  }
}

}  // namespace vk
