#pragma once
// The Paladin's spells on the Spells page: the spell row, the prepared list and the full spell list
// with its search and level filter, and the actions that prepare and unprepare.
#include "rules/data/spells.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <string>

namespace vk {

struct SpellRowOpts {
  bool cast = false;  // ends with "Cast"
};
// A granted spell's "FREE" badge or the prepare box, the name (opens the spell) with its badges, its
// level and, when asked for, "Cast".
std::string spellRow(const Json& rec, const Spell& s, SpellRowOpts opts = {});

Panel preparedPanel(const PageCtx& ctx);
Panel spellListPanel(const PageCtx& ctx);

// prep, prep-custom and prep-del-custom.
ActionTable prepActions();

}  // namespace vk
