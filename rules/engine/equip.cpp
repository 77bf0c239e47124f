#include "rules/engine/equip.hpp"

#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/item_ops.hpp"
#include "rules/engine/loadout.hpp"

#include <algorithm>

namespace vk {

namespace {

Json* itemAt(Json& rec, long long index) {
  if (!rec.is_object() || index < 0) return nullptr;
  auto it = rec.find("inventory");
  if (it == rec.end() || !it->is_array() || static_cast<unsigned long long>(index) >= it->size()) return nullptr;
  Json& item = (*it)[static_cast<std::size_t>(index)];
  return item.is_object() ? &item : nullptr;
}

bool mundaneUse(std::string_view cat) {
  return std::find(MUNDANE_USE.begin(), MUNDANE_USE.end(), cat) != MUNDANE_USE.end();
}

// The legacy worn-armour block, when the record has one.
Json* legacyBlock(Json& rec) {
  auto it = rec.find("armour");
  return it != rec.end() && it->is_object() ? &*it : nullptr;
}

// Whether the legacy `armour.id` names this armour: by its name, or by the row it is.
bool namesArmour(const Json& legacy, const Json& item) {
  const std::string id(trimmed(text(legacy, "id")));
  if (id.empty()) return false;
  if (id == trimmed(text(item, "name"))) return true;
  const ArmourRow* row = armourRowOf(item);
  return row && id == row->name;
}

bool otherEquipped(const Json& rec, const Json& item, std::string_view cat) {
  for (const Json& other : listOf(rec, "inventory"))
    if (&other != &item && text(other, "cat") == cat && flagOf(other, {"eq"})) return true;
  return false;
}

}  // namespace

std::string overAttunedText(const Json& rec) {
  const std::size_t n = attuned(rec).size();
  const int max = attuneMax(rec);
  if (n <= static_cast<std::size_t>(max)) return {};
  return "That is " + std::to_string(n) + " attuned items \u2014 your limit is " + std::to_string(max);
}

void followWornFields(Json& rec, const Json& item) {
  Json* legacy = legacyBlock(rec);
  if (!legacy) return;
  const std::string cat = text(item, "cat");
  const bool on = flagOf(item, {"eq"});
  if (cat == "Armour" && !on && namesArmour(*legacy, item)) (*legacy)["id"] = "";
  if (cat == "Shield") (*legacy)["shield"] = on || otherEquipped(rec, item, "Shield");
}

namespace {

// Sets the item's `eq`; armour put on takes every other armour off. The legacy fields follow.
void setEquipped(Json& rec, Json& item, bool on) {
  item["eq"] = on;
  if (on && text(item, "cat") == "Armour") {
    for (Json& other : rec["inventory"])
      if (&other != &item && other.is_object() && text(other, "cat") == "Armour" && flagOf(other, {"eq"})) {
        other["eq"] = false;
        followWornFields(rec, other);
      }
  }
  followWornFields(rec, item);
}

}  // namespace

EquipResult toggleEquip(Json& rec, long long index) {
  Json* item = itemAt(rec, index);
  if (!item) return {};
  EquipResult r;
  r.ok = true;
  if (flagOf(*item, {"attuneReq"}) && !mundaneUse(text(*item, "cat"))) {
    r.attuning = true;
    r.on = !flagOf(*item, {"attuned"});
    (*item)["attuned"] = r.on;
    if (r.on) r.overLimit = overAttunedText(rec);
    return r;
  }
  r.on = !flagOf(*item, {"eq"});
  setEquipped(rec, *item, r.on);
  return r;
}

EquipResult switchOn(Json& rec, long long index) {
  Json* item = itemAt(rec, index);
  if (!item) return {};
  EquipResult r;
  r.ok = true;
  r.on = true;
  const bool attune = flagOf(*item, {"attuneReq"});
  if (attune && !flagOf(*item, {"attuned"})) {
    r.attuning = true;
    (*item)["attuned"] = true;
    r.overLimit = overAttunedText(rec);
  }
  if ((!attune || mundaneUse(text(*item, "cat"))) && !flagOf(*item, {"eq"})) setEquipped(rec, *item, true);
  return r;
}

bool deleteItem(Json& rec, long long index) {
  const Json* item = itemAt(rec, index);
  if (!item) return false;
  const Json gone = *item;
  if (!removeItem(rec, index)) return false;
  Json* legacy = legacyBlock(rec);
  if (!legacy) return true;
  const std::string cat = text(gone, "cat");
  if (cat == "Armour" && namesArmour(*legacy, gone)) {
    bool left = false;
    for (const Json& other : listOf(rec, "inventory"))
      left = left || (text(other, "cat") == "Armour" && namesArmour(*legacy, other));
    if (!left) (*legacy)["id"] = "";
  }
  if (cat == "Shield" && flagOf(*legacy, {"shield"})) {
    bool worn = false;
    for (const Json& other : listOf(rec, "inventory"))
      worn = worn || (text(other, "cat") == "Shield" && flagOf(other, {"eq"}));
    if (!worn) (*legacy)["shield"] = false;
  }
  return true;
}

}  // namespace vk
