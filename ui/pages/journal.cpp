// The Journal & reference page: the story so far and the sourcebook.
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"

namespace vk {

void buildJournalPage(const PageCtx& ctx, PageOut& out) { out.panels.push_back(customBlock(ctx.rec, "journal")); }

ActionTable journalActions() { return {}; }

}  // namespace vk
