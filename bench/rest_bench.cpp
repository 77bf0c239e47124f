// Opening the rest dialog builds its whole preview; measured on the heavy character (level 20, 60
// items, 30 attacks, 20 effects, 10 feats with bonuses, a 150 KB portrait).
#include "bench/heavy_character.hpp"
#include "rules/engine/rests.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_RestPreviewsHeavy(benchmark::State& state) {
  const vk::Json& rec = vk::bench::heavyCharacter();
  for (auto _ : state) {
    benchmark::DoNotOptimize(vk::restPreview(rec, false));
    benchmark::DoNotOptimize(vk::restPreview(rec, true));
  }
}
BENCHMARK(BM_RestPreviewsHeavy)->Unit(benchmark::kMicrosecond);

}  // namespace
