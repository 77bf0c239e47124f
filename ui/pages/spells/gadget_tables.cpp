/*
 * Builds two reference panels for the Gadgets page from the current record and the fixed item
 * table. One sums up the character's gadget numbers, the other lists the magic items and dims
 * those above the character's level. Neither changes the record, and the values are worked out
 * again on each call.
 */
#include "ui/pages/spells/gadget_tables.hpp"

#include "common/num.hpp"
#include "rules/engine/gadget_ops.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sourcebook.hpp"

namespace vk {

namespace {

std::string n(long long v) { return std::to_string(v); }

}  // namespace

Panel gadgeteeringPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const long long dc = gadDC(rec);
  // Shared by the tile and the panel's summary so that both show the same count.
  const std::string owned = n(gadgetsOwnedAll(rec)) + " / " + n(gadgetLimitAll(rec));
  // The Gadgets tile warns only above the limit: 3 / 3 is plain, 4 / 3 is marked. An overcharge of
  // zero shows a dash instead of "+0".
  std::string body = "<div class=\"tiles sp-tiles\">" + tile(n(dc), "Gadget save DC", {.mag = true}) +
                     tile(sMod(gadAtk(rec)), "Int attack (turret, M.A.C.)") +
                     tile(owned, "Gadgets", {.warn = gadgetsOwnedAll(rec) > gadgetLimitAll(rec)}) +
                     tile(ctx.derived.overcharge > 0 ? "+" + n(ctx.derived.overcharge) : "\u2014", "Overcharge") +
                     "</div>";
  body +=
      "<p class=\"hint\">No one else can use your Gadgets. A Magic Item Gadget's attunement and saving throws follow "
      "the Gadget rules: its saves use your gadget save DC.</p>";
  PanelOpts o;
  o.w = 12;
  o.sum = "DC " + n(dc) + " \u00b7 " + owned + " Gadgets";
  return panel(rec, "spells", "Gadgeteering", body, o);
}

Panel magicItemTable(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const long long level = charLevel(rec);
  std::string body =
      "<table class=\"gitems\"><thead><tr><th>Magic item</th><th>Level</th><th>Uses</th><th>Page</th></tr></thead>"
      "<tbody>";
  for (const GadgetItem& it : GADGET_ITEMS) {
    std::string name(it.name);
    if (it.quantity > 0) name += " (" + n(it.quantity) + ")";
    // The dash stays for an item without tracked uses. Otherwise it is replaced by the maximum,
    // with the regain text in brackets if there is one.
    std::string uses = "\u2014";
    if (it.uses) {
      uses = n(it.uses->max.value);
      if (!it.uses->regain.empty()) uses += " (regain " + std::string(it.uses->regain) + ")";
    }
    // Items above the character's level stay in the list but are dimmed: at level 4 a level 5 item
    // is faint and a level 4 item is not. The page reference goes in without esc because it is
    // already markup.
    body += std::string("<tr") + (it.level > level ? " class=\"faint\"" : "") + "><td>" + esc(name) + "</td><td>" +
            n(it.level) + "</td><td>" + esc(uses) + "</td><td>" + pageRef(it.page) + "</td></tr>";
  }
  body +=
      "</tbody></table><p class=\"hint\">Consumables come back on a Long Rest, and charges that recharge at dawn are "
      "restored on a Long Rest.</p>";
  PanelOpts o;
  o.w = 12;
  o.sum = n(static_cast<long long>(GADGET_ITEMS.size())) + " items";
  return panel(rec, "spells", "Magic Item Gadgets table", body, o);
}

}  // namespace vk
