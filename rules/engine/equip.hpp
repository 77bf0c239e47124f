#pragma once
// Putting items on and taking them off, and deleting them, with the legacy worn-armour fields of older
// saves (`armour.id`, `armour.shield`) kept in step: nothing taken off or deleted keeps counting in
// Armour Class through them. The caller records the undo step before and commits after.
#include "common/json.hpp"

#include <string>

namespace vk {

struct EquipResult {
  bool ok = false;        // false (and nothing changed) when there is no item there
  bool attuning = false;  // the tick attuned or unattuned the item instead of equipping it
  bool on = false;        // the item's `attuned` (when attuning) or `eq` afterwards
  // "That is {n} attuned items — your limit is {max}" when attuning went past the limit; else empty.
  std::string overLimit;
};
// "That is {n} attuned items — your limit is {max}" while more items are attuned than the limit
// allows; else empty. Attuning past the limit is allowed: this is what the player is told.
std::string overAttunedText(const Json& rec);

// The tick of an item row. An item that needs attunement and is not armour, a shield or a weapon
// toggles `attuned`; any other item toggles `eq`, and armour put on takes every other armour off.
EquipResult toggleEquip(Json& rec, long long index);

// "From your pack" in a slot dialog: switches the item on by its own ticks and never off. It is
// attuned when it needs attunement, and equipped unless attuning alone switches it on (as the tick
// does it: armour put on takes the other armour off). `attuning` tells whether it was attuned now.
EquipResult switchOn(Json& rec, long long index);

// After an item's `eq` changed (by the tick or a bound check box): an armour that is off empties
// `armour.id` when that names it; a shield sets `armour.shield` to whether it or another shield is
// now equipped. The armour's name is never set here.
void followWornFields(Json& rec, const Json& item);

// Deletes the item at that place (its contents return to the pack, its attacks stay as custom
// attacks). An armour named by `armour.id` empties it when no other armour of that name is left; a
// shield clears `armour.shield` when no other shield is equipped. False when there is no item there.
bool deleteItem(Json& rec, long long index);

}  // namespace vk
