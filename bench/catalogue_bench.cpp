// catSearch runs on every keystroke of the Pack search and for every slot dialog.
#include "rules/engine/catalogue.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_CatSearch(benchmark::State& state, const char* query) {
  vk::catSearch("");  // the catalogue and its search order are built once, outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(vk::catSearch(query));
}
BENCHMARK_CAPTURE(BM_CatSearch, laser, "laser");
BENCHMARK_CAPTURE(BM_CatSearch, one_letter, "a");
BENCHMARK_CAPTURE(BM_CatSearch, no_match, "xyzzy");
BENCHMARK_CAPTURE(BM_CatSearch, empty, "");

void BM_CatSearchArmourFilter(benchmark::State& state) {
  vk::catSearch("");
  vk::CatFilter f{.category = "Armour"};
  for (auto _ : state) benchmark::DoNotOptimize(vk::catSearch("", f));
}
BENCHMARK(BM_CatSearchArmourFilter);

// A long query that fails on names and is tested against every type line.
void BM_CatSearchTypeLine(benchmark::State& state) {
  vk::catSearch("");
  for (auto _ : state) benchmark::DoNotOptimize(vk::catSearch("wondrous item, uncommon (requires attunement)"));
}
BENCHMARK(BM_CatSearchTypeLine);

}  // namespace
