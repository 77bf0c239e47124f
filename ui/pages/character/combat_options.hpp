#pragma once
// The Character page's "Combat options": the fighting style and the two weapon masteries, with
// mastery-pick, mastery-set (weapon in `v`), mastery-del (index `i`) and mastery-info (property in
// `name`).
#include "rules/data/weapons.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

namespace vk {

Panel combatOptionsPanel(const PageCtx& ctx);

ActionTable masteryActions();

}  // namespace vk
