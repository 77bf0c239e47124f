#pragma once
// Setting a character up for one of the automated classes: how the record differs from the class's
// Hit Dice, saves and proficiencies, the class basics that put those right, and the starting kits.
// The caller records the undo step before and commits after.
#include "common/json.hpp"
#include "rules/data/classes.hpp"

#include <string>
#include <vector>

namespace vk {

// The class proficiencies missing from `profs`, compared without regard to letter case.
std::vector<std::string> missingProfs(const Json& rec, const ClassInfo& cls);
// The ticked save keys in ability order.
std::vector<std::string> tickedSaves(const Json& rec);
// What differs from the class, in order: Hit Die size, Hit Dice total against the level, the save
// proficiencies, the missing proficiencies.
std::vector<std::string> classProblems(const Json& rec, const ClassInfo& cls);
// The class's Hit Die with as many dice as the level (Hit Dice left grow by as many dice as the total
// gains, then are held to 0..level), exactly its
// two save proficiencies, and each missing class proficiency appended. Nothing else changes.
void applyClassBasics(Json& rec, const ClassInfo& cls);

// Option A: the kit's armour worn, its shield, each weapon with its attack, its gear and its
// credits. Option B: the credits instead. Nothing is removed; a second kit adds everything again.
void takeKit(Json& rec, const ClassInfo& cls, bool optionA);

}  // namespace vk
