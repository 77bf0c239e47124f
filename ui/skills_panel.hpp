#pragma once
// The Skills panel of the At the table page and the proficiency cycle its rows fire.
#include "ui/page.hpp"

namespace vk {

Panel skillsPanel(const PageCtx& ctx);

// skill-cycle (name): none -> proficient -> expertise -> none, on the stored marks only (a
// proficiency a class feature grants is never stored).
void skillCycle(Sheet& sh, const Json& args);

}  // namespace vk
