#include "rules/engine/table_weapon.hpp"

#include "record/record.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/engine/catalogue.hpp"

#include <string>

namespace vk {

namespace {

Json& listIn(Json& rec, const char* key) {
  Json& list = rec[key];
  if (!list.is_array()) list = Json::array();
  return list;
}

}  // namespace

const WeaponRow* weaponRow(std::string_view name) {
  for (const WeaponRow& row : WEAPONS)
    if (row.name == name) return &row;
  return nullptr;
}

Json addWeapon(Json& rec, const WeaponRow& row) {
  if (!rec.is_object()) return nullptr;
  Json src = Json::object();
  src["name"] = row.name;
  src["cat"] = "Weapon";
  src["wt"] = jnum(row.weight);
  src["cost"] = jnum(row.cost);
  src["eq"] = true;
  src["notes"] = std::string(row.properties) + " \u00b7 Mastery: " + std::string(row.mastery);
  Json& inv = listIn(rec, "inventory");
  inv.push_back(normItem(src));
  const std::string id = text(inv.back(), "id");
  listIn(rec, "attacks").push_back(weaponAttack(row.name, row.name, weaponProfile(row), id));
  return inv.back();
}

}  // namespace vk
