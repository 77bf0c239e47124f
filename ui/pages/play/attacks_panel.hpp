#pragma once
// The Attacks panel of the At the table page: one card per attack with its numbers, its reasons and
// its buttons.
#include "ui/frame/page.hpp"

namespace vk {

Panel attacksPanel(const PageCtx& ctx);

}  // namespace vk
