#pragma once
// The settings dialog ("Settings & data"): reading size, backdrop, weight tracking, the page's
// layout, and the Data section (files, the roster, backups and a new sheet). Also the two display
// settings every view applies.
#include "common/read.hpp"
#include "ui/frame/action.hpp"

#include <string>

namespace vk {

class Sheet;

void openSettings(Sheet& sh);
ActionTable settingsActions();

// The record's display settings with their defaults: text size "normal", backdrop "nebula".
std::string textSizeOf(const Json& rec);
std::string backdropOf(const Json& rec);

}  // namespace vk
