#pragma once
// A weapon added straight from the weapon table (the At the table page's "Add from catalogue", a
// starting kit): a plain equipped item and the one attack it brings.
#include "common/json.hpp"
#include "rules/data/weapons.hpp"

namespace vk {

// The WEAPONS row of that name, or nullptr.
const WeaponRow* weaponRow(std::string_view name);

// Appends the weapon as a new item (its name, category Weapon, the row's weight and cost, equipped,
// notes "{properties} · Mastery: {mastery}", nothing else set) and one attack linked to it, as a
// catalogue weapon's attack is built. Returns the item as appended; null when the record is no record.
Json addWeapon(Json& rec, const WeaponRow& row);

}  // namespace vk
