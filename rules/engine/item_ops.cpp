/*
 * Removes, uses and adds inventory items, and tidies a bonus after editing. A refusal is returned
 * before the function writes to the record. Both ways of adding build the item on its own, let
 * settleEquipped decide what stays worn, and append the result of normItem. Items and attacks
 * point at an item by id while callers point at it by position, so positions after a removed item
 * are out of date.
 */
#include "rules/engine/item_ops.hpp"

#include "common/read.hpp"
#include "common/text.hpp"
#include "record/record.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/engine/catalogue.hpp"
#include "rules/engine/item_state.hpp"
#include "rules/engine/loadout.hpp"

#include <algorithm>
#include <cstddef>

namespace vk {

namespace {

// The list under that key when it is one, for changing.
Json* listAt(Json& rec, std::string_view key) {
  // Gives nullptr for a missing list instead of making one, so looking something up adds no keys
  // to the record.
  if (!rec.is_object()) return nullptr;
  auto it = rec.find(key);
  return it != rec.end() && it->is_array() ? &*it : nullptr;
}

// The list under that key, made an empty list when it is missing or no list.
Json& ensureList(Json& rec, std::string_view key) {
  // The record must be an object, which both callers check first. Anything under the key that is
  // not a list is replaced.
  Json& list = rec[std::string(key)];
  if (!list.is_array()) list = Json::array();
  return list;
}

// The object at that place of the list, or nullptr.
Json* entryAt(Json* list, long long index) {
  if (!list || index < 0 || static_cast<unsigned long long>(index) >= list->size()) return nullptr;
  Json& entry = (*list)[static_cast<std::size_t>(index)];
  return entry.is_object() ? &entry : nullptr;
}

std::string nameOr(const Json& item, std::string_view fallback) {
  std::string n = firstText(item, {"name"});
  return n.empty() ? std::string(fallback) : n;
}

// "Armor +1", "Weapon +2": the generic entries that take the name of the base the player chose. The
// "+" and the digit, when it is one.
std::string_view genericBonus(std::string_view name) {
  // The length test keeps the character lookup in range and allows just one character after the
  // plus: "Weapon +2" gives "+2", "Weapon +10" gives nothing. The result is a view into `name`,
  // which has to outlive it.
  for (std::string_view kind : {"Armor ", "Weapon "})
    if (name.size() == kind.size() + 2 && name.starts_with(kind) && name[kind.size()] == '+' &&
        isDigitChar(name.back()))
      return name.substr(kind.size());
  return {};
}

bool isEquipped(const Json& item, std::string_view cat) { return text(item, "cat") == cat && flagOf(item, {"eq"}); }

// Worn things arrive on, but one armour, one shield and one graft per body slot at a time.
void settleEquipped(Json& inv, Json& item) {
  // The new item must not be in the list yet, or new armour would switch itself off here. Armour
  // replaces what is worn, whereas a shield or graft gives way and arrives unequipped when its
  // place is taken. A graft without a slot conflicts with nothing, and placeholder entries don't
  // hold a slot.
  if (!flagOf(item, {"eq"})) return;
  const std::string cat = text(item, "cat");
  if (cat == "Armour") {
    for (Json& other : inv)
      if (isEquipped(other, "Armour")) other["eq"] = false;
  } else if (cat == "Shield") {
    for (const Json& other : inv)
      if (isEquipped(other, "Shield")) item["eq"] = false;
  } else if (const std::string slot = text(item, "slot"); cat == "Graft" && !slot.empty()) {
    for (const Json& other : inv)
      if (isEquipped(other, "Graft") && !placeholder(other) && text(other, "slot") == slot) item["eq"] = false;
  }
}

}  // namespace

bool removeItem(Json& rec, long long index) {
  Json* inv = listAt(rec, "inventory");
  if (!inv || index < 0 || static_cast<unsigned long long>(index) >= inv->size()) return false;
  // Links are cleared before the erase, while the id can still be read. Items inside the removed
  // one stay in the inventory on their own, and its attacks stay without a weapon, which
  // attackLive treats as usable. An item without an id can't be linked to, so the search is
  // skipped.
  if (const std::string id = firstText((*inv)[static_cast<std::size_t>(index)], {"id"}); !id.empty()) {
    for (Json& item : *inv)
      if (item.is_object() && firstText(item, {"in"}) == id) item.erase("in");
    if (Json* attacks = listAt(rec, "attacks"))
      for (Json& a : *attacks)
        if (a.is_object() && firstText(a, {"itemId"}) == id) a.erase("itemId");
  }
  inv->erase(inv->begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

UseResult useItem(Json& rec, long long index) {
  Json* item = entryAt(listAt(rec, "inventory"), index);
  if (!item) return {false, "No such item"};
  const std::string name = nameOr(*item, "Item");
  // A maximum above 0 decides that the item runs on charges, and then its quantity is never
  // touched. With 3 of 7 charges, one use leaves 2 of 7.
  if (const long long max = wholeOf(*item, {"chargesMax"}); max > 0) {
    const long long charges = wholeOf(*item, {"charges"});
    if (charges <= 0) return {false, name + " has no charges left"};
    (*item)["charges"] = charges - 1;
    return {true,
            "Used " + name + " \u2014 " + std::to_string(charges - 1) + " of " + std::to_string(max) + " charges left"};
  }
  // The last one used leaves the entry in the list with a quantity of 0, and the next use is
  // refused.
  const long long qty = wholeOf(*item, {"qty"});
  if (qty <= 0) return {false, "No " + name + " left"};
  (*item)["qty"] = qty - 1;
  return {true, "Used " + name + " \u2014 " + std::to_string(qty - 1) + " left"};
}

AddResult addFromCatalogue(Json& rec, std::string_view key, const AddOptions& options) {
  const CatEntry* entry = findCatEntry(key);
  if (!entry) return {false, {}, "That item is not in the catalogue"};
  if (!rec.is_object()) return {false, {}, "Nothing to add to"};
  CatItem made = itemFromEntry(*entry, options.base);
  Json& item = made.item;
  if (!options.base.empty()) {
    item["base"] = options.base;
    // A generic entry takes the name of its base: "Weapon +2" on "Longsword" becomes "Longsword
    // +2". Any other name stays.
    if (std::string_view plus = genericBonus(entry->name); !plus.empty())
      item["name"] = options.base + " " + std::string(plus);
    // This comes after the renaming so that the attacks get the item's final name.
    for (Json& a : made.attacks) {
      a["name"] = item["name"];
      a["weaponKey"] = options.base;
    }
  }
  if (!options.hostId.empty()) {
    // The index describes the inventory before the addition, so the new item is passed to canMount
    // by pointer. `in` is written only once the host has accepted it.
    const ItemIndex idx(rec);
    const MountCheck fits = canMount(rec, idx.byId(options.hostId), &item);
    if (!fits.ok) return {false, {}, fits.why};
    item["in"] = options.hostId;
  }
  Json& inv = ensureList(rec, "inventory");
  // This has to come before push_back, because settleEquipped compares the new item with
  // everything in the list.
  settleEquipped(inv, item);
  inv.push_back(normItem(item));
  Json& attacks = ensureList(rec, "attacks");
  for (Json& a : made.attacks) attacks.push_back(std::move(a));
  // The item handed back is the entry as normItem left it, not the one built above.
  return {true, inv.back(), {}};
}

AddResult addCustomItem(Json& rec, const Json& fields) {
  if (!rec.is_object()) return {false, {}, "Nothing to add to"};
  auto textOr = [&fields](std::string_view key, std::string_view fallback) {
    // Trimming comes before the test, so a name of spaces alone also becomes "New item".
    std::string t(trimmed(firstText(fields, {key})));
    return t.empty() ? std::string(fallback) : t;
  };
  // A negative maximum becomes 0, which useItem reads as an item without charges. The same number
  // fills both fields, so the item starts fully charged.
  const long long charges = std::max(0LL, wholeOf(fields, {"chargesMax"}));
  Json src = Json::object();
  src["name"] = textOr("name", "New item");
  src["cat"] = textOr("cat", "Gear");
  src["eq"] = flagOf(fields, {"eq"});
  src["attuneReq"] = flagOf(fields, {"attuneReq"});
  src["charges"] = charges;
  src["chargesMax"] = charges;
  src["desc"] = firstText(fields, {"desc"});
  src["magic"] = textOr("magic", "none");
  Json& inv = ensureList(rec, "inventory");
  settleEquipped(inv, src);
  inv.push_back(normItem(src));
  return {true, inv.back(), {}};
}

bool tidyBonus(Json& rec, std::string_view listName, long long index) {
  if (listName != "feats" && listName != "inventory") return false;
  Json* entry = entryAt(listAt(rec, listName), index);
  if (!entry) return false;
  auto bonus = entry->find("bonus");
  // A missing or null bonus is left as it is. Otherwise the result is true even when cleaning
  // changes nothing, so it means "handled" and not "different".
  if (bonus == entry->end() || bonus->is_null()) return false;
  *bonus = cleanBonus(*bonus);
  // An item's keys in the order the file keeps them (an editor adds its bonus at the end).
  if (listName == "inventory") *entry = normItem(*entry);
  return true;
}

}  // namespace vk
