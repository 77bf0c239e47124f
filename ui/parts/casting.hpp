#pragma once
// Casting at the table: the cast dialog, the casts its buttons fire, and the spell slot buttons.
#include "ui/frame/action.hpp"

#include <string_view>

namespace vk {

class Sheet;

// Opens the cast dialog for a spell name (a name without a spell row is a custom entry).
void castDlg(Sheet& sh, std::string_view name);
// Casts, or says why not: one undo step "cast {name}" when it goes ahead. True when cast.
bool castSpell(Sheet& sh, std::string_view name, int level, bool free, bool ritual);

// cast-open, spell-view, quick-cast, cast-do, smite-free, slot-spend, slot-restore and slots-reset.
ActionTable castingActions();

}  // namespace vk
