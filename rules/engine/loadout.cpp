/*
 * Works out what a character wears, wields and can use by sorting the record's inventory into
 * lists. loadoutSlots takes armour and shield from the armour class code, weapons and grafts from
 * the live items of the index, and the attuned items straight from the inventory. The lists hold
 * pointers to items, not copies, so they are good only while that inventory stays unchanged.
 */
#include "rules/engine/loadout.hpp"

#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/catalogue.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/paladin_numbers.hpp"

#include <algorithm>

namespace vk {

bool placeholder(const Json& item) { return equalsNoCase(trimmed(text(item, "name")), PLACEHOLDER_NAME); }

int attuneMax(const Json& rec) {
  // The class has to be tested as well, because oath() falls back to the first oath and would give
  // a record of another class an oath too.
  const bool aura =
      classKey(rec) == ClassKey::Paladin && charLevel(rec) >= AURA_ATTUNE_LEVEL && oath(rec).key == AURA_ATTUNE_OATH;
  return aura ? AURA_ATTUNE_LIMIT : ATTUNE_LIMIT;
}

std::vector<const Json*> attuned(const Json& rec) {
  std::vector<const Json*> out;
  for (const Json& item : listOf(rec, "inventory"))
    if (flagOf(item, {"attuneReq"}) && flagOf(item, {"attuned"})) out.push_back(&item);
  return out;
}

Loadout loadoutSlots(const Json& rec, const Basis& b, const ItemIndex& idx) {
  Loadout out;
  if (const auto armour = wornArmour(rec, b, idx)) out.armour = armour->item;
  if (const auto shield = wornShield(rec, b, idx)) out.shield = shield->item;
  // Each body slot gets its row before any item is read, so a free slot still shows as an empty
  // list; a graft whose slot text matches no row is left out.
  for (std::string_view slot : GRAFT_SLOTS) out.grafts.push_back({slot, {}});
  for (const Json* item : idx.items()) {
    if (!idx.live(*item)) continue;
    const std::string cat = text(*item, "cat");
    if (cat == "Weapon") {
      out.weapons.push_back(item);
    } else if (cat == "Graft" && !placeholder(*item)) {
      const std::string slot = text(*item, "slot");
      for (GraftSlot& s : out.grafts)
        if (s.slot == slot) s.grafts.push_back(item);
    }
  }
  out.attuned = attuned(rec);
  out.attuneMax = attuneMax(rec);
  return out;
}

Loadout loadoutSlots(const Json& rec) {
  const Basis b = basisOf(rec);
  return loadoutSlots(rec, b, *b.items);
}

std::vector<QuickUse> quickUseItems(const Json& rec) {
  std::vector<QuickUse> out;
  const Json& inv = listOf(rec, "inventory");
  for (std::size_t i = 0; i < inv.size(); ++i)
    if (text(inv[i], "cat") == "Consumable" || wholeOf(inv[i], {"chargesMax"}) > 0) out.push_back({i, &inv[i]});
  return out;
}

std::vector<const CatEntry*> packResults(std::string_view query) {
  if (trimmed(query).empty()) return {};
  std::vector<const CatEntry*> found = catSearch(query);
  if (found.size() > PACK_RESULTS) found.resize(PACK_RESULTS);
  return found;
}

}  // namespace vk
