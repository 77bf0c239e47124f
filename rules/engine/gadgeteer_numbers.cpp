#include "rules/engine/gadgeteer_numbers.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/engine/class_key.hpp"

#include <algorithm>

namespace vk {

namespace {

const Json* gadgOf(const Json& rec) { return get(rec, "gadg"); }

bool isGadgeteer(const Json& rec) { return classKey(rec) == ClassKey::Gadgeteer; }

bool subIs(const Json& rec, std::string_view key) {
  const GadSub* sub = gadSub(rec);
  return sub && sub->key == key;
}

}  // namespace

const GadRow& gadRow(const Json& rec) { return GAD_TABLE[static_cast<std::size_t>(charLevel(rec) - 1)]; }

long long gadDC(const Json& /*rec*/, const Basis& b) { return 8 + am(b.scores, "int") + b.pb; }
long long gadDC(const Json& rec) { return 8 + am(rec, "int") + pb(rec); }

long long gadAtk(const Json& /*rec*/, const Basis& b) { return am(b.scores, "int") + b.pb; }
long long gadAtk(const Json& rec) { return am(rec, "int") + pb(rec); }

long long overcharge(const Json& rec) { return isGadgeteer(rec) ? gadRow(rec).overcharge : 0; }

long long aiSkillMax(const Json& rec) {
  return gadRow(rec).aiSkills + (subIs(rec, "ai") && charLevel(rec) >= 3 ? 1 : 0);
}

long long gadgetMax(const Json& rec) {
  return (isGadgeteer(rec) ? gadRow(rec).gadgetsKnown : 0) + (hasInventor(rec) ? 2 : 0);
}

long long macMax(const Json& rec) { return 5 + 5 * charLevel(rec); }

long long macHp(const Json& rec) {
  const long long max = macMax(rec);
  const Json* gadg = gadgOf(rec);
  const Json* hp = gadg ? present(*gadg, "macHp") : nullptr;
  if (!hp || trimmed(textOf(*hp)).empty()) return max;
  return clamp(whole(*hp), 0LL, max);
}

long long turretMax(const Json& rec) { return 3 * charLevel(rec); }

long long droneCount(const Json& rec) {
  if (!subIs(rec, "drone")) return 0;
  const long long level = charLevel(rec);
  return level >= 10 ? 3 : level >= 6 ? 2 : level >= 3 ? 1 : 0;
}

bool usesGadgets(const Json& rec) { return isGadgeteer(rec) || hasInventor(rec); }

bool frameActive(const Json& rec) {
  const Json* gadg = gadgOf(rec);
  return gadg && isGadgeteer(rec) && text(*gadg, "proto") == "frame" && flagOf(*gadg, {"frameOn"});
}

std::vector<Feature> gadFeatures(const Json& rec) { return featuresUpTo(GAD_FEATURES, charLevel(rec)); }

std::vector<Feature> gadSubFeatures(const Json& rec) {
  const GadSub* sub = gadSub(rec);
  return sub ? featuresUpTo(sub->features, charLevel(rec)) : std::vector<Feature>{};
}

const GadSub* gadSub(const Json& rec) {
  const Json* gadg = gadgOf(rec);
  if (!gadg || !isGadgeteer(rec)) return nullptr;
  return findGadgeteerSubclass(text(*gadg, "sub"));
}

std::vector<const Json*> freeGadgets(const Json& rec) {
  static const Json FLASH{{"id", "free-flash"}, {"k", "magic"}, {"item", "Flashbang"}, {"free", true}};
  static const Json INVIS{{"id", "free-invis"}, {"k", "magic"}, {"item", "Invisibomb"}, {"free", true}};
  if (!subIs(rec, "holo") || charLevel(rec) < 6) return {};
  return {&FLASH, &INVIS};
}

std::vector<const Json*> allGadgets(const Json& rec) {
  std::vector<const Json*> out;
  const Json* gadg = gadgOf(rec);
  if (const Json* list = gadg ? get(*gadg, "gadgets") : nullptr; list && list->is_array()) {
    for (const Json& g : *list)
      if (g.is_object()) out.push_back(&g);
  }
  for (const Json* g : freeGadgets(rec)) out.push_back(g);
  return out;
}

GadgetDef gadgetDef(const Json& gadget) {
  const std::string k = firstText(gadget, {"k"});
  if (k == "magic") return {nullptr, findGadgetItem(firstText(gadget, {"item"}))};
  return {findGadget(k), nullptr};
}

std::string gadgetName(const Json& gadget) {
  const std::string k = firstText(gadget, {"k"});
  if (k == "magic") {
    const std::string item = firstText(gadget, {"item"});
    return std::string(MAGIC_ITEM_PREFIX) + (item.empty() ? std::string("(choose an item)") : item);
  }
  const Gadget* g = findGadget(k);
  return g ? std::string(g->name) : k;
}

const Uses* gadgetUses(const Json& gadget) {
  const GadgetDef def = gadgetDef(gadget);
  if (def.item && def.item->uses) return &*def.item->uses;
  if (def.option && def.option->uses) return &*def.option->uses;
  return nullptr;
}

}  // namespace vk
