#pragma once
// The Grafts panel of the At the table page: switches for the grafts the character owns, because
// which are live changes mid-fight. The full item editor stays on the Equipment page.
#include "ui/frame/page.hpp"

#include <optional>

namespace vk {

// "Two active grafts in Head and Legs." for the body slots holding more than one live graft; empty
// when none does.
std::string graftClashText(const Json& rec, const Basis& b, const ItemIndex& idx);

// Only while the inventory holds a graft that is not a placeholder.
std::optional<Panel> graftsPanel(const PageCtx& ctx);

}  // namespace vk
