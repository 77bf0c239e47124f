#pragma once
// The Species and Background choices, as the Character page and the New character guide offer them.
#include "ui/frame/html.hpp"

#include <vector>

namespace vk {

// "— choose —", the species list in its order, "Human", "Other".
std::vector<Opt> speciesOptions();
// "— choose —", then every background of the table in its order.
std::vector<Opt> backgroundOptions();

}  // namespace vk
