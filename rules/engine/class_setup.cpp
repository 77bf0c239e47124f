#include "rules/engine/class_setup.hpp"

#include "common/join.hpp"
#include "common/read.hpp"
#include "common/text.hpp"
#include "record/settle.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/armours.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/data/gear.hpp"
#include "rules/data/weapons.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/catalogue.hpp"
#include "rules/engine/item_ops.hpp"
#include "rules/engine/table_weapon.hpp"

#include <algorithm>

namespace vk {

namespace {

Json& objectAt(Json& rec, const char* key) {
  Json& o = rec[key];
  if (!o.is_object()) o = Json::object();
  return o;
}

// A plain item of the player's own (no catalogue key, no magic), with its weight, cost and notes.
Json& addPlain(Json& rec, std::string_view name, std::string_view cat, bool worn, double weight, double cost,
               std::string notes) {
  Json fields = Json::object();
  fields["name"] = name;
  fields["cat"] = cat;
  fields["eq"] = worn;
  addCustomItem(rec, fields);
  Json& inv = rec["inventory"];
  Json& item = inv.back();
  item["wt"] = weight;
  item["cost"] = cost;
  item["notes"] = std::move(notes);
  settle(rec, "inventory." + std::to_string(inv.size() - 1));
  return inv.back();
}

void addCredits(Json& rec, long long credits) {
  Json& cur = objectAt(rec, "currency");
  cur["cr"] = wholeOf(cur, {"cr"}) + credits;
}

std::string packContents(std::string_view name) {
  for (const PackRow& p : PACKS)
    if (p.name == name) return std::string(p.contents);
  return {};
}

}  // namespace

std::vector<std::string> missingProfs(const Json& rec, const ClassInfo& cls) {
  std::vector<std::string> have;
  for (const Json& p : listOf(rec, "profs"))
    if (p.is_string()) have.push_back(lowered(p.get<std::string>()));
  std::vector<std::string> missing;
  for (std::string_view p : cls.proficiencies)
    if (std::find(have.begin(), have.end(), lowered(p)) == have.end()) missing.emplace_back(p);
  return missing;
}

std::vector<std::string> tickedSaves(const Json& rec) {
  std::vector<std::string> out;
  const Json* sp = get(rec, "saveProf");
  for (std::string_view k : ABILS)
    if (sp && flag(*sp, k)) out.emplace_back(k);
  return out;
}

std::vector<std::string> classProblems(const Json& rec, const ClassInfo& cls) {
  std::vector<std::string> out;
  const Json* hd = get(rec, "hd");
  const long long size = hd ? wholeOf(*hd, {"size"}) : 0, total = hd ? wholeOf(*hd, {"total"}) : 0;
  const long long level = charLevel(rec);
  if (size != cls.hitDie)
    out.push_back("Hit Point Die is d" + std::to_string(size) + ", the " + std::string(cls.name) + " uses d" +
                  std::to_string(cls.hitDie));
  if (total != level)
    out.push_back("Hit Dice total is " + std::to_string(total) + ", your level is " + std::to_string(level));
  const std::vector<std::string> ticked = tickedSaves(rec);
  const bool same = ticked.size() == 2 && std::all_of(ticked.begin(), ticked.end(), [&](const std::string& k) {
                      return k == cls.saves[0] || k == cls.saves[1];
                    });
  if (!same) out.push_back("saving throw proficiencies differ from the class");
  if (const std::vector<std::string> m = missingProfs(rec, cls); !m.empty())
    out.push_back("missing proficiencies: " + joinText(m, ", "));
  return out;
}

void applyClassBasics(Json& rec, const ClassInfo& cls) {
  const long long level = charLevel(rec);
  Json& hd = objectAt(rec, "hd");
  // Dice the total gains arrive unspent, so a new character has all its Hit Dice.
  const long long total = std::max(0LL, wholeOf(hd, {"total"})), gained = std::max(0LL, level - total);
  const long long left = std::clamp(wholeOf(hd, {"left"}), 0LL, total);
  hd["size"] = cls.hitDie;
  hd["total"] = level;
  hd["left"] = std::clamp(left + gained, 0LL, level);
  Json& sp = objectAt(rec, "saveProf");
  for (std::string_view k : ABILS) sp[std::string(k)] = k == cls.saves[0] || k == cls.saves[1];
  const std::vector<std::string> missing = missingProfs(rec, cls);
  Json& profs = rec["profs"];
  if (!profs.is_array()) profs = Json::array();
  for (const std::string& p : missing) profs.push_back(p);
}

void takeKit(Json& rec, const ClassInfo& cls, bool optionA) {
  if (!optionA) {
    addCredits(rec, cls.creditsInsteadOfKit);
    return;
  }
  const KitItems& kit = cls.kitItems;
  if (const ArmourRow* a = findArmour(kit.armour))
    addPlain(rec, a->name, "Armour", true, a->weight, a->cost,
             std::string(a->name2024) + " armour (" + std::string(a->category) + ")");
  if (kit.shield) addPlain(rec, SHIELD.name, "Shield", true, SHIELD.weight, SHIELD.cost, "+2 AC (weight per 2024 PHB)");
  for (std::string_view w : kit.weapons)
    if (const WeaponRow* row = findWeapon(w)) addWeapon(rec, *row);
  for (const KitGear& g : kit.gear)
    addPlain(rec, g.name, g.category, false, g.weight, g.cost,
             g.note == PACK ? packContents(g.name) : std::string(g.note));
  addCredits(rec, kit.credits);
}

}  // namespace vk
