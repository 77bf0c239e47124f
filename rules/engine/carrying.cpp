#include "rules/engine/carrying.hpp"

#include "common/read.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/data/peoples.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vk {

namespace {

// Weights stay within the whole-number range of the record, so that any sum of them is a number the
// page can write; nothing readable is NaN, but a product of absurd values could be.
double bounded(double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -static_cast<double>(MAX_WHOLE), static_cast<double>(MAX_WHOLE));
}

// "82.5", "150": a weight as the record would write it.
std::string pounds(double lb) { return textOf(jnum(lb)); }

}  // namespace

bool weightOn(const Json& rec) {
  const Json* settings = get(rec, "settings");
  return settings && flagOf(*settings, {"trackWeight"});
}

double carryCap(const Json& rec, const Basis& b) {
  const double size = sizeMultiplier(text(rec, "species"));
  const double build = flagOf(rec, {"powerfulBuild"}) ? POWERFUL_BUILD_FACTOR : 1;
  return bounded(static_cast<double>(scoreOf(b.scores, "str")) * size * build + numberOf(rec, {"capBonus"}));
}
double carryCap(const Json& rec) { return carryCap(rec, basisOf(rec)); }

std::string capacityText(double cap) {
  const std::string c = pounds(cap);
  return "You can carry " + c + " lb. You can drag, lift or push up to " + pounds(cap * DRAG_LIFT_FACTOR) +
         " lb, but while you move more than " + c + " lb your Speed is no more than " +
         std::to_string(OVERLOADED_SPEED) + " ft.";
}
std::string capacityText(const Json& rec) { return capacityText(carryCap(rec)); }

double itemWt(const Json& item) {
  return std::max(0.0, bounded(numberOf(item, {"wt"}) * static_cast<double>(wholeOf(item, {"qty"}))));
}

double carriedWeight(const Json& rec) {
  std::vector<std::string> holding;
  for (const Json& c : listOf(rec, "containers"))
    if (flagOf(c, {"holding"})) holding.push_back(text(c, "name"));
  double sum = 0;
  for (const Json& item : listOf(rec, "inventory")) {
    const std::string in = text(item, "container");
    if (!in.empty() && std::find(holding.begin(), holding.end(), in) != holding.end()) continue;
    sum = bounded(sum + itemWt(item));
  }
  return sum;
}

double containerLoad(const Json& rec, std::string_view container) {
  double sum = 0;
  for (const Json& item : listOf(rec, "inventory"))
    if (text(item, "container") == container) sum = bounded(sum + itemWt(item));
  return sum;
}

}  // namespace vk
