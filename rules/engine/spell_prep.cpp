#include "rules/engine/spell_prep.hpp"

#include "common/text.hpp"
#include "rules/engine/paladin_numbers.hpp"

#include <algorithm>

namespace vk {

namespace {

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

Json& preparedList(Json& rec) {
  Json& list = rec["prepared"];
  if (!list.is_array()) list = Json::array();
  return list;
}

}  // namespace

bool isGranted(const Json& rec, std::string_view name) { return contains(grantedNames(rec), name); }

std::vector<std::string> preparedChosen(const Json& rec) {
  const std::vector<std::string_view> granted = grantedNames(rec);
  std::vector<std::string> out;
  for (const Json& v : listOf(rec, "prepared")) {
    if (!v.is_string()) continue;
    const std::string& name = v.get_ref<const std::string&>();
    if (contains(granted, name) || std::find(out.begin(), out.end(), name) != out.end()) continue;
    out.push_back(name);
  }
  return out;
}

long long preparedCount(const Json& rec) { return static_cast<long long>(preparedChosen(rec).size()); }

bool isPrepared(const Json& rec, std::string_view name) {
  for (const Json& v : listOf(rec, "prepared"))
    if (v.is_string() && v.get_ref<const std::string&>() == name) return true;
  return false;
}

bool atPrepLimit(const Json& rec) { return preparedCount(rec) >= preparedMax(rec); }

void prepareName(Json& rec, std::string name) { preparedList(rec).push_back(std::move(name)); }

void unprepareName(Json& rec, std::string_view name) {
  Json& list = preparedList(rec);
  Json kept = Json::array();
  for (Json& v : list)
    if (!(v.is_string() && v.get_ref<const std::string&>() == name)) kept.push_back(std::move(v));
  list = std::move(kept);
}

int levelFilter(std::string_view filter) {
  return filter.size() == 1 && filter[0] >= '1' && filter[0] <= '5' ? filter[0] - '0' : 0;
}

std::vector<const Spell*> listedSpells(const Json& rec, std::string_view query, std::string_view filter) {
  const std::vector<std::string_view> granted = grantedNames(rec);
  const int level = levelFilter(filter);
  const std::string q = lowered(trimmed(query));
  std::vector<const Spell*> out;
  std::string hay;
  for (const Spell& s : SPELLS) {
    if (s.granted && !contains(granted, s.name)) continue;
    if (level != 0 && s.level != level) continue;
    if (!q.empty()) {
      hay.assign(s.name).append(" ").append(s.school).append(" ").append(s.summary);
      if (lowered(hay).find(q) == std::string::npos) continue;
    }
    out.push_back(&s);
  }
  return out;
}

}  // namespace vk
