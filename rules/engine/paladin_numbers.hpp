#pragma once
// The Paladin's numbers: spellcasting, the class table row, slots, Channel Divinity, Lay On Hands,
// the Sacred Oath, the spells that are always prepared, and the features reached.
#include "common/read.hpp"
#include "rules/data/paladin.hpp"
#include "rules/engine/abilities.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

// 8 + proficiency bonus + Charisma modifier + the live set's save DC bonuses.
long long spellDC(const Json& rec);
long long spellDC(const Json& rec, const Basis& b);
// Proficiency bonus + Charisma modifier + the live set's spell attack bonuses; no Exhaustion penalty.
long long spellAtk(const Json& rec);
long long spellAtk(const Json& rec, const Basis& b);

// The Paladin table's row at the character level.
const PalRow& palRow(const Json& rec);
long long preparedMax(const Json& rec);
// Channel Divinity uses.
long long cdMax(const Json& rec);
// Those not yet spent (`used.cd` counts the spent).
long long cdLeft(const Json& rec);
// Spell slots of a level 1-5 (0 for any other level), and those not yet used (`slots` counts the used).
long long slotMax(const Json& rec, int slotLevel);
long long slotLeft(const Json& rec, int slotLevel);
// The Lay On Hands pool: 5 per level, less what `used.loh` spent.
long long lohMax(const Json& rec);
long long lohLeft(const Json& rec);

// The Sacred Oath keyed by `oath`; the Gamma Knight for an unknown key.
const Oath& oath(const Json& rec);

struct OathSpell {
  std::string_view name;
  int level;  // the Paladin level it comes with
};
// The oath's spells gained up to the character level, in level order.
std::vector<OathSpell> oathSpells(const Json& rec);
// The spells that are always prepared and never count against the limit: the oath spells, then Divine
// Smite from level 2 and Find Steed from level 5, each once.
std::vector<std::string_view> grantedNames(const Json& rec);
// The record's `prepared` names followed by the granted names, each once.
std::vector<std::string> preparedAll(const Json& rec);

// The Paladin features, and the oath's, up to the character level, in table order.
std::vector<Feature> classFeatures(const Json& rec);
std::vector<Feature> oathFeatures(const Json& rec);

}  // namespace vk
