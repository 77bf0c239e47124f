#pragma once
// The Skills panel of the At the table page; its rows fire the proficiency cycle (ui/parts/skill_cycle).
#include "ui/frame/page.hpp"

namespace vk {

Panel playSkillsPanel(const PageCtx& ctx);

}  // namespace vk
