#pragma once
// The conditions of the 2024 rules: their rules text and what each does to the character's own
// rolls and speed, and the one condition tracked by level, Exhaustion.
#include <array>
#include <string_view>

namespace vk {

struct Condition {
  std::string_view name;
  std::string_view text;  // short rules summary
  // What it does to the character's own numbers:
  bool attackDis = false;         // Disadvantage on attack rolls
  bool checkDis = false;          // Disadvantage on ability checks
  std::string_view when = "";     // when that Disadvantage applies, if not always
  std::string_view saveDis = "";  // the ability key of the saving throws it gives Disadvantage
  bool failStrDex = false;        // Strength and Dexterity saving throws automatically fail
  bool speedZero = false;         // Speed 0
  bool incapacitated = false;     // no actions, Bonus Actions or reactions; Concentration ends
  std::array<std::string_view, 2> includes{};  // conditions it brings with it ("" for none)
  std::string_view note = "";     // what else it means at the table
};

extern const std::array<Condition, 14> CONDITIONS;

// The condition of that exact name; nullptr for any other text.
const Condition* findCondition(std::string_view name);

// Exhaustion in one sentence: its numbers are applied by the derived values and the Long Rest.
inline constexpr std::string_view EXHAUSTION_2024 =
    "Each Exhaustion level gives −2 to every D20 Test (attack rolls, ability checks and saving "
    "throws) and −5 feet of Speed; level 6 is death, and a Long Rest removes one level.";

}  // namespace vk
