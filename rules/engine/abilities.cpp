/*
 * Turns a character record into its effective ability scores and the numbers that follow from
 * them. The scores pass through fixed stages: the written values, the swap of two abilities, the
 * class bonuses, then the changes from items and feats. Each stage works on the result of the one
 * before, so their order affects the outcome. basisOf runs this path once and bundles the result,
 * and the record itself is only read.
 */
#include "rules/engine/abilities.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "record/limits.hpp"
#include "rules/engine/class_key.hpp"

#include <algorithm>

namespace vk {

namespace {

// Scores stay within the range of a record's whole numbers, however many changes pile up.
long long bounded(long long v) { return clamp(v, -MAX_WHOLE, MAX_WHOLE); }

// The Vect's Reconfigurable Ability Scores: two ability keys, any letter case; anything else swaps nothing.
void applySwap(const Json& rec, Scores& s) {
  // Both places are already checked against ABILS, so they index safely within the six scores; a
  // pair naming one ability twice changes nothing.
  if (auto pair = abilitySwapOf(rec)) std::swap(s[pair->first], s[pair->second]);
}

// One ability change of a bonus record ({k, mode, v, max}) applied in its pass.
void applyChange(const Json& change, bool setPass, Scores& s) {
  const int i = abilIndex(text(change, "k"));
  if (i < 0) return;
  const std::string mode = text(change, "mode");
  const long long v = wholeOf(change, {"v"});
  if (setPass) {
    // A set to 19 lifts a 15 to 19 but leaves a 21 alone.
    if (mode == "set") s[i] = std::max(s[i], v);
    return;
  }
  if (mode != "add") return;
  const long long sum = bounded(s[i] + v);
  // A maximum of 0 is no maximum: the bonus record drops it.
  const long long cap = wholeOf(change, {"max"});
  // With a maximum of 20, a 19 given +4 sums to 23 and stops at 20, while a 22 stays 22. The outer
  // max also means that a negative add with a maximum has no effect; without one it lowers the
  // score.
  s[i] = cap != 0 ? std::max(s[i], std::min(cap, sum)) : sum;
}

}  // namespace

std::optional<std::pair<int, int>> abilitySwapOf(const Json& rec) {
  const Json* swap = get(rec, "abilitySwap");
  if (!swap || !swap->is_array() || swap->size() != 2) return std::nullopt;
  const Json& a = (*swap)[0];
  const Json& b = (*swap)[1];
  // Checked before get_ref, which needs a real string; a malformed pair ends as no swap.
  if (!a.is_string() || !b.is_string()) return std::nullopt;
  const int i = abilIndex(lowered(a.get_ref<const std::string&>()));
  const int j = abilIndex(lowered(b.get_ref<const std::string&>()));
  if (i < 0 || j < 0) return std::nullopt;
  return std::pair{i, j};
}

int abilIndex(std::string_view key) {
  // The comparison is case-sensitive, so "STR" gives -1; abilitySwapOf lowers its keys first for
  // this reason.
  for (std::size_t i = 0; i < ABILS.size(); ++i)
    if (ABILS[i] == key) return static_cast<int>(i);
  return -1;
}

long long scoreOf(const Scores& scores, std::string_view key) {
  const int i = abilIndex(key);
  return i < 0 ? 0 : scores[i];
}

long long charLevel(const Json& rec) { return LEVEL.clamp(wholeOf(rec, {"level"})); }

long long exhaustion(const Json& rec) { return EXHAUSTION.clamp(wholeOf(rec, {"exhaustion"})); }

Scores effAbBase(const Json& rec) {
  Scores s{};
  const Json* abilities = get(rec, "abilities");
  // Without an abilities object the scores are all 0, which gives modifiers of -5, not 0.
  if (!abilities) return s;
  for (std::size_t i = 0; i < ABILS.size(); ++i) s[i] = wholeOf(*abilities, {ABILS[i]});
  return s;
}

std::vector<ClassAbilityBonus> classAbilityBonuses(const Json& rec) {
  std::vector<ClassAbilityBonus> out;
  if (classKey(rec) != ClassKey::Gadgeteer) return out;
  const Json* gadg = get(rec, "gadg");
  if (!gadg || text(*gadg, "sub") != "maker") return out;
  const long long level = charLevel(rec);
  if (level >= 3) {
    const std::string pick = text(*gadg, "reconfig");
    // Constitution and Intelligence are left out, so picking either gives no bonus.
    for (std::string_view k : {"str", "dex", "wis", "cha"})
      if (pick == k) out.push_back({k, 2, 20, "Reconfigure (Mastermaker)"});
  }
  if (level >= 14) out.push_back({"int", 2, 22, "Construct Perfection (Mastermaker)"});
  return out;
}

Scores applyItemAbilities(Scores s, const std::vector<LiveEntry>& live) {
  // Adds run before sets: a 15 with +2 and a set to 19 becomes 17, then 19. The other order would
  // give 21.
  for (bool setPass : {false, true}) {
    for (SourceKind kind : {SourceKind::Item, SourceKind::Feat}) {
      for (const LiveEntry& e : live) {
        if (e.kind != kind) continue;
        const Json* changes = e.field("abil");
        if (!changes || !changes->is_array()) continue;
        for (const Json& c : *changes) applyChange(c, setPass, s);
      }
    }
  }
  return s;
}

Scores effAb(const Json& rec) { return effAb(rec, bonusSources(rec)); }

Scores effAb(const Json& rec, const std::vector<LiveEntry>& live) {
  Scores s = effAbBase(rec);
  // Swapping first means a class bonus lands on the ability as it stands after the swap: Strength
  // 8 and Dexterity 16 swapped, with +2 Strength, give Strength 18.
  applySwap(rec, s);
  for (const ClassAbilityBonus& b : classAbilityBonuses(rec)) {
    long long& score = s[abilIndex(b.k)];
    // A 19 with +2 and a cap of 20 becomes 20; a score already above the cap is kept.
    score = std::max(score, std::min<long long>(b.cap, score + b.v));
  }
  return applyItemAbilities(s, live);
}

// The key is tested first because an unknown one scores 0, which would otherwise yield -5.
long long am(const Scores& scores, std::string_view key) { return abilIndex(key) < 0 ? 0 : mod(scoreOf(scores, key)); }

long long am(const Json& rec, std::string_view key) { return am(effAb(rec), key); }

// Integer division makes the steps: level 4 gives 1 + 7/4 = 2, level 5 gives 1 + 8/4 = 3.
long long pbAt(long long level) { return 1 + (LEVEL.clamp(level) + 3) / 4; }

long long pb(const Json& rec) { return pbAt(charLevel(rec)); }

long long exhPen(const Json& rec) { return -2 * exhaustion(rec); }

Basis basisOf(const Json& rec) {
  Basis b;
  // The order matters here: liveFx needs the index, and effAb needs the live set.
  b.items.emplace(rec);
  b.live = liveFx(rec, *b.items);
  b.scores = effAb(rec, b.live);
  b.level = charLevel(rec);
  b.pb = pbAt(b.level);
  b.exhPen = exhPen(rec);
  return b;
}

}  // namespace vk
