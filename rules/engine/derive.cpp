#include "rules/engine/derive.hpp"

#include "common/num.hpp"
#include "record/limits.hpp"

namespace vk {

Derived derive(const Json& rec) {
  Derived d;
  const Json* level = get(rec, "level");
  d.level = LEVEL.clamp(level ? int_(*level) : LEVEL.lo);
  d.cls = classKey(rec);
  d.inventor = hasInventor(rec);
  d.gadgets = d.cls == ClassKey::Gadgeteer || d.inventor;
  // A Paladin with the Inventor feat keeps the Spells page and finds the gadgets there.
  d.gadgetsPage = d.cls == ClassKey::Gadgeteer || (d.inventor && d.cls != ClassKey::Paladin);
  return d;
}

}  // namespace vk
