#pragma once
// What the Equipment page remembers while the sheet runs (never written to the record): the Pack
// filter, the item row to show open, and the catalogue entry waiting for the answer to a question.
// The Pack's search text lives with the other search fields (ui/frame/page_search.hpp).
#include <set>
#include <string>

namespace vk {

struct GearState {
  std::string filter = "all";      // "all", "equipped", "magic" or "consumables"
  std::set<std::string> openRows;  // the item rows drawn open, by item id (only these carry their fields)
  std::string waitingKey;          // catalogue key asked about (which weapon, which armour, which blaster)
  mutable std::string scrollTo;    // the item row the next render scrolls into view, once
};

}  // namespace vk
