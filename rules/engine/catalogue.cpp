/*
 * Searches the item catalogue and turns its entries into inventory items and attack records. The
 * search runs over an index built once, which holds lowered texts and a ready listing order, so a
 * query only filters and ranks and never sorts. For a new item, itemFromEntry collects the entry's
 * fields, has normItem bring them into the record's form, and for a weapon links the attack from
 * weaponAttack to the item's id.
 */
#include "rules/engine/catalogue.hpp"

#include "common/sort_key.hpp"
#include "common/text.hpp"
#include "record/record.hpp"
#include "rules/data/armours.hpp"
#include "rules/data/gear.hpp"

#include <algorithm>

namespace vk {

namespace {

bool containsText(std::string_view hay, std::string_view needle) { return hay.find(needle) != std::string_view::npos; }

// Order of sources when search results tie: VK 0, SRD 1, DMG 2 (anything else after them).
int sourceRank(std::string_view source) { return source == "VK" ? 0 : source == "SRD" ? 1 : source == "DMG" ? 2 : 3; }

// The catalogue as the search reads it: each entry's name and type line lowered once, and the
// entries in listing order (by source, then by name as a reader sorts it; ties in catalogue order).
struct SearchIndex {
  // Both lists are indexed by catalogue position, and `order` holds such positions, so all three
  // rely on the catalogue keeping its order and size.
  std::vector<std::string> lname, ltype;
  std::vector<std::size_t> order;

  SearchIndex() {
    const auto& entries = ITEM_CATALOGUE();
    std::vector<std::u16string> keys;
    for (const auto& e : entries) {
      lname.push_back(lowered(e.name));
      ltype.push_back(lowered(e.type));
      keys.push_back(sortKey(e.name));
    }
    order.resize(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts positions and leaves the entries in place. The sort must be stable, or entries with
    // equal source and name would lose their catalogue order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      int sa = sourceRank(entries[a].source), sb = sourceRank(entries[b].source);
      if (sa != sb) return sa < sb;
      return keys[a] < keys[b];
    });
  }
};

const SearchIndex& searchIndex() {
  // Built on the first search and kept for the rest of the run, so later changes to the
  // catalogue's texts would not reach it.
  static const SearchIndex s;
  return s;
}

bool passes(const CatEntry& e, const CatFilter& f) {
  // Each test asks first whether the limit is set. An attunement limit of false is therefore a
  // real limit that keeps only items without attunement, unlike an unset one.
  if (f.category && e.category != *f.category) return false;
  if (f.slot && e.slot != *f.slot) return false;
  if (f.attunement && e.attunement != *f.attunement) return false;
  return true;
}

}  // namespace

std::vector<const CatEntry*> catSearch(std::string_view query, const CatFilter& filter) {
  const auto& entries = ITEM_CATALOGUE();
  const SearchIndex& index = searchIndex();
  const std::string q = lowered(trimmed(query));
  // One list per rank, filled in listing order, so joining them needs no further sort. For "axe",
  // a name starting with it goes to the first, "Battleaxe" to the second, and an entry with it
  // only in its type line to the third. An entry lands in at most one list.
  std::vector<const CatEntry*> ranked[3];
  for (std::size_t i : index.order) {
    const CatEntry& e = entries[i];
    if (!passes(e, filter)) continue;
    if (q.empty() || index.lname[i].compare(0, q.size(), q) == 0) ranked[0].push_back(&e);
    else if (containsText(index.lname[i], q)) ranked[1].push_back(&e);
    else if (containsText(index.ltype[i], q)) ranked[2].push_back(&e);
  }
  std::vector<const CatEntry*> out;
  out.reserve(ranked[0].size() + ranked[1].size() + ranked[2].size());
  for (auto& r : ranked) out.insert(out.end(), r.begin(), r.end());
  return out;
}

// An entry's own attack is enough even without a base, because itemFromEntry uses that profile
// before it looks at any weapon row.
bool catWeaponNeedsBase(const CatEntry& e) { return e.category == "Weapon" && !e.attack && !findWeapon(e.base); }

bool catArmourNeedsBase(const CatEntry& e) { return e.category == "Armour" && e.base.empty() && !findArmour(e.name); }

Json weaponAttack(std::string_view name, std::string_view weaponKey, const WeaponProfile& p, std::string_view itemId) {
  // Lowered for the tests below; the record stores the profile's properties as written.
  const std::string props = lowered(p.props);
  Json a = Json::object();
  a["id"] = uid();
  a["name"] = name;
  a["weaponKey"] = weaponKey;
  a["abil"] = "auto";
  a["dice"] = p.dice;
  a["type"] = p.type;
  a["props"] = p.props;
  a["mastery"] = p.mastery;
  a["misc"] = 0;
  a["dmgMisc"] = 0;
  a["twoHanded"] = containsText(props, "two-handed");
  a["gwf"] = false;
  // A thrown melee weapon (a Utility Axe) is a melee attack: Strength, and Dueling counts.
  a["ranged"] = containsText(props, "blaster") || containsText(props, "ammunition") ||
                (containsText(props, "thrown") && !p.melee);
  a["proficient"] = true;
  a["addMod"] = true;
  a["ammoKey"] = "";
  a["notes"] = "";
  if (!itemId.empty()) a["itemId"] = itemId;
  return a;
}

CatItem itemFromEntry(const CatEntry& e, std::string_view base) {
  Json src = Json::object();
  src["name"] = e.name;
  src["cat"] = e.category;
  src["wt"] = jnum(e.weight.value_or(0));
  src["cost"] = jnum(e.cost.value_or(0));
  src["eq"] = e.category == "Weapon" || e.category == "Armour" || e.category == "Shield" || e.category == "Graft";
  src["attuneReq"] = e.attunement;
  // A new item starts with all its charges.
  src["charges"] = e.chargesMax;
  src["chargesMax"] = e.chargesMax;
  if (e.source == "VK") {
    if (std::string_view pack = packText(e.name); !pack.empty()) src["notes"] = pack;
  }
  if (!e.bonus.is_null()) src["bonus"] = e.bonus;
  src["rech"] = e.recharge;
  src["ref"] = e.key;
  src["rarity"] = e.rarity;
  src["magic"] = e.magic;
  src["slot"] = e.slot;
  src["base"] = e.base;
  src["plus"] = e.plus;
  src["upgraded"] = e.upgraded;

  CatItem out;
  // The id is read back from the normalised item below, so normItem must leave a string there for
  // the attack to link to.
  out.item = normItem(src);
  if (e.category != "Weapon") return out;
  // The entry's own attack wins, then the weapon the player chose, then the entry's base. If none
  // gives a profile, the item is returned without an attack.
  std::optional<WeaponProfile> profile = e.attack;
  if (!profile) {
    const WeaponRow* row = findWeapon(base);
    if (!row) row = findWeapon(e.base);
    if (row) profile = weaponProfile(*row);
  }
  if (profile)
    out.attacks.push_back(
        weaponAttack(e.name, e.base.empty() ? e.name : e.base, *profile, out.item["id"].get<std::string>()));
  return out;
}

}  // namespace vk
