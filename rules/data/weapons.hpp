/*
 * Keeps the weapons as a compile-time array of plain rows and finds one by name with a linear
 * lookup through findRow. The texts are views of string literals and the array is a constant, so a
 * row pointer from findWeapon stays valid for the whole run. A row refers to the reference texts
 * by name only: its mastery goes to findMastery, and the single names within its properties match
 * findWeaponProp once the list is split and the brackets are cut off.
 */
#pragma once
// The setting's weapon and blaster table (VK p.162-163). Row order is the order pickers show.
// A weapon is a blaster when its properties name "Blaster"; the item rules apply that test.
#include "common/find.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace vk {

// Weapon Mastery: the weapons whose mastery property a character may use at once.
inline constexpr std::size_t MAX_MASTERIES = 2;

// The table fills these fields by position. Most are string views, so two swapped texts in a row
// still compile, and a field inserted in the middle shifts the values after it.
struct WeaponRow {
  // The lookup key, compared as exact text: letter case and the accent in "Skathéri Warclub"
  // count.
  std::string_view name;
  // For a Versatile weapon these are the one-handed dice; the two-handed dice stand in the
  // properties. The Laser Sword has "1d8" here and "Versatile (1d10)" there.
  std::string_view dice;     // damage dice, "1d8"
  std::string_view type;     // damage type
  // Names are separated by a comma and a space, and a bracket belongs to the name before it:
  // "Thrown (20/60)" is normal range 20 and long range 60 feet. The dash is real text, so a test
  // for an empty string does not detect a weapon without properties.
  std::string_view properties;   // "Finesse, Versatile (1d10)"; "—" for none
  // findMastery cuts at the bracket and trims the space left behind, so "Mounted (2d8)" becomes
  // "Mounted " and then "Mounted". Without the bracket the text must equal the key exactly.
  std::string_view mastery;      // a MASTERY_PROPS key, maybe with a bracketed note ("Mounted (2d8)")
  // Fractional because light items need it: a Hardlight Dart weighs 0.25.
  double weight;                 // pounds
  double cost;                   // credits
  // The blaster classes go to exactly the rows whose properties name "Blaster", so change both
  // together.
  std::string_view weaponClass;  // "Simple Melee" ... "Martial Blaster"
};

