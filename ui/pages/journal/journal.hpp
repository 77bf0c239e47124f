#pragma once
// The Journal & reference page: the story, contacts, lists and the sourcebook.
// The page table (ui/app/page_table.cpp) names its build and its actions.
#include "ui/frame/page.hpp"

namespace vk {

void buildJournalPage(const PageCtx& ctx, PageOut& out);
ActionTable journalActions();

}  // namespace vk
