/*
 * Turns the `in` links of an inventory into positions, derives from them which items are stopped
 * and which work, and judges whether one item may go into another. The ItemIndex constructor does
 * this in stages, each reading the one before: id table, hosts, cycle marks, states. Its queries
 * are then lookups by position, with the same rules applied afresh to an item that is no element
 * of the inventory. The free functions build a temporary index for one answer, and canMount uses
 * one to walk hosts and count contents.
 */
#include "rules/engine/item_state.hpp"

#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/data/weapons.hpp"

#include <algorithm>
#include <functional>

namespace vk {

namespace {

bool inList(std::string_view v, const auto& list) { return std::find(list.begin(), list.end(), v) != list.end(); }

std::string catOf(const Json& item) { return text(item, "cat"); }
std::string magicOf(const Json& item) { return text(item, "magic"); }
std::string idOf(const Json& item) { return firstText(item, {"id"}); }
std::string inOf(const Json& item) { return firstText(item, {"in"}); }
std::string nameOr(const Json* item, std::string_view fallback) {
  std::string n = item ? firstText(*item, {"name"}) : std::string();
  return n.empty() ? std::string(fallback) : n;
}

// Stopped by the zone by itself, before its host is asked.
bool stoppedByZone(const Json& item) {
  // "tech" stops whatever the category, while a "magic" item of a MUNDANE_USE category keeps
  // working as an ordinary object and loses only what magicOff takes away.
  const std::string magic = magicOf(item);
  return magic == "tech" || (magic == "magic" && !inList(catOf(item), MUNDANE_USE));
}

// Live by its own flags, as an item with no host is.
bool liveByFlags(const Json& item) {
  // Attunement replaces equipping except in the MUNDANE_USE categories, which need both: with `eq`
  // off, an attuned item of another category is still live.
  if (flagOf(item, {"attuneReq"}))
    return flagOf(item, {"attuned"}) && (!inList(catOf(item), MUNDANE_USE) || flagOf(item, {"eq"}));
  return flagOf(item, {"eq"});
}

}  // namespace

bool deadMagic(const Json& rec) {
  const Json* env = get(rec, "env");
  return env && flagOf(*env, {"deadMagic"});
}

bool itemScoped(const Json& item) {
  const Json* cat = get(item, "cat");
  return cat && cat->is_string() && inList(cat->get_ref<const std::string&>(), SCOPED_CATS);
}

ItemIndex::ItemIndex(const Json& rec) : deadMagic_(vk::deadMagic(rec)) {
  const Json& inv = listOf(rec, "inventory");
  const int n = static_cast<int>(inv.size());
  items_.reserve(inv.size());
  for (const Json& item : inv) {
    // try_emplace keeps the first item when an id occurs twice, so links to that id lead to the
    // first. The later one still gets its own place and states.
    if (std::string id = idOf(item); !id.empty()) byId_.try_emplace(std::move(id), static_cast<int>(items_.size()));
    items_.push_back(&item);
  }
  host_.assign(n, -1);
  // Needs the whole id table, since an item may stand before its host. A link to an absent id
  // leaves -1, so that item follows its own flags.
  for (int i = 0; i < n; ++i) {
    const std::string in = inOf(*items_[i]);
    if (in.empty()) continue;
    if (auto found = byId_.find(in); found != byId_.end()) host_[i] = found->second;
  }

  // Cycles: follow each chain of hosts once. A chain that meets itself is a cycle; a chain that meets
  // an item already settled takes its answer. Every item is walked over once.
  enum : char { Unseen, OnPath, Settled };
  std::vector<char> seen(n, Unseen);
  cycle_.assign(n, 0);
  std::vector<int> path;
  // Hosts before their contents, for the states that follow the host.
  std::vector<int> order;
  order.reserve(n);
  for (int start = 0; start < n; ++start) {
    if (seen[start] != Unseen) continue;
    path.clear();
    int at = start;
    while (at >= 0 && seen[at] == Unseen) {
      seen[at] = OnPath;
      path.push_back(at);
      at = host_[at];
    }
    // Must be read before the loop below marks the path Settled. With A in B, B in A and C in A,
    // the walk from A meets A again on its path, so A and B are cyclic; C then stops at the
    // settled A and takes over its mark.
    const bool cyclic = at >= 0 && (seen[at] == OnPath || cycle_[at]);
    // The path runs from content to host, so going backwards puts hosts into `order` first. Cyclic
    // items stay out of it and keep the zeros assigned below, neither suppressed nor live.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      seen[*it] = Settled;
      cycle_[*it] = cyclic;
      if (!cyclic) order.push_back(*it);
    }
  }

