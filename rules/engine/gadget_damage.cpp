#include "rules/engine/gadget_damage.hpp"

namespace vk {

std::optional<GadgetDamage> gadgetDamage(std::string_view k, std::string_view item, int level) {
  const Gadget* g = findGadget(k);
  if (!g) return std::nullopt;
  if (g->key == "magic") {
    const GadgetItem* it = findGadgetItem(item);
    if (!it || it->damage.empty()) return std::nullopt;
    return GadgetDamage{std::string(it->damage), it->type, it->save, !it->save.empty()};
  }
  if (!g->damage) return std::nullopt;
  const GadgetDice& d = *g->damage;
  int count = d.fixed ? d.count : gadDice(d.count, level);
  return GadgetDamage{std::to_string(count) + "d" + std::to_string(d.faces), d.type, d.save, d.halfOnSave};
}

}  // namespace vk
