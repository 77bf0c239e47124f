#include "rules/engine/catalogue.hpp"

#include "record/record.hpp"
#include "rules/data/armours.hpp"
#include "rules/data/gear.hpp"
#include "common/text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace vk {

namespace {

// --- Text helpers for search -------------------------------------------------------------------

bool containsText(std::string_view hay, std::string_view needle) { return hay.find(needle) != std::string_view::npos; }

// --- Alphabetical order as a reader expects it ---------------------------------------------------
// A collation key in the manner of the Unicode collation algorithm's default order: first the
// letters without accents or case (spaces before punctuation before digits before letters), then
// the accents, then the case (lower before upper). Comparing keys compares names.

struct Weights {
  std::uint16_t primary, secondary, tertiary;
};

constexpr std::string_view PUNCT_ORDER = "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

std::uint16_t punctWeight(char32_t c) {
  if (c == U'\u2018' || c == U'\u2019') c = U'\'';
  if (c == U'\u201C' || c == U'\u201D') c = U'"';
  if (c == U'\u2013' || c == U'\u2014') c = U'-';
  if (c < 0x80) {
    std::size_t at = PUNCT_ORDER.find(static_cast<char>(c));
    if (at != std::string_view::npos) return static_cast<std::uint16_t>(10 + at);
  }
  return 60;  // any other symbol: after the listed punctuation, before digits
}

// Base letter and accent of the Latin-1 letters with marks (à-ÿ, À-Þ).
char latinBase(char32_t c, bool& accent) {
  static constexpr std::string_view BASE = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";  // U+00E0..U+00FF
  char32_t lower = (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
  if (lower >= 0xE0 && lower <= 0xFF && lower != 0xF7) {
    accent = true;
    return BASE[lower - 0xE0];
  }
  return 0;
}

Weights weigh(char32_t c) {
  if (c == ' ' || c == '\t' || c == 0xA0) return {1, 0, 0};
  if (c >= '0' && c <= '9') return {static_cast<std::uint16_t>(100 + (c - '0')), 0, 0};
  if (c >= 'a' && c <= 'z') return {static_cast<std::uint16_t>(200 + (c - 'a')), 0, 0};
  if (c >= 'A' && c <= 'Z') return {static_cast<std::uint16_t>(200 + (c - 'A')), 0, 1};
  bool accent = false;
  if (char b = latinBase(c, accent); b && b >= 'a' && b <= 'z') {
    bool upper = c >= 0xC0 && c <= 0xDE;
    return {static_cast<std::uint16_t>(200 + (b - 'a')), static_cast<std::uint16_t>(1 + (c & 0x1F)),
            static_cast<std::uint16_t>(upper ? 1 : 0)};
  }
  if (c >= 0x80 && c != 0x2018 && c != 0x2019 && c != 0x201C && c != 0x201D && c != 0x2013 && c != 0x2014)
    return {static_cast<std::uint16_t>(300 + std::min<char32_t>(c, 0xFFFF) / 256), 0, 0};  // other scripts last
  return {punctWeight(c), 0, 0};
}

std::u16string collationKey(std::string_view utf8) {
  std::vector<Weights> ws;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = c;
    std::size_t len = 1;
    if (c >= 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      len = 2;
    }
    if (i + len > utf8.size()) len = 1, cp = c;
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    ws.push_back(weigh(cp));
    i += len;
  }
  std::u16string key;
  for (const auto& w : ws) key += static_cast<char16_t>(w.primary);
  key += u'\0';
  for (const auto& w : ws) key += static_cast<char16_t>(w.secondary + 1);
  key += u'\0';
  for (const auto& w : ws) key += static_cast<char16_t>(w.tertiary + 1);
  return key;
}

// --- Building the catalogue ---------------------------------------------------------------------

std::string armourText(const ArmourRow& a) {
  std::string t = "AC " + std::to_string(a.baseAc);
  if (a.dexCap == 99) t += " + Dex";
  else if (a.dexCap > 0) t += " + Dex (max " + std::to_string(a.dexCap) + ")";
  if (a.minStrength > 0) t += " · Strength " + std::to_string(a.minStrength);
  if (a.stealthDisadvantage) t += " · Stealth Disadvantage";
  return t;
}

std::string gearCategory(const GearRow& g) {
  std::string type = lowered(g.type), name = lowered(g.name);
  if (containsText(type, "pack")) return "Gear";
  for (std::string_view w : {"grenade", "flashbang", "krash", "potion"})
    if (containsText(name, w)) return "Consumable";
  if (containsText(type, "magic item")) return "Wondrous";
  if (containsText(type, "technology")) return "Tech";
  return "Gear";
}

CatEntry tableEntry(std::string_view name) {
  CatEntry e;
  e.name = name;
  e.src = "VK";
  e.key = "VK:" + catSlug(name);
  return e;
}

struct Catalogue {
  std::vector<CatEntry> entries;
  std::unordered_map<std::string, std::size_t> byKey;
  std::vector<std::string> lname, ltype;  // lower-cased, per entry
  std::vector<std::size_t> order;         // by source, then name; ties in catalogue order

