#pragma once
// The Character page: identity, ability scores, saves, skills, proficiencies and combat options.
// The page table (ui/app/page_table.cpp) names its build and its actions.
#include "ui/frame/page.hpp"

namespace vk {

void buildCharacterPage(const PageCtx& ctx, PageOut& out);
ActionTable characterActions();

}  // namespace vk
