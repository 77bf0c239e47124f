#pragma once
// An attack's numbers: the ability it uses, the number to add to the d20, the damage dice, the parts
// of its damage and the damage text, and the to-hit lines that explain the number. The sheet never
// rolls: these are what the player adds to their own dice ("+7 to hit", "1d8+1d4+4").
//
// Each comes in two forms: one over an AttackBasis (what every attack of a character shares, worked
// out once for all the attacks a render draws) and one over the record alone, for one question.
#include "common/read.hpp"
#include "rules/engine/abilities.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

// One part of an attack's damage. A dice text's plain numbers count in the flat.
struct DmgPart {
  std::string label;
  std::string dice;  // dice terms for a dice roller ("1d8"), or empty
  long long flat = 0;
  std::string type;     // damage type, may be empty
  bool weapon = false;  // the weapon's own dice
};

// What every attack of one character shares: the Basis (live set, effective scores, indexed
// inventory), the live set's attack bonus and damage, and what the fighting style and the class add.
struct AttackBasis {
  Basis basis;
  long long atk = 0;  // the live set's attack bonus
  // The live set's damage dice, then its flat damage, one part per entry; an empty type is the attack's.
  std::vector<DmgPart> liveDamage;
  bool dueling = false;       // the Dueling fighting style
  std::string radiantDice;    // Radiant Strikes, empty when the character has none
  long long masteryDice = 0;  // Mastery Mods dice on a ticked weapon, 0 when the character has none
};
AttackBasis attackBasis(const Json& rec);
// Over a Basis a render has already worked out.
AttackBasis attackBasis(const Json& rec, Basis b);

// The word occurs in the attack's properties, ignoring case.
bool hasProp(const Json& attack, std::string_view word);

// The ability key the attack uses. `abil` when it names an ability (any case); otherwise chosen:
// Finesse takes Strength when the effective Strength is at least the effective Dexterity, else
// Dexterity; a ranged attack, a blaster or an ammunition weapon takes Dexterity; anything else Strength.
std::string_view atkAbility(const Json& attack, const Scores& scores);
std::string_view atkAbility(const Json& rec, const Json& attack);

// The number to add to the d20: the proficiency bonus when proficient, the ability modifier, the
// attack's own bonus, what its weapon item (with its graft and mods) adds, the live set's attack
// bonuses and the Exhaustion penalty. Dice riders (Bless) are not part of it.
long long atkToHit(const AttackBasis& ab, const Json& attack);
long long atkToHit(const Json& rec, const Json& attack);

// The damage dice as written; held in two hands, a Versatile weapon's dice in its parentheses
// ("Versatile (1d10)" gives 1d10).
std::string atkDamageDice(const Json& attack);

// In order: the weapon's dice with the ability modifier (none for a firearm or with addMod off; an
// attack without dice gets an "Ability modifier" part instead), the attack's damage bonus, Dueling,
// what the own weapon item adds, the live set's damage dice, then its flat damage, Radiant Strikes
// and Mastery Mods.
std::vector<DmgPart> dmgParts(const AttackBasis& ab, const Json& attack);
std::vector<DmgPart> dmgParts(const Json& rec, const Json& attack);

// The dice of every part in order joined by "+" (like dice are not merged), then the sum of the
// flats signed with an ASCII sign when not 0; "—" when there is neither.
std::string dmgString(const std::vector<DmgPart>& parts);
std::string dmgString(const AttackBasis& ab, const Json& attack);
std::string dmgString(const Json& rec, const Json& attack);
// The same on a critical hit: every part's dice doubled in place, the flats once; empty when no part
// has dice (a critical hit then deals the same).
std::string critString(const std::vector<DmgPart>& parts);

// One to-hit line: "Proficiency bonus" (0 when not proficient) and "{Ability} modifier" always;
// "Weapon bonus", one line per own item with an attack bonus, "Effects, feats & items" and
// "Exhaustion" when not 0. The lines add up to atkToHit.
struct AtkLine {
  std::string label;
  long long value = 0;
};
std::vector<AtkLine> atkBreakdown(const AttackBasis& ab, const Json& attack);
std::vector<AtkLine> atkBreakdown(const Json& rec, const Json& attack);

}  // namespace vk
