#pragma once
// The class panels at the table: Resources (a Paladin's pools and slots, or everyone else's tracked
// uses and custom resources), the Gadgeteer's Alpha Prototype and the Drone Jockey's drones.
#include "common/json.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vk {

// "Short Rest", "1 per Short Rest" or "Long Rest".
std::string recLabel(Recovery r);
// One tracked use: its name, a magenta pip row over its count spent, "{left}/{max} · {recovery}" and
// the control given.
std::string gRow(const Json& rec, const TrackedUse& use, const std::string& control);
// One row per custom resource: its name, pips over what is left, "{cur}/{max} · {recovery}", Edit.
std::string customResRows(const Json& rec);

Panel resourcesPanel(const PageCtx& ctx);
// The chosen Alpha Prototype's panel; none before a Gadgeteer chooses one.
std::optional<Panel> prototypePanel(const PageCtx& ctx);
// A Drone Jockey's drones; none before the first drone.
std::optional<Panel> dronesPanel(const PageCtx& ctx);

// frame-temp, matrix-use, mac-dmg, mac-heal, mac-full and drone-hp.
ActionTable classResourceActions();

}  // namespace vk
