#pragma once
// The two void-jump tables (VK p.233-234), each a d100 table whose rows cover 1 to 100 without gaps
// or overlaps. The texts are our one-line summaries; the GM can pick or skip a result.
#include "common/find.hpp"

#include <array>
#include <span>
#include <string_view>

namespace vk {

inline constexpr std::string_view VOID_JUMPS_REF = "VK p.233-234";

struct JumpRow {
  int low;
  int high;
  std::string_view title;
  std::string_view text;
};

inline constexpr std::array<JumpRow, 17> BLIND_JUMP{{
    {1, 6, "Dead Magic Zone", "The ship comes out inside a Dead Magic Zone: its systems go dark and the Velkar engine won't work until it is clear."},
    {7, 12, "Breakdown", "The jump overstrains the ship and something breaks down; it needs repairs before the next jump."},
    {13, 18, "Impending Crash", "The ship arrives on a collision course and the crew must act fast to avoid a crash."},
    {19, 24, "Solar Orbit", "The ship emerges dangerously close to a star."},
    {25, 30, "Space Junk", "The ship drops into a drifting field of wreckage and debris."},
    {31, 36, "Hungry Creatures", "Something that lives in the void notices the ship and wants to feed on it."},
    {37, 42, "Spacewhale", "The ship comes out next to an enormous spacewhale."},
    {43, 48, "Space Pirates", "Pirates are waiting at the arrival point, or turn up soon after, and want the ship's cargo."},
    {49, 53, "Asteroid Field", "The ship arrives in the middle of an asteroid field and has to pick its way out."},
    {54, 59, "Displaced", "The jump goes astray and the ship arrives somewhere other than where it aimed."},
    {60, 65, "Derelict Spacecraft", "An abandoned vessel drifts near the arrival point, waiting to be explored."},
    {66, 71, "Undiscovered Planet", "The ship finds a planet that appears on no chart."},
    {72, 77, "Cascade Jump", "The engine fires again by itself and carries the ship into a further jump."},
    {78, 83, "Temporal Shift", "Time slips during the jump, so more or less of it has passed outside than aboard."},
    {84, 89, "Space Sickness", "The strain of the jump leaves the crew sick when they come out."},
    {90, 95, "Deep Space", "The ship arrives in empty space, far from anything."},
    {96, 100, "Perfect Jump", "The jump goes exactly as planned."},
}};

inline constexpr std::array<JumpRow, 12> ASSISTED_JUMP{{
    {1, 9, "Nebula", "The route runs through a nebula that clouds sight and sensors."},
    {10, 17, "[Redacted]", "The crew come across something they were never meant to see; the GM decides what it is."},
    {18, 25, "Bug on the Windshield", "Something small strikes the ship as it arrives."},
    {26, 34, "Derelict Spacecraft", "An abandoned vessel drifts near the arrival point."},
    {35, 42, "Undiscovered Planet", "A planet missing from every chart lies close to the route."},
    {43, 50, "Solar Reef", "The ship arrives beside a solar reef drifting near a star."},
    {51, 59, "Jettisoned Contraband", "Someone dumped illicit cargo nearby, and its owners may come back for it."},
    {60, 67, "Stowaway", "Someone, or something, has been hiding aboard."},
    {68, 75, "S.O.S.", "The ship picks up a distress call."},
    {76, 84, "Ship on Cooldown", "Another ship waits nearby for its own engine to recharge."},
    {85, 92, "Advertisement", "A broadcast advertisement floods the ship's channels as it arrives."},
    {93, 100, "Hearthstation", "The ship arrives near a hearthstation, a place to rest and resupply."},
}};

// The row a d100 result falls in; nullptr for a result outside the table (below 1 or above 100).
constexpr const JumpRow* findJump(std::span<const JumpRow> table, long long roll) {
  return findIf(table, [&](const JumpRow& r) { return r.low <= roll && roll <= r.high; });
}

}  // namespace vk
