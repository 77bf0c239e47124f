// The Character page: identity, ability scores, saves and skills.
#include "ui/pages/character/character.hpp"

#include "ui/frame/notes.hpp"
#include "ui/pages/character/combat_options.hpp"
#include "ui/pages/character/crew_id.hpp"
#include "ui/pages/character/proficiencies.hpp"
#include "ui/pages/character/swap_dialog.hpp"
#include "ui/parts/ability_dialog.hpp"
#include "ui/parts/skill_cycle.hpp"

#include <vector>

namespace vk {

// The push order keeps widths of 12 together: skills (8) with saves (4), then the three chip
// panels (4 each). A panel moved in between would split such a group.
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

// Joins the four parts' action tables into one list. The vector is static, so it is built on the
// first call and reused, and the entries behind the returned table outlive the call.
ActionTable characterActions() {
  static const std::vector<Action> all = [] {
    std::vector<Action> a;
    for (ActionTable t : {portraitActions(), swapActions(), chipActions(), masteryActions()})
      a.insert(a.end(), t.begin(), t.end());
    return a;
  }();
  return all;
}

}  // namespace vk
