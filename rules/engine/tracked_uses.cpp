#include "rules/engine/tracked_uses.hpp"

#include "common/num.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"

#include <algorithm>
#include <climits>

namespace vk {

namespace {

// The Intelligence modifier as the use tables take it.
int intModOf(const Scores& scores) { return static_cast<int>(clamp<long long>(am(scores, "int"), INT_MIN, INT_MAX)); }

TrackedUse fromFeature(const FeatureUse& u, int level, int intMod) {
  return {std::string(u.id), std::string(u.name), useMax(u.max, level, intMod), u.recovery, u.regain};
}

std::vector<TrackedUse> classUses(const Json& rec, int level, int intMod) {
  std::vector<TrackedUse> out;
  if (classKey(rec) != ClassKey::Gadgeteer) return out;
  for (const FeatureUse& u : GAD_CORE_USES)
    if (u.level <= level) out.push_back(fromFeature(u, level, intMod));
  if (const GadSub* sub = gadSub(rec))
    for (const FeatureUse& u : sub->uses)
      if (u.level <= level) out.push_back(fromFeature(u, level, intMod));
  return out;
}

std::vector<TrackedUse> gadgetUseList(const Json& rec, int level, int intMod) {
  std::vector<TrackedUse> out;
  if (!usesGadgets(rec)) return out;
  for (const Json* g : allGadgets(rec)) {
    const Uses* uses = gadgetUses(*g);
    if (!uses) continue;
    std::string name = gadgetName(*g);
    if (std::string_view(name).starts_with(MAGIC_ITEM_PREFIX)) name.erase(0, MAGIC_ITEM_PREFIX.size());
    out.push_back({"g_" + firstText(*g, {"id"}), std::move(name), useMax(uses->max, level, intMod), uses->recovery,
                   uses->regain});
  }
  return out;
}

}  // namespace

std::vector<TrackedUse> classResDefs(const Json& rec, const Basis& b) {
  return classUses(rec, static_cast<int>(b.level), intModOf(b.scores));
}
std::vector<TrackedUse> classResDefs(const Json& rec) {
  if (classKey(rec) != ClassKey::Gadgeteer) return {};
  return classUses(rec, static_cast<int>(charLevel(rec)), intModOf(effAb(rec)));
}

std::vector<TrackedUse> gadgetResDefs(const Json& rec, const Basis& b) {
  return gadgetUseList(rec, static_cast<int>(b.level), intModOf(b.scores));
}
std::vector<TrackedUse> gadgetResDefs(const Json& rec) {
  if (!usesGadgets(rec)) return {};
  return gadgetUseList(rec, static_cast<int>(charLevel(rec)), intModOf(effAb(rec)));
}

long long spentCount(const Json* v) { return v ? std::max(0LL, whole(*v)) : 0; }

long long usedOf(const Json& rec, std::string_view id) {
  const Json* gadg = get(rec, "gadg");
  const Json* used = gadg ? get(*gadg, "used") : nullptr;
  return spentCount(used ? get(*used, id) : nullptr);
}

long long resLeft(const Json& rec, const TrackedUse& use) { return std::max(0LL, use.max - usedOf(rec, use.id)); }

}  // namespace vk
