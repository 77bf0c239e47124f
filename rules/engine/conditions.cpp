#include "rules/engine/conditions.hpp"

#include "record/record.hpp"
#include "rules/data/conditions.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/hit_points.hpp"

#include <algorithm>

namespace vk {

namespace {

constexpr std::string_view FIELD = "activeConditions";
constexpr std::string_view UNCONSCIOUS = "Unconscious";
constexpr std::string_view PRONE = "Prone";

void addOnce(std::vector<std::string>& list, std::string item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

// Calls f with the condition and every condition it brings with it.
template <class F>
void withIncluded(const Condition& c, F&& f) {
  f(c);
  for (std::string_view inc : c.includes)
    if (const Condition* more = inc.empty() ? nullptr : findCondition(inc)) f(*more);
}

bool incapacitates(const Condition& c) {
  bool on = false;
  withIncluded(c, [&on](const Condition& x) { on = on || x.incapacitated; });
  return on;
}

void store(Json& rec, std::vector<std::string> names) {
  if (names.empty()) {
    rec.erase(std::string(FIELD));
    return;
  }
  Json list = Json::array();
  for (std::string& n : names) list.push_back(std::move(n));
  putTop(rec, FIELD, std::move(list));
}

}  // namespace

bool ConditionEffects::any() const {
  return !attackDis.empty() || !checkDis.empty() || !autoFail.empty() || !speedZero.empty() || !incapacitated.empty() ||
         std::any_of(saveDis.begin(), saveDis.end(), [](const auto& l) { return !l.empty(); });
}

std::vector<std::string> markedConditions(const Json& rec) {
  std::vector<std::string> out;
  const Json* list = get(rec, FIELD);
  if (!list || !list->is_array()) return out;
  for (const Json& c : *list)
    if (c.is_string()) addOnce(out, c.get<std::string>());
  return out;
}

bool isMarked(const Json& rec, std::string_view name) {
  const std::vector<std::string> marked = markedConditions(rec);
  return std::find(marked.begin(), marked.end(), name) != marked.end();
}

ConditionEffects conditionEffects(const Json& rec) { return conditionEffects(markedConditions(rec)); }

ConditionEffects conditionEffects(const std::vector<std::string>& names) {
  ConditionEffects fx;
  for (const std::string& name : names) {
    const Condition* c = findCondition(name);
    if (!c) continue;
    withIncluded(*c, [&](const Condition& x) {
      const std::string when = x.when.empty() ? name : name + " (" + std::string(x.when) + ")";
      if (x.attackDis) addOnce(fx.attackDis, when);
      if (x.checkDis) addOnce(fx.checkDis, when);
      if (const int i = abilIndex(x.saveDis); i >= 0) addOnce(fx.saveDis[static_cast<std::size_t>(i)], name);
      if (x.failStrDex) addOnce(fx.autoFail, name);
      if (x.speedZero) addOnce(fx.speedZero, name);
      if (x.incapacitated) addOnce(fx.incapacitated, name);
    });
  }
  return fx;
}

bool isIncapacitated(const Json& rec) {
  for (const std::string& name : markedConditions(rec))
    if (const Condition* c = findCondition(name); c && incapacitates(*c)) return true;
  return false;
}

bool speedHeldAtZero(const Json& rec) {
  for (const std::string& name : markedConditions(rec)) {
    const Condition* c = findCondition(name);
    bool zero = false;
    if (c) withIncluded(*c, [&zero](const Condition& x) { zero = zero || x.speedZero; });
    if (zero) return true;
  }
  return false;
}

bool markCondition(Json& rec, std::string_view name) {
  const Condition* c = findCondition(name);
  if (!c || isMarked(rec, name)) return false;
  std::vector<std::string> marked = markedConditions(rec);
  marked.emplace_back(name);
  store(rec, std::move(marked));
  if (incapacitates(*c)) endConcentration(rec);
  return true;
}

bool unmarkCondition(Json& rec, std::string_view name) {
  std::vector<std::string> marked = markedConditions(rec);
  const auto at = std::find(marked.begin(), marked.end(), name);
  if (at == marked.end()) return false;
  marked.erase(at);
  store(rec, std::move(marked));
  // A Prone taken off by hand is no longer the fall's to take back.
  if (name == PRONE && rec.contains("death") && rec["death"].is_object()) rec["death"].erase("fellProne");
  return true;
}

void fallUnconscious(Json& rec) {
  const bool proneBefore = isMarked(rec, PRONE);
  markCondition(rec, UNCONSCIOUS);
  if (!proneBefore) {
    markCondition(rec, PRONE);
    objectAt(rec, "death")["fellProne"] = true;
  }
}

void comeTo(Json& rec) {
  unmarkCondition(rec, UNCONSCIOUS);
  const Json* d = get(rec, "death");
  if (const Json* fell = d ? present(*d, "fellProne") : nullptr; fell && truthy(*fell)) unmarkCondition(rec, PRONE);
  if (rec.contains("death") && rec["death"].is_object()) rec["death"].erase("fellProne");
}

}  // namespace vk
