#pragma once
// The one storage rule: a value the sheet stores (typed into a bound field, or an entry an action
// adds) is stored in exactly the form the loader reads it as, so a written file reads back to the
// same file. The form comes from the loader's own reader of the record part that holds the value:
// - the value at the path becomes what the loader makes of it: a whole number where the loader
//   keeps whole numbers (cut toward zero and held to the field's range), 13 for 13.0, the loader's
//   default for a blank it does not keep blank ("Effect", "Container"); an optional field the loader
//   leaves out (an empty `itemId`, `upgraded` off) is taken out;
// - the part's plain fields (a value, or an object of values: hp, hd, the identity) are stored whole
//   as read, since the loader reads some from others (one Hit Die per level, the Sun oath);
// - the members of an object keep the loader's order.
// Inside a list the loader would shorten (a bonus row still being filled in, a gadget without its
// kind) nothing is touched: the entries would not line up, and the editor that owns the list tidies
// it when it closes.
#include "common/json.hpp"

#include <string_view>

namespace vk {

// Stores the value at path (a field, or a whole list entry "inventory.4") as the loader reads it.
// Nothing happens for a path no loaded part holds (a name kept in _extra) or a path that is missing.
void settle(Json& rec, std::string_view path);

}  // namespace vk