// The size is written out: one row too many fails to compile, while one too few leaves a blank row
// with an empty name at the end. Rows of one class stand together, so put a new one within its
// class group to keep the pickers in order.
inline constexpr std::array<WeaponRow, 35> WEAPONS{{
    {"Antimatter Dagger", "1d4", "Necrotic", "Finesse, Light, Thrown (20/60)", "Nick", 4, 50, "Simple Melee"},
    {"Ballistic Glove", "1d4", "Force", "Finesse, Light", "Shift", 1, 55, "Simple Melee"},
    {"Skathéri Warclub", "1d8", "Piercing", "Two-Handed", "Push", 10, 5, "Simple Melee"},
    {"Star Hammer", "1d6", "Radiant", "—", "Sap", 4, 60, "Simple Melee"},
    {"Utility Axe", "1d6", "Slashing", "Thrown (20/60)", "Vex", 2, 10, "Simple Melee"},
    {"Wrenchinator", "1d8", "Bludgeoning", "Two-Handed", "Push", 2, 30, "Simple Melee"},
    {"Hardlight Dart", "1d6", "Force", "Destructible, Finesse, Light, Thrown (20/60)", "Vex", 0.25, 1,
     "Simple Ranged"},
    {"Arc Baton", "1d8", "Lightning", "—", "Jolt", 2, 175, "Martial Melee"},
    {"Battlefist", "1d8", "Bludgeoning", "—", "Sap", 3, 100, "Martial Melee"},
    {"Laser Claws", "1d6", "Radiant", "Finesse, Light", "Nick", 1, 125, "Martial Melee"},
    {"Laser Sword", "1d8", "Radiant", "Finesse, Versatile (1d10)", "Sap", 3, 200, "Martial Melee"},
    {"Laser Greatsword", "2d6", "Radiant", "Heavy, Two-Handed", "Cleave", 6, 400, "Martial Melee"},
    {"Photonic Lash", "1d6", "Radiant", "Finesse, Reach", "Topple", 2, 150, "Martial Melee"},
    {"Plasma Cutter", "1d12", "Slashing", "Heavy, Two-Handed", "Graze", 10, 250, "Martial Melee"},
    {"Repulsor Mace", "1d8", "Force", "Versatile (1d10)", "Push", 4, 100, "Martial Melee"},
    {"Riveter", "1d12", "Piercing", "Heavy, Two-Handed", "Push", 10, 175, "Martial Melee"},
    {"Rocket Hammer", "2d6", "Bludgeoning", "Heavy, Two-Handed", "Cleave", 18, 300, "Martial Melee"},
    {"Thermal Lance", "1d10", "Fire", "Heavy, Reach, Two-Handed", "Graze", 6, 350, "Martial Melee"},
    {"Void Needle", "1d8", "Necrotic", "Finesse", "Shift", 2, 200, "Martial Melee"},
    {"Bomb", "1d10", "Fire", "Destructible, Finesse, Thrown (30/90)", "Explode", 1, 2, "Martial Ranged"},
    {"Antimatter Pistol", "2d4", "Necrotic", "Blaster (30/120), Firearm, Light", "Vex", 2, 100, "Simple Blaster"},
    {"Avia-Ra Sunstaff", "2d6", "Radiant", "Blaster (80/320), Firearm, Two-Handed", "Bludgeon", 6, 250,
     "Simple Blaster"},
    {"Bolt Caster", "2d6", "Force", "Blaster (30/120), Cooldown, Firearm", "Push", 5, 150, "Simple Blaster"},
    {"Ion Cannon", "2d6", "Radiant", "Blaster (20/60), Firearm, Recoil, Two-Handed", "Scatter", 6, 275,
     "Simple Blaster"},
    {"Phaser", "2d4", "Lightning", "Blaster (30/120), Firearm, Light", "Jolt", 2, 100, "Simple Blaster"},
    {"Standard Carbine", "2d6", "Radiant", "Blaster (80/320), Firearm, Two-Handed", "Slow", 7, 175,
     "Simple Blaster"},
    {"Antimatter Carbine", "2d6", "Necrotic", "Blaster (80/320), Firearm, Two-Handed", "Automatic", 4, 400,
     "Martial Blaster"},
    {"Blitz Cannon", "2d8", "Radiant", "Blaster (20/60), Firearm, Recoil, Two-Handed", "Scatter", 7, 650,
     "Martial Blaster"},
    {"Concussion Rifle", "2d8", "Force", "Blaster (90/360), Firearm, Heavy, Recoil, Two-Handed", "Sighted", 8,
     550, "Martial Blaster"},
    {"Dueling Laser", "2d6", "Radiant", "Blaster (30/120), Cooldown, Firearm, Light", "Bludgeon", 3, 350,
     "Martial Blaster"},
    {"Magnus", "2d8", "Radiant", "Blaster (30/120), Cooldown, Firearm, Heavy", "Overheat", 6, 700,
     "Martial Blaster"},
    {"Plasma Launcher", "2d8", "Fire", "Blaster (80/320), Cooldown, Firearm, Two-Handed", "Explode", 8, 750,
     "Martial Blaster"},
    {"REC Gun", "2d6", "Radiant", "Blaster (100/400), Firearm, Heavy, Two-Handed", "Mounted (2d8)", 40, 600,
     "Martial Blaster"},
    {"Repeater", "2d6", "Radiant", "Blaster (60/240), Firearm", "Vex", 3, 300, "Martial Blaster"},
    {"Swarm Pistol", "2d4", "Radiant", "Blaster (20/60), Firearm, Light", "Automatic", 2, 350,
     "Martial Blaster"},
}};

// The weapon row of exactly that name, or nullptr.
constexpr const WeaponRow* findWeapon(std::string_view name) { return findRow(WEAPONS, &WeaponRow::name, name); }

}  // namespace vk
