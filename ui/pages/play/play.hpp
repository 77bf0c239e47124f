#pragma once
// The At the table page: abilities, skills, attacks, defences and what is currently true.
// The page table (ui/app/page_table.cpp) names its build and its actions.
#include "ui/frame/page.hpp"

namespace vk {

void buildPlayPage(const PageCtx& ctx, PageOut& out);
ActionTable playActions();

}  // namespace vk