  suppressed_.assign(n, 0);
  live_.assign(n, 0);
  for (int i : order) {
    const Json& item = *items_[i];
    const int h = host_[i];
    suppressed_[i] = (deadMagic_ && stoppedByZone(item)) || (h >= 0 && suppressed_[h]);
    // With a host, the item's own `eq` and `attuned` are not looked at. The host's entries are
    // final by now because of the order.
    live_[i] = !suppressed_[i] && (h >= 0 ? live_[h] : liveByFlags(item));
  }
}

int ItemIndex::indexOf(const Json& item) const {
  if (items_.empty()) return -1;
  const Json* first = items_.front();
  const Json* p = &item;
  // Array elements lie side by side, so an address within their span gives the position by
  // subtraction. std::less also orders unrelated pointers, where a plain < promises nothing.
  std::less<const Json*> before;
  if (before(p, first) || !before(p, first + items_.size())) return -1;
  return static_cast<int>(p - first);
}

int ItemIndex::hostIndex(const Json& item) const {
  if (int i = indexOf(item); i >= 0) return host_[i];
  const std::string in = inOf(item);
  if (in.empty()) return -1;
  auto found = byId_.find(in);
  return found == byId_.end() ? -1 : found->second;
}

const Json* ItemIndex::byId(std::string_view id) const {
  if (id.empty()) return nullptr;
  auto found = byId_.find(std::string(id));
  return found == byId_.end() ? nullptr : items_[found->second];
}

const Json* ItemIndex::host(const Json& item) const {
  const int h = hostIndex(item);
  return h < 0 ? nullptr : items_[h];
}

std::vector<const Json*> ItemIndex::contents(const Json& item) const {
  std::vector<const Json*> out;
  const int self = indexOf(item);
  // A copy of an item is matched to the inventory by id, because host_ holds positions and can be
  // compared only with one.
  const Json* me = self >= 0 ? items_[self] : byId(idOf(item));
  if (!me) return out;
  const int target = self >= 0 ? self : indexOf(*me);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (host_[i] == target) out.push_back(items_[i]);
  return out;
}

bool ItemIndex::inCycle(const Json& item) const {
  if (int i = indexOf(item); i >= 0) return cycle_[i];
  const int h = hostIndex(item);
  return h >= 0 && cycle_[h];
}

bool ItemIndex::suppressed(const Json& item) const {
  if (int i = indexOf(item); i >= 0) return suppressed_[i];
  // Comes first so that an outside item hanging on a cycle gets the same false the constructor
  // leaves for cyclic ones, even where the zone alone would stop it.
  if (inCycle(item)) return false;
  const int h = hostIndex(item);
  return (deadMagic_ && stoppedByZone(item)) || (h >= 0 && suppressed_[h]);
}

bool ItemIndex::magicOff(const Json& item) const { return deadMagic_ && magicOf(item) == "magic"; }

bool ItemIndex::live(const Json& item) const {
  if (int i = indexOf(item); i >= 0) return live_[i];
  if (inCycle(item) || suppressed(item)) return false;
  const int h = hostIndex(item);
  return h >= 0 ? static_cast<bool>(live_[h]) : liveByFlags(item);
}

bool ItemIndex::magicLive(const Json& item) const { return live(item) && !magicOff(item); }

