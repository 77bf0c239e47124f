#pragma once
// The Equipment page: the loadout, quick use, the Pack and its containers.
// The page table (ui/app/page_table.cpp) names its build and its actions.
#include "ui/frame/page.hpp"

namespace vk {

void buildGearPage(const PageCtx& ctx, PageOut& out);
ActionTable gearActions();

}  // namespace vk
