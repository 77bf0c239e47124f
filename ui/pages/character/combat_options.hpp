#pragma once
// The Character page's "Combat options": the fighting style and the two weapon masteries, with
// mastery-pick, mastery-set (weapon in `v`), mastery-del (index `i`) and mastery-info (property in
// `name`).
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

namespace vk {

inline constexpr std::size_t MAX_MASTERIES = 2;

Panel combatOptionsPanel(const PageCtx& ctx);

ActionTable masteryActions();

}  // namespace vk
