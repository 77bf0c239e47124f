#pragma once
// The Gadgets page's reference panels: the gadget numbers ("Gadgeteering") and the Magic Item
// Gadgets table.
#include "ui/frame/page.hpp"

namespace vk {

Panel gadgeteeringPanel(const PageCtx& ctx);
Panel magicItemTable(const PageCtx& ctx);

}  // namespace vk
