#include "rules/engine/class_key.hpp"

#include "common/text.hpp"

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

bool hasInventor(const Json& rec) {
  const Json* feats = get(rec, "feats");
  if (!feats || !feats->is_array()) return false;
  for (const Json& f : *feats)
    if (equalsNoCase(trimmed(text(f, "name")), "Inventor")) return true;
  return false;
}

}  // namespace vk
