#pragma once
// The Dead Magic Zone switch: the banner above every page while it is on, its section of the settings
// dialog, and the actions that enter and leave it.
#include "common/json.hpp"
#include "ui/frame/action.hpp"

#include <string>

namespace vk {

// The alert above the page while the zone is on; empty otherwise.
std::string deadMagicBanner(const Json& rec);
// The settings dialog's section: the explanation and the one switch that fits.
std::string deadMagicSection(const Json& rec);

ActionTable deadMagicActions();

}  // namespace vk
