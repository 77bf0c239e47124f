#pragma once
// The item operations that change the record: removing, using and adding items, and tidying a bonus
// when its editor closes. The caller records the undo step before and commits after; a refusal
// changes nothing.
#include "common/json.hpp"

#include <string>
#include <string_view>

namespace vk {

// Deletes the inventory item at that place: whatever sat inside it loses its `in` and returns to the
// pack, and every attack linked to it loses its `itemId` and stays as a custom attack. False (and
// nothing changed) when there is no item there.
bool removeItem(Json& rec, long long index);

struct UseResult {
  bool ok = false;
  std::string msg;  // what the player sees, done or not
};
// Spends a charge of a charged item, else one of its quantity; never below 0.
UseResult useItem(Json& rec, long long index);

struct AddOptions {
  std::string base;    // the WEAPONS or ARMOURS row the player chose, for an entry that needs one
  std::string hostId;  // the item it goes inside, when any
};
struct AddResult {
  bool ok = false;
  Json item;        // the item as appended
  std::string why;  // the refusal
};
// Adds the catalogue entry of that key to the pack, with the attacks it brings. With a chosen base,
// "Armor +1" or "Weapon +1" takes the base's name ("Monoplate Suit +1") and its attacks take the
// item's name and the base as their weapon. With a host, the item must fit inside it. Things worn
// arrive on, except that armour takes every other armour off, a second shield arrives off, and a graft
// arrives off when another graft already fills its body slot.
AddResult addFromCatalogue(Json& rec, std::string_view key, const AddOptions& options = {});

// Adds an item of the player's own from the fields `name` (default "New item"), `cat` (default
// "Gear"), `desc`, `magic` (default "none"), `eq`, `attuneReq` and `chargesMax` (it arrives with that
// many charges, never fewer than 0). Worn things settle as for a catalogue entry (new armour takes the
// others off, a second shield arrives off). Done unless the record is no record.
AddResult addCustomItem(Json& rec, const Json& fields);

// Replaces the bonus of the entry at that place of `feats` or `inventory` by its cleaned form, which
// keeps only what does something. False when there is no such entry or it has no bonus.
bool tidyBonus(Json& rec, std::string_view listName, long long index);

}  // namespace vk
