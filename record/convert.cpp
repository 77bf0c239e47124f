#include "record/convert.hpp"

#include "record/record.hpp"
#include "rules/data/catalogue.hpp"

#include "common/text.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vk {

namespace {

// A name's leading "+N" (white space allowed before, between and after): N and the rest of the
// name, or nothing when the name does not begin so.
struct LeadingPlus {
  long long n;
  std::string_view rest;
};
std::optional<LeadingPlus> leadingPlus(std::string_view name) {
  std::string_view s = name;
  while (!s.empty() && isSpaceChar(s.front())) s.remove_prefix(1);
  if (s.empty() || s.front() != '+') return std::nullopt;
  s.remove_prefix(1);
  while (!s.empty() && isSpaceChar(s.front())) s.remove_prefix(1);
  if (s.empty() || !isDigitChar(s.front())) return std::nullopt;
  long long n = 0;
  while (!s.empty() && isDigitChar(s.front())) {
    if (n < MAX_WHOLE / 10) n = n * 10 + (s.front() - '0');  // a longer run stays at its first digits' size
    s.remove_prefix(1);
  }
  return LeadingPlus{n, s};
}

std::string armourKey(std::string_view name) {
  if (auto p = leadingPlus(name)) name = p->rest;
  std::string low = lowered(name), out;
  std::size_t i = 0;
  while (i < low.size()) {
    while (i < low.size() && isSpaceChar(low[i])) ++i;
    std::size_t start = i;
    while (i < low.size() && !isSpaceChar(low[i])) ++i;
    std::string_view word(low.data() + start, i - start);
    if (word.empty() || word == "armor" || word == "armour" || word == "suit") continue;
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

const std::string& str(const Json& item, const char* key) {
  static const std::string none;
  const Json* v = get(item, key);
  return v && v->is_string() ? v->get_ref<const std::string&>() : none;
}
bool isCat(const Json& item, std::string_view cat) { return str(item, "cat") == cat; }
bool equipped(const Json& item) { return flag(item, "eq"); }
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// 1. Each graft becomes an item; the grafts field goes.
void graftsToItems(Json& record, Json& items) {
  if (const Json* grafts = get(record, "grafts"); grafts && grafts->is_array()) {
    for (const Json& g : *grafts) {
      if (!g.is_object()) continue;
      Json src = Json{
          {"name", textOf(g.value("name", Json()))}, {"cat", "Graft"},   {"eq", flag(g, "active", true)},
          {"notes", textOf(g.value("fx", Json()))},  {"magic", "magic"}, {"slot", textOf(g.value("slot", Json()))}};
      if (const Json* b = get(g, "skillB"); b && b->is_number()) {
        double n = b->get<double>();
        if (n != 0 && std::isfinite(n) && std::floor(n) == n && std::fabs(n) <= static_cast<double>(MAX_WHOLE)) {
          Json skills = Json{{"n", static_cast<long long>(n)}, {"list", textOf(g.value("skills", Json()))}};
          if (flag(g, "unskilledOnly")) skills["unskilledOnly"] = true;
          src["bonus"] = Json{{"skills", std::move(skills)}};
        }
      }
      items.push_back(normItem(src));
    }
  }
  if (record.is_object()) record.erase("grafts");
}

// 2. Attacks link to the one Weapon item named like their weaponKey.
void linkAttacks(Json& record, const Json& items, std::vector<std::string>& notes) {
  struct Named {
    int count = 0;
    std::string id;
  };
  std::unordered_map<std::string, Named> weapons;
  for (const Json& it : items) {
    if (!isCat(it, "Weapon")) continue;
    Named& w = weapons[str(it, "name")];
    if (++w.count == 1) w.id = str(it, "id");
  }
  Json* attacks = record.contains("attacks") ? &record["attacks"] : nullptr;
  if (!attacks || !attacks->is_array()) return;
  for (Json& a : *attacks) {
    if (!a.is_object() || !str(a, "itemId").empty()) continue;
    const std::string& key = str(a, "weaponKey");
    if (key.empty()) continue;
    auto found = weapons.find(key);
    if (found != weapons.end() && found->second.count == 1) {
      a["itemId"] = found->second.id;
      continue;
    }
    bool several = found != weapons.end() && found->second.count > 1;
    notes.push_back("The attack " + inQuotes(str(a, "name")) + " wasn't linked to a weapon (" +
                    (several ? "more than one" : "no") + " item called " + key + ").");
  }
}

// 3. An Embedded Weapon graft takes in the one loose weapon its name or notes name.
void mountEmbedded(Json& items, std::vector<std::string>& notes) {
  std::vector<std::size_t> loose;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (isCat(items[i], "Weapon") && str(items[i], "in").empty() && !str(items[i], "name").empty()) loose.push_back(i);
  for (Json& graft : items) {
    if (!isCat(graft, "Graft") || !containsNoCase(str(graft, "name"), "embedded weapon")) continue;
    const std::string &name = str(graft, "name"), &text = str(graft, "notes");
    std::size_t hits = 0, first = 0;
    for (std::size_t i : loose) {
      const Json& w = items[i];
      if (!str(w, "in").empty()) continue;  // taken in by an earlier graft
      const std::string& wn = str(w, "name");
      if (!containsNoCase(name, wn) && !containsNoCase(text, wn)) continue;
      if (hits++ == 0) first = i;
      else break;  // two are enough to know
    }
    if (hits == 1) items[first]["in"] = str(graft, "id");
    else if (hits > 1) notes.push_back(name + " could hold more than one weapon \u2014 put the right one in by hand.");
  }
}

// 4. Armour rows as bases, and the old worn armour and shield tick as equipped items.
void armourToItems(Json& record, Json& items, std::vector<std::string>& notes) {
  for (Json& it : items) {
    if (!isCat(it, "Armour")) continue;
    const ArmourRow* row = matchArmour(str(it, "name"));
    if (!row) continue;
    it["base"] = std::string(row->name);
    auto plus = leadingPlus(str(it, "name"));
    if (!plus) continue;
    it["plus"] = plus->n;
    it["magic"] = "magic";
    if (Json* bonus = it.contains("bonus") ? &it["bonus"] : nullptr; bonus && bonus->is_object()) {
      if (const Json* ac = get(*bonus, "ac"); ac && whole(*ac) == plus->n) bonus->erase("ac");
    }
  }

  const Json* armour = get(record, "armour");
  const std::string wornId = armour ? str(*armour, "id") : "";
  const bool shield = armour && flag(*armour, "shield");
  const ArmourRow* worn = nullptr;
  if (!wornId.empty()) {
    worn = findArmour(wornId);
    if (!worn) {
      notes.push_back("Your worn armour " + inQuotes(wornId) +
                      " isn't in the armour table \u2014 add it as an item and set its AC by hand.");
    } else {
      bool held = false;
      for (const Json& it : items) held = held || (isCat(it, "Armour") && str(it, "base") == worn->name);
      if (!held)
        items.push_back(normItem(Json{{"name", worn->name},
                                      {"cat", "Armour"},
                                      {"eq", true},
                                      {"wt", worn->weight},
                                      {"cost", worn->cost},
                                      {"base", worn->name}}));
    }
  }
  bool hasShield = false;
  for (const Json& it : items) hasShield = hasShield || isCat(it, "Shield");
  if (shield && !hasShield)
    items.push_back(normItem(
        Json{{"name", SHIELD.name}, {"cat", "Shield"}, {"eq", true}, {"wt", SHIELD.weight}, {"cost", SHIELD.cost}}));

  // Before 1.2 armour class came only from those two settings: the items follow them.
  const Json* wornItem = nullptr;
  if (worn)
    for (const Json& it : items)
      if (isCat(it, "Armour") && str(it, "base") == worn->name) {
        wornItem = &it;
        break;
      }
  for (Json& it : items) {
    if (!isCat(it, "Armour") || str(it, "base").empty()) continue;
    bool on = &it == wornItem;
    if (equipped(it) == on) continue;
    it["eq"] = on;
    notes.push_back(str(it, "name") + " is now " +
                    (on ? "equipped \u2014 it was your worn armour" : "unequipped \u2014 it wasn't your worn armour") +
                    ".");
  }
  if (shield) {
    bool anyOn = false;
    for (const Json& it : items) anyOn = anyOn || (isCat(it, "Shield") && equipped(it));
    if (!anyOn)
      for (Json& it : items)
        if (isCat(it, "Shield")) {
          it["eq"] = true;
          notes.push_back("Your shield was ticked on, so " + str(it, "name") + " is now equipped.");
          break;
        }
  } else {
    for (Json& it : items)
      if (isCat(it, "Shield") && equipped(it)) {
        it["eq"] = false;
        notes.push_back(str(it, "name") + " is now unequipped \u2014 the shield wasn't ticked on.");
      }
  }

  if (Json* a = record.contains("armour") ? &record["armour"] : nullptr; a && a->is_object()) {
    (*a)["id"] = "";
    (*a)["shield"] = false;
  }
}

// 5. Items link to their catalogue entry by name.
void linkCatalogue(Json& items) {
  for (Json& it : items) {
    if (!str(it, "ref").empty()) continue;
    std::string_view name = str(it, "name");
    if (auto cut = name.find(" ("); cut != std::string_view::npos) name = name.substr(0, cut);
    const CatEntry* e = findCatEntry("VK:" + catSlug(name));
    if (!e || e->category != str(it, "cat")) continue;
    it["ref"] = e->key;
    if (str(it, "magic").empty() && !e->magic.empty()) it["magic"] = e->magic;
    if (e->category == "Graft" && e->bonus.is_object()) it["bonus"] = e->bonus;
  }
}

}  // namespace

const ArmourRow* matchArmour(std::string_view name) {
  const std::string key = armourKey(name);
  if (key.empty()) return nullptr;
  for (const ArmourRow& row : ARMOURS)
    if (armourKey(row.name) == key || armourKey(row.name2024) == key) return &row;
  return nullptr;
}

void convertV4(Json& record) {
  if (!record.is_object()) return;
  // Worked on apart from the record, so that no change to the record's own keys can move it.
  Json items = Json::array();
  if (Json* inv = record.contains("inventory") ? &record["inventory"] : nullptr; inv && inv->is_array())
    items = std::move(*inv);
  for (Json& it : items)
    if (!it.is_object()) it = normItem(it);
  std::vector<std::string> notes;

  graftsToItems(record, items);
  linkAttacks(record, items, notes);
  mountEmbedded(items, notes);
  armourToItems(record, items, notes);
  linkCatalogue(items);
  for (Json& it : items) it = normItem(it);
  record["inventory"] = std::move(items);

  if (!notes.empty()) {
    Json list = record.contains("convertNotes") && record["convertNotes"].is_array() ? record["convertNotes"]
                                                                                    : Json::array();
    for (auto& n : notes) list.push_back(std::move(n));
    putTop(record, "convertNotes", std::move(list));
  }
  record["schema"] = CONVERTED_SCHEMA;
}

}  // namespace vk
