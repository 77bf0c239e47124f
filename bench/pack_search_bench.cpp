// The Pack search draws again after each typed pause: the heavy character's 60 items searched and
// the catalogue's entries matched for every query. Measured twice: the Pack panel alone, and the whole
// view the keystroke hands back (strip, rail and the Equipment page). Each query runs 30 times; the
// median and the 90th percentile of the runs are reported.
#include "bench/heavy_character.hpp"
#include "record/record.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/engine/abilities.hpp"
#include "support/fake_host.hpp"
#include "ui/frame/page.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/gear/pack.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// "i" lists every own item and 14 catalogue matches; "item 1" part of the items; the others only the
// catalogue, or nothing at all.
constexpr std::array<const char*, 6> QUERIES{"i", "item 1", "laser", "zip", "potion of", "xyzzy"};

double p90(const std::vector<double>& v) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s.empty() ? 0 : s[static_cast<std::size_t>(0.9 * static_cast<double>(s.size() - 1))];
}

struct Heavy {
  vk::test::FakeHost host;
  vk::Sheet sh{host};
  Heavy() {
    sh.boot();
    sh.rec = vk::bench::heavyCharacter();
    sh.rec["settings"]["trackWeight"] = true;
    sh.tab = "gear";
    (void)vk::ITEM_CATALOGUE();  // built once, outside the timing
  }
};

void BM_PackPanel(benchmark::State& state) {
  Heavy h;
  const char* query = QUERIES[static_cast<std::size_t>(state.range(0))];
  h.sh.setQuery("inv", query);
  const vk::Derived d = vk::derive(h.sh.rec);
  const vk::PageCtx ctx{h.sh, h.sh.rec, d};
  for (auto _ : state) {
    const vk::Basis b = vk::basisOf(h.sh.rec);
    benchmark::DoNotOptimize(vk::packPanel(ctx, *b.items));
  }
  state.SetLabel(query);
}
BENCHMARK(BM_PackPanel)
    ->DenseRange(0, QUERIES.size() - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(30)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);

// What the glue asks for after the pause: the whole view.
void BM_PackKeystrokeView(benchmark::State& state) {
  Heavy h;
  const char* query = QUERIES[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    h.sh.setQuery("inv", query);
    benchmark::DoNotOptimize(h.sh.view());
  }
  state.SetLabel(query);
}
BENCHMARK(BM_PackKeystrokeView)
    ->DenseRange(0, QUERIES.size() - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(30)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);

}  // namespace
