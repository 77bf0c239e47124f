// The feat catalogue is drawn again after each pause in typing into its search: the panel alone over
// the 75 catalogue feats (the budget is well under a millisecond), and the whole Class page with it.
#include "record/record.hpp"
#include "support/fake_host.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/class/feats.hpp"

#include <benchmark/benchmark.h>

namespace {

vk::Json withFeats() {
  vk::Json r = vk::defaults();
  r["level"] = 12;
  for (const char* n : {"Alert", "Ace Pilot", "Mechanic", "Tough"})
    r["feats"].push_back(vk::Json{{"id", n}, {"name", n}, {"category", "General"}, {"active", true}});
  return r;
}

void BM_FeatCatalogue(benchmark::State& state, const char* query) {
  const vk::Json rec = withFeats();
  for (auto _ : state) benchmark::DoNotOptimize(vk::featCataloguePanel(rec, query));
}
BENCHMARK_CAPTURE(BM_FeatCatalogue, no_query_all_75, "")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FeatCatalogue, ship, "ship")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FeatCatalogue, one_letter, "a")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FeatCatalogue, no_match, "zzzz")->Unit(benchmark::kMicrosecond);

// The whole view the page takes after the pause: rail, Class page and feats.
void BM_ClassPageWithSearch(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.rec = withFeats();
  sh.click("tab", R"({"page":"class"})");
  sh.setQuery("feat", "ship");
  for (auto _ : state) benchmark::DoNotOptimize(sh.view());
}
BENCHMARK(BM_ClassPageWithSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
