#pragma once
// What an attack's own weapon item does for it: whether the attack can be used now (its weapon live),
// and the attack and damage its weapon, the graft the weapon is built into and the blaster mods on
// it add. Bonuses of anything else (a ring, a cloak) reach every attack through the effects engine.
#include "common/json.hpp"
#include "rules/engine/item_state.hpp"

#include <string>
#include <vector>

namespace vk {

// The inventory item the attack is linked to by `itemId`, or nullptr (none, or a missing item).
const Json* attackItem(const ItemIndex& idx, const Json& attack);
const Json* attackItem(const Json& rec, const Json& attack);

// Whether the attack can be used; when not, why ("Dead Magic Zone", "{host} is not active",
// "{weapon} is not attuned", "{weapon} is unequipped" …).
struct AttackLive {
  bool live = true;
  std::string why;
};
AttackLive attackLive(const ItemIndex& idx, const Json& attack);
// Why an item is not live that its own ticks cannot switch on: "Dead Magic Zone", or its host
// "{host} is not active" (a graft) or "{host} is unequipped". Empty when it is live, or when
// equipping or attuning it would switch it on.
std::string liveBlocked(const ItemIndex& idx, const Json& item);
AttackLive attackLive(const Json& rec, const Json& attack);

// One item's share of an attack: its +N and bonus atk/dmgFlat.
struct ItemAtkPart {
  std::string source;  // the item's name, "Item" when unnamed
  long long atk = 0;
  long long dmg = 0;
};
// Extra damage dice an item adds to its own weapon's attacks.
struct ItemAtkDice {
  std::string source;
  std::string dice;  // as written
  std::string type;  // the bonus's dmgType, may be empty
};
struct ItemAtkBonus {
  long long atk = 0;
  long long dmgFlat = 0;
  std::vector<ItemAtkDice> dice;
  std::vector<ItemAtkPart> parts;  // pieces with a non-zero attack or damage, in piece order
};
// The weapon itself, then each host up its chain, then the blaster mods inside the weapon; pieces
// whose magic is off add nothing. Zero for an attack with no linked item or a weapon that is not live.
ItemAtkBonus itemAtkBonus(const ItemIndex& idx, long long level, const Json& attack);
ItemAtkBonus itemAtkBonus(const Json& rec, const Json& attack);

}  // namespace vk
