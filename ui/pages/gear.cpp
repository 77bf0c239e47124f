// The Equipment page: what the character carries and has on.
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"

namespace vk {

void buildGearPage(const PageCtx& ctx, PageOut& out) { out.panels.push_back(customBlock(ctx.rec, "gear")); }

ActionTable gearActions() { return {}; }

}  // namespace vk
