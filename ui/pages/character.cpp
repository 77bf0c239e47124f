// The Character page: identity, ability scores, saves and skills. Its action table also carries the
// feats' actions, whose panels the Class page draws.
#include "ui/ability_dialog.hpp"
#include "ui/asi_dialog.hpp"
#include "ui/bonus_editor.hpp"
#include "ui/combat_options.hpp"
#include "ui/crew_id.hpp"
#include "ui/feats.hpp"
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"
#include "ui/proficiencies.hpp"
#include "ui/skill_cycle.hpp"
#include "ui/swap_dialog.hpp"

#include <vector>

namespace vk {

// The order of these calls is the page's own panel order. Heading and accent are left as they
// arrive in out, since neither depends on the character here. The notes block asks for width 6 in
// place of its default 12.
void buildCharacterPage(const PageCtx& ctx, PageOut& out) {
  const Json& rec = ctx.rec;
  out.panels.push_back(crewIdPanel(ctx));
  out.panels.push_back(abilityScoresPanel(ctx));
  out.panels.push_back(skillsPanel(ctx));
  out.panels.push_back(savesPanel(ctx));
  out.panels.push_back(
      chipPanel(rec, "Proficiencies", "profs", "Armour, weapons, tools\u2026", "armour, weapons, tools"));
  out.panels.push_back(chipPanel(rec, "Languages", "languages", "Common, Machine Code\u2026"));
  out.panels.push_back(chipPanel(rec, "Resistances & immunities", "resists", "Necrotic, Poison, Charmed\u2026"));
  out.panels.push_back(combatOptionsPanel(ctx));
  out.panels.push_back(customBlock(rec, "character", 6));
}

// Joins the tables of the panels and dialogs into one, in the order listed. The vector is static,
// so it is built on the first call only and outlives the call, which the returned table relies on.
// An action added to one of these tables is picked up here without a change.
ActionTable characterActions() {
  static const std::vector<Action> all = [] {
    std::vector<Action> a;
    for (ActionTable t : {portraitActions(), abilityActions(), skillCycleActions(), swapActions(), chipActions(),
                          masteryActions(), featActions(), asiActions(), bonusEditorActions()})
      a.insert(a.end(), t.begin(), t.end());
    return a;
  }();
  return all;
}

}  // namespace vk
