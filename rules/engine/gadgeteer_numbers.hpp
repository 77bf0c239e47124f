#pragma once
// The Gadgeteer's numbers and the gadgets of any gadget user (a Gadgeteer, or anyone with the Inventor
// feat). The gadget damage dice (gadDice) are in gadget_damage.hpp.
#include "common/read.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/gadgets.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/gadget_damage.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

// The Gadgeteer table's row at the character level.
const GadRow& gadRow(const Json& rec);

// The gadget save DC, 8 + Intelligence modifier + proficiency bonus, and the gadget attack bonus,
// Intelligence modifier + proficiency bonus. Effects change neither.
long long gadDC(const Json& rec);
long long gadDC(const Json& rec, const Basis& b);
long long gadAtk(const Json& rec);
long long gadAtk(const Json& rec, const Basis& b);

// The row's Overcharge for a Gadgeteer, else 0.
long long overcharge(const Json& rec);
// The row's AI skills, one more for an AI Futurist from level 3 (Novel Intelligence).
long long aiSkillMax(const Json& rec);
// Gadgets known: the row's for a Gadgeteer, else 0; 2 more with the Inventor feat.
long long gadgetMax(const Json& rec);
// The M.A.C.'s hit points: 5 + 5 per level at most; `gadg.macHp` when written (held to 0..max),
// full while it is empty.
long long macMax(const Json& rec);
long long macHp(const Json& rec);
// The Sentry Turret's hit points: 3 per level.
long long turretMax(const Json& rec);
// A Drone Jockey's drones: 1 from level 3, 2 from 6, 3 from 10; 0 otherwise.
long long droneCount(const Json& rec);

// A Gadgeteer, or a character with the Inventor feat.
bool usesGadgets(const Json& rec);
// The Experimental Frame is worn: a Gadgeteer whose prototype is the frame, switched on.
bool frameActive(const Json& rec);
// A Gadgeteer's subclass keyed by `gadg.sub`; nullptr for an unknown key or any other class.
const GadSub* gadSub(const Json& rec);

// The Gadgeteer features, and the subclass's, up to the character level, in table order.
std::vector<Feature> gadFeatures(const Json& rec);
std::vector<Feature> gadSubFeatures(const Json& rec);

// A Hologrammer's Dazzling Devices from level 6: the Flashbang and Invisibomb magic item gadgets,
// marked free (outside the gadget limit).
std::vector<const Json*> freeGadgets(const Json& rec);
// The record's `gadg.gadgets` followed by the free gadgets.
std::vector<const Json*> allGadgets(const Json& rec);

// What a gadget is: the magic item gadget named by its `item` for kind "magic", else the gadget
// option keyed by its `k`. Both empty when unknown.
struct GadgetDef {
  const Gadget* option = nullptr;
  const GadgetItem* item = nullptr;
  explicit operator bool() const { return option || item; }
};
GadgetDef gadgetDef(const Json& gadget);
// What a magic item gadget's name begins with.
inline constexpr std::string_view MAGIC_ITEM_PREFIX = "Magic Item: ";
// "Magic Item: " and the item's name ("(choose an item)" before one is chosen), else the option's
// name, or its key when unknown.
std::string gadgetName(const Json& gadget);
// The tracked uses of the gadget's definition; nullptr when it has none.
const Uses* gadgetUses(const Json& gadget);

}  // namespace vk
