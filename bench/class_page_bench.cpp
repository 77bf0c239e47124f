// The Class page built for a level-20 character, every panel of each automated form: the heavy
// Paladin, and a level-20 Hologrammer (the busiest Gadgeteer form: hologram table and uses).
#include "bench/heavy_character.hpp"
#include "rules/engine/derive.hpp"
#include "support/fake_host.hpp"
#include "ui/app/page_table.hpp"
#include "ui/frame/sheet.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

double p90(const std::vector<double>& v) {
  std::vector<double> s(v);
  std::sort(s.begin(), s.end());
  return s.empty() ? 0 : s[static_cast<std::size_t>(0.9 * static_cast<double>(s.size() - 1))];
}

void classPage(benchmark::State& state, const char* cls, const char* sub) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.rec = vk::bench::heavyCharacter();
  sh.rec["className"] = cls;
  sh.rec["level"] = 20;
  sh.rec["gadg"]["sub"] = sub;
  sh.rec["species"] = "Vect";
  for (auto _ : state) {
    const vk::Derived d = vk::derive(sh.rec);
    benchmark::DoNotOptimize(vk::pageView(vk::buildPage(sh, d, "class")));
  }
}
BENCHMARK_CAPTURE(classPage, paladin_20, "Paladin", "")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ComputeStatistics("p90", p90);
BENCHMARK_CAPTURE(classPage, hologrammer_20, "Gadgeteer", "holo")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ComputeStatistics("p90", p90);

}  // namespace
