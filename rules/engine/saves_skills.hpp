#pragma once
// Saving throws, skills, passive scores, initiative and speed. Each comes in two forms: from the
// record alone, and from a Basis worked out once for many numbers (what derive() uses).
#include "common/read.hpp"
#include "rules/engine/abilities.hpp"

#include <string_view>

namespace vk {

// The Aura of Protection: a Paladin of level 6 or more adds the larger of 1 and the Charisma modifier
// to all six saves, its own included; 0 otherwise, and 0 while the Paladin is Incapacitated.
long long auraBonus(const Json& rec);
long long auraBonus(const Json& rec, const Basis& b);

// The bonus sources' `saveAb` values for that one save, summed.
long long itemSaveBonus(const Json& rec, std::string_view abil);
long long itemSaveBonus(const Json& rec, const Basis& b, std::string_view abil);

// Modifier + proficiency when proficient + every save bonus of the live set + the single-save
// bonuses + the aura + the Exhaustion penalty.
long long saveBonus(const Json& rec, std::string_view abil);
long long saveBonus(const Json& rec, const Basis& b, std::string_view abil);

// A class feature makes the character proficient: Medicine for a Cyber Surgeon from level 3.
bool classSkillProf(const Json& rec, std::string_view skill);
// Skilled Surgeon adds the larger of 1 and the Intelligence modifier to Medicine; 0 otherwise.
long long classSkillBonus(const Json& rec, std::string_view skill);
long long classSkillBonus(const Json& rec, const Basis& b, std::string_view skill);

// The proficiency part of a skill: twice the proficiency bonus with expertise (proficiency ticked or
// not), the bonus itself when proficient or granted by the class, else 0.
long long skillProfPart(const Json& rec, const Basis& b, std::string_view skill);

// The bonus sources' `skills` bonuses for a skill: each holder gives half the proficiency bonus
// (rounded down) when `half` is set, else `n`, to the skills of its comma-separated `list` (any
// case; blank means every skill), and with `unskilledOnly` only to a skill that adds no proficiency.
long long itemSkillBonus(const Json& rec, std::string_view skill);
long long itemSkillBonus(const Json& rec, const Basis& b, std::string_view skill);

// Modifier of the skill's ability + the proficiency part + the class bonus + the item and feat skill
// bonus + every ability-check bonus of the live set + the Exhaustion penalty. An unknown skill has no
// ability modifier.
long long skillBonus(const Json& rec, std::string_view skill);
long long skillBonus(const Json& rec, const Basis& b, std::string_view skill);

// The AI Companion backs the skill: a Gadgeteer's Intelligence skill listed in `gadg.aiSkills`. It
// gives Advantage and changes no number.
bool aiAdv(const Json& rec, std::string_view skill);

// 10 + the skill's bonus (the sheet shows Perception, Insight and Investigation).
long long passive(const Json& rec, std::string_view skill);
long long passive(const Json& rec, const Basis& b, std::string_view skill);

// Dexterity modifier + `initMisc` + the initiative and ability-check bonuses of the live set + the
// Exhaustion penalty (initiative is a Dexterity check).
long long initiative(const Json& rec);
long long initiative(const Json& rec, const Basis& b);

// Feet, never below 0: `speedBase` + `speedMisc` + the live set's speed bonuses - 5 per level of
// Exhaustion - 10 when the worn armour's Strength requirement is not met. A Construct in a Dead
// Magic Zone has speed 0, and so has anyone a marked condition holds (Grappled, Restrained, ...).
long long speed(const Json& rec);
long long speed(const Json& rec, const Basis& b);

}  // namespace vk
