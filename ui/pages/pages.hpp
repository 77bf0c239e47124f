#pragma once
// The seven pages: what each draws and the actions it carries. The page table (ui/page.cpp) lists
// them in strip order.
#include "ui/page.hpp"

namespace vk {

void buildPlayPage(const PageCtx& ctx, PageOut& out);
ActionTable playActions();

void buildCharacterPage(const PageCtx& ctx, PageOut& out);
ActionTable characterActions();

void buildClassPage(const PageCtx& ctx, PageOut& out);
ActionTable classActions();

void buildSpellsPage(const PageCtx& ctx, PageOut& out);
ActionTable spellsActions();

void buildGearPage(const PageCtx& ctx, PageOut& out);
ActionTable gearActions();

void buildShipPage(const PageCtx& ctx, PageOut& out);
ActionTable shipActions();

void buildJournalPage(const PageCtx& ctx, PageOut& out);
ActionTable journalActions();

}  // namespace vk
