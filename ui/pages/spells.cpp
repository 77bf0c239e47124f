// The fourth page in its two forms: the Spells page (the Paladin's) and the Gadgets page (a
// Gadgeteer's, or an Inventor's of any class but Paladin).
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"

namespace vk {

void buildSpellsPage(const PageCtx& ctx, PageOut& out) {
  if (ctx.derived.gadgetsPage) {
    out.title = "Gadgets";
    out.subtitle = "Your Gadgets, their uses and damage";
  }
  out.panels.push_back(customBlock(ctx.rec, "spells"));
}

ActionTable spellsActions() { return {}; }

}  // namespace vk
