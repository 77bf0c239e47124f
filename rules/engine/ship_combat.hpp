#pragma once
// What the crew's ship does in a fight and between stars: hull and shields, Explosion Saving
// Throws, the Engineer's Emergency Repairs, ship weapon numbers and ammunition, dawn recharges of
// charged systems, void jumps and engine recharges. The sheet never rolls: each rule takes the
// number the player rolled. Writers change `ship` of the record and nothing else (a spell slot for
// a Paladin's engine recharge); readers never change anything.
#include "common/read.hpp"
#include "rules/engine/derive.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vk {

// ---- Reading the ship ------------------------------------------------------------------------

// The record's `ship` when it is an object; an empty object otherwise.
const Json& shipOf(const Json& rec);
// A whole-number field of the ship read leniently (text, a number, missing is 0).
long long shipNum(const Json& ship, std::string_view key);
// The engine class 1-9 (a select stores it as text; unreadable reads as 0 and is held to 1).
long long shipClass(const Json& ship);
// The Explosion counters, each held to 0-3, and the engine recharges used, held to 0-2.
long long expSuccesses(const Json& ship);
long long expFailures(const Json& ship);
long long rechargesUsed(const Json& ship);
// max(0, 2 + recharges - jumps made): two jumps a day, one more per recharge.
long long jumpsLeft(const Json& ship);
// Whether an upgrade whose name contains part (ignoring case) is installed.
bool hasUpgrade(const Json& ship, std::string_view part);

// ---- Hull, shields and the Explosion Saving Throw ----------------------------------------------

// The hull moves by step within 0...max(0, mhpMax). Damage at 0 Mega HP is an Explosion failure;
// any Mega HP regained from 0 clears both counters.
void hullStep(Json& rec, long long step);
// Shields by step, by half their maximum (rounded down), or to full, within 0...max(0, spMax).
void shieldStep(Json& rec, long long step);
void shieldRegen(Json& rec);
void shieldFull(Json& rec);
// Hull and shields to their maximums.
void shipFill(Json& rec);
// A counter ("s" successes, "f" failures) moved by step within 0-3; false for any other name.
bool expAdjust(Json& rec, std::string_view counter, long long step);
void expReset(Json& rec);
// The roll prompt's note for an Explosion Saving Throw (with Advantage under Explosion Failsafe).
std::string explosionNote(const Json& rec);
// Applies a d20 (held to 1-20) and returns the message: natural 20 lifts the hull to at least 1
// and clears the counters, natural 1 is two failures, 10+ a success, else a failure; three of a
// kind adds the outcome.
std::string explosionSave(Json& rec, long long d20);
// The refusal of a Long Rest's repairs at 0 Mega HP, or empty once it has filled hull and shields.
std::string longRestRepairs(Json& rec);
bool longRestRefused(const Json& rec);

// ---- Emergency Repairs ---------------------------------------------------------------------------

struct RepairRoll {
  std::string skill;  // "Technology" or "Athletics"
  bool advanced = false;
  long long dc = 15;
  long long dice = 1;        // d6s: half the level, at least 1
  long long mod = 0;         // the skill's ability modifier
  long long skillBonus = 0;  // the character's whole skill bonus
};
// Technology (Intelligence) unless the skill is Athletics (Strength); Advanced Repairs is DC 20, +10.
RepairRoll repairRoll(const Json& rec, const Derived& d, std::string_view skill, bool advanced);
// The roll prompt's note.
std::string repairNote(const RepairRoll& r);
// Adds max(0, total + mod (+10)) to the hull and returns the message.
std::string applyRepair(Json& rec, const RepairRoll& r, long long total);
// A feat named like Chief Engineer opens Advanced Repairs.
bool chiefEngineer(const Json& rec);

// ---- Ship weapons ----------------------------------------------------------------------------------

struct ShipWeaponNumbers {
  std::string_view ability;  // "str" or "dex"
  long long toHit = 0;
  bool typed = false;  // the Atk column holds a whole number
  std::string damage;  // empty without a dice expression
};
// Finesse or Kinetic take the better of Strength and Dexterity (Strength on a tie); otherwise
// Strength for a melee weapon, Dexterity for ranged and fixed ones.
std::string_view shipWeaponAbility(const Json& weapon, const Derived& d);
// The automatic to-hit: Proficiency Bonus + the ability's modifier + the Exhaustion penalty.
long long shipAutoToHit(const Json& weapon, const Derived& d);
// A typed Atk: a whole number with an optional sign ("+", "-" or "−"), or nothing.
std::optional<long long> typedAtk(std::string_view atk);
// The first dice expression of a damage text, spaces removed ("2d6 + 2 Mega" gives "2d6+2"); empty
// for none.
std::string firstDice(std::string_view dmg);
ShipWeaponNumbers shipWeaponNumbers(const Json& weapon, const Derived& d);
// Whether the weapon's notes name the Ammunition property.
bool usesAmmunition(const Json& weapon);
// The rounds left of an Ammunition weapon once the player typed a count; nothing otherwise.
std::optional<long long> ammoCount(const Json& weapon);
// The weapon's name, or "Ship weapon".
std::string shipWeaponName(const Json& weapon);

// ---- Charged systems ---------------------------------------------------------------------------------

// A d6 (held to 1-6) of charges back, up to the system's maximum.
void systemDawn(Json& system, long long d6);

// ---- Void jumps ----------------------------------------------------------------------------------------

enum class Recharge { Slot, Hypercapacitor, Other };
// "slot", "hyper", "other"; nothing for any other text.
std::optional<Recharge> rechargeOf(std::string_view how);
// The refusal of a jump (none left), or empty.
std::string jumpRefusal(const Json& rec);
void jumpDo(Json& rec);
void jumpReset(Json& rec);
// The lowest level from the engine class to 5 at which a Paladin has a slot left; 0 for none (and
// for any other class).
int rechargeSlotLevel(const Json& rec);
// Whether the slot recharge button is offered: a Paladin with such a slot, fewer than 2 recharges
// and fewer than 4 jumps made.
bool slotRechargeOpen(const Json& rec);
// The refusal of a recharge (two already used; no slot of the engine's class), or empty.
std::string rechargeRefusal(const Json& rec, Recharge how);
// One recharge; by spell slot it spends the lowest fitting slot. Call only without a refusal.
void applyRecharge(Json& rec, Recharge how);

}  // namespace vk
