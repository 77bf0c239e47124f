#pragma once
// The Spells page, or the Gadgets page for a Gadgeteer: slots, the prepared list and casting.
// The page table (ui/app/page_table.cpp) names its build and its actions.
#include "ui/frame/page.hpp"

namespace vk {

void buildSpellsPage(const PageCtx& ctx, PageOut& out);
ActionTable spellsActions();

}  // namespace vk
