#pragma once
// Small records for the derived-number tests: a fresh record of a class and level with chosen scores,
// and the feats and effects that carry bonuses.
#include "record/record.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/engine/catalogue.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vk::test {

// A new record of that class text and level; scores in str, dex, con, int, wis, cha order.
inline Json character(std::string_view cls, Json level = 1, std::array<Json, 6> scores = {10, 10, 10, 10, 10, 10}) {
  Json r = defaults();
  r["className"] = cls;
  r["level"] = std::move(level);
  for (std::size_t i = 0; i < ABILS.size(); ++i) r["abilities"][std::string(ABILS[i])] = scores[i];
  return r;
}

inline Json gadgeteer(std::string_view sub, Json level, std::array<Json, 6> scores = {10, 10, 10, 10, 10, 10}) {
  Json r = character("Gadgeteer", std::move(level), scores);
  r["gadg"]["sub"] = sub;
  return r;
}

inline Json feat(std::string_view name, Json bonus, bool active = true) {
  return Json{{"id", "f-" + std::string(name)},
              {"name", name},
              {"category", ""},
              {"notes", ""},
              {"active", active},
              {"src", ""},
              {"bonus", std::move(bonus)}};
}

// An effect with the given numbers, switched on unless the fields say otherwise.
inline Json effect(std::string_view name, const Json& fields) {
  Json e{{"id", "e-" + std::string(name)}, {"name", name}, {"source", ""}, {"active", true}};
  for (const auto& [k, v] : fields.items()) e[k] = v;
  return e;
}

// An inventory item in the record's normal form: the given fields with that id.
inline Json item(std::string_view id, Json fields) {
  fields["id"] = id;
  return normItem(fields);
}

// The item a catalogue entry becomes, with that id and the given fields laid over it.
inline Json catItem(std::string_view key, std::string_view id, const Json& over = Json::object()) {
  const CatEntry* e = findCatEntry(key);
  Json it = e ? itemFromEntry(*e).item : Json::object();
  it["id"] = id;
  for (const auto& [k, v] : over.items()) it[k] = v;
  return it;
}

// The record with these items added to its inventory, and a Dead Magic Zone switched on when asked.
inline Json withItems(Json rec, std::vector<Json> items, bool zone = false) {
  for (Json& it : items) rec["inventory"].push_back(std::move(it));
  if (zone) rec["env"] = Json{{"deadMagic", true}};
  return rec;
}

}  // namespace vk::test
