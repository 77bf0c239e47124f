/*
 * Builds one item list from the weapon, armour, shield, gear and magic item tables, and finds
 * entries in it by key. The list is made on the first call to catalogue() and not changed
 * afterwards. Table rows go in first under keys made by tableEntry; the magic lists follow through
 * putMagic, and an entry whose key is already there is merged into the old one by put. Weapon rows
 * get their magic kind and attack profile from weaponMagic and weaponProfile.
 */
#include "rules/data/catalogue.hpp"

#include "common/text.hpp"
#include "rules/data/armours.hpp"
#include "rules/data/gear.hpp"
#include "rules/data/magic_items.hpp"

#include <array>
#include <unordered_map>

namespace vk {

namespace {

// The Carbonic Suit gives "AC 13 + Dex (max 2)". The Tactical Carbonic Hardsuit has a dexCap of 0,
// so Dex is left out: "AC 16 · Strength 13 · Stealth Disadvantage".
std::string armourText(const ArmourRow& a) {
  std::string t = "AC " + std::to_string(a.baseAc);
  if (a.dexCap == 99) t += " + Dex";
  else if (a.dexCap > 0) t += " + Dex (max " + std::to_string(a.dexCap) + ")";
  if (a.minStrength > 0) t += " · Strength " + std::to_string(a.minStrength);
  if (a.stealthDisadvantage) t += " · Stealth Disadvantage";
  return t;
}

// The words compared here are ASCII, so no-case comparison finds them as lower-casing would.
std::string gearCategory(const GearRow& g) {
  // The order decides: a pack stays Gear even if its name holds one of the consumable words, and a
  // consumable word in the name outranks the magic item and technology types.
  if (containsNoCase(g.type, "pack")) return "Gear";
  for (std::string_view w : {"grenade", "flashbang", "krash", "potion"})
    if (containsNoCase(g.name, w)) return "Consumable";
  if (containsNoCase(g.type, "magic item")) return "Wondrous";
  if (containsNoCase(g.type, "technology")) return "Tech";
  return "Gear";
}

CatEntry tableEntry(std::string_view name) {
  CatEntry e;
  e.name = name;
  e.source = "VK";
  e.key = "VK:" + catSlug(name);
  return e;
}

struct Catalogue {
  std::vector<CatEntry> entries;
  // Holds positions in entries rather than pointers, since the vector moves its elements as it
  // grows. Entries are not removed or reordered, so a position stays right.
  std::unordered_map<std::string, std::size_t> byKey;

  // Adds a new entry at the end, or merges e into the entry with its key, which keeps its place in
  // the list. The position is recorded before the push, while size() is still the index the new
  // entry will get.
  void put(CatEntry e) {
    auto found = byKey.find(e.key);
    if (found == byKey.end()) {
      byKey.emplace(e.key, entries.size());
      entries.push_back(std::move(e));
      return;
    }
    CatEntry& old = entries[found->second];
    // Name, source, type, rarity, attunement, magic and category are taken from the newer entry
    // even when it leaves them empty. Most of the others are replaced only by a value that is set,
    // so a page of 0 keeps the old page.
    old.name = std::move(e.name);
    old.source = std::move(e.source);
    if (e.page) old.page = e.page;
    old.type = std::move(e.type);
    old.rarity = std::move(e.rarity);
    old.attunement = e.attunement;
    old.magic = std::move(e.magic);
    old.category = std::move(e.category);
    if (e.weight) old.weight = e.weight;
    if (e.cost) old.cost = e.cost;
    // Here the older entry wins: a text already present stays, and the newer one only fills a gap.
    if (old.text.empty()) old.text = std::move(e.text);
    if (!e.summary.empty()) old.summary = std::move(e.summary);
    if (e.attack) old.attack = std::move(e.attack);
    if (!e.base.empty()) old.base = std::move(e.base);
    if (!e.slot.empty()) old.slot = std::move(e.slot);
    if (e.chargesMax) old.chargesMax = e.chargesMax;
    if (!e.recharge.empty()) old.recharge = std::move(e.recharge);
    if (!e.bonus.is_null()) old.bonus = std::move(e.bonus);
    if (e.plus) old.plus = e.plus;
    // A later entry can switch this on but not off.
    if (e.upgraded) old.upgraded = true;
  }

  // A magic entry keeps the weight and price of the table row it describes.
  void putMagic(CatEntry e) {
    // The row's figures are copied into e before put sees it, so the magic entry's own weight and
    // cost count only when its key is new.
    if (auto found = byKey.find(e.key); found != byKey.end()) {
      e.weight = entries[found->second].weight;
      e.cost = entries[found->second].cost;
    }
    put(std::move(e));
  }

