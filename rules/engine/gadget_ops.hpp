#pragma once
// What a gadget user may build and the changes the Gadgets page makes: adding and removing gadgets,
// the Magic Item gadget's item, the Sentry Turret's hit points, a container for an extradimensional
// item, and the spells Gadgeteer features grant.
#include "common/read.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/gadgets.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// The record's `gadg.gadgets` as stored (an empty list when there is none).
const Json& ownedGadgets(const Json& rec);
// The gadgets in the record's `gadg.gadgets` (the free ones are not owned).
long long gadgetsOwned(const Json& rec);
// The gadget limit and what is owned, both with the free gadgets counted.
long long gadgetLimitAll(const Json& rec);
long long gadgetsOwnedAll(const Json& rec);

// Why the catalogue offers no "Add" for a gadget option, tested in this order: "taken" (owned and not
// repeatable), "at your limit", "not for Inventor" (an Inventor who is not a Gadgeteer takes only
// level 1 gadgets and no Magic Item); empty when it may be added.
std::string gadgetBlock(const Json& rec, const Gadget& g);
// Why `gadget-add` refuses: "You are at your Gadget limit ({max})" or "You already have {name}";
// empty when it may go ahead.
std::string gadgetAddRefusal(const Json& rec, const Gadget& g);
// Appends a new gadget with a fresh id (a Magic Item gadget with an empty item); a Sentry Turret
// whose stored hit points are 0 or absent starts at full.
void addGadget(Json& rec, const Gadget& g);
// Removes the gadget at that index of `gadg.gadgets` and its spent-use count. False when there is none.
bool removeGadget(Json& rec, std::size_t index);

// The Gadgeteer level a gadget needs: its item's for a Magic Item gadget with an item chosen.
int gadgetLevel(const Json& gadget);
// Another Magic Item gadget (any but the one at `exceptIndex` of `gadg.gadgets`, the free ones
// included) already holds this item.
bool itemHeldElsewhere(const Json& rec, std::string_view item, std::size_t exceptIndex);
// Sets the item of the Magic Item gadget at that index and clears its spent uses.
bool setGadgetItem(Json& rec, std::size_t index, std::string item);

// The Sentry Turret's hit points: `gadg.turretHp` held to 0..max; absent, null or empty means full.
long long turretHp(const Json& rec);
// The turret's hit points moved by step, held to 0..max.
void turretStep(Json& rec, long long step);

// Appends a holding container of that name and capacity ("Extradimensional (Gadget)"); false when a
// container of that name exists.
bool addHoldingContainer(Json& rec, const std::string& name, long long capacity);

// A spell a Gadgeteer feature or gadget grants, with its source and Hologram point cost (0 for none).
struct FeatureSpell {
  const GadSpell* spell;
  std::string source;
  int points;
  std::string useId;  // the gadget use a cast spends ("g_" + the EMP's id); empty for none
};
// Quantum Mechanic from level 3: Moment to Think, Delay; Hologrammer from level 3: the spells of
// every Hologram Projector row reached; an EMP gadget: Electromagical Pulse.
std::vector<FeatureSpell> featureSpells(const Json& rec);

}  // namespace vk
