#pragma once
// Building the crew's ship: the slots its fit-out takes, entries made from the catalogues, the Ship
// Statistics by Level, the starting systems, what the fit-out is worth and the crew's build budget.
#include "common/read.hpp"
#include "rules/data/ship_fitout.hpp"
#include "rules/data/ship_tables.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

// Weapons that are not frame weapons, plus every installed system (upgrades take none).
long long slotsUsed(const Json& ship);
// Whether the ship meets a prerequisite text. The engine class is read as the page shows it (held
// to 1-9), so "Velkar Class 1+" is met by every ship.
bool shipMeets(const Json& ship, std::string_view prereq);

// The range of a catalogue weapon: the first bracket of its properties whose text is digits, commas,
// slashes and spaces, closed by ";" or ")" ("Ammunition (4,000/12,000; Shell)" gives
// "4,000/12,000"); empty when there is none.
std::string weaponRange(std::string_view properties);
// "Melee" when the class says melee, else (not for frame weapons) "Fixed" when the properties say
// fixed, else "Ranged".
std::string weaponKind(const ShipWeapon& row, bool frame);
// New entries with a fresh id. A catalogue weapon keeps its price as `cost` (after the notes, only
// when not 0) and gets no ammunition count.
Json shipWeaponEntry(const ShipWeapon& row, bool frame);
Json blankWeapon();
Json shipSystemEntry(const ShipSystem& row);
// A system of that name: its catalogue cost, text and charges, or cost 0 and no notes.
Json shipSystemNamed(std::string_view name);
Json blankSystem();
Json shipUpgradeEntry(const ShipUpgrade& row);
Json blankUpgrade();
Json blankCrew();

// Writes the level's row (size, class, hull, AC, shields, speed, manoeuvrability, slots, cargo,
// passengers). A hull that was full (at or above the old maximum) becomes the new maximum,
// otherwise it is capped at it; the same for the shields.
void applyShipStats(Json& ship, const ShipStats& row);

// The starting systems and each crew role's system (once per Gunner, once for the other roles),
// less those installed (names ignoring case, repeats counted), in that order.
std::vector<std::string> missingStartingSystems(const Json& ship);

// The costs of the non-frame weapons, the systems and the upgrades.
long long installedValue(const Json& ship);
// Roster members with a role other than Passenger, at least 1.
long long crewCounted(const Json& ship);
// (1,000 + 150 per level after 1st) per crew member counted.
long long buildBudget(long long level, const Json& ship);

}  // namespace vk
