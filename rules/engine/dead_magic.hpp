#pragma once
// What a Dead Magic Zone means for the character while it is on: the lines the banner reads, and the
// refusal every cast gives. Which items it stops is the item rules' business (item_state).
#include "common/json.hpp"

#include <string>
#include <vector>

namespace vk {

// The zone's lines in order (the Construct line only for a Construct); empty outside the zone.
std::vector<std::string> deadMagicSummary(const Json& rec);

// "Spells can't be cast in a Dead Magic Zone" while the zone is on; empty otherwise.
std::string castBlocked(const Json& rec);

}  // namespace vk
