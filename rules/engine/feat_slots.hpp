#pragma once
// Level feats: the Ability Score Improvements a level owes (4, 8, 12, 16, the Epic Boon at 19) and the
// General or Epic Boon feats recorded against them; and the written form of an applied increase.
#include "common/read.hpp"

#include <string>
#include <vector>

namespace vk {

struct FeatSlots {
  std::vector<int> levels;  // of 4, 8, 12, 16 and 19, those reached
  int owed = 0;
  int taken = 0;  // recorded feats of category General or Epic Boon (trimmed, any case)
};
FeatSlots featSlots(const Json& rec);

// An applied increase as "+1 STR, +1 DEX", in ability order; empty when it raises nothing.
std::string asiText(const Json& asi);

}  // namespace vk
