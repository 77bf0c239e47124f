#pragma once
// What the item rules answer about the inventory: which item sits inside which (by `in`), whether an
// item is doing anything right now (equipped, attuned, in a live host, not stopped by a Dead Magic
// Zone), and whether its attack bonuses belong to its own weapon. A chain of `in` links that comes
// back round is a cycle: its items, and every item hanging behind it, are never live.
#include "common/json.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vk {

// Whether a Dead Magic Zone is switched on (env.deadMagic): magic items stop, spell effects pause and a
// Construct cannot move.
bool deadMagic(const Json& rec);

// A weapon, a graft or a blaster mod (category "Weapon", "Graft" or "Blaster Mod"): its bonus `atk`,
// `dmgFlat`, `dmgDice` and `dmgType` reach only its own attacks.
bool itemScoped(const Json& item);

// The inventory of one record, indexed by id and with every item's state worked out once (linear in
// the number of items, whatever the `in` links). It points into the record, so it lives no longer
// than the record is left unchanged. The item arguments are elements of the record's inventory; an
// item from elsewhere is answered through its host.
class ItemIndex {
 public:
  explicit ItemIndex(const Json& rec);

  bool deadMagic() const { return deadMagic_; }
  const std::vector<const Json*>& items() const { return items_; }

  // The first item with that id (an empty id finds nothing), or nullptr.
  const Json* byId(std::string_view id) const;
  // The item named by its `in`, or nullptr (none, or a missing item).
  const Json* host(const Json& item) const;
  // The items whose `in` names this one, in inventory order.
  std::vector<const Json*> contents(const Json& item) const;

  // In a cycle of `in` links, or behind one.
  bool inCycle(const Json& item) const;
  // Stopped by a Dead Magic Zone: Magical Technology, a magic item that is not armour, a shield or a
  // weapon, or anything inside a stopped host. Never an item in a cycle.
  bool suppressed(const Json& item) const;
  // A magic item in a Dead Magic Zone: armour, shields and weapons stay what they are without their magic.
  bool magicOff(const Json& item) const;
  // Doing anything right now: not in a cycle, not suppressed, and live with its host when it has one;
  // otherwise attuned (and for armour, a shield or a weapon also equipped) when it needs attunement,
  // else equipped.
  bool live(const Json& item) const;
  // Live and not magic-off: what bonuses, a +N and the Upgraded bonus need.
  bool magicLive(const Json& item) const;
  // The magic-live items in inventory order.
  std::vector<const Json*> liveItems() const;
  // The item's place in the inventory, or -1 for an item from elsewhere.
  int indexOf(const Json& item) const;

 private:
  int hostIndex(const Json& item) const;

  bool deadMagic_ = false;
  std::vector<const Json*> items_;
  std::unordered_map<std::string, int> byId_;
  std::vector<int> host_;
  std::vector<char> cycle_, suppressed_, live_;
};

// The record-only forms, each indexing the inventory anew: for one question. Many questions in one
// render take an ItemIndex.
const Json* itemById(const Json& rec, std::string_view id);
const Json* itemHost(const Json& rec, const Json& item);
std::vector<const Json*> itemContents(const Json& rec, const Json& item);
bool inCycle(const Json& rec, const Json& item);
bool itemSuppressed(const Json& rec, const Json& item);
bool magicOff(const Json& rec, const Json& item);
bool itemLive(const Json& rec, const Json& item);
// Whether the item is live with its magic working (so its bonus applies).
bool itemLiveWithMagic(const Json& rec, const Json& item);
std::vector<const Json*> liveItems(const Json& rec);

// The item's current +N: 0 when magic-off, else its `plus` and, for an Upgraded item, the bonus of
// the character level.
long long itemPlus(const ItemIndex& idx, long long level, const Json& item);

// A blaster: the WEAPONS row named by its `base` (or, with none, its name) is a blaster, or an
// attack linked to it has "blaster" among its properties.
bool isBlasterItem(const Json& rec, const Json& item);

// May the item go inside that host: ok, or the refusal the player sees.
struct MountCheck {
  bool ok = false;
  std::string why;
};
MountCheck canMount(const Json& rec, const Json* host, const Json* item);

}  // namespace vk
