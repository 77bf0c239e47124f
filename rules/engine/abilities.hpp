#pragma once
// Ability scores, modifiers, the proficiency bonus and the Exhaustion penalty.
#include "common/read.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/item_state.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vk {

// The six scores in ABILS order (str, dex, con, int, wis, cha).
using Scores = std::array<long long, 6>;

// The place of an ability key in ABILS; -1 for anything else.
int abilIndex(std::string_view key);
// The score of an ability key; 0 for an unknown key.
long long scoreOf(const Scores& scores, std::string_view key);

// The character level, 1-20, whatever the record holds.
long long charLevel(const Json& rec);
// The Exhaustion level, 0-6.
long long exhaustion(const Json& rec);

// The Vect's swap as two places in ABILS (keys in any letter case); nullopt when none is set or
// either key is not an ability.
std::optional<std::pair<int, int>> abilitySwapOf(const Json& rec);

// The base scores as written in `abilities`, each read as a whole number.
Scores effAbBase(const Json& rec);

// A bonus a class feature gives to a score, up to a cap.
struct ClassAbilityBonus {
  std::string_view k;  // ability key
  int v;
  int cap;  // highest score it can reach
  std::string_view src;
};
// Reconfigure (Mastermaker, level 3): +2 to the chosen Strength, Dexterity, Wisdom or Charisma, cap 20;
// Construct Perfection (Mastermaker, level 14): +2 Intelligence, cap 22.
std::vector<ClassAbilityBonus> classAbilityBonuses(const Json& rec);

// The ability changes of the bonus sources in `live` (effects in it are skipped): every "add" first,
// then every "set", items before feats within each; an add with a maximum never lifts a score past it
// nor lowers one, a set only ever raises a score.
Scores applyItemAbilities(Scores scores, const std::vector<LiveEntry>& live);

// The effective scores: the base scores, the Vect's swap, the class bonuses, then the ability changes
// of the bonus sources. `live` is bonusSources(rec) or liveFx(rec).
Scores effAb(const Json& rec);
Scores effAb(const Json& rec, const std::vector<LiveEntry>& live);

// floor((score - 10) / 2) of the effective score; 0 for an unknown key.
long long am(const Json& rec, std::string_view key);
long long am(const Scores& scores, std::string_view key);

// The proficiency bonus: 2 at levels 1-4, rising by one every four levels to 6 at 17-20.
long long pbAt(long long level);
long long pb(const Json& rec);
// -2 per level of Exhaustion.
long long exhPen(const Json& rec);

// What nearly every derived number starts from, worked out once: the live set (liveFx), the effective
// scores, the level, the proficiency bonus and the Exhaustion penalty. Its live set points into the
// record, so it lives no longer than the record is left unchanged.
struct Basis {
  std::optional<ItemIndex> items;  // the inventory, indexed once
  std::vector<LiveEntry> live;
  Scores scores{};
  long long level = 1;
  long long pb = 2;
  long long exhPen = 0;
};
Basis basisOf(const Json& rec);

}  // namespace vk
