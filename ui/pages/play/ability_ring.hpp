#pragma once
// The Abilities panel of the At the table page: the ring of six ability cards around the picture
// hub, the line naming species, class and level, Heroic Inspiration and the swap note.
#include "ui/frame/page.hpp"

namespace vk {

// "STR · 08": the key upper-case and the score as at least two digits.
std::string scoreLine(std::string_view key, long long score);

Panel abilitiesPanel(const PageCtx& ctx);

}  // namespace vk
