#pragma once
// The Paladin's panels of the Class page.
#include "ui/frame/page.hpp"

namespace vk {

// Class table, Class setup, Lay On Hands, Channel Divinity, Paladin's Smite, Aura of Protection,
// Class features and the oath's panel, in that order.
void paladinPanels(const PageCtx& ctx, std::vector<Panel>& out);

}  // namespace vk
