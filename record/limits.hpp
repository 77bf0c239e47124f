#pragma once
// The ranges of the record's bounded whole-number fields. The loader holds what it reads to these,
// and the binding holds an edit of the same field to the same range.
#include "common/num.hpp"

#include <array>
#include <string_view>

namespace vk {

struct FieldLimit {
  std::string_view path;  // the field's record path, as the page's controls name it
  long long lo;
  long long hi;

  constexpr long long clamp(long long v) const { return vk::clamp(v, lo, hi); }
};

inline constexpr FieldLimit LEVEL{"level", 1, 20};
inline constexpr FieldLimit EXHAUSTION{"exhaustion", 0, 6};
inline constexpr FieldLimit DEATH_SUCCESSES{"death.s", 0, 3};
inline constexpr FieldLimit DEATH_FAILURES{"death.f", 0, 3};
inline constexpr FieldLimit SHIP_CLASS{"ship.vkClass", 1, 9};
inline constexpr FieldLimit SHIP_RECHARGES{"ship.recharges", 0, 2};
inline constexpr FieldLimit SHIP_EXPLOSION_SUCCESSES{"ship.expS", 0, 3};
inline constexpr FieldLimit SHIP_EXPLOSION_FAILURES{"ship.expF", 0, 3};

// A ship whose number of system slots reads as 0 has the usual 8.
inline constexpr long long SHIP_SLOTS_USUAL = 8;

// All of the limits above, in record order.
inline constexpr std::array<FieldLimit, 8> FIELD_LIMITS{
    LEVEL,      EXHAUSTION,     DEATH_SUCCESSES,          DEATH_FAILURES,
    SHIP_CLASS, SHIP_RECHARGES, SHIP_EXPLOSION_SUCCESSES, SHIP_EXPLOSION_FAILURES};

}  // namespace vk