  void put(CatEntry e) {
    auto found = byKey.find(e.key);
    if (found == byKey.end()) {
      byKey.emplace(e.key, entries.size());
      entries.push_back(std::move(e));
      return;
    }
    CatEntry& old = entries[found->second];
    old.name = std::move(e.name);
    old.src = std::move(e.src);
    if (e.page) old.page = e.page;
    old.type = std::move(e.type);
    old.rarity = std::move(e.rarity);
    old.attune = e.attune;
    old.magic = std::move(e.magic);
    old.cat = std::move(e.cat);
    if (e.wt) old.wt = e.wt;
    if (e.cost) old.cost = e.cost;
    if (old.text.empty()) old.text = std::move(e.text);
    if (!e.summary.empty()) old.summary = std::move(e.summary);
    if (e.attack) old.attack = std::move(e.attack);
    if (!e.base.empty()) old.base = std::move(e.base);
    if (!e.slot.empty()) old.slot = std::move(e.slot);
    if (e.chargesMax) old.chargesMax = e.chargesMax;
    if (!e.rech.empty()) old.rech = std::move(e.rech);
    if (!e.bonus.is_null()) old.bonus = std::move(e.bonus);
    if (e.plus) old.plus = e.plus;
    if (e.upgraded) old.upgraded = true;
  }

  // A magic entry keeps the weight and price of the table row it describes.
  void putMagic(CatEntry e) {
    if (auto found = byKey.find(e.key); found != byKey.end()) {
      e.wt = entries[found->second].wt;
      e.cost = entries[found->second].cost;
    }
    put(std::move(e));
  }

  Catalogue() {
    for (const auto& w : WEAPONS) {
      CatEntry e = tableEntry(w.name);
      bool blaster = containsText(lowered(w.properties), "blaster");
      e.page = blaster ? 163 : 162;
      e.type = w.weaponClass;
      e.magic = weaponMagic(w);
      e.cat = "Weapon";
      e.wt = w.weight;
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
      e.cat = "Armour";
      e.base = a.name;
      e.wt = a.weight;
      e.cost = a.cost;
      e.text = armourText(a);
      put(std::move(e));
    }
    {
      CatEntry e = tableEntry(SHIELD.name);
      e.page = SHIELD.page;
      e.type = "Shield";
      e.magic = "none";
      e.cat = "Shield";
      e.wt = SHIELD.wt;
      e.cost = SHIELD.cost;
      e.text = "+" + std::to_string(SHIELD.ac) + " AC while you carry it.";
      put(std::move(e));
    }
    for (const auto& g : GEAR) {
      CatEntry e = tableEntry(g.name);
      e.page = 168;
      e.type = g.type;
      e.magic = g.type == "Magic Item" ? "magic" : g.type == "Magical Technology" ? "tech" : "none";
      e.cat = gearCategory(g);
      e.wt = g.weight;
      e.cost = g.cost;
      e.text = packText(g.name);
      put(std::move(e));
    }
    for (const auto& m : VK_MAGIC_ITEMS()) putMagic(m);
    for (const auto& m : SRD_MAGIC_ITEMS()) putMagic(m);
    for (const auto& m : DMG_ITEMS()) putMagic(m);

    std::vector<std::u16string> keys;
    for (const auto& e : entries) {
      lname.push_back(lowered(e.name));
      ltype.push_back(lowered(e.type));
      keys.push_back(collationKey(e.name));
    }
    order.resize(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      int sa = SRC_ORDER(entries[a].src), sb = SRC_ORDER(entries[b].src);
      if (sa != sb) return sa < sb;
      return keys[a] < keys[b];
    });
  }
};

