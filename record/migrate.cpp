#include "record/migrate.hpp"

#include "record/convert.hpp"
#include "record/limits.hpp"
#include "common/num.hpp"
#include "common/read.hpp"
#include "record/record.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/armours.hpp"
#include "common/text.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

namespace vk {

bool isBlankFeat(const Json& feat) {
  if (!feat.is_object()) return false;
  return trimmed(firstText(feat, {"name"})).empty() && trimmed(firstText(feat, {"notes", "desc"})).empty() &&
         !present(feat, "asi") && !present(feat, "bonus") && !present(feat, "bon");
}

bool isConsumedName(std::string_view name) {
  for (auto k : CONSUMED_NAMES)
    if (k == name) return true;
  return false;
}

namespace {

// Everything here reads the source through const references and builds new values; big objects
// are built by appending (their keys are already unique), never through the ordered map's
// linear-search insert, so the whole load stays linear in the size of the source.

const Json kAbsent;  // what a missing member reads as

const Json& member(const Json& o, std::string_view key) {
  const Json* v = get(o, key);
  return v ? *v : kAbsent;
}

using Items = Json::object_t::Container;
Items& itemsOf(Json& obj) { return static_cast<Items&>(obj.get_ref<Json::object_t&>()); }
const Items& itemsOf(const Json& obj) { return static_cast<const Items&>(obj.get_ref<const Json::object_t&>()); }
void append(Json& obj, const std::string& key, Json v) { itemsOf(obj).emplace_back(key, std::move(v)); }

const Json* firstOf(std::initializer_list<const Json*> vs) {
  for (const Json* v : vs)
    if (v) return v;
  return nullptr;
}

long long wholeJ(const Json* v) { return v ? whole(*v) : 0; }
Json numberJ(const Json* v) { return jnum(v ? num(*v) : 0); }
// "true unless false": only a present value that reads as false turns it off.
bool unlessFalse(const Json* v) { return !v || truthy(*v); }
// A field's text (a string, or a number written out); the fallback when it holds anything else.
std::string textJ(const Json& o, std::string_view key, std::string_view fallback = "") {
  const Json* v = get(o, key);
  return v && (v->is_string() || v->is_number()) ? textOf(*v) : std::string(fallback);
}

std::string idOf(const Json& entry) {
  std::string id = firstText(entry, {"id"});
  return id.empty() ? uid() : id;
}

// Copies a value when it is a list, else gives an empty list.
Json listOr(const Json* v) { return v && v->is_array() ? *v : Json::array(); }

// A value read to the kind of a default: texts stay texts (numbers written out), numbers stay
// numbers (texts read leniently), flags by truthiness, objects and lists only as themselves, and a
// null default (a number or nothing) takes only numbers. Anything else falls back to the default.
Json likeDefault(const Json& def, const Json& v) {
  switch (def.type()) {
    case Json::value_t::string:
      return v.is_string() || v.is_number() ? Json(textOf(v)) : def;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      if (v.is_number()) return v;
      return v.is_string() ? jnum(num(v)) : def;
    case Json::value_t::boolean:
      return truthy(v);
    case Json::value_t::object:
      return v.is_object() ? v : def;
    case Json::value_t::array:
      return v.is_array() ? v : def;
    case Json::value_t::null:
      return v.is_number() ? v : Json();
    default:
      return def;
  }
}

// The source object's fields laid over the defaults: known fields keep their kind and place,
// unknown ones follow in the source's order.
Json layOver(const Json& defaults, const Json& src) {
  Json out = defaults;
  if (!src.is_object()) return out;
  const std::size_t known = itemsOf(defaults).size();
  for (const auto& [k, v] : itemsOf(src)) {
    bool done = false;
    for (std::size_t i = 0; i < known && !done; ++i) {
      auto& slot = itemsOf(out)[i];
      if (slot.first == k) {
        slot.second = likeDefault(itemsOf(defaults)[i].second, v);
        done = true;
      }
    }
    if (!done) append(out, k, v);
  }
  return out;
}

// An object with the given fields first, then every other field of src in its order.
Json withFront(std::initializer_list<std::pair<std::string, Json>> front, const Json& src) {
  Json out = Json::object();
  for (const auto& [k, v] : front) append(out, k, v);
  for (const auto& [k, v] : itemsOf(src)) {
    bool taken = false;
    for (const auto& f : front) taken = taken || f.first == k;
    if (!taken) append(out, k, v);
  }
  return out;
}

// Appends every field of src that out does not hold and that is not among `read` (fields read under
// another name, or left out on purpose), in the source's order: unknown fields survive.
void keepUnknown(Json& out, const Json& src, std::initializer_list<std::string_view> read) {
  if (!src.is_object()) return;
  for (const auto& [k, v] : itemsOf(src)) {
    bool taken = out.contains(k);
    for (std::string_view r : read) taken = taken || r == k;
    if (!taken) append(out, k, v);
  }
}

// Calls fn for every entry of a list that is an object (other entries are not records and are left
// out).
template <class Fn>
void eachRecord(const Json* list, Fn&& fn) {
  if (!list || !list->is_array()) return;
  for (const Json& e : *list)
    if (e.is_object()) fn(e);
}

// 1. Identity.
void readIdentity(const Json& src, Json& r) {
  for (auto k : {"name", "player", "background", "subclass", "alignment", "crewRole", "oath"})
    r[k] = textJ(src, k, r[k].get_ref<const std::string&>());
  if (const Json* rid = get(src, "_rid"); rid && rid->is_string()) r["_rid"] = *rid;
  r["species"] = firstText(src, {"species", "race"});
  std::string cls = firstText(src, {"className", "classLevelText"});
  r["className"] = cls.empty() ? "Paladin" : cls;
  long long level = wholeOf(src, {"level"});
  r["level"] = LEVEL.clamp(level == 0 ? 1LL : level);
  r["xp"] = numberJ(present(src, "xp"));
  r["inspiration"] = flagOf(src, {"inspiration"});
  if (containsNoCase(r["subclass"].get_ref<const std::string&>(), "sun")) r["oath"] = "sun";
}

// 2. Abilities and proficiencies.
void readAbilities(const Json& src, Json& r) {
  const Json& abil = member(src, "abilities");
  for (auto k : ABILS)
    if (const Json* v = present(abil, k)) r["abilities"][std::string(k)] = whole(*v);

  const Json& swap = member(src, "abilitySwap");
  // Kept as read: the swap itself applies only to a pair of ability keys (any letter case).
  if (swap.is_array() && swap.size() == 2) r["abilitySwap"] = swap;
  r["swapPick"] = listOr(present(src, "swapPick"));

  const Json& saves = member(src, "saveProf").is_object() ? member(src, "saveProf") : member(src, "saves");
  for (auto k : ABILS)
    if (const Json* v = present(saves, k)) r["saveProf"][std::string(k)] = truthy(*v);

  for (auto field : {"skillProf", "skillExp"}) {
    const Json& from = member(src, field);
    for (const auto& s : SKILLS)
      if (const Json* v = present(from, s.name)) r[field][std::string(s.name)] = truthy(*v);
  }
  // The previous tool kept one number per skill: 1 proficient, 2 expertise.
  if (const Json& skills = member(src, "skills"); skills.is_object() && !present(src, "skillProf")) {
    for (const auto& s : SKILLS) {
      const Json* v = present(skills, s.name);
      if (!v) continue;
      double n = num(*v);
      std::string name(s.name);
      if (n >= 1) r["skillProf"][name] = true;
      if (n >= 2) r["skillExp"][name] = true;
    }
  }
  for (auto k : {"profs", "languages", "resists", "masteries"}) r[k] = listOr(present(src, k));
  r["fightingStyle"] = textJ(src, "fightingStyle");
}

// 3. Defences.
void readDefences(const Json& src, Json& r) {
  if (const Json& armour = member(src, "armour"); armour.is_object()) {
    r["armour"] = layOver(r["armour"], armour);
  } else {
    Json& a = r["armour"];
    long long acBase = wholeOf(src, {"acBase"});
    if (acBase >= 11 && acBase <= 1000)
      if (const ArmourRow* row = findArmourByBaseAc(static_cast<int>(acBase))) a["id"] = std::string(row->name);
    a["misc"] = wholeOf(src, {"acMisc"});
    a["notes"] = textJ(src, "acNotes");
    a["shield"] = flagOf(src, {"shieldEquipped", "shield"});
  }
  r["initMisc"] = wholeOf(src, {"initMisc"});
  long long speed = wholeOf(src, {"speed", "speedBase"});
  r["speedBase"] = speed == 0 ? 30 : speed;
  r["speedMisc"] = wholeOf(src, {"speedMisc"});
}

// A Hit Dice text of the previous tool: "5d10", " 5 D 10 " (count and size), or a bare count.
struct HitDiceText {
  long long count = 0;
  long long size = 0;
  bool hasCount = false;
  bool hasSize = false;
};

HitDiceText readHitDiceText(const Json* v) {
  HitDiceText out;
  if (!v) return out;
  if (v->is_number()) {
    out.count = whole(*v);
    out.hasCount = true;
    return out;
  }
  if (!v->is_string()) return out;
  std::string_view s = v->get_ref<const std::string&>();
  std::size_t i = 0;
  auto spaces = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  };
  auto digits = [&]() -> std::string_view {
    std::size_t b = i;
    while (i < s.size() && isDigitChar(s[i])) ++i;
    return s.substr(b, i - b);
  };
  spaces();
  std::string_view count = digits();
  if (count.empty()) return out;
  spaces();
  if (i == s.size()) {
    out.count = whole(count);
    out.hasCount = true;
    return out;
  }
  if (s[i] != 'd' && s[i] != 'D') return out;
  ++i;
  spaces();
  std::string_view size = digits();
  spaces();
  if (size.empty() || i != s.size()) return out;
  out.count = whole(count);
  out.size = whole(size);
  out.hasCount = out.hasSize = true;
  return out;
}

// 4. Hit points and Hit Dice.
void readHitPoints(const Json& src, Json& r) {
  const Json& hp = member(src, "hp");
  Json& h = r["hp"];
  long long max = wholeJ(firstOf({present(hp, "max"), present(src, "hpMax")}));
  const Json* cur = firstOf({present(hp, "cur"), present(src, "hpCur"), hp.is_number() ? &hp : nullptr});
  h["max"] = max;
  h["cur"] = wholeJ(cur);
  h["temp"] = wholeJ(firstOf({present(hp, "temp"), present(src, "hpTemp"), present(src, "temp")}));
  // A file without current hit points (or with a blank field) starts at full. A stored 0 is kept: a
  // character saved while down is still down when loaded, with its death saves.
  bool noCur = !cur || (cur->is_string() &&
                        cur->get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos);
  if (noCur && max > 0) h["cur"] = max;
  h["bonusApplied"] = wholeOf(hp, {"bonusApplied"});

  const Json& hd = member(src, "hd");
  Json& d = r["hd"];
  HitDiceText t = readHitDiceText(present(src, "hdTotal"));
  long long total = 0;
  if (const Json* v = present(hd, "total")) total = whole(*v);
  else if (t.hasCount) total = t.count;
  else if (hd.is_number()) total = whole(hd);
  if (total == 0) total = r["level"].get<long long>();
  long long size = 0;
  if (const Json* v = present(hd, "size")) size = whole(*v);
  else if (t.hasSize) size = t.size;
  else size = wholeOf(src, {"hdSize"});
  d["size"] = size == 0 ? 10 : size;
  d["total"] = total;
  const Json* left = firstOf({present(hd, "left"), present(src, "hdLeft")});
  d["left"] = left ? whole(*left) : total;
}

// One death-save counter: the current layout's count, the first layout's three flags, the second
// layout's list of ticks, or a bare number.
long long deathCount(const Json& src, const char* key, std::initializer_list<std::string_view> flags,
                     const char* listKey, const FieldLimit& limit) {
  if (const Json* v = present(member(src, "death"), key)) return limit.clamp(whole(*v));
  long long n = 0;
  for (auto f : flags) n += flagOf(src, {f}) ? 1 : 0;
  if (n > 0) return n;
  const Json* list = present(src, listKey);
  if (list && list->is_array()) {
    for (const Json& e : *list) n += truthy(e) ? 1 : 0;
    return limit.clamp(n);
  }
  return list ? limit.clamp(whole(*list)) : 0;
}

// 5. Death saves, exhaustion, concentration.
void readCondition(const Json& src, Json& r) {
  r["death"]["s"] = deathCount(src, "s", {"ds1", "ds2", "ds3"}, "ds", DEATH_SUCCESSES);
  r["death"]["f"] = deathCount(src, "f", {"df1", "df2", "df3"}, "df", DEATH_FAILURES);
  if (flagOf(member(src, "death"), {"stable"})) r["death"]["stable"] = true;
  // Prone came with the drop to 0 hit points, and goes when the character comes to.
  if (flagOf(member(src, "death"), {"fellProne"})) r["death"]["fellProne"] = true;
  r["exhaustion"] = EXHAUSTION.clamp(wholeOf(src, {"exhaustion"}));
  if (const Json& conc = member(src, "conc"); conc.is_object()) {
    r["conc"] = layOver(r["conc"], conc);
  } else if (const Json* c = present(src, "concentration"); c && c->is_string()) {
    r["conc"]["spell"] = *c;
  }
}

// 6. Attacks.
Json normAttack(const Json& a) {
  Json o = Json::object();
  o["id"] = idOf(a);
  o["name"] = textJ(a, "name");
  o["weaponKey"] = textJ(a, "weaponKey");
  std::string abil = firstText(a, {"abil", "ability"});
  o["abil"] = abil.empty() ? "auto" : abil;
  o["dice"] = firstText(a, {"dice", "dmg"});
  o["type"] = firstText(a, {"type", "dtype"});
  o["props"] = textJ(a, "props");
  o["mastery"] = textJ(a, "mastery");
  o["misc"] = wholeOf(a, {"misc", "hitBonus"});
  o["dmgMisc"] = wholeOf(a, {"dmgMisc", "damageBonus"});
  o["twoHanded"] = flagOf(a, {"twoHanded"});
  o["gwf"] = flagOf(a, {"gwf"});
  o["ranged"] = flagOf(a, {"ranged"});
  o["proficient"] = unlessFalse(present(a, "proficient"));
  o["addMod"] = unlessFalse(present(a, "addMod")) && unlessFalse(present(a, "useAbilDmg"));
  o["ammoKey"] = textJ(a, "ammoKey");
  o["notes"] = textJ(a, "notes");
  if (flagOf(a, {"mmod"})) o["mmod"] = true;
  if (std::string item = firstText(a, {"itemId"}); !item.empty()) o["itemId"] = item;
  return o;
}

// 7. Effects: the fields of an effect, in record order (also the shape of the effects that older
// feats become).
Json effectOf(const Json& e) {
  Json o = Json::object();
  o["id"] = idOf(e);
  std::string name = firstText(e, {"name"});
  if (name.empty()) name = "Effect";
  o["name"] = name;
  o["source"] = textJ(e, "source");
  o["active"] = unlessFalse(present(e, "active"));
  o["ac"] = numberJ(present(e, "ac"));
  o["atk"] = numberJ(present(e, "atk"));
  o["atkDice"] = textJ(e, "atkDice");
  o["dmgFlat"] = numberJ(present(e, "dmgFlat"));
  o["dmgDice"] = textJ(e, "dmgDice");
  o["dmgType"] = textJ(e, "dmgType");
  o["dc"] = numberJ(present(e, "dc"));
  o["init"] = numberJ(present(e, "init"));
  o["save"] = numberJ(present(e, "save"));
  o["saveDice"] = textJ(e, "saveDice");
  o["oneShot"] = flagOf(e, {"oneShot"});
  o["conc"] = flagOf(e, {"conc"});
  o["note"] = textJ(e, "note");
  if (get(e, "dur")) o["dur"] = textJ(e, "dur");
  return o;
}

// An effect of the source's list. Bless adds a d4 to saving throws; older saves left the die out,
// so it is added only where the field is missing: a die cleared on the sheet stays cleared.
Json normEffect(const Json& e) {
  Json o = effectOf(e);
  if (!present(e, "saveDice") && equalsNoCase(o["name"].get_ref<const std::string&>(), "bless")) o["saveDice"] = "1d4";
  return o;
}

void readAttacks(const Json& src, Json& r) {
  Json attacks = Json::array();
  eachRecord(present(src, "attacks"), [&](const Json& a) { attacks.push_back(normAttack(a)); });
  r["attacks"] = std::move(attacks);
}

void readEffects(const Json& src, Json& r) {
  Json effects = Json::array();
  eachRecord(present(src, "effects"), [&](const Json& e) { effects.push_back(normEffect(e)); });
  r["effects"] = std::move(effects);
}

// 8. Resources, with the first layout's point pool.
void readResources(const Json& src, Json& r) {
  const Json* list = present(src, "resources");
  if (!list || !list->is_array()) list = present(src, "trackers");
  Json out = Json::array();
  eachRecord(list, [&](const Json& t) {
    Json o = Json::object();
    o["id"] = idOf(t);
    std::string name = firstText(t, {"name"});
    o["name"] = name.empty() ? "Resource" : name;
    o["cur"] = wholeOf(t, {"cur", "value"});
    o["max"] = wholeOf(t, {"max"});
    std::string rec = firstText(t, {"recovery"});
    o["recovery"] = rec.empty() ? "long" : rec;
    o["note"] = textJ(t, "note");
    out.push_back(std::move(o));
  });
  std::string pool = firstText(src, {"poolName"});
  long long poolMax = wholeOf(src, {"poolMax"});
  if (!pool.empty() && poolMax > 0) {
    out.push_back(Json{{"id", uid()},
                       {"name", pool},
                       {"cur", wholeOf(src, {"poolCur"})},
                       {"max", poolMax},
                       {"recovery", "long"},
                       {"note", "Imported point pool."}});
  }
  r["resources"] = std::move(out);
}

// 9. Class tracking: Paladin costs, spell slots, prepared spells.
void readCasting(const Json& src, Json& r) {
  const Json& used = member(src, "used");
  for (auto k : {"loh", "cd", "palSmite", "steed"}) r["used"][k] = wholeOf(used, {k});

  const Json* slots = present(src, "slots");
  if (!slots || !slots->is_structured()) slots = present(src, "slotsUsed");
  for (int lvl = 1; lvl <= 5; ++lvl) {
    std::string key = std::to_string(lvl);
    const Json* v = nullptr;
    if (slots && slots->is_object()) v = present(*slots, key);
    else if (slots && slots->is_array()) v = at(*slots, static_cast<std::size_t>(lvl));  // indexed by level
    r["slots"][key] = wholeJ(v);
  }

  const Json* prepared = present(src, "prepared");
  if (!prepared || !prepared->is_array()) prepared = present(src, "preparedSpells");
  Json out = listOr(prepared);
  if (out.empty()) {
    // The previous tool listed spells by level: {"1": [{"name": "Bless"}, ...], ...}.
    if (const Json& spells = member(src, "spells"); spells.is_object()) {
      for (const auto& [lvl, list] : itemsOf(spells)) {
        if (!list.is_array()) continue;
        for (const Json& s : list) {
          std::string name = s.is_object() ? firstText(s, {"name"}) : textOf(s);
          if (!name.empty()) out.push_back(std::move(name));
        }
      }
    }
  }
  r["prepared"] = std::move(out);
}

// 10. Inventory, with the first layout's attunement slots.
void readInventory(const Json& src, Json& r) {
  const Json* list = present(src, "inventory");
  if (!list || !list->is_array()) list = present(src, "items");
  Json out = Json::array();
  eachRecord(list, [&](const Json& it) { out.push_back(normItem(it)); });
  eachRecord(present(src, "attune"), [&](const Json& slot) {
    std::string name = firstText(slot, {"name"});
    if (name.empty()) return;
    out.push_back(normItem(Json{{"name", name},
                                {"cat", "Wondrous"},
                                {"qty", 1},
                                {"wt", 0},
                                {"cost", 0},
                                {"eq", true},
                                {"attuneReq", true},
                                {"attuned", flagOf(slot, {"on"})},
                                {"acBonus", wholeOf(member(slot, "bon"), {"ac"})},
                                {"notes", "Imported attunement slot."}}));
  });
  r["inventory"] = std::move(out);
}

// 11. Containers, money, carrying.
void readCarrying(const Json& src, Json& r) {
  Json out = Json::array();
  eachRecord(present(src, "containers"), [&](const Json& c) {
    Json o = Json::object();
    o["id"] = idOf(c);
    std::string name = firstText(c, {"name"});
    o["name"] = name.empty() ? "Container" : name;
    o["capacity"] = jnum(numberOf(c, {"capacity", "cap"}));
    o["note"] = textJ(c, "note");
    if (flagOf(c, {"holding"})) o["holding"] = true;
    out.push_back(std::move(o));
  });
  r["containers"] = std::move(out);

  const Json& cur = member(src, "currency");
  const Json& money = cur.is_object() ? cur : src;
  r["currency"]["cr"] = jnum(numberOf(money, {"cr", "credits"}));
  for (auto k : {"pp", "gp", "ep", "sp", "cp"}) r["currency"][k] = numberJ(present(money, k));
  r["capBonus"] = numberJ(present(src, "capBonus"));
  r["powerfulBuild"] = flagOf(src, {"powerfulBuild"});
}

// 12. Grafts of before 1.2, written back exactly as read.
void readGrafts(const Json& src, Json& r) {
  const Json& grafts = member(src, "grafts");
  if (!grafts.is_array()) return;
  Json out = Json::array();
  eachRecord(&grafts, [&](const Json& g) {
    Json o = Json::object();
    o["slot"] = textJ(g, "slot");
    o["name"] = textJ(g, "name");
    o["fx"] = textJ(g, "fx");
    o["active"] = unlessFalse(present(g, "active"));
    if (get(g, "skillB")) o["skillB"] = numberJ(present(g, "skillB"));
    if (get(g, "skills")) o["skills"] = textJ(g, "skills");
    if (get(g, "unskilledOnly")) o["unskilledOnly"] = flagOf(g, {"unskilledOnly"});
    out.push_back(std::move(o));
  });
  r["grafts"] = std::move(out);
}

// 13. Gadgeteer state.
void readGadgeteer(const Json& src, Json& r) {
  const Json& gadg = member(src, "gadg");
  if (!gadg.is_object()) return;
  Json g = layOver(r["gadg"], gadg);
  Json skills = Json::array();
  for (const Json& s : g["aiSkills"])
    if (s.is_string()) skills.push_back(s);
  g["aiSkills"] = std::move(skills);

  Json gadgets = Json::array();
  eachRecord(&g["gadgets"], [&](const Json& e) {
    if (firstText(e, {"k"}).empty()) return;
    const Json* used = present(e, "used");
    gadgets.push_back(withFront({{"id", idOf(e)}, {"used", used && used->is_number() ? *used : numberJ(used)}}, e));
  });
  g["gadgets"] = std::move(gadgets);

  Json drones = Json::array();
  eachRecord(&g["drones"], [&](const Json& d) {
    const Json* hp = present(d, "hp");
    drones.push_back(withFront({{"hp", hp ? likeDefault(Json(10), *hp) : Json(10)}, {"notes", textJ(d, "notes")}}, d));
  });
  g["drones"] = std::move(drones);
  // g["used"] is an object already: layOver keeps only an object there.
  r["gadg"] = std::move(g);
}

// 14. Feats; an older feat's flat bonus also becomes an effect.
void readFeats(const Json& src, Json& r) {
  Json out = Json::array();
  eachRecord(present(src, "feats"), [&](const Json& f) {
    if (isBlankFeat(f)) return;
    std::string name = firstText(f, {"name"});
    bool active = unlessFalse(present(f, "active"));
    Json o = Json::object();
    o["id"] = idOf(f);
    o["name"] = name;
    o["category"] = firstText(f, {"category", "cat"});
    o["notes"] = firstText(f, {"notes", "desc"});
    o["active"] = active;
    o["src"] = textJ(f, "src");
    if (const Json* asi = present(f, "asi")) o["asi"] = cleanAsi(*asi);
    if (const Json* bonus = present(f, "bonus")) o["bonus"] = cleanBonus(*bonus);
    out.push_back(std::move(o));

    const Json& bon = member(f, "bon");
    if (!bon.is_object()) return;
    double ac = numberOf(bon, {"ac"}), atk = numberOf(bon, {"atk"}), dmg = numberOf(bon, {"dmg"}),
           dc = numberOf(bon, {"dc"});
    if (ac == 0 && atk == 0 && dmg == 0 && dc == 0) return;
    std::string source = firstText(f, {"src", "category"});
    // Only the feat's numbers: a feat named Bless gets no saving-throw die.
    r["effects"].push_back(effectOf(Json{{"name", name},
                                         {"source", source.empty() ? "Feat / trait" : source},
                                         {"active", active},
                                         {"ac", jnum(ac)},
                                         {"atk", jnum(atk)},
                                         {"dmgFlat", jnum(dmg)},
                                         {"dc", jnum(dc)},
                                         {"note", textJ(f, "desc")}}));
  });
  r["feats"] = std::move(out);
}

bool isHexColourText(const Json* v) { return v && v->is_string() && isHexColour(v->get_ref<const std::string&>()); }

// 15. The ship.
void readShip(const Json& src, Json& r) {
  const Json& s = member(src, "ship");
  Json& o = r["ship"];
  o["name"] = textJ(s, "name");
  std::string size = firstText(s, {"size", "classif"});
  o["size"] = size.empty() ? "Transport" : size;
  long long cls = wholeOf(s, {"vkClass", "engineClass"});
  o["vkClass"] = SHIP_CLASS.clamp(cls == 0 ? 3LL : cls);
  o["faction"] = textJ(s, "faction");
  o["model"] = textJ(s, "model");
  for (auto k : {"cost", "cargo", "passengers"}) o[k] = numberJ(present(s, k));
  o["notes"] = firstText(s, {"notes", "snotes"});
  long long ac = wholeOf(s, {"ac"});
  o["ac"] = ac == 0 ? 12 : ac;
  o["mhpMax"] = wholeOf(s, {"mhpMax", "hullMax"});
  o["mhpCur"] = wholeOf(s, {"mhpCur", "hullCur"});
  o["spMax"] = wholeOf(s, {"spMax"});
  o["spCur"] = wholeOf(s, {"spCur"});
  o["speed"] = numberJ(present(s, "speed"));
  o["maneuver"] = numberJ(present(s, "maneuver"));
  long long slots = wholeOf(s, {"slotsTotal"});
  o["slotsTotal"] = slots == 0 ? SHIP_SLOTS_USUAL : slots;
  o["jumpsMax"] = wholeOf(s, {"jumpsMax"});
  o["jumpsUsed"] = wholeOf(s, {"jumpsUsed"});
  o["recharges"] = SHIP_RECHARGES.clamp(wholeOf(s, {"recharges"}));
  o["expS"] = SHIP_EXPLOSION_SUCCESSES.clamp(wholeOf(s, {"expS"}));
  o["expF"] = SHIP_EXPLOSION_FAILURES.clamp(wholeOf(s, {"expF"}));

  Json weapons = Json::array();
  eachRecord(present(s, "weapons"), [&](const Json& w) {
    Json e = Json::object();
    e["id"] = idOf(w);
    e["name"] = textJ(w, "name");
    std::string kind = firstText(w, {"kind", "facing"});
    e["kind"] = kind.empty() ? "Ranged" : kind;
    for (auto k : {"atk", "dmg", "range", "mastery"}) e[k] = textJ(w, k);
    if (flagOf(w, {"frame"})) e["frame"] = true;
    e["notes"] = textJ(w, "notes");
    // The catalogue price of an installed weapon; one typed by hand has none.
    if (Json cost = numberJ(present(w, "cost")); num(cost) != 0) e["cost"] = std::move(cost);
    // Before the ammunition count, which the player may type in later: it is then written last too.
    keepUnknown(e, w, {"facing", "frame", "cost", "ammo"});
    const Json* ammo = present(w, "ammo");
    if (ammo && !(ammo->is_string() && ammo->get_ref<const std::string&>().empty())) e["ammo"] = whole(*ammo);
    weapons.push_back(std::move(e));
  });
  o["weapons"] = std::move(weapons);

  Json systems = Json::array();
  eachRecord(present(s, "systems"), [&](const Json& y) {
    Json e = Json::object();
    e["id"] = idOf(y);
    e["name"] = textJ(y, "name");
    e["cost"] = numberJ(present(y, "cost"));
    e["disabled"] = flagOf(y, {"disabled"});
    std::string notes = textJ(y, "notes");
    // The previous tool gave systems hit points; they survive as a note.
    if (std::string hp = firstText(y, {"hp"}); notes.empty() && !hp.empty()) notes = "Imported HP: " + hp;
    e["notes"] = notes;
    if (present(y, "chargesMax")) {
      e["charges"] = wholeOf(y, {"charges"});
      e["chargesMax"] = wholeOf(y, {"chargesMax"});
    }
    keepUnknown(e, y, {"hp", "charges", "chargesMax"});
    systems.push_back(std::move(e));
  });
  o["systems"] = std::move(systems);

  Json upgrades = Json::array();
  eachRecord(present(s, "upgrades"), [&](const Json& u) {
    Json e{{"id", idOf(u)}, {"name", textJ(u, "name")}, {"cost", numberJ(present(u, "cost"))}, {"notes", textJ(u, "notes")}};
    keepUnknown(e, u, {});
    upgrades.push_back(std::move(e));
  });
  o["upgrades"] = std::move(upgrades);

  const Json* crewList = present(s, "crew");
  if (!crewList || !crewList->is_array()) crewList = present(s, "crewList");
  Json crew = Json::array();
  eachRecord(crewList, [&](const Json& c) {
    Json e{{"id", idOf(c)}, {"name", textJ(c, "name")}, {"role", textJ(c, "role")}, {"notes", textJ(c, "notes")}};
    keepUnknown(e, c, {});
    crew.push_back(std::move(e));
  });
  o["crew"] = std::move(crew);
  // Before the picture and its colours, which the player may add later: they are then written last too.
  keepUnknown(o, s, {"classif", "engineClass", "snotes", "hullMax", "hullCur", "crewList", "image", "palette"});

  if (const Json* img = present(s, "image");
      img && img->is_string() && img->get_ref<const std::string&>().rfind("data:image/", 0) == 0)
    o["image"] = *img;
  const Json& pal = member(s, "palette");
  if (isHexColourText(present(pal, "a")) && isHexColourText(present(pal, "b")))
    o["palette"] = Json{{"a", *get(pal, "a")}, {"b", *get(pal, "b")}};
}

// 16. Journal rows: kept whole, with an id first when they had none.
void readJournal(const Json& src, Json& r) {
  for (auto key : {"factions", "npcs", "locations", "sessions"}) {
    Json out = Json::array();
    eachRecord(present(src, key), [&](const Json& row) {
      if (!firstText(row, {"id"}).empty()) out.push_back(row);
      else out.push_back(withFront({{"id", uid()}}, row));
    });
    r[key] = std::move(out);
  }
}

// 17-18. Biography, portrait, log, per-page notes.
void readBio(const Json& src, Json& r) {
  const Json& bio = member(src, "bio");
  const Json& from = bio.is_object() ? bio : src;
  for (auto f : BIO_FIELDS)
    if (const Json* v = present(from, f); v && (v->is_string() || v->is_number()))
      r["bio"][std::string(f)] = textOf(*v);
  if (const Json* t = present(src, "treasure");
      t && t->is_string() && r["bio"]["treasure"].get_ref<const std::string&>().empty())
    r["bio"]["treasure"] = *t;

  if (const Json* p = present(src, "portrait"); p && p->is_string() && !p->get_ref<const std::string&>().empty())
    r["portrait"] = *p;
  r["log"] = listOr(present(src, "log"));
  const Json& custom = member(src, "custom");
  for (auto page : CUSTOM_PAGES)
    if (const Json* list = present(custom, page); list && list->is_array()) r["custom"][std::string(page)] = *list;
}

// Removes the given ids from a list of section ids (other entries stay).
void dropIds(Json* list, std::string_view page) {
  if (!list || !list->is_array()) return;
  Json kept = Json::array();
  for (Json& id : *list) {
    bool retired = false;
    if (id.is_string())
      for (const auto& s : RETIRED_SECTIONS)
        retired = retired || (s.page == page && s.id == id.get_ref<const std::string&>());
    if (!retired) kept.push_back(std::move(id));
  }
  *list = std::move(kept);
}

Json* memberMut(Json& o, std::string_view key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// 19. Sheet settings.
void readSettings(const Json& src, Json& r) {
  Json s = layOver(r["settings"], member(src, "settings"));
  if (Json* tw = memberMut(s, "trackWeight")) {
    if (tw->is_null()) s.erase("trackWeight");
    else *tw = truthy(*tw);
  }
  for (std::string_view page : {"ship", "character"}) {
    if (Json* folds = memberMut(s["closed"], page)) dropIds(folds, page);
    if (Json* panels = memberMut(s["panels"], page)) {
      dropIds(memberMut(*panels, "order"), page);
      dropIds(memberMut(*panels, "pinned"), page);
    }
  }
  r["settings"] = std::move(s);
}

// 20. Unknown top-level fields go to _extra, after what the source's _extra held.
void keepUnknown(const Json& src, Json& r) {
  const Json& prior = member(src, "_extra");
  Json extra = prior.is_object() ? prior : Json::object();
  // Top-level names are unique, so only a name that the source's _extra also holds needs finding;
  // the index points at prior's keys, which nothing changes.
  std::unordered_map<std::string_view, std::size_t> index;
  if (prior.is_object()) {
    const Items& p = itemsOf(prior);
    for (std::size_t i = 0; i < p.size(); ++i) index.emplace(p[i].first, i);
  }
  for (const auto& [k, v] : itemsOf(src)) {
    if (isKnownTop(k) || isConsumedName(k)) continue;
    if (auto it = index.find(k); it != index.end()) itemsOf(extra)[it->second].second = v;
    else append(extra, k, v);
  }
  if (!extra.empty()) r["_extra"] = std::move(extra);
}

// 21. Conversion notes, the Dead Magic Zone switch and the marked conditions.
void readTrailing(const Json& src, Json& r) {
  if (const Json& notes = member(src, "convertNotes"); notes.is_array()) {
    Json out = Json::array();
    for (const Json& n : notes)
      if (n.is_string() || n.is_number()) out.push_back(textOf(n));
    if (!out.empty()) r["convertNotes"] = std::move(out);
  }
  if (const Json& env = member(src, "env"); env.is_object()) r["env"] = Json{{"deadMagic", flagOf(env, {"deadMagic"})}};
  // The marked conditions: texts only, each once, in the file's order; a name the sheet does not
  // know is kept as written.
  if (const Json& marked = member(src, "activeConditions"); marked.is_array()) {
    Json out = Json::array();
    for (const Json& c : marked)
      if (c.is_string() && !trimmed(c.get_ref<const std::string&>()).empty() &&
          std::find(out.begin(), out.end(), c) == out.end())
        out.push_back(c);
    if (!out.empty()) r["activeConditions"] = std::move(out);
  }
}

// Which reader reads each top-level field of a current record (readPart).
using Reader = void (*)(const Json&, Json&);
struct PartReader {
  std::string_view key;
  Reader read;
};
// clang-format off
constexpr PartReader PART_READERS[] = {
    {"_rid", readIdentity},       {"name", readIdentity},         {"player", readIdentity},
    {"species", readIdentity},    {"background", readIdentity},   {"className", readIdentity},
    {"subclass", readIdentity},   {"oath", readIdentity},         {"level", readIdentity},
    {"alignment", readIdentity},  {"crewRole", readIdentity},     {"xp", readIdentity},
    {"inspiration", readIdentity},
    {"abilities", readAbilities}, {"abilitySwap", readAbilities}, {"swapPick", readAbilities},
    {"saveProf", readAbilities},  {"skillProf", readAbilities},   {"skillExp", readAbilities},
    {"profs", readAbilities},     {"languages", readAbilities},   {"resists", readAbilities},
    {"fightingStyle", readAbilities}, {"masteries", readAbilities},
    {"armour", readDefences},     {"initMisc", readDefences},     {"speedBase", readDefences},
    {"speedMisc", readDefences},
    {"hp", readHitPoints},        {"hd", readHitPoints},
    {"death", readCondition},     {"exhaustion", readCondition},  {"conc", readCondition},
    {"attacks", readAttacks},     {"effects", readEffects},       {"resources", readResources},
    {"used", readCasting},        {"slots", readCasting},         {"prepared", readCasting},
    {"inventory", readInventory},
    {"containers", readCarrying}, {"currency", readCarrying},     {"capBonus", readCarrying},
    {"powerfulBuild", readCarrying},
    {"grafts", readGrafts},       {"gadg", readGadgeteer},        {"feats", readFeats},
    {"ship", readShip},
    {"factions", readJournal},    {"npcs", readJournal},          {"locations", readJournal},
    {"sessions", readJournal},
    {"bio", readBio},             {"portrait", readBio},          {"log", readBio},
    {"custom", readBio},
    {"settings", readSettings},
    {"convertNotes", readTrailing}, {"env", readTrailing},  {"activeConditions", readTrailing}};
// clang-format on

}  // namespace

LoadResult migrate(const Json& raw) {
  if (!raw.is_object()) return {Json(), std::string(NOT_A_CHARACTER)};
  const Json& src = raw;
  Json r = defaults();

  readIdentity(src, r);
  readAbilities(src, r);
  readDefences(src, r);
  readHitPoints(src, r);
  readCondition(src, r);

  readAttacks(src, r);
  readEffects(src, r);
  readResources(src, r);
  readCasting(src, r);
  readInventory(src, r);
  readCarrying(src, r);
  readGrafts(src, r);
  readGadgeteer(src, r);
  readFeats(src, r);
  readShip(src, r);
  readJournal(src, r);
  readBio(src, r);
  readSettings(src, r);
  keepUnknown(src, r);
  readTrailing(src, r);

  const Json* schema = present(src, "schema");
  const bool old = !schema || whole(*schema) < CONVERTED_SCHEMA;
  if (old) convertV4(r);

  if (nestingDepth(r) > MAX_JSON_DEPTH) return {Json(), std::string(NESTED_TOO_DEEP)};
  return {std::move(r), {}, old};
}

std::optional<ReadPart> readPart(const Json& rec, std::string_view key) {
  if (!rec.is_object()) return std::nullopt;
  Reader read = nullptr;
  for (const PartReader& p : PART_READERS)
    if (p.key == key) read = p.read;
  if (!read) return std::nullopt;
  ReadPart out;
  out.record = defaults();
  // Later parts read the level (one Hit Die per level when none are counted).
  readIdentity(rec, out.record);
  if (read != readIdentity) read(rec, out.record);
  for (const PartReader& p : PART_READERS)
    if (p.read == read) out.keys.push_back(p.key);
  return out;
}

LoadResult readRecordText(std::string_view text) {
  if (text.size() > MAX_FILE_BYTES) return {Json(), std::string(FILE_TOO_LARGE)};
  ParsedJson parsed = parseJsonChecked(text);
  if (!parsed.value) return {Json(), std::string(parsed.fault == ParseFault::TooDeep ? NESTED_TOO_DEEP : NOT_JSON)};
  return migrate(*parsed.value);
}

}  // namespace vk
