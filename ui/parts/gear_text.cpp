/*
 * Formats weights, catalogue tags and counts as short plain text. Both tag builders start from the
 * source and append the rest through add(), which places the separators.
 */
#include "ui/parts/gear_text.hpp"

#include "common/json.hpp"
#include "common/read.hpp"
#include "rules/data/item_groups.hpp"

#include <cmath>

namespace vk {

std::string twoDecimals(double v) {
  // Infinity and NaN become "0"; otherwise 82.456 is scaled to 8245.6, rounded to 8246 and written
  // as 82.46.
  if (!std::isfinite(v)) return "0";
  return textOf(jnum(std::round(v * 100) / 100));
}

std::string srcLabel(std::string_view source) {
  for (const SourceLabel& s : SRC_LABEL)
    if (s.source == source) return std::string(s.label);
  return std::string(source);
}

namespace {

std::string sourceTag(const CatEntry& e) { return e.source == "DMG" ? "DMG summary" : srcLabel(e.source); }

void add(std::string& out, std::string_view part) {
  // Skipping empty parts prevents a doubled separator when an entry has no rarity.
  if (part.empty()) return;
  if (!out.empty()) out += " \u00b7 ";
  out += part;
}

}  // namespace

std::string catTags(const CatEntry& e) {
  std::string out = sourceTag(e);
  add(out, e.category == "Graft" ? (e.slot.empty() ? std::string("any") : e.slot) + " graft" : e.category);
  add(out, e.rarity);
  if (e.attunement) add(out, "attunement");
  return out;
}

std::string catMeta(const CatEntry& e) {
  std::string out = sourceTag(e);
  add(out, e.rarity);
  if (e.attunement) add(out, "attunement");
  return out;
}

std::string counted(long long n, std::string_view one, std::string_view many) {
  // Only exactly 1 takes the singular, so 0 reads "0 items".
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace vk
