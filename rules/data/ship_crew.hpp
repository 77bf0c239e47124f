#pragma once
// The crew roles with their ship actions (VK p.220-221), and the headings of the ship-combat rules
// (VK p.222-224) and of the Battleframe rules (VK p.225), each with our one-line summary.
#include "common/find.hpp"
#include "rules/data/ship_tables.hpp"

#include <array>
#include <span>
#include <string_view>

namespace vk {

struct CrewAction {
  std::string_view name;
  std::string_view type;  // "Action", "Bonus Action", "Magic action"
  std::string_view text;
};

namespace ship_detail {
inline constexpr std::array<CrewAction, 3> CAPTAIN_ACTIONS{{
    {"Fire at Will", "Action", "You order the gunners to open fire, so the ship's weapons attack."},
    {"Full Power to Shields", "Action", "You divert power to the shields, restoring all of the ship's Shield Points."},
    {"Full Speed Ahead", "Action", "You push the engines past their usual limit for extra speed this turn."},
}};
inline constexpr std::array<CrewAction, 3> ENGINEER_ACTIONS{{
    {"Move Shield", "Bonus Action", "You turn the shields to guard a different side of the ship."},
    {"Emergency Repairs", "Action",
     "Make a DC 15 Strength (Athletics) or Intelligence (Technology) check; on a success the hull regains a number of "
     "d6 equal to half your level (rounded down, at least 1) plus the modifier of the ability you used."},
    {"Use System", "Action", "You run one of the ship's systems, such as its cloaking, probe or tractor beam."},
}};
inline constexpr std::array<CrewAction, 2> GUNNER_ACTIONS{{
    {"Attack", "Action", "You fire one of the ship's weapons with your own Proficiency Bonus and ability modifier."},
    {"Arcane Cannon", "Magic action",
     "You cast a spell through the Arcane Cannon at Mega scale: distances ×100, Mega damage, Mega targets only."},
}};
inline constexpr std::array<CrewAction, 4> PILOT_ACTIONS{{
    {"Move and Fire", "Action", "You fly the ship and fire one of its weapons as part of the same manoeuvre."},
    {"Evasive Maneuvers", "Action", "You fly defensively, making the ship harder to hit until your next turn."},
    {"Targeted Strike", "Action", "You line the ship up for a precise shot at a chosen part of a target."},
    {"Void Jump", "Action", "You start the Velkar engine; it charges for 1 minute, then the ship jumps."},
}};
}  // namespace ship_detail

inline constexpr std::string_view CREW_ROLES_REF = "VK p.220-221";

struct CrewRole {
  std::string_view name;
  int page;  // VK page
  std::span<const CrewAction> actions;
};
// Passenger, the fifth role of the crew roster, has no actions and no entry here.
inline constexpr std::array<CrewRole, 4> CREW_ROLES{{
    {"Captain", 220, ship_detail::CAPTAIN_ACTIONS},
    {"Engineer", 220, ship_detail::ENGINEER_ACTIONS},
    {"Gunner", 220, ship_detail::GUNNER_ACTIONS},
    {"Pilot", 221, ship_detail::PILOT_ACTIONS},
}};

// The crew role of that name (ignoring case), or nullptr.
constexpr const CrewRole* findCrewRole(std::string_view name) {
  return findRowNoCase(CREW_ROLES, &CrewRole::name, name);
}

// ---- Rules headings for reference -----------------------------------------------------------

struct ShipRuleHeading {
  std::string_view title;
  std::string_view text;
  int page;  // VK page
};

inline constexpr std::string_view SHIP_COMBAT_REF = "VK p.222-224";
inline constexpr std::array<ShipRuleHeading, 12> SHIP_COMBAT{{
    {"Initiative", "A ship fight runs on the Initiative order like any other; each crew member acts on their own turn from their station.", 222},
    {"Facing", "A ship has a front, sides and a back: Fixed weapons fire forward and the shields guard one side at a time.", 222},
    {"Cone of Movement", "A ship flies forward and can turn only within the cone its manoeuvrability allows.", 222},
    {"Grid or cinematic", "Fights can be played on a grid of ship-sized squares or told in the narrative without one.", 222},
    {"Variant: 3D combat", "An optional rule that also tracks height, so ships can pass above and below each other.", 222},
    {"Deploying Fighters", "Fighters launch from a Fighter Bay and then fight as ships of their own.", 223},
    {"Boarding", "A crew can cross to a ship alongside and fight aboard it at ordinary scale.", 223},
    {"Damage and shields", "Mega damage to the side the shields face takes Shield Points first; the shields regain half their maximum at the start of the Initiative order.", 223},
    {"Immunities", "Ships shrug off many effects meant for creatures; the book lists which ones.", 224},
    {"Repairing", "A disabled system comes back with a Utilize action and a DC 15 Intelligence (Technology) check; a Long Rest restores a ship with at least 1 Mega HP to full.", 224},
    {"At 0 Mega Hit Points", "Every system and weapon goes down and one character rolls an Explosion Saving Throw for the ship at the end of the Initiative order: 10 or higher succeeds, three successes leave a derelict wreck, three failures an explosion.", 224},
    {"Selling a ship", "A ship can be sold, usually for less than it cost to build.", 224},
}};

inline constexpr std::string_view MECHA_RULES_REF = "VK p.225";
inline constexpr std::array<ShipRuleHeading, 7> MECHA_RULES{{
    {"Battleframes", "Battleframes are piloted mecha that follow the ship rules as Fighter-sized vessels.", 225},
    {"Actions and attacks", "The pilot acts through the frame and attacks with its frame weapons.", 225},
    {"Movement", "A Battleframe moves at Mega scale on its own speed instead of the pilot's.", 225},
    {"Feats and features", "Many of the pilot's own feats and class features carry over to the frame.", 225},
    {"Pilot actions", "What the pilot can do from the cockpit in a turn besides fighting.", 225},
    {"Dropping to 0 Mega HP", "What happens to a frame, and to the pilot inside it, when it is brought down to 0 Mega HP.", 225},
    {"Frame weapons", "Frame weapons take no slots, and melee frame weapons bypass shields.", 225},
}};

}  // namespace vk
