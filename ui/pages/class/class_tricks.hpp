#pragma once
// The Gadgeteer's one-off tricks on the Class page: AI Companion skills, Bio-Serum, restoring the
// Lazarus Bolt and the Illusory Decoy, Holographic Burst, hologram casts and Schrödinger's Defense.
#include "ui/frame/action.hpp"

namespace vk {

// ai-skill, serum-self, serum-ally, lazarus-restore, decoy-restore, holo-burst, holo-cast, schro-roll.
ActionTable classTrickActions();

}  // namespace vk