  Catalogue() {
    for (const auto& w : WEAPONS) {
      CatEntry e = tableEntry(w.name);
      bool blaster = containsNoCase(w.properties, "blaster");
      e.page = blaster ? 163 : 162;
      e.type = w.weaponClass;
      e.magic = weaponMagic(w);
      e.category = "Weapon";
      e.weight = w.weight;
      e.cost = w.cost;
      e.attack = weaponProfile(w);
      e.text = std::string(w.dice) + " " + std::string(w.type) + " · " + std::string(w.properties) +
               " · Mastery: " + std::string(w.mastery);
      put(std::move(e));
    }
    for (const auto& a : ARMOURS) {
      CatEntry e = tableEntry(a.name);
      e.page = 165;
      e.type = std::string(a.category) + " armour (" + std::string(a.name2024) + ")";
      e.magic = "none";
      e.category = "Armour";
      e.base = a.name;
      e.weight = a.weight;
      e.cost = a.cost;
      e.text = armourText(a);
      put(std::move(e));
    }
    {
      CatEntry e = tableEntry(SHIELD.name);
      e.page = SHIELD.page;
      e.type = "Shield";
      e.magic = "none";
      e.category = "Shield";
      e.weight = SHIELD.weight;
      e.cost = SHIELD.cost;
      e.text = "+" + std::to_string(SHIELD.acBonus) + " AC while you carry it.";
      put(std::move(e));
    }
    for (const auto& g : GEAR) {
      CatEntry e = tableEntry(g.name);
      e.page = 168;
      e.type = g.type;
      e.magic = g.type == "Magic Item" ? "magic" : g.type == "Magical Technology" ? "tech" : "none";
      e.category = gearCategory(g);
      e.weight = g.weight;
      e.cost = g.cost;
      e.text = packText(g.name);
      put(std::move(e));
    }
    // These come after the tables because putMagic can only keep a weight and price already in the
    // list. Among the three lists, a later one overrides an earlier one where keys match. Each
    // entry is passed by value, so merging does not alter the source lists.
    for (const auto& m : VK_MAGIC_ITEMS()) putMagic(m);
    for (const auto& m : SRD_MAGIC_ITEMS()) putMagic(m);
    for (const auto& m : DMG_ITEMS()) putMagic(m);
  }
};

const Catalogue& catalogue() {
  // A function-local static is built once, on first use, even when several threads call at the
  // same time. References and pointers into it therefore stay valid between calls.
  static const Catalogue c;
  return c;
}

}  // namespace

WeaponProfile weaponProfile(const WeaponRow& row) {
  return {std::string(row.dice), std::string(row.type), std::string(row.properties), std::string(row.mastery),
          row.weaponClass.ends_with("Melee")};
}

std::string_view weaponMagic(const WeaponRow& row) {
  // Three tests in turn, on properties, name and damage type; the first match gives "tech".
  // Matching is by part of a word and ignores case, so a damage type that merely contains "fire"
  // is enough.
  if (containsNoCase(row.properties, "blaster")) return "tech";
  // A trailing blank lets "ion " and "arc " match a last word.
  const std::string name = std::string(row.name) + " ";
  static constexpr std::array<std::string_view, 14> TECH_NAMES{
      "laser",      "plasma", "photonic",  "thermal",     "ion ",      "arc ",       "repulsor",
      "antimatter", "void",   "hardlight", "star hammer", "ballistic", "battlefist", "rocket"};
  for (auto w : TECH_NAMES)
    if (containsNoCase(name, w)) return "tech";
  static constexpr std::array<std::string_view, 8> ENERGY{"radiant", "force", "lightning", "necrotic",
                                                          "fire",    "cold",  "psychic",   "thunder"};
  for (auto w : ENERGY)
    if (containsNoCase(row.type, w)) return "tech";
  return "none";
}

std::string catSlug(std::string_view text) {
  // Apostrophes, straight or typographic (U+2019, E2 80 99 in UTF-8), join the letters around them.
  std::string joined;
  // Apostrophes are dropped before slug sees them, so "Thieves' Tools" is passed on as "Thieves
  // Tools" with either kind of apostrophe, and both spellings give the same key.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') continue;
    if (text.substr(i, 3) == "\xE2\x80\x99") {
      // The typographic apostrophe is three bytes: two are skipped here and the loop's own step
      // skips the third.
      i += 2;
      continue;
    }
    joined += text[i];
  }
  return slug(joined);
}

const std::vector<CatEntry>& ITEM_CATALOGUE() { return catalogue().entries; }

// The key must match in full, source prefix included, as in "VK:" followed by the slug; an unknown
// key gives nullptr.
const CatEntry* findCatEntry(std::string_view key) {
  const Catalogue& c = catalogue();
  auto found = c.byKey.find(std::string(key));
  return found == c.byKey.end() ? nullptr : &c.entries[found->second];
}

}  // namespace vk
