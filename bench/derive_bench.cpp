// Every render starts with derive(): the numbers the rail and the pages read. Measured on the heavy
// character (level 20, 60 items, 30 attacks, 20 effects, 10 feats with bonuses, a 150 KB portrait).
#include "bench/heavy_character.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/attacks.hpp"
#include "rules/engine/carrying.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/gear_changes.hpp"
#include "rules/engine/item_attacks.hpp"
#include "rules/engine/item_state.hpp"
#include "rules/engine/loadout.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_DeriveHeavy(benchmark::State& state) {
  const vk::Json rec = vk::bench::heavyCharacter();
  for (auto _ : state) benchmark::DoNotOptimize(vk::derive(rec));
}
BENCHMARK(BM_DeriveHeavy)->Unit(benchmark::kMicrosecond);

// derive() and the one-line summary of every effect, as the At the table page draws them.
void BM_DeriveAndEffectSummariesHeavy(benchmark::State& state) {
  const vk::Json rec = vk::bench::heavyCharacter();
  for (auto _ : state) {
    benchmark::DoNotOptimize(vk::derive(rec));
    for (const vk::Json& e : rec["effects"]) benchmark::DoNotOptimize(vk::fxSummary(e));
  }
}
BENCHMARK(BM_DeriveAndEffectSummariesHeavy)->Unit(benchmark::kMicrosecond);

// The item rules a render asks: the inventory indexed once, then whether each item is live, stopped
// or magic-off, its host and its +N.
void BM_ItemLivenessHeavy(benchmark::State& state) {
  const vk::Json& rec = vk::bench::heavyCharacter();
  const long long level = vk::charLevel(rec);
  for (auto _ : state) {
    const vk::ItemIndex idx(rec);
    for (const vk::Json* item : idx.items()) {
      benchmark::DoNotOptimize(idx.live(*item));
      benchmark::DoNotOptimize(idx.magicLive(*item));
      benchmark::DoNotOptimize(idx.suppressed(*item));
      benchmark::DoNotOptimize(idx.host(*item));
      benchmark::DoNotOptimize(vk::itemPlus(idx, level, *item));
    }
  }
}
BENCHMARK(BM_ItemLivenessHeavy)->Unit(benchmark::kMicrosecond);

// Armour Class with its options and lines, the armour warnings and the Strength requirement, from the
// Basis a render has already worked out.
void BM_AcDataHeavy(benchmark::State& state) {
  const vk::Json& rec = vk::bench::heavyCharacter();
  const vk::Basis b = vk::basisOf(rec);
  for (auto _ : state) {
    const vk::ItemIndex idx(rec);
    benchmark::DoNotOptimize(vk::acData(rec, b, idx));
    benchmark::DoNotOptimize(vk::armourWarnings(idx));
    benchmark::DoNotOptimize(vk::strReqFail(rec, b, idx));
  }
}
BENCHMARK(BM_AcDataHeavy)->Unit(benchmark::kMicrosecond);

// Every attack's to-hit, damage text and to-hit lines, as a render draws the 30 attacks: what they
// share (the Basis, the live set's bonuses, the class features) worked out once for all of them.
void BM_AttacksHeavy(benchmark::State& state) {
  const vk::Json& rec = vk::bench::heavyCharacter();
  for (auto _ : state) {
    const vk::AttackBasis ab = vk::attackBasis(rec);
    for (const vk::Json& a : rec["attacks"]) {
      benchmark::DoNotOptimize(vk::atkToHit(ab, a));
      benchmark::DoNotOptimize(vk::dmgString(ab, a));
      benchmark::DoNotOptimize(vk::atkBreakdown(ab, a));
    }
  }
}
BENCHMARK(BM_AttacksHeavy)->Unit(benchmark::kMicrosecond);

// What the Equipment page asks of the item rules in one render, over one index of the inventory:
// the gear lines, the loadout, the carried weight and what every attack's own weapon adds.
void BM_EquipmentItemRulesHeavy(benchmark::State& state) {
  const vk::Json& rec = vk::bench::heavyCharacter();
  const vk::Basis b = vk::basisOf(rec);
  for (auto _ : state) {
    const vk::ItemIndex idx(rec);
    benchmark::DoNotOptimize(vk::gearChanges(idx, b.level));
    benchmark::DoNotOptimize(vk::loadoutSlots(rec, b, idx));
    benchmark::DoNotOptimize(vk::carriedWeight(rec));
    for (const vk::Json& attack : vk::listOf(rec, "attacks"))
      benchmark::DoNotOptimize(vk::itemAtkBonus(idx, b.level, attack));
  }
}
BENCHMARK(BM_EquipmentItemRulesHeavy)->Unit(benchmark::kMicrosecond);

}  // namespace
