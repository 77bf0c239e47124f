/*
 * Finds the item behind an attack, tells whether that item lets the attack be used, and adds up
 * what the weapon and the pieces joined to it give. All of it rests on an ItemIndex; the overloads
 * that take a record build one for that single call, so a caller with many attacks can share one
 * instead. addPiece does the summing and is run once for each piece.
 */
#include "rules/engine/item_attacks.hpp"

#include "common/isolate.hpp"
#include "common/read.hpp"
#include "rules/engine/abilities.hpp"

namespace vk {

namespace {

std::string nameOr(const Json* item, std::string_view fallback) {
  std::string n = item ? firstText(*item, {"name"}) : std::string();
  return n.empty() ? std::string(fallback) : n;
}

// Adds one piece's share: its +N with its bonus atk and dmgFlat, and its bonus dice.
void addPiece(const ItemIndex& idx, long long level, const Json& piece, ItemAtkBonus& out) {
  // This skips one piece only; the caller still goes on to the next host or mod.
  if (idx.magicOff(piece)) return;
  // The +N counts for both attack and damage: a +1 piece with a bonus `atk` of 2 adds 3 to attack
  // and 1 to damage.
  const long long up = itemPlus(idx, level, piece);
  const Json* bonus = get(piece, "bonus");
  const long long atk = up + (bonus ? wholeOf(*bonus, {"atk"}) : 0);
  const long long dmg = up + (bonus ? wholeOf(*bonus, {"dmgFlat"}) : 0);
  out.atk += atk;
  out.dmgFlat += dmg;
  const std::string source = nameOr(&piece, "Item");
  // Dice are listed separately, so a piece that adds only dice is in `dice` but not in `parts`.
  if (atk != 0 || dmg != 0) out.parts.push_back({source, atk, dmg});
  if (bonus)
    if (std::string dice = firstText(*bonus, {"dmgDice"}); !dice.empty())
      out.dice.push_back({source, std::move(dice), firstText(*bonus, {"dmgType"})});
}

// An item's name for a sentence, isolated from the words around it; the fallback when it has none.
std::string named(const Json* item, std::string_view fallback) {
  const std::string n = nameOr(item, "");
  return n.empty() ? std::string(fallback) : isolatedName(n);
}

}  // namespace

const Json* attackItem(const ItemIndex& idx, const Json& attack) { return idx.byId(firstText(attack, {"itemId"})); }
const Json* attackItem(const Json& rec, const Json& attack) { return attackItem(ItemIndex(rec), attack); }

std::string liveBlocked(const ItemIndex& idx, const Json& item) {
  if (idx.live(item)) return {};
  // Suppression is named before the host, so it is the reason given when both apply.
  if (idx.suppressed(item)) return "Dead Magic Zone";
  if (const Json* host = idx.host(item))
    return named(host, "Its host") + " is " + (text(*host, "cat") == "Graft" ? "not active" : "unequipped");
  return {};
}

AttackLive attackLive(const ItemIndex& idx, const Json& attack) {
  const Json* item = attackItem(idx, attack);
  // The default result is live, so an attack with no linked item can be used.
  if (!item || idx.live(*item)) return {};
  // Outside causes come first. What remains is up to the item itself: "not attuned" if it requires
  // attunement, otherwise "unequipped".
  if (std::string why = liveBlocked(idx, *item); !why.empty()) return {false, std::move(why)};
  return {false, named(item, "The weapon") + " is " + (flagOf(*item, {"attuneReq"}) ? "not attuned" : "unequipped")};
}
AttackLive attackLive(const Json& rec, const Json& attack) { return attackLive(ItemIndex(rec), attack); }

ItemAtkBonus itemAtkBonus(const ItemIndex& idx, long long level, const Json& attack) {
  ItemAtkBonus out;
  const Json* item = attackItem(idx, attack);
  if (!item || !idx.live(*item)) return out;
  // A live item is never in a cycle, so its chain of hosts ends.
  for (const Json* piece = item; piece; piece = idx.host(*piece)) addPiece(idx, level, *piece, out);
  // Only the weapon's own contents are searched, not those of its hosts, and contents of another
  // category add nothing.
  for (const Json* inside : idx.contents(*item))
    if (text(*inside, "cat") == "Blaster Mod") addPiece(idx, level, *inside, out);
  return out;
}
ItemAtkBonus itemAtkBonus(const Json& rec, const Json& attack) {
  return itemAtkBonus(ItemIndex(rec), charLevel(rec), attack);
}

}  // namespace vk
