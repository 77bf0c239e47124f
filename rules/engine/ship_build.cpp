/*
 * Fits out and scales a crew's ship held as JSON. Catalogue rows become self-contained entries
 * with their own id, and the totals for slots, value and crew are counted afresh from the ship's
 * lists on each call, so no running sum is stored. applyShipStats is the one function here that
 * changes a ship; the others read it or return something new for the caller to add.
 */
#include "rules/engine/ship_build.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "record/record.hpp"
#include "rules/engine/ship_combat.hpp"
#include "rules/engine/ship_rules.hpp"

#include <algorithm>

namespace vk {

// A system counts even while its `disabled` flag is set, so switching it off frees no slot.
long long slotsUsed(const Json& ship) {
  long long n = 0;
  for (const Json& w : listOf(ship, "weapons"))
    if (!flagOf(w, {"frame"})) ++n;
  return n + static_cast<long long>(listOf(ship, "systems").size());
}

bool shipMeets(const Json& ship, std::string_view prereq) {
  return prereqOk(prereq, text(ship, "size"), shipClass(ship));
}

// A bracket holding other text stops the scan early and the search moves on: in "Thrown (Shell)
// (60/120)" the S ends the first try and "60/120" is returned.
std::string weaponRange(std::string_view props) {
  for (std::size_t open = props.find('('); open != std::string_view::npos; open = props.find('(', open + 1)) {
    std::size_t i = open + 1;
    while (i < props.size() && (isDigitChar(props[i]) || props[i] == ',' || props[i] == '/' || props[i] == ' ')) ++i;
    if (i < props.size() && (props[i] == ';' || props[i] == ')')) {
      const std::string_view inside = trimmed(props.substr(open + 1, i - open - 1));
      if (!inside.empty()) return std::string(inside);
    }
  }
  return {};
}

std::string weaponKind(const ShipWeapon& row, bool frame) {
  if (containsNoCase(row.weaponClass, "melee")) return "Melee";
  if (!frame && containsNoCase(row.properties, "fixed")) return "Fixed";
  return "Ranged";
}

// `atk` starts empty so that shipWeaponNumbers works out the to-hit itself. The properties go into
// `notes` because the combat code looks there for Finesse, Kinetic, Firearm and Ammunition.
Json shipWeaponEntry(const ShipWeapon& row, bool frame) {
  Json w{{"id", uid()},
         {"name", row.name},
         {"kind", weaponKind(row, frame)},
         {"atk", ""},
         {"dmg", row.damage},
         {"range", weaponRange(row.properties)},
         {"mastery", row.mastery}};
  // The file keeps the frame mark before the notes.
  if (frame) w["frame"] = true;
  w["notes"] = frame ? std::string(row.properties) + " \u00b7 frame weapon, no slot" : std::string(row.properties);
  if (row.cost != 0) w["cost"] = row.cost;
  return w;
}

Json blankWeapon() {
  return Json{{"id", uid()}, {"name", ""},  {"kind", "Ranged"}, {"atk", ""},
              {"dmg", ""},   {"range", ""}, {"mastery", ""},    {"notes", ""}};
}

Json shipSystemEntry(const ShipSystem& row) {
  Json s{{"id", uid()}, {"name", row.name}, {"cost", row.cost}, {"disabled", false}, {"notes", row.text}};
  // Charges start full. A system without them gets neither field, and systemDawn reads a missing
  // maximum as 0.
  if (row.charges > 0) {
    s["charges"] = row.charges;
    s["chargesMax"] = row.charges;
  }
  return s;
}

Json shipSystemNamed(std::string_view name) {
  if (const ShipSystem* row = findShipSystem(name)) return shipSystemEntry(*row);
  return Json{{"id", uid()}, {"name", name}, {"cost", 0}, {"disabled", false}, {"notes", ""}};
}

Json blankSystem() { return Json{{"id", uid()}, {"name", ""}, {"cost", 0}, {"disabled", false}, {"notes", ""}}; }

Json shipUpgradeEntry(const ShipUpgrade& row) {
  return Json{{"id", uid()}, {"name", row.name}, {"cost", row.cost}, {"notes", row.text}};
}

Json blankUpgrade() { return Json{{"id", uid()}, {"name", ""}, {"cost", 0}, {"notes", ""}}; }

Json blankCrew() { return Json{{"id", uid()}, {"name", ""}, {"role", ""}, {"notes", ""}}; }

void applyShipStats(Json& ship, const ShipStats& row) {
  // The old values must be read before the row overwrites the maximums, or a full hull could not
  // be told from a damaged one.
  const long long oldHull = shipNum(ship, "mhpCur"), oldHullMax = shipNum(ship, "mhpMax");
  const long long oldSp = shipNum(ship, "spCur"), oldSpMax = shipNum(ship, "spMax");
  ship["size"] = row.size;
  ship["vkClass"] = row.vkClass;
  ship["mhpMax"] = row.mhpMax;
  ship["ac"] = row.ac;
  ship["spMax"] = row.spMax;
  ship["speed"] = row.speed;
  ship["maneuver"] = row.maneuver;
  ship["slotsTotal"] = row.slots;
  ship["cargo"] = row.cargo;
  ship["passengers"] = row.passengers;
  // Going from a maximum of 30 to 45, a hull of 30 becomes 45 and one of 20 stays 20. A ship with
  // no numbers yet reads 0 of 0, which counts as full.
  auto refill = [](long long cur, long long oldMax, long long newMax) {
    return cur >= oldMax ? newMax : clamp(cur, 0LL, static_cast<long long>(newMax));
  };
  ship["mhpCur"] = refill(oldHull, oldHullMax, row.mhpMax);
  ship["spCur"] = refill(oldSp, oldSpMax, row.spMax);
}

std::vector<std::string> missingStartingSystems(const Json& ship) {
  std::vector<std::string> wanted(STARTING_SYSTEMS.begin(), STARTING_SYSTEMS.end());
  std::vector<std::string> once;
  for (const Json& c : listOf(ship, "crew")) {
    const std::string_view sys = roleSystem(trimmed(text(c, "role")));
    if (sys.empty()) continue;
    // Each Gunner asks for a system of their own; for the other roles `once` keeps a system from
    // being asked for twice, even by two different roles.
    const bool repeat = equalsNoCase(trimmed(text(c, "role")), "Gunner");
    if (!repeat && std::find(once.begin(), once.end(), sys) != once.end()) continue;
    if (!repeat) once.emplace_back(sys);
    wanted.emplace_back(sys);
  }
  std::vector<std::string> missing;
  const Json& systems = listOf(ship, "systems");
  for (std::size_t k = 0; k < wanted.size(); ++k) {
    // The k-th occurrence of a name is added only when fewer than that many are installed.
    long long occurrence = 0, installed = 0;
    for (std::size_t j = 0; j <= k; ++j)
      if (equalsNoCase(wanted[j], wanted[k])) ++occurrence;
    for (const Json& s : systems)
      if (equalsNoCase(trimmed(text(s, "name")), wanted[k])) ++installed;
    // If a name is wanted twice and installed once, the first occurrence is covered (1 < 1 is
    // false) and the second is missing (1 < 2).
    if (installed < occurrence) missing.push_back(wanted[k]);
  }
  return missing;
}

long long installedValue(const Json& ship) {
  double sum = 0;
  auto cost = [](const Json& e) {
    const Json* c = get(e, "cost");
    return c ? num(*c) : 0.0;
  };
  for (const Json& w : listOf(ship, "weapons"))
    if (!flagOf(w, {"frame"})) sum += cost(w);
  for (std::string_view list : {"systems", "upgrades"})
    for (const Json& e : listOf(ship, list)) sum += cost(e);
  return int_(sum);
}

long long crewCounted(const Json& ship) {
  long long n = 0;
  for (const Json& c : listOf(ship, "crew")) {
    // The string is kept in a variable because `role` is only a view into it.
    const std::string roleText = text(c, "role");
    const std::string_view role = trimmed(roleText);
    if (!role.empty() && !equalsNoCase(role, "Passenger")) ++n;
  }
  return std::max(1LL, n);
}

long long buildBudget(long long level, const Json& ship) {
  // Level 5 with three counted members gives (1,000 + 150 * 4) * 3 = 4,800.
  return (1000 + 150 * (clamp(level, 1LL, 20LL) - 1)) * crewCounted(ship);
}

}  // namespace vk
