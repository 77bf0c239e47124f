#include "rules/engine/item_state.hpp"

#include "common/read.hpp"

namespace vk {

bool deadMagic(const Json& rec) {
  const Json* env = get(rec, "env");
  return env && flagOf(*env, {"deadMagic"});
}

bool itemLiveWithMagic(const Json& /*rec*/, const Json& /*item*/) { return false; }

bool itemScoped(const Json& item) {
  const Json* cat = get(item, "cat");
  if (!cat || !cat->is_string()) return false;
  const std::string& c = cat->get_ref<const std::string&>();
  return c == "Weapon" || c == "Graft" || c == "Blaster Mod";
}

}  // namespace vk