std::vector<const Json*> ItemIndex::liveItems() const {
  std::vector<const Json*> out;
  for (const Json* item : items_)
    if (magicLive(*item)) out.push_back(item);
  return out;
}

// Pointers returned by these forms lead into the record, not into the temporary index, so they
// outlive it.
const Json* itemById(const Json& rec, std::string_view id) { return ItemIndex(rec).byId(id); }
const Json* itemHost(const Json& rec, const Json& item) { return ItemIndex(rec).host(item); }
std::vector<const Json*> itemContents(const Json& rec, const Json& item) { return ItemIndex(rec).contents(item); }
bool inCycle(const Json& rec, const Json& item) { return ItemIndex(rec).inCycle(item); }
bool itemSuppressed(const Json& rec, const Json& item) { return ItemIndex(rec).suppressed(item); }
bool magicOff(const Json& rec, const Json& item) { return ItemIndex(rec).magicOff(item); }
bool itemLive(const Json& rec, const Json& item) { return ItemIndex(rec).live(item); }
bool itemLiveWithMagic(const Json& rec, const Json& item) { return ItemIndex(rec).magicLive(item); }
std::vector<const Json*> liveItems(const Json& rec) { return ItemIndex(rec).liveItems(); }

long long itemPlus(const ItemIndex& idx, long long level, const Json& item) {
  // Liveness is not asked here, so an unequipped item still reports its number.
  if (idx.magicOff(item)) return 0;
  return wholeOf(item, {"plus"}) + (flagOf(item, {"upgraded"}) ? upgradedBonus(level) : 0);
}

bool isBlasterItem(const Json& rec, const Json& item) {
  const std::string base = firstText(item, {"base"});
  if (const WeaponRow* row = findWeapon(base.empty() ? firstText(item, {"name"}) : base))
    if (containsNoCase(row->properties, "blaster")) return true;
  const std::string id = idOf(item);
  // Without this, an item with no id would match attacks that have no `itemId`, as both read as
  // empty.
  if (id.empty()) return false;
  const Json* attacks = get(rec, "attacks");
  if (!attacks || !attacks->is_array()) return false;
  for (const Json& a : *attacks)
    if (firstText(a, {"itemId"}) == id && containsNoCase(firstText(a, {"props"}), "blaster")) return true;
  return false;
}

MountCheck canMount(const Json& rec, const Json* host, const Json* item) {
  if (!host || !item) return {false, "Nothing to attach to"};
  const ItemIndex idx(rec);
  const std::string hostName = nameOr(host, "That item");
  if (idx.inCycle(*host)) return {false, hostName + " is caught inside itself \u2014 take something out first"};
  const std::string itemId = idOf(*item);
  // Recognises a copy of the item by its id; items without an id are the same only by address.
  auto same = [&](const Json* a) { return a == item || (!itemId.empty() && idOf(*a) == itemId); };
  // The host's chain is finite here: a host in or behind a cycle was refused above.
  for (const Json* at = host; at; at = idx.host(*at))
    if (same(at)) return {false, "An item can't go inside itself"};
  const std::string cat = catOf(*item);
  if (cat == "Blaster Mod") {
    if (!isBlasterItem(rec, *host)) return {false, "Blaster Mods fit blasters only"};
    // The item itself is not counted, so a mod already in a full host passes when checked again:
    // it leaves the count one below MAX_MODS.
    int mods = 0;
    for (const Json* c : idx.contents(*host))
      if (!same(c) && catOf(*c) == "Blaster Mod") ++mods;
    if (mods >= MAX_MODS)
      return {false, hostName + " already has " + std::to_string(MAX_MODS) + " mods \u2014 remove one first"};
    return {true, ""};
  }
  if (cat == "Weapon") {
    if (catOf(*host) != "Graft") return {false, "A weapon can only be built into a graft"};
    return {true, ""};
  }
  return {false, nameOr(item, "This item") + " can't go inside " + nameOr(host, "that")};
}

}  // namespace vk
