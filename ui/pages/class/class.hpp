#pragma once
// The Class & feats page: the class panels, ancestry, feats and the class's own tricks.
// The page table (ui/app/page_table.cpp) names its build and its actions.
#include "ui/frame/page.hpp"

namespace vk {

void buildClassPage(const PageCtx& ctx, PageOut& out);
ActionTable classActions();

}  // namespace vk
