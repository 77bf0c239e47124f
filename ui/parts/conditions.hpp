#pragma once
// The marked conditions as the rail and At the table show them: a chip per condition (its name opens
// its rules, "×" takes it off), "+ Condition" to mark one, and the lines that say what they do to a
// roll where that roll is shown.
#include "common/read.hpp"
#include "rules/engine/conditions.hpp"
#include "ui/frame/action.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

// One chip per marked condition, in the order marked; a name the sheet does not know reads
// "{name} (from your file)" and can only be taken off. "None" when nothing is marked.
std::string conditionChips(const Json& rec);
// The button that lists the conditions to mark (`cond-pick`).
std::string addConditionButton(std::string_view classes = "sm");

// What the marked conditions do to one kind of roll or number, as one line: the lead in bold, the
// rest, then the conditions that bring it in brackets ("Disadvantage on attack rolls (Poisoned)").
// Empty when no condition brings it. A `note` stands as a page's note; otherwise a rail hint.
std::string conditionLine(std::string_view lead, std::string_view rest, const std::vector<std::string>& sources,
                          bool note = false);
// The lines for each kind the marked conditions touch, in a fixed order: attack rolls, ability checks,
// saves, Speed, actions.
std::string attackDisLine(const ConditionEffects& fx, bool note = false);
std::string checkDisLine(const ConditionEffects& fx, bool note = false);
std::string saveLines(const ConditionEffects& fx, bool note = false);
std::string speedLine(const ConditionEffects& fx, bool note = false);
std::string actionsLine(const ConditionEffects& fx, bool note = false);

// cond-pick (the list), cond-add and cond-del (the name in v), cond-info (the rules of the name in v).
ActionTable conditionActions();

}  // namespace vk
