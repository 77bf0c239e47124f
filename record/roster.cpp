#include "record/roster.hpp"

#include "common/num.hpp"
#include "record/record.hpp"
#include "record/store.hpp"

namespace vk {

Json rosterGet(Host& host, bool storeOk) {
  if (!storeOk) return Json::object();
  auto textIn = host.storeGet(std::string(KEY_ROSTER));
  if (!textIn) return Json::object();
  auto j = parseJson(*textIn);
  return j && j->is_object() ? std::move(*j) : Json::object();
}

bool writeRoster(Host& host, const Json& roster) {
  if (!guardDamaged(host, KEY_ROSTER, KEY_ROSTER_DAMAGED)) return false;
  return host.storeSet(std::string(KEY_ROSTER), toCompactText(roster));
}

bool rosterPut(Host& host, const Json& roster) {
  if (writeRoster(host, roster)) return true;
  host.toast(std::string(ROSTER_FULL));
  return false;
}

std::string rosterKey(Json& rec) {
  std::string id = text(rec, "_rid");
  if (id.empty()) rec["_rid"] = id = uid();
  return id;
}

Json rosterEntry(const Json& rec, const std::string& saved) {
  std::string name = text(rec, "name");
  const Json* level = get(rec, "level");
  Json e = Json::object();
  e["name"] = name.empty() ? std::string("Unnamed") : name;
  e["cls"] = text(rec, "className") + " " + std::to_string(level ? int_(*level) : 0);
  e["saved"] = saved;
  e["data"] = rec;
  return e;
}

}  // namespace vk
