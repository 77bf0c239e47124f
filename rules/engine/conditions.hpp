#pragma once
// The conditions marked on the character (`activeConditions`) and what they do to its own numbers,
// read from the conditions table; marking and clearing them, and Unconscious at 0 hit points.
#include "common/read.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// The marked conditions in their order: texts only, each once (a name from a file the sheet does not
// know included).
std::vector<std::string> markedConditions(const Json& rec);
bool isMarked(const Json& rec, std::string_view name);

// What the marked conditions do. Each list names the marked conditions that bring the effect, in the
// order they were marked; a condition brought by another counts under the one marked (Unconscious
// brings Prone's Disadvantage on attack rolls). A Disadvantage that applies only sometimes carries
// when in brackets: "Frightened (while the source of your fear is in sight)".
struct ConditionEffects {
  std::vector<std::string> attackDis;               // Disadvantage on attack rolls
  std::vector<std::string> checkDis;                // Disadvantage on ability checks
  std::array<std::vector<std::string>, 6> saveDis;  // Disadvantage on saving throws, in ABILS order
  std::vector<std::string> autoFail;                // Strength and Dexterity saves automatically fail
  std::vector<std::string> speedZero;               // Speed 0
  std::vector<std::string> incapacitated;           // no actions or reactions
  bool any() const;
};
ConditionEffects conditionEffects(const Json& rec);
// What these conditions would do, marked in this order (a condition's dialog shows one alone).
ConditionEffects conditionEffects(const std::vector<std::string>& names);
// Incapacitated, by itself or through a condition that includes it: no actions or reactions, no
// Concentration, and no Aura of Protection while it lasts.
bool isIncapacitated(const Json& rec);
// A marked condition holds the character's Speed at 0.
bool speedHeldAtZero(const Json& rec);

// Marks a condition of the table; one that incapacitates ends Concentration with its spell. A name
// that is not a condition, or one marked already, changes nothing and gives false.
bool markCondition(Json& rec, std::string_view name);
// Takes the name off the list (a name from a file as well); the list goes when it is empty. False
// when the name was not marked.
bool unmarkCondition(Json& rec, std::string_view name);

// A drop to 0 hit points: Unconscious, and Prone with it unless Prone was marked before; that the fall
// brought Prone is kept in `death.fellProne` until the character comes to.
void fallUnconscious(Json& rec);
// Healed above 0 hit points: Unconscious goes, and Prone with it when the fall brought it.
void comeTo(Json& rec);

}  // namespace vk
