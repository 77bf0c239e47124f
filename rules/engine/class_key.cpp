#include "rules/engine/class_key.hpp"

#include "common/text.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/paladin_numbers.hpp"

namespace vk {

ClassKey classKey(const Json& rec) {
  const std::string name = text(rec, "className");
  if (containsNoCase(name, "gadgeteer")) return ClassKey::Gadgeteer;
  if (containsNoCase(name, "paladin")) return ClassKey::Paladin;
  return ClassKey::Other;
}

const ClassInfo* classInfo(const Json& rec) {
  switch (classKey(rec)) {
    case ClassKey::Paladin:
      return findClassInfo("paladin");
    case ClassKey::Gadgeteer:
      return findClassInfo("gadgeteer");
    case ClassKey::Other:
      return nullptr;
  }
  return nullptr;
}

std::string subclassLabel(const Json& rec) {
  switch (classKey(rec)) {
    case ClassKey::Paladin:
      return std::string(oath(rec).name);
    case ClassKey::Gadgeteer:
      if (const GadSub* sub = gadSub(rec)) return std::string(sub->name);
      break;
    case ClassKey::Other:
      break;
  }
  return std::string(trimmed(text(rec, "subclass")));
}

std::vector<Feature> featuresUpTo(std::span<const Feature> features, long long level) {
  std::vector<Feature> out;
  for (const Feature& f : features)
    if (f.level <= level) out.push_back(f);
  return out;
}

bool hasInventor(const Json& rec) {
  const Json* feats = get(rec, "feats");
  if (!feats || !feats->is_array()) return false;
  for (const Json& f : *feats)
    if (equalsNoCase(trimmed(text(f, "name")), "Inventor")) return true;
  return false;
}

}  // namespace vk