const Catalogue& catalogue() {
  static const Catalogue c;
  return c;
}

bool passes(const CatEntry& e, const CatFilter& f) {
  if (f.cat && e.cat != *f.cat) return false;
  if (f.slot && e.slot != *f.slot) return false;
  if (f.attune && e.attune != *f.attune) return false;
  return true;
}

}  // namespace

const std::vector<CatEntry>& ITEM_CATALOGUE() { return catalogue().entries; }

const CatEntry* catFind(std::string_view key) {
  const Catalogue& c = catalogue();
  auto found = c.byKey.find(std::string(key));
  return found == c.byKey.end() ? nullptr : &c.entries[found->second];
}

std::vector<const CatEntry*> catSearch(std::string_view query, const CatFilter& filter) {
  const Catalogue& c = catalogue();
  const std::string q = lowered(trimmed(query));
  std::vector<const CatEntry*> ranked[3];
  for (std::size_t i : c.order) {
    const CatEntry& e = c.entries[i];
    if (!passes(e, filter)) continue;
    if (q.empty() || c.lname[i].compare(0, q.size(), q) == 0) ranked[0].push_back(&e);
    else if (containsText(c.lname[i], q)) ranked[1].push_back(&e);
    else if (containsText(c.ltype[i], q)) ranked[2].push_back(&e);
  }
  std::vector<const CatEntry*> out;
  out.reserve(ranked[0].size() + ranked[1].size() + ranked[2].size());
  for (auto& r : ranked) out.insert(out.end(), r.begin(), r.end());
  return out;
}

std::string_view weaponMagic(const WeaponRow& row) {
  if (containsText(lowered(row.properties), "blaster")) return "tech";
  const std::string name = lowered(row.name) + " ";
  static constexpr std::array<std::string_view, 14> TECH_NAMES{
      "laser",      "plasma", "photonic",  "thermal",     "ion ",      "arc ",       "repulsor",
      "antimatter", "void",   "hardlight", "star hammer", "ballistic", "battlefist", "rocket"};
  for (auto w : TECH_NAMES)
    if (containsText(name, w)) return "tech";
  const std::string type = lowered(row.type);
  static constexpr std::array<std::string_view, 8> ENERGY{"radiant", "force", "lightning", "necrotic",
                                                          "fire",    "cold",  "psychic",   "thunder"};
  for (auto w : ENERGY)
    if (containsText(type, w)) return "tech";
  return "none";
}

bool catWeaponNeedsBase(const CatEntry& e) { return e.cat == "Weapon" && !e.attack && !findWeapon(e.base); }

bool catArmourNeedsBase(const CatEntry& e) {
  if (e.cat != "Armour" || !e.base.empty()) return false;
  for (const auto& a : ARMOURS)
    if (a.name == e.name) return false;
  return true;
}

WeaponProfile weaponProfile(const WeaponRow& row) {
  return {std::string(row.dice), std::string(row.type), std::string(row.properties), std::string(row.mastery)};
}

Json weaponAttack(std::string_view name, std::string_view weaponKey, const WeaponProfile& p, std::string_view itemId) {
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
  a["ranged"] = containsText(props, "blaster") || containsText(props, "thrown") || containsText(props, "ammunition");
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
  src["cat"] = e.cat;
  src["wt"] = jnum(e.wt.value_or(0));
  src["cost"] = jnum(e.cost.value_or(0));
  src["eq"] = e.cat == "Weapon" || e.cat == "Armour" || e.cat == "Shield" || e.cat == "Graft";
  src["attuneReq"] = e.attune;
  src["charges"] = e.chargesMax;
  src["chargesMax"] = e.chargesMax;
  if (e.src == "VK") {
    if (std::string_view pack = packText(e.name); !pack.empty()) src["notes"] = pack;
  }
  if (!e.bonus.is_null()) src["bonus"] = e.bonus;
  src["rech"] = e.rech;
  src["ref"] = e.key;
  src["rarity"] = e.rarity;
  src["magic"] = e.magic;
  src["slot"] = e.slot;
  src["base"] = e.base;
  src["plus"] = e.plus;
  src["upgraded"] = e.upgraded;

  CatItem out;
  out.item = normItem(src);
  if (e.cat != "Weapon") return out;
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
