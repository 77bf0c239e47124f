/*
 * Follows a dotted path through a record, one step at a time, to read or write a value. Both
 * directions split the path the same way and treat a step as an index only when the current value
 * is a list. Reading leaves the record alone, while writing fills in objects on the way.
 */
#include "common/path.hpp"

#include "common/read.hpp"

#include <string>

namespace vk {

std::vector<std::string_view> pathSteps(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    out.push_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  return out;
}

std::optional<std::size_t> stepIndex(std::string_view step) {
  // Nine digits at most, so n cannot overflow.
  if (step.empty() || step.size() > 9) return std::nullopt;
  std::size_t n = 0;
  for (char c : step) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n;
}

const Json* getPath(const Json& rec, std::string_view path) {
  const Json* cur = &rec;
  for (auto s : pathSteps(path)) {
    const std::optional<std::size_t> i = stepIndex(s);
    cur = cur->is_array() && i ? at(*cur, *i) : get(*cur, s);
    if (!cur) return nullptr;
  }
  return cur;
}

bool setPath(Json& rec, std::string_view path, Json value) {
  auto parts = pathSteps(path);
  Json* cur = &rec;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto s = parts[i];
    bool last = i + 1 == parts.size();
    if (s.empty()) return false;
    if (cur->is_array()) {
      const std::optional<std::size_t> index = stepIndex(s);
      if (!index || *index >= cur->size()) return false;
      cur = &(*cur)[*index];
    } else {
      if (!cur->is_object()) {
        // Null may turn into an object, but a number, text or boolean is never overwritten to make
        // room for a deeper step.
        if (!cur->is_null()) return false;
        *cur = Json::object();
      }
      std::string key(s);
      // Missing parents become objects even before a numeric step: "a.3" written into {} gives
      // {"a": {"3": value}}, not a list.
      if (!last && (!cur->contains(key) || cur->at(key).is_null())) (*cur)[key] = Json::object();
      cur = &(*cur)[key];
    }
    if (last) *cur = std::move(value);
  }
  return true;
}

}  // namespace vk
