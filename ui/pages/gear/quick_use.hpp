#pragma once
// Quick use on the Equipment page: consumables and charged items with a Use button each.
#include "common/json.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/panel.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vk {

// The first sentence of a description: white space collapsed and trimmed, the text up to and
// including the first ".", "!" or "?" that ends the text or is followed by a space, when at most 150
// characters come before it; else the first 150 characters with "…" when the text is longer.
std::string firstSentence(std::string_view text);

// Only when some item qualifies.
std::optional<Panel> quickUsePanel(const Json& rec);

// item-use.
ActionTable quickUseActions();

}  // namespace vk
