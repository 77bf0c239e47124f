#pragma once
// What the Equipment page remembers while the sheet runs (never written to the record): the Pack
// filter, the item row to show open, and the catalogue entry waiting for the answer to a question.
// The Pack's search text lives with the other search fields (ui/page_search.hpp).
#include <string>

namespace vk {

struct GearState {
  std::string filter = "all";  // "all", "equipped", "magic" or "consumables"
  std::string openItem;        // id of the item row drawn open
  std::string waitingKey;      // catalogue key asked about (which weapon, which armour, which blaster)
  // The next render scrolls the open row into view, once.
  mutable bool scrollToOpen = false;
};

}  // namespace vk
