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

// The range a number typed into a field is held to before it is stored: wider than any real
// character or ship needs, and narrow enough that every sum the rules make of the record stays a
// whole number the sheet can carry. In a pattern "#" stands for a list index and "*" for any one step.
struct TypedRange {
  std::string_view pattern;
  long long lo;
  long long hi;
};

inline constexpr long long BONUS_RANGE = 999;            // a bonus or modifier, either way
inline constexpr long long HIT_POINT_RANGE = 99'999;     // hit points, and a bonus to their maximum
inline constexpr long long COUNT_RANGE = 9'999;          // charges, uses, ammunition
inline constexpr long long CREDIT_RANGE = 999'999'999;   // coins and prices

inline constexpr TypedRange TYPED_RANGES[] = {
    {LEVEL.path, LEVEL.lo, LEVEL.hi},
    {EXHAUSTION.path, EXHAUSTION.lo, EXHAUSTION.hi},
    {"xp", 0, 99'999'999},
    {"abilities.*", 0, 99},
    {"hp.max", 0, HIT_POINT_RANGE},
    {"hp.temp", 0, HIT_POINT_RANGE},
    {"hd.left", 0, 99},
    {"hd.total", 0, 99},
    {"currency.*", 0, CREDIT_RANGE},
    {"capBonus", -99'999, 99'999},
    {"containers.#.capacity", 0, 99'999},
    {"inventory.#.qty", 0, 999'999},
    {"inventory.#.wt", 0, 99'999},
    {"inventory.#.cost", 0, CREDIT_RANGE},
    {"inventory.#.charges", 0, COUNT_RANGE},
    {"inventory.#.chargesMax", 0, COUNT_RANGE},
    {"inventory.#.plus", 0, 3},
    {"resources.#.cur", 0, COUNT_RANGE},
    {"resources.#.max", 0, COUNT_RANGE},
    {"effects.#.ac", -BONUS_RANGE, BONUS_RANGE},
    {"effects.#.atk", -BONUS_RANGE, BONUS_RANGE},
    {"effects.#.dmgFlat", -BONUS_RANGE, BONUS_RANGE},
    {"effects.#.dc", -BONUS_RANGE, BONUS_RANGE},
    {"effects.#.save", -BONUS_RANGE, BONUS_RANGE},
    {"effects.#.init", -BONUS_RANGE, BONUS_RANGE},
    {"attacks.#.misc", -BONUS_RANGE, BONUS_RANGE},
    {"attacks.#.dmgMisc", -BONUS_RANGE, BONUS_RANGE},
    // A feat's or an item's bonus.
    {"*.#.bonus.ac", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.atk", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.dmgFlat", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.dc", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.save", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.init", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.spellAtk", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.speed", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.check", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.hpMax", -HIT_POINT_RANGE, HIT_POINT_RANGE},
    {"*.#.bonus.saveAb.*", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.skills.n", -BONUS_RANGE, BONUS_RANGE},
    {"*.#.bonus.abil.#.v", -99, 99},
    {"*.#.bonus.abil.#.max", 0, 99},
    {"ship.ac", 0, 999},
    {"ship.mhpMax", 0, HIT_POINT_RANGE},
    {"ship.spMax", 0, HIT_POINT_RANGE},
    {"ship.slotsTotal", 0, 999},
    {"ship.speed", 0, 99'999},
    {"ship.maneuver", 0, 360},
    {"ship.cost", 0, CREDIT_RANGE},
    {"ship.cargo", 0, 999'999},
    {"ship.passengers", 0, 99'999},
    {"ship.weapons.#.ammo", 0, COUNT_RANGE},
    {"ship.systems.#.cost", 0, CREDIT_RANGE},
    {"ship.upgrades.#.cost", 0, CREDIT_RANGE},
};

// The range of the number field at path: its row above, or for a path no row names, the whole-number
// range every loaded number is kept in.
FieldLimit typedRange(std::string_view path);

}  // namespace vk
