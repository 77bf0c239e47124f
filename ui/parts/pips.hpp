#pragma once
// The pip row: a counted resource as a row of round buttons, one per use. A click on a filled pip
// spends one and on a hollow pip restores one, whichever pip it is.
#include "common/json.hpp"
#include "ui/frame/action.hpp"

#include <string>
#include <string_view>

namespace vk {

struct PipOpts {
  bool magenta = false;
  // The stored value counts what is left (custom resources) rather than what is spent; with
  // spentIsUsed it counts the spent all the same.
  bool invert = false;
  bool spentIsUsed = false;
};

// The most pips a row draws one per use.
inline constexpr long long MAX_PIPS = 30;

// The row over the whole number stored at `key` (a dotted record path) for a resource of `max` uses;
// a faint "—" when max is 0. Past MAX_PIPS uses only the last available and the first spent pip show.
std::string pips(const Json& rec, std::string_view key, long long max, PipOpts opts = {});

// pip: carries key, i (the pip's index), max and mode ("used" or "left").
ActionTable pipActions();

}  // namespace vk
