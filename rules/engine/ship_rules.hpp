#pragma once
// Questions the Ship & crew page asks of the ship data: does the ship meet a system's or upgrade's
// prerequisite, and is a system or upgrade installed. Reading the ship never changes it.
#include "common/read.hpp"
#include "rules/data/ship_tables.hpp"

#include <string_view>

namespace vk {

// Whether a ship of that size and engine class meets a prerequisite text:
// - "{Size} Size or larger": the ship's size (one of SIZE_ORDER, exact) comes at or after that size;
//   the size word is read ignoring case. A ship whose size is not in the order meets none of them.
// - "Velkar Class {n}+": the engine class is n or more.
// - anything else, "—" and the empty text included, is met.
bool prereqOk(std::string_view prereq, std::string_view size, long long vkClass);

// The same for the character's ship (the record's `ship` object): its `size` text and its `vkClass`
// read leniently (a select stores it as text; missing or unreadable is 0, which has no engine class).
bool prereqOk(std::string_view prereq, const Json& ship);

// Whether a list of installed systems or upgrades holds one whose name equals name, ignoring case.
// Anything that is not a list holds nothing.
bool shipHas(const Json& list, std::string_view name);
// Whether one of them has a name containing part, ignoring case (how the Hypercapacitor is found).
bool shipHasLike(const Json& list, std::string_view part);

}  // namespace vk
