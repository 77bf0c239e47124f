#pragma once
// Casting a spell: which slot it takes, when it is refused, and what it leaves in the record (a slot
// spent or a free cast used, concentration, the smite or spell effect).
#include "common/json.hpp"

#include <string>
#include <string_view>

namespace vk {

struct CastMode {
  bool free = false;    // a class feature's free cast (Paladin's Smite, Faithful Steed)
  bool ritual = false;  // cast as a ritual: no slot
};

// The slot level a cast uses: the given level, else the spell's own, else 1; always 1-5.
int castLevel(std::string_view name, int level);

// Why the cast can't happen ("Spells can't be cast in a Dead Magic Zone", "No level 2 spell slots
// remaining" …), or empty when it can.
std::string castRefusal(const Json& rec, std::string_view name, int level, CastMode mode);

// Casts a spell the refusal let through: spends the slot or the free cast, takes concentration for a
// concentration spell (not as a ritual), and adds the smite's one-shot damage effect or the spell's
// effect. A name without a spell row only spends its slot.
void applyCast(Json& rec, std::string_view name, int level, CastMode mode);

// The free cast of a class feature for this spell that is still unused at this character's level:
// Divine Smite from level 2, Find Steed from level 5.
bool freeCastOffered(const Json& rec, std::string_view name);

// The Gadgeteer's Overcharge on the next hit, as a one-shot effect of n Lightning damage.
Json overchargeEffect(long long n);

}  // namespace vk
