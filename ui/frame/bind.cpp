/*
 * Writes one edited control into the record, then carries out the follow-up changes that a few
 * paths need. bindVal passes the sheet's record to bindRecord and marks the sheet afterwards.
 * bindRecord stores and settles the value, then compares what was there before with what is there
 * now, so the follow-ups for container names, worn items and the gadg prototype run only on a real
 * change.
 */
#include "ui/frame/bind.hpp"

#include "common/num.hpp"
#include "record/settle.hpp"
#include "rules/engine/equip.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

// "containers.3.name" -> true
bool isContainerName(std::string_view path) {
  constexpr std::string_view pre = "containers.";
  if (path.substr(0, pre.size()) != pre) return false;
  auto rest = path.substr(pre.size());
  auto dot = rest.find('.');
  return dot != std::string_view::npos && dot > 0 && rest.substr(dot) == ".name";
}

// "inventory.3.eq" -> true
bool isItemEq(std::string_view path) {
  constexpr std::string_view pre = "inventory.";
  if (!path.starts_with(pre) || !path.ends_with(".eq")) return false;
  auto index = path.substr(pre.size(), path.size() - pre.size() - 3);
  return !index.empty() && index.find('.') == std::string_view::npos;
}

// Holds the current value between 0 and the maximum: with a maximum of 20, a current 31 becomes
// 20. A negative maximum counts as 0, so the range never turns inside out.
void clampCurrent(Json& rec, const char* maxKey, const char* curKey) {
  Json* ship = rec.contains("ship") && rec["ship"].is_object() ? &rec["ship"] : nullptr;
  if (!ship) return;
  double mx = num(ship->contains(maxKey) ? (*ship)[maxKey] : Json());
  double cur = num(ship->contains(curKey) ? (*ship)[curKey] : Json());
  (*ship)[curKey] = jnum(clamp(cur, 0.0, std::max(0.0, mx)));
}

}  // namespace

void bindRecord(Json& rec, std::string_view path, const Json& value, bool final) {
  // Copied before setPath overwrites it, since the rules below need the earlier value.
  Json old;
  if (const Json* o = getPath(rec, path)) old = *o;
  if (!setPath(rec, path, value)) return;
  // Stored as a saved file reads it back: a whole number where the file keeps one, held to the
  // field's range, a container's blank name as "Container" (its items find it by name).
  settle(rec, path);
  // Read back because settling may have altered it; the rules below must compare and pass on the
  // stored value, not the raw input.
  Json v;
  if (const Json* stored = getPath(rec, path)) v = *stored;

  if (isContainerName(path)) {
    std::string from = textOf(old), to = textOf(v);
    Json* inv = rec.contains("inventory") ? &rec["inventory"] : nullptr;
    if (from != to && inv && inv->is_array())
      for (Json& it : *inv)
        if (it.is_object() && text(it, "container") == from && it.contains("container")) it["container"] = to;
  }

  // Dropping the last three characters turns "inventory.3.eq" into "inventory.3", the item itself.
  if (isItemEq(path) && old != v)
    if (const Json* item = getPath(rec, path.substr(0, path.size() - 3)); item && item->is_object())
      followWornFields(rec, Json(*item));

  // Waits for the final edit: typing 45 passes through 4, which would otherwise cut the current
  // points to 4.
  if (final && path == "ship.mhpMax") clampCurrent(rec, "mhpMax", "mhpCur");
  if (final && path == "ship.spMax") clampCurrent(rec, "spMax", "spCur");

  if (path == "gadg.proto" && old != v) {
    setPath(rec, "gadg.frameOn", false);
    setPath(rec, "gadg.macHp", nullptr);
  }
}

void bindVal(Sheet& sh, std::string_view path, const Json& value, bool final) {
  bindRecord(sh.rec, path, value, final);
  sh.mark();
}

}  // namespace vk
