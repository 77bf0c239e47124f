#pragma once
// The one-time conversion of a record saved before version 1.2 (layout 4): grafts and weapons
// become linked items, attacks tie to their weapon items, and the old worn-armour settings become
// equipped Armour and Shield items. The loader runs it as its last step on every older record.
#include "common/read.hpp"

namespace vk {

// Records whose schema is below this were saved before 1.2: the loader converts them and the store
// keeps their original text once. (It stays 4 when the record layout moves on.)
inline constexpr int CONVERTED_SCHEMA = 4;

// Converts a freshly loaded older record in place. Not written yet: it comes with the item rules
// (armour matching and mounting), and until then it leaves the record exactly as the loader built
// it, so an older record keeps its grafts and its legacy armour fields and is converted later.
void convertV4(Json& record);

}  // namespace vk
