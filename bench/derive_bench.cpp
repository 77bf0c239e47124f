// Every render starts with derive(): the numbers the rail and the pages read. Measured on the heavy
// character (level 20, 60 items, 30 attacks, 20 effects, 10 feats with bonuses, a 150 KB portrait).
#include "bench/heavy_character.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/effects.hpp"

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

}  // namespace
