#pragma once
// The Gadgeteer's panels of the Class page.
#include "ui/frame/page.hpp"

namespace vk {

// Class table, Class setup, AI Companion, Alpha Prototype, Subclass and Class features, in that order.
void gadgeteerPanels(const PageCtx& ctx, std::vector<Panel>& out);

}  // namespace vk
