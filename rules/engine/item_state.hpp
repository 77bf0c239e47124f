#pragma once
// What the effects engine asks about an inventory item: whether its magic works right now, and
// whether its attack bonuses belong to its own weapon.
#include "common/json.hpp"

namespace vk {

// Whether a Dead Magic Zone is switched on (env.deadMagic): magic items stop, spell effects pause and a
// Construct cannot move.
bool deadMagic(const Json& rec);

// Whether the item is live with its magic working (so its bonus applies). The item rules fill this in
// (equipped, attuned, host, Dead Magic Zone); until they are in, no item is live.
bool itemLiveWithMagic(const Json& rec, const Json& item);

// A weapon, a graft or a blaster mod (category "Weapon", "Graft" or "Blaster Mod"): its bonus `atk`,
// `dmgFlat`, `dmgDice` and `dmgType` reach only its own attacks.
bool itemScoped(const Json& item);

}  // namespace vk
