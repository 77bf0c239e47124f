#pragma once
// The derived values of one character, computed once per render from the record and the rules
// tables and read by the rail, every page and the dialogs. Nothing here is ever stored.
#include "common/read.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/attacks.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/conditions.hpp"

#include <array>
#include <memory>
#include <optional>

namespace vk {

struct Derived {
  long long level = 1;             // character level, 1-20
  ClassKey cls = ClassKey::Other;  // the automated class, if any
  bool inventor = false;           // a feat named Inventor, ticked or not
  bool gadgets = false;            // uses gadgets: a Gadgeteer or an Inventor
  bool gadgetsPage = false;        // the fourth page is the Gadgets page, not the Spells page

  Scores scores{};                   // effective ability scores, in ABILS order
  Scores mods{};                     // their modifiers
  long long pb = 2;                  // proficiency bonus
  long long exhPen = 0;              // Exhaustion penalty, 0 or negative
  std::array<long long, 6> saves{};  // saving throw bonuses, in ABILS order
  long long initiative = 0;
  long long speed = 0;  // feet
  long long ac = 10;    // Armour Class: the best base and every addition
  long long passivePerception = 10;
  long long passiveInsight = 10;
  long long passiveInvestigation = 10;
  long long hpMax = 0;    // hit point maximum with Tough and every live bonus
  long long hpBonus = 0;  // what Tough adds to it

  std::optional<long long> spellDC;   // a Paladin's spell save DC
  std::optional<long long> spellAtk;  // a Paladin's spell attack bonus
  std::optional<long long> gadDC;     // a gadget user's gadget save DC
  std::optional<long long> gadAtk;    // a gadget user's gadget attack bonus
  long long overcharge = 0;           // a Gadgeteer's Overcharge damage, 0 for anyone else

  ConditionEffects cond;  // what the marked conditions do to the character's own rolls and speed

  // What every attack shares, and in it the Basis every number above came from. It points into the
  // record, so it lives no longer than the record is left unchanged.
  std::shared_ptr<const AttackBasis> atk;
  const Basis& basis() const { return atk->basis; }
};

Derived derive(const Json& rec);

}  // namespace vk
