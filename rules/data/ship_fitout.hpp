#pragma once
// What a ship can be fitted with: systems (VK p.206-209), upgrades (VK p.213-214), ship weapons
// (VK p.211-212) and Battleframe frame weapons (VK p.227-228), with the weapon properties
// (VK p.212) and the Mega-scale masteries (VK p.213). The rules texts are our short summaries of
// the book's entries; an installed system or upgrade gets its text as its notes.
#include "common/find.hpp"
#include "rules/data/ship_tables.hpp"

#include <array>
#include <string_view>

namespace vk {

// Prerequisite texts: none, a size ("{Size} Size or larger") or an engine class.
inline constexpr std::string_view PREREQ_NONE = "—";

// ---- Ship systems: each takes one slot ---------------------------------------------------

inline constexpr std::string_view SHIP_SYSTEMS_REF = "VK p.206-209";

struct ShipSystem {
  std::string_view name;
  int cost;  // CR
  std::string_view prereq;
  std::string_view text;
  int charges;  // 0: the system has no charges; else installed full, regains 1d6 at dawn
};
inline constexpr std::array<ShipSystem, 18> SHIP_SYSTEMS{{
    {"AI Core", 800, "Personal Size or larger",
     "An artificial intelligence wired into the ship. It talks with the crew, keeps watch over the "
     "ship and its systems, and helps with routine work such as plotting courses and keeping records.",
     0},
    {"Arcane Cannon", 700, "Transport Size or larger",
     "A mount that focuses spells to ship scale. A spellcaster at it can cast a spell at Mega scale "
     "(the Gunner's Arcane Cannon action): distances are multiplied by 100, damage becomes Mega "
     "damage and only Mega targets can be affected. Concentrating on such a spell takes a "
     "Constitution save whenever the ship is damaged (DC 10 or half the Mega damage, at most 30), and "
     "the spell fails if any part of it would reach into an atmosphere or strong gravity.",
     0},
    {"Captain's Chair", 750, "Transport Size or larger",
     "The command seat. The Captain directs the ship from it and takes the Captain's actions: Fire at "
     "Will, Full Power to Shields and Full Speed Ahead (VK p.220).",
     0},
    {"Cloaking", 3000, "Personal Size or larger",
     "A cloaking field that hides the ship from sight and sensors for a time. Using it spends charges; "
     "it holds 6 and regains 1d6 each dawn.",
     6},
    {"Engineer's Station", 800, "Personal Size or larger",
     "The Engineer's post. From it the Engineer turns the shields, makes Emergency Repairs and runs "
     "the ship's other systems (VK p.220).",
     0},
    {"Escape Pods", 600, "—",
     "Pods that carry the crew and passengers clear of the ship when it is lost, such as when it is "
     "about to explode.",
     0},
    {"Escape Pod (Fighter)", 50, "—", "A one-seat ejection pod that gets a fighter's pilot out of a doomed craft.", 0},
    {"Fighter Bay", 850, "Transport Size or larger",
     "A hangar that carries fighters, launches them into a fight and takes them back aboard (Deploying "
     "Fighters, VK p.223).",
     0},
    {"Gunner Bay", 500, "Personal Size or larger",
     "A gunnery post from which one Gunner fires the ship's weapons. Repeatable: every Gunner needs a "
     "bay of their own.",
     0},
    {"Life Support", 400, "—",
     "Keeps the air breathable and the temperature and gravity livable for everyone aboard.", 0},
    {"Manipulators", 550, "Personal Size or larger",
     "Mechanical arms on the hull for grabbing, carrying and working on things outside the ship.", 0},
    {"Pilot's Seat", 400, "—",
     "The helm. The Pilot flies the ship from it and takes the Pilot's actions, the void jump among "
     "them (VK p.221).",
     0},
    {"Probe", 450, "Personal Size or larger",
     "A small craft the ship sends ahead to scout and report back from places too risky to fly into.", 0},
    {"Sensors", 400, "—",
     "Scanners that let the ship see, track and target what is around it. While the Sensors are "
     "disabled the ship has Disadvantage on attack rolls.",
     0},
    {"Shield Generator", 500, "—",
     "Raises the ship's Shield Points. The shields face forward unless the Engineer moves them and "
     "regain half their maximum (rounded down) at the start of the Initiative order. While the "
     "generator is disabled the ship has no Shield Points.",
     0},
    {"Signal Jammer", 2500, "Personal Size or larger",
     "Scrambles communications and sensor locks around the ship.", 0},
    {"Teleporters", 2000, "Transport Size or larger",
     "Sends creatures and cargo between the ship and a nearby place without docking or landing.", 0},
    {"Tractor Beam", 1000, "Personal Size or larger",
     "A beam that seizes objects or smaller craft, holds them and draws them toward the ship.", 0},
}};

// ---- Ship upgrades: they take no slot ----------------------------------------------------------

inline constexpr std::string_view SHIP_UPGRADES_REF = "VK p.213-214";

struct ShipUpgrade {
  std::string_view name;
  int cost;  // CR
  std::string_view text;
  std::string_view prereq;
};
// Five of them change what the sheet does once installed: Dead Reckoner, Explosion Failsafe,
// Expanded Shielding, Hypercapacitor and Panic Drive.
inline constexpr std::array<ShipUpgrade, 15> SHIP_UPGRADES{{
    {"Afterburners", 800, "Extra thrusters that give the ship short bursts of greater speed.", "—"},
    {"Antivirus Module", 750, "Guards the ship's computers against hacking and digital intrusion.", "—"},
    {"Arcana-Resistant Coating", 2000, "A hull coating that helps the ship stand up to spells and magical effects.",
     "—"},
    {"Cruising Engines", 600, "Engines tuned for long, steady flights through normal space.", "—"},
    {"Dead Reckoner", 850,
     "Navigation aid for blind jumps: roll a d6 before the jump, and on a 5 or 6 use the Assisted Jump "
     "table instead of the Blind Jump table.",
     "Velkar Class 1+"},
    {"Expanded Hold", 500, "Enlarges the cargo hold.", "Personal Size or larger"},
    {"Expanded Quarters", 500, "More cabins and living space for the crew and passengers.", "—"},
    {"Expanded Shielding", 3500, "The shields cover two adjacent sides of the ship instead of one.", "—"},
    {"Explosion Failsafe", 700, "The ship makes its Explosion Saving Throws with Advantage.", "—"},
    {"Fabricator", 750, "An onboard workshop that makes parts and simple items from raw stock.", "—"},
    {"Hypercapacitor", 3000,
     "Stores power to recharge the Velkar engine in place of a spell slot; it still counts toward the "
     "two recharges a day.",
     "Velkar Class 1+"},
    {"Medbay", 750, "A medical bay for treating the sick and wounded aboard.", "Personal Size or larger"},
    {"Panic Drive", 1000,
     "While a void jump is charging, roll a d6 at the start of each round; on a 5 or 6 the ship jumps "
     "at once.",
     "Velkar Class 1+"},
    {"Simulator", 1500, "A training room that recreates places and situations for practice.",
     "Transport Size or larger"},
    {"Smuggler's Hold", 400, "A hidden compartment that keeps cargo out of sight of searches and scans.", "—"},
}};

// ---- Ship weapons and frame weapons ------------------------------------------------------------

inline constexpr std::string_view SHIP_WEAPONS_REF = "VK p.211-212";
inline constexpr std::string_view FRAME_WEAPONS_REF = "VK p.227-228";

struct ShipWeapon {
  std::string_view name;
  std::string_view damage;       // dice, "Mega", damage type
  std::string_view properties;   // comma-separated; ranges in feet in brackets
  std::string_view mastery;      // "—" for none
  int cost;                      // CR; 0 when the book gives no price
  std::string_view weaponClass;  // "Simple Ranged", "Martial Melee", ...
};
inline constexpr std::array<ShipWeapon, 15> SHIP_WEAPONS{{
    {"Light Cannon", "2d8 Mega Piercing", "Ammunition (4,000/12,000; Shell), Firearm, Fixed, Kinetic, Mega", "Push",
     500, "Simple Ranged"},
    {"Mining Laser", "2d6 Mega Radiant", "Blaster (2,000/6,000), Firearm, Mega", "Slow", 400, "Simple Ranged"},
    {"Phase Beam", "2d8 Mega Radiant", "Blaster (4,000/12,000), Firearm, Fixed, Mega", "Vex", 600, "Simple Ranged"},
    {"Scorcher", "2d6 Mega Fire", "Blaster (2,000/6,000), Firearm, Mega", "Bypass", 750, "Simple Ranged"},
    {"Auto Turret", "2d8 Mega Radiant", "Blaster (2,500/7,500), Firearm, Mega", "Automatic", 800, "Martial Ranged"},
    {"Heavy Cannon", "2d10 Mega Piercing", "Ammunition (5,000/15,000; Shell), Firearm, Fixed, Kinetic, Mega", "Push",
     1000, "Martial Ranged"},
    {"Lightning Coil", "2d8 Mega Lightning", "Blaster (3,000/9,000), Firearm, Mega", "Slow", 900, "Martial Ranged"},
    {"Neutron Torpedo", "4d8 Mega Force", "Ammunition (6,000/18,000; Torpedo), Firearm, Mega, Recharge", "Bypass",
     3000, "Martial Ranged"},
    {"Pulse Beam", "2d10 Mega Radiant", "Blaster (5,000/15,000), Firearm, Fixed, Mega", "Vex", 1000,
     "Martial Ranged"},
    {"Railgun", "4d10 Mega Force", "Ammunition (6,000/18,000; Slug), Firearm, Fixed, Kinetic, Mega, Recharge",
     "Push", 4000, "Martial Ranged"},
    {"Asteroid Drill", "1d6 Mega Piercing", "Finesse, Mega", "Vex", 550, "Simple Melee"},
    {"Ram", "1d8 Mega Bludgeoning", "Fixed, Mega", "Push", 400, "Simple Melee"},
    {"Plasma Lance", "2d10 Mega Fire", "Fixed, Mega, Recharge", "Bypass", 1500, "Martial Melee"},
    {"Pneumatic Pincer", "1d8 Mega Bludgeoning", "Mega", "Slow", 700, "Martial Melee"},
    {"Rip-Chain", "1d10 Mega Slashing", "Fixed, Mega", "Graze", 800, "Martial Melee"},
}};

// Battleframe weapons; they take no slot.
inline constexpr std::array<ShipWeapon, 16> FRAME_WEAPONS{{
    {"Disruptor Spike", "1d4 Mega Piercing", "Finesse, Light, Mega", "Nick", 400, "Simple Melee"},
    {"Energy Blade", "1d6 Mega Radiant", "Mega, Versatile (1d8)", "Sap", 600, "Simple Melee"},
    {"Tesla Hammer", "1d8 Mega Lightning", "Mega, Two-Handed", "Jolt", 700, "Simple Melee"},
    {"Incinerator Scythe", "1d10 Mega Fire", "Heavy, Mega, Reach, Two-Handed", "Graze", 850, "Martial Melee"},
    {"Mecha Battlefist", "1d8 Mega Bludgeoning", "Mega", "Sap", 700, "Martial Melee"},
    {"Saw Claws", "1d6 Mega Slashing", "Finesse, Light, Mega", "Nick", 750, "Martial Melee"},
    {"Solar Axe", "2d6 Mega Radiant", "Heavy, Mega, Two-Handed", "Cleave", 1000, "Martial Melee"},
    {"Tetsub", "1d12 Mega Bludgeoning", "Heavy, Mega, Two-Handed", "Topple", 950, "Martial Melee"},
    {"Uchigatana", "1d8 Mega Slashing", "Finesse, Mega, Versatile (1d10)", "Vex", 800, "Martial Melee"},
    {"Arc Thrower", "2d6 Mega Lightning", "Blaster (3,000/9,000), Firearm, Mega", "—", 0, "Simple Ranged"},
    {"Missile Pod", "2d6 Mega Force", "Ammunition (2,000/6,000; Missile), Mega", "—", 0, "Simple Ranged"},
    {"S-Laser", "2d4 Mega Radiant", "Blaster (2,000/6,000), Cooldown, Mega", "—", 0, "Simple Ranged"},
    {"Bombard", "2d8 Mega Force", "Ammunition (4,000/12,000; Shell), Mega", "—", 0, "Martial Ranged"},
    {"Flak Gun", "2d6 Mega Piercing", "Ammunition (2,000/6,000; Shell), Mega", "—", 0, "Martial Ranged"},
    {"M-Laser", "2d6 Mega Radiant", "Blaster (3,500/10,500), Firearm, Mega", "—", 0, "Martial Ranged"},
    {"Plasmacaster", "2d6 Mega Fire", "Blaster (2,500/7,500), Firearm, Mega", "Sighted", 1300, "Martial Ranged"},
}};

// ---- Weapon properties (VK p.212) and Mega-scale masteries (VK p.213) --------------------------

inline constexpr std::string_view SHIP_WPN_PROPS_REF = "VK p.212";
inline constexpr std::string_view SHIP_MASTERY_REF = "VK p.213";

struct ShipRuleNote {
  std::string_view name;
  std::string_view text;
};
inline constexpr std::array<ShipRuleNote, 9> SHIP_WPN_PROPS{{
    {"Ammunition", "Each shot spends one round of the ship ammunition named in brackets, after the normal and long range in feet."},
    {"Blaster", "Fires bolts of energy and needs no ammunition; the brackets give its normal and long range in feet."},
    {"Finesse", "Attacks with it use the better of your Strength and Dexterity."},
    {"Firearm", "Your ability modifier is not added to its damage."},
    {"Fixed", "Built into the hull facing forward, so the ship must be pointed at what it fires on."},
    {"Kinetic", "A weapon that hurls mass; as with Finesse, attacks with it use the better of your Strength and Dexterity."},
    {"Mega", "Its damage is Mega damage: each point equals 100 points of ordinary damage."},
    {"Range", "Beyond its normal range an attack has Disadvantage, and beyond its long range it can't reach at all."},
    {"Recharge", "After it fires, the weapon has to recharge before it can fire again."},
}};

inline constexpr std::array<ShipRuleNote, 6> SHIP_MASTERY{{
    {"Automatic", "Fires in rapid bursts that can spread its attacks over several Mega targets."},
    {"Bypass", "Its hits can get past the target's shields and strike the hull directly."},
    {"Graze", "When you miss, the target still takes Mega damage equal to the ability modifier you attacked with."},
    {"Push", "When you hit, you can shove the target ship straight away from yours."},
    {"Slow", "When you hit and deal damage, the target's speed drops until the start of your next turn."},
    {"Vex", "When you hit and deal damage, your next attack roll against that target before the end of your next turn has Advantage."},
}};

// ---- Lookups by name (ignoring case) -------------------------------------------------------

constexpr const ShipSystem* findShipSystem(std::string_view name) {
  return findRowNoCase(SHIP_SYSTEMS, &ShipSystem::name, name);
}
constexpr const ShipUpgrade* findShipUpgrade(std::string_view name) {
  return findRowNoCase(SHIP_UPGRADES, &ShipUpgrade::name, name);
}
// The Mega-scale mastery of that name, or nullptr: only these six open a mastery summary.
constexpr const ShipRuleNote* findShipMastery(std::string_view name) {
  return findRowNoCase(SHIP_MASTERY, &ShipRuleNote::name, name);
}
constexpr const ShipRuleNote* findShipWeaponProp(std::string_view name) {
  return findRowNoCase(SHIP_WPN_PROPS, &ShipRuleNote::name, name);
}

}  // namespace vk
