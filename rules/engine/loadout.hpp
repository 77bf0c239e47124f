#pragma once
// What the character has on: the loadout (armour, shield, weapons, a graft per body slot, attuned
// items and the attunement limit), the items for quick use, and the Pack search.
#include "common/json.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/item_state.hpp"

#include <cstddef>
#include <string_view>
#include <vector>

namespace vk {

// A graft row kept only to mark a free body slot: its name, trimmed, is "(empty)" in any case.
bool placeholder(const Json& item);

// How many magic items the character can be attuned to at once: 4 for a Gamma Knight Paladin of level
// 7 or more (Aura of Attunement; an unknown oath reads as the Gamma Knight, as everywhere), else 3.
int attuneMax(const Json& rec);
// The items that need attunement and are attuned, live or not, in inventory order.
std::vector<const Json*> attuned(const Json& rec);

// The live grafts of one body slot; more than one is a clash the page reports.
struct GraftSlot {
  std::string_view slot;
  std::vector<const Json*> grafts;
};
struct Loadout {
  const Json* armour = nullptr;      // the worn armour's item; none when no item (or the legacy field) gives it
  const Json* shield = nullptr;      // the worn shield's item
  std::vector<const Json*> weapons;  // every live Weapon item
  std::vector<GraftSlot> grafts;     // one per body slot, in GRAFT_SLOTS order; placeholders left out
  std::vector<const Json*> attuned;  // may be more than the limit: attuning past it is allowed
  int attuneMax = ATTUNE_LIMIT;
};
Loadout loadoutSlots(const Json& rec, const Basis& b, const ItemIndex& idx);
Loadout loadoutSlots(const Json& rec);

// An item offered for quick use, with its place in the inventory.
struct QuickUse {
  std::size_t index = 0;
  const Json* item = nullptr;
};
// The Consumable items and the charged items (chargesMax above 0), in inventory order.
std::vector<QuickUse> quickUseItems(const Json& rec);

// The first 14 catalogue matches of a query; none for a blank query.
std::vector<const CatEntry*> packResults(std::string_view query);

}  // namespace vk
