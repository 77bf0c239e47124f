#pragma once
// The vitals rail beside every page: what a player needs every turn, in a fixed order. Boxes that are
// only sometimes true (death saves, exhaustion) come in at the top; the rest never reorders.
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <string>
#include <string_view>

namespace vk {

// One box: a small label line (with `right` at its right end), then the content. `cls` adds style
// classes: "alert" (red: death saves, exhaustion), "conc" (the Wisdom hue: concentrating) or its own.
std::string railBox(std::string_view label, const std::string& content, const std::string& right = "",
                    std::string_view cls = "");

// Extra Attack: a Paladin or a Gadgeteer attacks twice per Attack action from level 5.
long long attacksPerAction(const Derived& d);

std::string railView(const PageCtx& ctx);
// The pip row's action (the rail's other controls fire actions of the rules they use).
ActionTable railActions();

}  // namespace vk
