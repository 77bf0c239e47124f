#pragma once
// The whole character on paper: a print-only sheet drawn from the same derived numbers as the
// screen, handed to the host with the print request. Page one holds what the table needs in a
// fight; class features and uses, spells, equipment, feats, the ship and the story follow.
#include "common/read.hpp"
#include "ui/frame/action.hpp"

#include <string>

namespace vk {

std::string printSheet(const Json& rec);

// print (opens the choice), print-page (the current page, as on screen), print-sheet (the whole
// character).
ActionTable printActions();

}  // namespace vk
