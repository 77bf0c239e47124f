#pragma once
// The effects that add a die to a roll, named with their dice for the sheet's sentences
// ("Bless 1d4 · Guidance 1d4"), each name in an isolate of its own.
#include "rules/engine/effects.hpp"

#include <string>
#include <vector>

namespace vk {

std::string isolatedRiderNames(const std::vector<Rider>& riders);

}  // namespace vk
