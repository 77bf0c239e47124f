#pragma once
// The numbers of making a character: the standard array, the point-buy budget and costs, the fixed
// hit points a Hit Die gives at each level after the first, and the limits of scores written in.
#include "common/find.hpp"

#include <array>

namespace vk {

// Each value goes to one ability.
inline constexpr std::array<int, 6> STANDARD_ARRAY{15, 14, 13, 12, 10, 8};

// Point buy: 27 points over scores of 8 to 15, each costing as below.
inline constexpr int POINT_BUY_BUDGET = 27;
inline constexpr int POINT_BUY_MIN = 8;
inline constexpr int POINT_BUY_MAX = 15;
// The cost of a score, indexed by score - 8 (8 costs 0, 15 costs 9).
inline constexpr std::array<int, 8> POINT_BUY_COST{0, 1, 2, 3, 4, 5, 7, 9};

// Scores the player rolled and types in are held to what the ability dialog offers.
inline constexpr int ROLLED_MIN = 1;
inline constexpr int ROLLED_MAX = 30;

// A background's increases never raise a score above this.
inline constexpr int BACKGROUND_CAP = 20;

// The Hit Dice a class may have, with the fixed hit points each gives a level after the first
// (half the faces plus one) instead of a roll.
struct HitDieRow {
  int faces;
  int fixed;
};
inline constexpr std::array<HitDieRow, 4> HIT_DICE{{{6, 4}, {8, 5}, {10, 6}, {12, 7}}};

constexpr const HitDieRow* findHitDie(int faces) {
  return findIf(HIT_DICE, [&](const HitDieRow& r) { return r.faces == faces; });
}

}  // namespace vk
