#pragma once
// The setting's backgrounds. Every column is display text except the page; the Feats page compares
// the origin feat, exactly, with the names in the character's feat list.
#include "common/find.hpp"

#include <array>
#include <string_view>

namespace vk {

struct Background {
  std::string_view name;
  std::string_view abilities;  // the three ability scores it may raise
  std::string_view feat;       // origin feat
  std::string_view skills;     // skill proficiencies
  int page;
};

inline constexpr std::array<Background, 22> BACKGROUNDS{{
    {"Academic", "Dex, Int, Wis", "Magic Initiate (Wizard)", "Arcana, History", 64},
    {"Amnesiac", "Roll / choose", "Roll twice on Amnesiac Feats", "Roll twice on Skills", 64},
    {"Aristocrat", "Int, Wis, Cha", "Affluent", "Deception, Persuasion", 64},
    {"Artist", "Dex, Wis, Cha", "Creative", "Acrobatics, Performance", 64},
    {"Botanist", "Con, Int, Wis", "Skilled", "Nature, Survival", 65},
    {"Exile", "Dex, Con, Cha", "Jinx", "Deception, Stealth", 66},
    {"Galactic Colonist", "Str, Con, Int", "Industrious", "Survival, Technology", 66},
    {"Haunted", "Con, Int, Cha", "Jinx", "Arcana, Deception", 66},
    {"Holo-Influencer", "Dex, Int, Cha", "Creative", "Data, Performance", 66},
    {"Interpreter", "Int, Wis, Cha", "Silver-Tongued", "Insight, Performance", 67},
    {"Lawyer", "Int, Wis, Cha", "Silver-Tongued", "Deception, Persuasion", 67},
    {"Low-Worlder", "Str, Con, Wis", "Skilled", "Athletics, Survival", 67},
    {"Medic", "Dex, Con, Wis", "Skilled", "Insight, Medicine", 68},
    {"Mercenary", "Str, Dex, Con", "Savage Attacker", "Acrobatics, Athletics", 68},
    {"Miner", "Str, Con, Wis", "Industrious", "Athletics, Technology", 68},
    {"Programmer", "Dex, Int, Wis", "Technical", "Data, Investigation", 68},
    {"Salvager", "Str, Int, Wis", "Gambler", "Perception, Technology", 68},
    {"Scoundrel", "Dex, Con, Cha", "Gambler", "Sleight of Hand, Stealth", 69},
    {"Security Guard", "Str, Con, Cha", "Alert", "Athletics, Intimidation", 69},
    {"Sleuth", "Dex, Con, Int", "Alert", "Insight, Investigation", 69},
    {"Spacer", "Str, Dex, Wis", "Alert", "Perception, Piloting", 69},
    {"Technologist", "Dex, Int, Wis", "Technical", "Arcana, Technology", 70},
}};

// The background row of an exact name, or nullptr.
constexpr const Background* findBackground(std::string_view name) {
  return findRow(BACKGROUNDS, &Background::name, name);
}

}  // namespace vk
