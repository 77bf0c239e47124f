#pragma once
// The six abilities and the twenty-one skills, in the order every list of them uses.
#include "common/find.hpp"

#include <array>
#include <string_view>

namespace vk {

inline constexpr std::array<std::string_view, 6> ABILS{"str", "dex", "con", "int", "wis", "cha"};

struct AbilName {
  std::string_view key;
  std::string_view name;
};
inline constexpr std::array<AbilName, 6> ABIL_NAME{{{"str", "Strength"},
                                                    {"dex", "Dexterity"},
                                                    {"con", "Constitution"},
                                                    {"int", "Intelligence"},
                                                    {"wis", "Wisdom"},
                                                    {"cha", "Charisma"}}};
// The bonus and effect summaries use the same names.
inline constexpr const auto& ABIL_NAME_OF = ABIL_NAME;

// Full name of an ability key; empty for an unknown key.
constexpr std::string_view abilName(std::string_view key) {
  const AbilName* a = findRow(ABIL_NAME, &AbilName::key, key);
  return a ? a->name : std::string_view{};
}
constexpr bool isAbil(std::string_view key) { return !abilName(key).empty(); }

struct Skill {
  std::string_view name;
  std::string_view ability;  // key of the ability it uses
  bool setting;  // one of the three skills the Velkar setting adds
};
inline constexpr std::array<Skill, 21> SKILLS{{
    {"Acrobatics", "dex", false},     {"Animal Handling", "wis", false}, {"Arcana", "int", false},
    {"Athletics", "str", false},      {"Data", "int", true},             {"Deception", "cha", false},
    {"History", "int", false},        {"Insight", "wis", false},         {"Intimidation", "cha", false},
    {"Investigation", "int", false},  {"Medicine", "wis", false},        {"Nature", "int", false},
    {"Perception", "wis", false},     {"Performance", "cha", false},     {"Persuasion", "cha", false},
    {"Piloting", "dex", true},        {"Religion", "int", false},        {"Sleight of Hand", "dex", false},
    {"Stealth", "dex", false},        {"Survival", "wis", false},        {"Technology", "int", true},
}};

// The skill of exactly that name, or nullptr.
constexpr const Skill* findSkill(std::string_view name) { return findRow(SKILLS, &Skill::name, name); }
// Ability a skill uses; empty for an unknown skill.
constexpr std::string_view skillAbility(std::string_view skill) {
  const Skill* s = findSkill(skill);
  return s ? s->ability : std::string_view{};
}

inline constexpr std::array<std::string_view, 3> VK_SKILLS{"Data", "Piloting", "Technology"};

}  // namespace vk
