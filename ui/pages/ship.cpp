// The Ship & crew page: the crew's starship, the player's station and its fit-out.
#include "common/text.hpp"
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"

namespace vk {

void buildShipPage(const PageCtx& ctx, PageOut& out) {
  // The ship's own colours, when the player gave both.
  const Json* ship = get(ctx.rec, "ship");
  const Json* palette = ship ? get(*ship, "palette") : nullptr;
  std::string a = palette ? text(*palette, "a") : "", b = palette ? text(*palette, "b") : "";
  if (isHexColour(a) && isHexColour(b)) out.accent = {a, b};
  out.panels.push_back(customBlock(ctx.rec, "ship"));
}

ActionTable shipActions() { return {}; }

}  // namespace vk
