#pragma once
// The Class setup panel of the two automated classes: what the class gives, how the record differs
// from it, and the two set-up dialogs (class basics and starting equipment).
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <optional>

namespace vk {

// None for a class the sheet does not automate.
std::optional<Panel> setupPanel(const PageCtx& ctx);

// class-apply, class-apply-do, kit-open and kit-do.
ActionTable classBasicsActions();

}  // namespace vk
