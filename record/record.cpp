#include "record/record.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "rules/data/abilities.hpp"

#include <mutex>
#include <random>

namespace vk {

namespace {

Json emptyObject() { return Json::object(); }
Json emptyList() { return Json::array(); }

Json abilityMap(int score) {
  Json o = emptyObject();
  for (auto k : ABILS) o[std::string(k)] = score;
  return o;
}

Json skillMap() {
  Json o = emptyObject();
  for (const auto& s : SKILLS) o[std::string(s.name)] = false;
  return o;
}

}  // namespace

// clang-format off
Json defaults() {
  Json r = emptyObject();
  r["schema"] = SCHEMA;
  r["app"] = APP_TAG;
  r["_rid"] = "";
  r["name"] = "";
  r["player"] = "";
  r["species"] = "";
  r["background"] = "";
  r["className"] = "Paladin";
  r["subclass"] = "";
  r["oath"] = "gamma";
  r["level"] = 1;
  r["alignment"] = "";
  r["crewRole"] = "";
  r["xp"] = 0;
  r["inspiration"] = false;
  r["abilities"] = abilityMap(10);
  r["abilitySwap"] = nullptr;
  r["swapPick"] = emptyList();
  r["saveProf"] = Json{{"str", false}, {"dex", false}, {"con", false},
                       {"int", false}, {"wis", true},  {"cha", true}};
  r["skillProf"] = skillMap();
  r["skillExp"] = skillMap();
  r["profs"] = emptyList();
  r["languages"] = emptyList();
  r["resists"] = emptyList();
  r["fightingStyle"] = "";
  r["masteries"] = emptyList();
  r["armour"] = Json{{"id", ""}, {"shield", false}, {"misc", 0}, {"useEmbedded", true}, {"notes", ""}};
  r["initMisc"] = 0;
  r["speedBase"] = 30;
  r["speedMisc"] = 0;
  r["hp"] = Json{{"max", 0}, {"cur", 0}, {"temp", 0}, {"bonusApplied", 0}};
  r["hd"] = Json{{"size", 10}, {"total", 0}, {"left", 0}};
  r["death"] = Json{{"s", 0}, {"f", 0}};
  r["exhaustion"] = 0;
  r["conc"] = Json{{"spell", ""}, {"note", ""}};
  r["attacks"] = emptyList();
  r["effects"] = emptyList();
  r["feats"] = emptyList();
  r["used"] = Json{{"loh", 0}, {"cd", 0}, {"palSmite", 0}, {"steed", 0}};
  r["slots"] = Json{{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}};
  r["prepared"] = emptyList();
  r["resources"] = emptyList();
  r["inventory"] = emptyList();
  r["containers"] = emptyList();
  r["currency"] = Json{{"cr", 0}, {"pp", 0}, {"gp", 0}, {"ep", 0}, {"sp", 0}, {"cp", 0}};
  r["capBonus"] = 0;
  r["powerfulBuild"] = false;
  r["gadg"] = Json{{"sub", ""},        {"proto", ""},      {"aiSkills", emptyList()},
                   {"gadgets", emptyList()}, {"frameOn", false}, {"macHp", nullptr},
                   {"macNotes", ""},   {"turretHp", 0},    {"turretUp", false},
                   {"visor", "Darkvision"}, {"routine", ""}, {"reconfig", ""},
                   {"drones", emptyList()}, {"used", emptyObject()}};
  r["ship"] = Json{{"name", ""},       {"size", "Transport"}, {"vkClass", 3},    {"faction", ""},
                   {"model", ""},      {"cost", 0},           {"cargo", 0},      {"passengers", 0},
                   {"notes", ""},      {"ac", 12},            {"mhpMax", 0},     {"mhpCur", 0},
                   {"spMax", 0},       {"spCur", 0},          {"speed", 0},      {"maneuver", 0},
                   {"slotsTotal", 8},  {"jumpsMax", 0},       {"jumpsUsed", 0},  {"recharges", 0},
                   {"expS", 0},        {"expF", 0},           {"weapons", emptyList()},
                   {"systems", emptyList()}, {"upgrades", emptyList()}, {"crew", emptyList()}};
  r["factions"] = emptyList();
  r["npcs"] = emptyList();
  r["locations"] = emptyList();
  r["sessions"] = emptyList();
  Json bio = emptyObject();
  for (auto f : BIO_FIELDS) bio[std::string(f)] = "";
  r["bio"] = bio;
  r["portrait"] = nullptr;
  r["log"] = emptyList();
  Json custom = emptyObject();
  for (auto p : CUSTOM_PAGES) custom[std::string(p)] = emptyList();
  r["custom"] = custom;
  r["settings"] = Json{{"textSize", "normal"}, {"background", "nebula"}, {"logOpen", false},
                       {"panels", emptyObject()}, {"closed", emptyObject()}};
  r["_extra"] = emptyObject();
  return r;
}
// clang-format on

bool isKnownTop(std::string_view name) {
  for (auto k : KNOWN_TOP)
    if (k == name) return true;
  return false;
}

void putTop(Json& rec, std::string_view key, Json value) {
  const bool isNew = !rec.contains(key);
  rec[std::string(key)] = std::move(value);
  if (!isNew) return;
  bool after = false;
  for (std::string_view k : KNOWN_TOP) {
    if (after && rec.contains(k)) {
      Json moved = std::move(rec[std::string(k)]);
      rec.erase(std::string(k));
      rec[std::string(k)] = std::move(moved);
    }
    if (k == key) after = true;
  }
}

Json normItem(const Json& src) {
  Json it = emptyObject();
  std::string id = firstText(src, {"id"});
  it["id"] = id.empty() ? uid() : id;
  it["name"] = firstText(src, {"name"});
  std::string cat = firstText(src, {"cat", "category"});
  it["cat"] = cat.empty() ? "Gear" : cat;
  const Json* q = get(src, "qty");
  bool noQty = !q || q->is_null() || (q->is_string() && q->get_ref<const std::string&>().empty());
  it["qty"] = noQty ? 1 : std::max(0LL, whole(*q));
  it["wt"] = jnum(numberOf(src, {"wt", "weight"}));
  it["cost"] = jnum(numberOf(src, {"cost"}));
  it["eq"] = flagOf(src, {"eq", "equipped"});
  it["attuneReq"] = flagOf(src, {"attuneReq", "attuneCapable", "requiresAttunement"});
  it["attuned"] = flagOf(src, {"attuned"});
  it["acBonus"] = wholeOf(src, {"acBonus", "ac_bonus"});
  it["charges"] = wholeOf(src, {"charges"});
  it["chargesMax"] = wholeOf(src, {"chargesMax"});
  it["ammo"] = wholeOf(src, {"ammo"});
  it["container"] = firstText(src, {"container"});
  it["notes"] = firstText(src, {"notes", "info"});
  if (const Json* b = get(src, "bonus"); b && b->is_object()) it["bonus"] = cleanBonus(*b);
  for (auto key : {"rech", "ref", "desc", "rarity", "magic", "slot", "base"}) {
    std::string t = firstText(src, {key});
    if (!t.empty()) it[key] = t;
  }
  if (long long p = wholeOf(src, {"plus"}); p != 0) it["plus"] = p;
  if (flagOf(src, {"upgraded"})) it["upgraded"] = true;
  if (std::string in = firstText(src, {"in"}); !in.empty()) it["in"] = in;
  return it;
}

Json cleanBonus(const Json& src) {
  Json b = emptyObject();
  if (!src.is_object()) return b;
  for (auto key : {"ac", "atk", "dmgFlat", "dc", "save", "init", "spellAtk", "speed", "hpMax", "check"}) {
    if (long long n = wholeOf(src, {key}); n != 0) b[key] = n;
  }
  for (auto key : {"dmgDice", "dmgType", "atkDice", "saveDice", "resist", "senses"}) {
    if (std::string t = firstText(src, {key}); !t.empty()) b[key] = t;
  }
  if (const Json* list = get(src, "abil"); list && list->is_array()) {
    Json out = emptyList();
    for (const Json& e : *list) {
      std::string k = text(e, "k");
      std::string m = text(e, "mode");
      long long v = wholeOf(e, {"v"});
      if (!isAbil(k) || (m != "set" && m != "add") || v == 0) continue;
      Json c = Json{{"k", k}, {"mode", m}, {"v", v}};
      if (long long mx = wholeOf(e, {"max"}); mx != 0) c["max"] = mx;
      out.push_back(std::move(c));
    }
    if (!out.empty()) b["abil"] = std::move(out);
  }
  if (const Json* sa = get(src, "saveAb"); sa && sa->is_object()) {
    Json out = emptyObject();
    for (auto k : ABILS)
      if (long long n = wholeOf(*sa, {k}); n != 0) out[std::string(k)] = n;
    if (!out.empty()) b["saveAb"] = std::move(out);
  }
  if (const Json* sk = get(src, "skills"); sk && sk->is_object()) {
    long long n = wholeOf(*sk, {"n"});
    bool half = flagOf(*sk, {"half"});
    if (n != 0 || half) {
      Json out = Json{{"n", n}};
      if (half) out["half"] = true;
      out["list"] = firstText(*sk, {"list"});
      if (flagOf(*sk, {"unskilledOnly"})) out["unskilledOnly"] = true;
      b["skills"] = std::move(out);
    }
  }
  return b;
}

Json cleanAsi(const Json& src) {
  Json a = emptyObject();
  if (!src.is_object()) return a;
  for (auto k : ABILS)
    if (long long n = wholeOf(src, {k}); n != 0) a[std::string(k)] = n;
  return a;
}

// Ids come from a 64-bit Mersenne Twister seeded once from std::random_device (the system's
// entropy source natively, crypto.getRandomValues in the page). Eight base-36 characters give
// 36^8 (about 2.8e12) ids, so two ids within one character's few hundred entries practically never
// meet.
namespace {

std::mutex idMutex;

std::mt19937_64& idSource() {
  static std::mt19937_64 gen{[] {
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  }()};
  return gen;
}

}  // namespace

void reseedIds(std::uint64_t seed) {
  std::lock_guard<std::mutex> lock(idMutex);
  idSource().seed(seed);
}

std::string uid() {
  std::lock_guard<std::mutex> lock(idMutex);
  std::mt19937_64& gen = idSource();
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::uint64_t x = gen();
  std::string id(8, '0');
  for (char& c : id) {
    c = kDigits[x % 36];
    x /= 36;
  }
  return id;
}

}  // namespace vk
