#pragma once
// "My Gadgets": one card per gadget (uses, damage and the controls of its kind), the gadget
// catalogue, and the actions that add, remove and work gadgets.
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace vk {

class Sheet;

// The gadget at `index` of the record's `gadg.gadgets`, or a free gadget (index npos).
std::string gadgetCard(const PageCtx& ctx, const Json& gadget, std::size_t index);
// The owned gadgets' cards and the free ones', the over-limit note and the catalogue.
Panel gadgetsPanel(const PageCtx& ctx);

// The Magic Item gadget at that index takes an item (the choice's change action).
void gadgetItemSet(Sheet& sh, std::size_t index, const std::string& item);

// gadget-add, gadget-del, gadget-view, gadget-dmg, gitem, gitem-container and turret-hp.
ActionTable gadgetActions();

}  // namespace vk
