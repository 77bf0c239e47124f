#include "rules/engine/gadget_damage.hpp"

namespace vk {

std::optional<GadgetDamage> gadgetDamage(std::string_view k, std::string_view item, int level) {
  const Gadget* g = findGadget(k);
  if (!g) return std::nullopt;
  if (g->k == "magic") {
    const GadgetItem* it = findGadgetItem(item);
    if (!it || it->dmg.empty()) return std::nullopt;
    return GadgetDamage{std::string(it->dmg), it->type, it->save, !it->save.empty()};
  }
  if (!g->dmg) return std::nullopt;
  const GadgetDice& d = *g->dmg;
  int count = d.fixed ? d.n : gadDice(d.n, level);
  return GadgetDamage{std::to_string(count) + "d" + std::to_string(d.f), d.type, d.save, d.half};
}

}  // namespace vk
