#pragma once
// The Ship & crew page: registry, picture, crew station, weapons, fit-out, details and void jumps.
// The page table (ui/app/page_table.cpp) names its build and its actions.
#include "ui/frame/page.hpp"

namespace vk {

void buildShipPage(const PageCtx& ctx, PageOut& out);
ActionTable shipActions();

}  // namespace vk
