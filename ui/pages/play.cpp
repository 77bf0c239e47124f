// The At the table page: what a player needs every turn.
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"

namespace vk {

void buildPlayPage(const PageCtx& ctx, PageOut& out) { out.panels.push_back(customBlock(ctx.rec, "play")); }

ActionTable playActions() { return {}; }

}  // namespace vk
