// The Character page: identity, ability scores, saves and skills.
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"

namespace vk {

void buildCharacterPage(const PageCtx& ctx, PageOut& out) { out.panels.push_back(customBlock(ctx.rec, "character")); }

ActionTable characterActions() { return {}; }

}  // namespace vk
