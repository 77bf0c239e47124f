// The Ship & crew page: the crew's starship, the player's station and its fit-out, ship combat and
// void jumps. The page wears the two colours taken from the ship's picture.
#include "ui/pages/ship/ship.hpp"

#include "rules/engine/dead_magic.hpp"
#include "rules/engine/ship_combat.hpp"
#include "rules/engine/ship_palette.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/notes.hpp"
#include "ui/pages/ship/ship_panels.hpp"

#include <vector>

namespace vk {

namespace {

// Joins the action tables of the page's panels in the order listed. A panel's new table must be
// added here, or its buttons find no action through this page's list. Names are not checked for
// duplicates.
std::vector<Action> allShipActions() {
  std::vector<Action> all;
  for (ActionTable t : {shipRegistryActions(), shipPictureActions(), crewStationActions(), shipWeaponActions(),
                        fitOutActions(), shipDetailsActions(), voidJumpActions()})
    all.insert(all.end(), t.begin(), t.end());
  return all;
}

}  // namespace

void buildShipPage(const PageCtx& ctx, PageOut& out) {
  const ShipPalette pal = shipPal(shipOf(ctx.rec));
  out.accent = {pal.a, pal.b};
  // The summary serves only as a flag here: any text at all brings up the warning, and the text
  // itself isn't shown.
  if (!deadMagicSummary(ctx.rec).empty())
    out.lead +=
        "<div class=\"note bad ship-dmz\" role=\"alert\"><b>Dead Magic Zone:</b> the ship's systems are down. It "
        "can't move, its weapons and systems are disabled and its Velkar engine can't be used (VK p.435). Gnomish "
        "ships are exempt.</div>";
  // The panels are added in the order of these calls, with the notes and the custom block last.
  auto& p = out.panels;
  p.push_back(shipRegistryPanel(ctx));
  p.push_back(crewStationPanel(ctx));
  p.push_back(shipWeaponsPanel(ctx));
  p.push_back(fitOutPanel(ctx));
  p.push_back(shipDetailsPanel(ctx));
  p.push_back(crewRosterPanel(ctx));
  p.push_back(voidJumpsPanel(ctx));
  p.push_back(shipRulesPanel(ctx));
  PanelOpts notes;
  notes.w = 12;
  p.push_back(panel(ctx.rec, SHIP_PAGE, "Ship notes", aField(ctx.rec, "Notes", "ship.notes", 4), notes));
  p.push_back(customBlock(ctx.rec, "ship"));
}

ActionTable shipActions() {
  // Joined once, on the first call. Being static, the list outlives the call, so a returned table
  // that only points into it stays valid.
  static const std::vector<Action> all = allShipActions();
  return all;
}

}  // namespace vk
