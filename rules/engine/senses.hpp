#pragma once
// What the character perceives, resists and adds to saves beyond the numbers: species senses, class
// immunities and auras, the Spectrum Visor and whatever live items grant.
#include "common/read.hpp"
#include "rules/engine/abilities.hpp"

#include <string>
#include <vector>

namespace vk {

struct SenseInfo {
  std::vector<std::string> senses;
  std::vector<std::string> resists;  // resistances and immunities
  std::vector<std::string> saves;    // notes on saving throws
};

// In order: the record's own `resists`, the Vect's and the Nautilid's traits, the Spectrum Visor,
// Construct Perfection, the Paladin's auras, then each live item's senses and resistances with its name.
SenseInfo senseInfo(const Json& rec, const Basis& b);
SenseInfo senseInfo(const Json& rec);

}  // namespace vk
