#pragma once
// "Bonuses, in sentences": the editor that gives a feat or an inventory item numbers that feed the
// sheet. `bonus-edit` opens it on the entry `i` of the list `kind` ("feats" or "inventory"); every
// field is bound straight to the entry's bonus record, and when the dialog ends the bonus is tidied
// (parts that do nothing dropped) so an untouched bonus leaves no trace.
#include "ui/frame/action.hpp"

#include <cstddef>
#include <string_view>

namespace vk {

class Sheet;

// listName: "feats" or "inventory". Nothing happens for a missing entry.
void bonusEdit(Sheet& sh, std::string_view listName, std::size_t index);

ActionTable bonusEditorActions();

}  // namespace vk
