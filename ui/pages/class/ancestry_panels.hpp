#pragma once
// The species traits panel and the Construct grafts panel that close every form of the Class page.
#include "ui/frame/page.hpp"

#include <vector>

namespace vk {

// Adds "{species} traits" for a known species and "Construct grafts" for a Vect or anyone carrying a
// graft; each is half width when both are shown.
void speciesPanels(const PageCtx& ctx, std::vector<Panel>& out);

}  // namespace vk
