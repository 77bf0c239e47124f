#pragma once
// The vitals rail beside every page: what a player needs every turn, in a fixed order. Boxes that are
// only sometimes true (death saves, exhaustion) come in at the top; the rest never reorders.
#include "ui/action.hpp"
#include "ui/page.hpp"

#include <string>
#include <string_view>

namespace vk {

struct RailBoxOpts {
  std::string_view cls;  // an extra style class
  bool alert = false;    // red: death saves, exhaustion
  bool conc = false;     // the Wisdom hue: concentrating
  std::string right;     // markup at the right end of the label line
};
// One box: a small label line (with anything at its right), then the content.
std::string railBox(std::string_view label, const std::string& content, const RailBoxOpts& opts = {});

// Extra Attack: a Paladin or a Gadgeteer attacks twice per Attack action from level 5.
long long attacksPerAction(const Derived& d);

std::string railView(const PageCtx& ctx);
// The pip row's action (the rail's other controls fire actions of the rules they use).
ActionTable railActions();

}  // namespace vk
