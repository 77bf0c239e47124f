/*
 * Brings a changed record into line with the loader's reading of it. settle has readPart read the
 * part named by the first step, copies or erases that part's plain fields, then lets settleAt walk
 * the record and the reading side by side to the one value the path ends at. A list or deeper
 * object that the reading still has is left to that walk, so its other values stay as they are.
 */
#include "record/settle.hpp"

#include "common/path.hpp"
#include "common/read.hpp"
#include "record/migrate.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace vk {

namespace {

// A value, or an object of values.
bool isPlain(const Json& v) {
  if (!v.is_structured()) return true;
  if (!v.is_object()) return false;
  return std::all_of(v.begin(), v.end(), [](const Json& m) { return !m.is_structured(); });
}

// Puts obj's members in the order read gives them; members read does not have follow in their order.
void orderLike(Json& obj, const Json& read) {
  std::vector<std::string> have, want;
  for (const auto& [k, v] : obj.items())
    if (read.contains(k)) have.push_back(k);
  for (const auto& [k, v] : read.items())
    if (obj.contains(k)) want.push_back(k);
  // Only the shared keys are compared, so a member the reading lacks does not force a rebuild by
  // itself.
  if (have == want) return;
  Json out = Json::object();
  for (const std::string& k : want) out[k] = std::move(obj[k]);
  for (auto& [k, v] : obj.items())
    if (!read.contains(k)) out[k] = std::move(v);
  obj = std::move(out);
}

// The value at steps in rec becomes the one at the same steps in read.
void settleAt(Json& rec, const Json& read, const std::vector<std::string_view>& steps) {
  Json* cur = &rec;
  const Json* was = &read;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    if (cur->is_array()) {
      const std::optional<std::size_t> index = stepIndex(steps[i]);
      // An index names the same entry in both lists only while they are equally long: with five
      // entries here and four in the reading, index 4 has no partner and index 2 may be another
      // entry.
      if (!index || !was->is_array() || was->size() != cur->size() || *index >= cur->size()) return;
      if (last) {
        (*cur)[*index] = (*was)[*index];
        return;
      }
      cur = &(*cur)[*index];
      was = &(*was)[*index];
      continue;
    }
    if (!cur->is_object() || !was->is_object()) return;
    const std::string key(steps[i]);
    auto mine = cur->find(key);
    auto theirs = was->find(key);
    if (last) {
      if (theirs != was->end()) {
        (*cur)[key] = *theirs;
        // The assignment may have added the key, so the order is settled after it.
        orderLike(*cur, *was);
      } else if (mine != cur->end()) {
        cur->erase(mine);
      }
      return;
    }
    if (mine == cur->end() || theirs == was->end()) return;
    cur = &*mine;
    was = &*theirs;
  }
}

}  // namespace

void settle(Json& rec, std::string_view path) {
  const std::vector<std::string_view> steps = pathSteps(path);
  if (!rec.is_object() || steps.empty()) return;
  std::optional<ReadPart> part = readPart(rec, steps.front());
  if (!part) return;
  const Json& read = part->record;
  for (std::string_view key : part->keys) {
    auto mine = rec.find(std::string(key));
    if (mine == rec.end()) continue;
    auto theirs = read.find(std::string(key));
    if (theirs == read.end()) rec.erase(mine);
    else if (isPlain(*theirs)) *mine = *theirs;
  }
  settleAt(rec, read, steps);
}

}  // namespace vk
