#pragma once
// The Paladin's spells: the 2024 Paladin list, the setting's additions and the Gamma Knight oath
// spells that are not on the list (granted rows, last). A row may carry an `effect`, bonuses that
// casting turns into an active effect, or a `smite`, damage that rides on the next hit.
#include <array>
#include <string_view>

namespace vk {

// Bonus fields of the active effect a cast creates; `note`, when set, replaces the spell summary
// as the effect's note.
struct SpellEffect {
  int ac = 0;
  int atk = 0;
  std::string_view atkDice{};
  std::string_view saveDice{};
  int dmgFlat = 0;
  std::string_view dmgDice{};
  std::string_view dmgType{};
  std::string_view note{};
};

// A smite's type when the caster picks it.
inline constexpr std::string_view SMITE_CHOSEN = "chosen";

struct Smite {
  std::string_view base;     // dice at the spell's own level ("2d8")
  std::string_view type;     // damage type, or SMITE_CHOSEN
  int perLevel = 0;          // dice added per slot level above the spell's level
  std::string_view bonusAgainst{};  // creature kinds that take extra damage ("Fiend or Undead")
  std::string_view bonusDice{};     // the extra dice against them ("1d8")
  bool ranged = false;       // follows a ranged hit (information only)
};

struct Spell {
  std::string_view name;      // the key
  int level;                  // spell level 1-5
  std::string_view school;    // the setting's firearm spells add " [Firearm]"
  std::string_view castTime;  // casting time as shown
  std::string_view range;     // as shown
  std::string_view duration;  // as shown; concentration spells read "Conc., {time}"
  bool concentration = false;
  bool ritual = false;
  std::string_view source = "core";  // "core" (2024 rules) or "vk" (the setting's addition)
  int page = 0;                      // sourcebook page (setting spells only)
  bool granted = false;      // an oath spell off the Paladin list: hidden until the oath grants it
  std::string_view summary;  // short rules summary
  const SpellEffect* effect = nullptr;
  const Smite* smite = nullptr;
};

extern const std::array<Spell, 72> SPELLS;

// The row of an exact name, or nullptr (a custom spell, or an oath spell without a row).
const Spell* findSpell(std::string_view name);

}  // namespace vk
