#include "rules/engine/gadget_ops.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "record/record.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"

#include <algorithm>

namespace vk {

namespace {

Json& gadgOf(Json& rec) { return objectAt(rec, "gadg"); }

Json& gadgetList(Json& rec) {
  Json& list = gadgOf(rec)["gadgets"];
  if (!list.is_array()) list = Json::array();
  return list;
}

bool owns(const Json& rec, std::string_view key) {
  for (const Json* g : allGadgets(rec))
    if (firstText(*g, {"k"}) == key) return true;
  return false;
}

bool idTaken(const Json& rec, const std::string& id) {
  for (const Json* g : allGadgets(rec))
    if (firstText(*g, {"id"}) == id) return true;
  return false;
}

}  // namespace

const Json& ownedGadgets(const Json& rec) {
  static const Json NONE = Json::array();
  const Json* g = get(rec, "gadg");
  return g ? listOf(*g, "gadgets") : NONE;
}

long long gadgetsOwned(const Json& rec) {
  long long n = 0;
  for (const Json& g : ownedGadgets(rec))
    if (g.is_object()) ++n;
  return n;
}

long long gadgetLimitAll(const Json& rec) { return gadgetMax(rec) + static_cast<long long>(freeGadgets(rec).size()); }

long long gadgetsOwnedAll(const Json& rec) { return static_cast<long long>(allGadgets(rec).size()); }

std::string gadgetBlock(const Json& rec, const Gadget& g) {
  if (!g.repeatable && owns(rec, g.key)) return "taken";
  if (gadgetsOwned(rec) >= gadgetMax(rec)) return "at your limit";
  if (classKey(rec) != ClassKey::Gadgeteer && hasInventor(rec) && (g.level > 1 || g.key == "magic"))
    return "not for Inventor";
  return "";
}

std::string gadgetAddRefusal(const Json& rec, const Gadget& g) {
  if (gadgetsOwned(rec) >= gadgetMax(rec))
    return "You are at your Gadget limit (" + std::to_string(gadgetMax(rec)) + ")";
  if (!g.repeatable && owns(rec, g.key)) return "You already have " + std::string(g.name);
  return "";
}

void addGadget(Json& rec, const Gadget& g) {
  std::string id = uid();
  while (idTaken(rec, id)) id = uid();
  // The form the file keeps: id, uses spent, then the gadget.
  Json entry{{"id", id}, {"used", 0}, {"k", g.key}};
  if (g.key == "magic") entry["item"] = "";
  gadgetList(rec).push_back(std::move(entry));
  if (g.turret) {
    Json& gadg = gadgOf(rec);
    const Json* hp = present(gadg, "turretHp");
    if (!hp || whole(*hp) == 0) gadg["turretHp"] = turretMax(rec);
  }
}

bool removeGadget(Json& rec, std::size_t index) {
  Json& list = gadgetList(rec);
  if (index >= list.size()) return false;
  const std::string id = list[index].is_object() ? firstText(list[index], {"id"}) : "";
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  Json& gadg = gadgOf(rec);
  if (Json* used = gadg.contains("used") && gadg["used"].is_object() ? &gadg["used"] : nullptr) used->erase("g_" + id);
  return true;
}

int gadgetLevel(const Json& gadget) {
  const GadgetDef def = gadgetDef(gadget);
  if (def.item) return def.item->level;
  return def.option ? def.option->level : 1;
}

bool itemHeldElsewhere(const Json& rec, std::string_view item, std::size_t exceptIndex) {
  const Json& list = ownedGadgets(rec);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (i != exceptIndex && list[i].is_object() && firstText(list[i], {"k"}) == "magic" &&
        firstText(list[i], {"item"}) == item)
      return true;
  for (const Json* g : freeGadgets(rec))
    if (firstText(*g, {"item"}) == item) return true;
  return false;
}

bool setGadgetItem(Json& rec, std::size_t index, std::string item) {
  Json& list = gadgetList(rec);
  if (index >= list.size() || !list[index].is_object()) return false;
  Json& g = list[index];
  g["item"] = std::move(item);
  Json& gadg = gadgOf(rec);
  if (gadg.contains("used") && gadg["used"].is_object()) gadg["used"].erase("g_" + firstText(g, {"id"}));
  return true;
}

long long turretHp(const Json& rec) {
  const long long max = turretMax(rec);
  const Json* gadg = get(rec, "gadg");
  const Json* hp = gadg ? present(*gadg, "turretHp") : nullptr;
  if (!hp || trimmed(textOf(*hp)).empty()) return max;
  return clamp(whole(*hp), 0LL, max);
}

void turretStep(Json& rec, long long step) {
  gadgOf(rec)["turretHp"] = clamp(turretHp(rec) + step, 0LL, turretMax(rec));
}

bool addHoldingContainer(Json& rec, const std::string& name, long long capacity) {
  for (const Json& c : listOf(rec, "containers"))
    if (text(c, "name") == name) return false;
  Json& list = rec["containers"];
  if (!list.is_array()) list = Json::array();
  list.push_back(Json{
      {"id", uid()}, {"name", name}, {"capacity", capacity}, {"note", "Extradimensional (Gadget)"}, {"holding", true}});
  return true;
}

std::vector<FeatureSpell> featureSpells(const Json& rec) {
  std::vector<FeatureSpell> out;
  const GadSub* sub = gadSub(rec);
  const long long level = charLevel(rec);
  auto add = [&](std::string_view name, std::string source, int points, std::string useId = {}) {
    if (const GadSpell* s = findGadgeteerSpell(name)) out.push_back({s, std::move(source), points, std::move(useId)});
  };
  if (sub && sub->key == "quantum" && level >= 3) {
    add("Moment to Think", "Temporal Relativism \u2014 cantrip", 0);
    add("Delay", "Temporal Relativism \u2014 free when you roll Initiative", 0);
  }
  if (sub && sub->key == "holo" && level >= 3)
    for (const HoloRow& row : HOLO_TABLE) {
      if (level < row.level) break;
      const std::string source =
          "Hologram Projector \u2014 " + std::to_string(row.points) + (row.points == 1 ? " point" : " points");
      for (std::string_view name : row.spells) add(name, source, row.points);
    }
  if (usesGadgets(rec))
    for (const Json* g : allGadgets(rec))
      if (firstText(*g, {"k"}) == "emp") {
        add("Electromagical Pulse", "EMP Gadget \u2014 once per Short or Long Rest", 0, "g_" + firstText(*g, {"id"}));
        break;
      }
  return out;
}

}  // namespace vk
