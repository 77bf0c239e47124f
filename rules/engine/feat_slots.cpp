#include "rules/engine/feat_slots.hpp"

#include "common/text.hpp"
#include "record/record.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/abilities.hpp"

namespace vk {

namespace {
constexpr int FEAT_LEVELS[] = {4, 8, 12, 16, 19};
}

FeatSlots featSlots(const Json& rec) {
  FeatSlots s;
  const long long level = charLevel(rec);
  for (int l : FEAT_LEVELS)
    if (level >= l) s.levels.push_back(l);
  s.owed = static_cast<int>(s.levels.size());
  const Json& feats = listOf(rec, "feats");
  if (feats.is_array())
    for (const Json& f : feats) {
      const std::string category = text(f, "category");
      const std::string_view cat = trimmed(category);
      if (equalsNoCase(cat, "General") || equalsNoCase(cat, "Epic Boon")) ++s.taken;
    }
  return s;
}

std::string asiText(const Json& asi) {
  const Json clean = cleanAsi(asi);
  std::string out;
  for (std::string_view k : ABILS) {
    const Json* v = get(clean, k);
    if (!v) continue;
    const long long n = whole(*v);
    if (!out.empty()) out += ", ";
    out += (n >= 0 ? "+" : "\u2212") + std::to_string(n >= 0 ? n : -n) + " " + uppered(k);
  }
  return out;
}

}  // namespace vk
