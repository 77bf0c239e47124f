#include "rules/engine/smite.hpp"

#include "rules/engine/dice.hpp"

#include <algorithm>

namespace vk {

std::string smiteDice(const Spell& spell, int slotLevel) {
  if (!spell.smite) return {};
  const ParsedDice base = parseDice(spell.smite->base);
  if (base.dice.empty()) return std::string(spell.smite->base);
  const long long extra = static_cast<long long>(std::max(0, slotLevel - spell.level)) * spell.smite->perLevel;
  const DiceTerm& first = base.dice.front();
  return std::to_string(first.n + extra) + "d" + std::to_string(first.f);
}

}  // namespace vk
