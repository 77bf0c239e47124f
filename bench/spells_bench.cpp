// The Spells page's full spell list with a search query, and the Gadgets page's gadget catalogue
// ("My Gadgets" with every card and the catalogue rows), built for the heavy character.
#include "bench/heavy_character.hpp"
#include "rules/engine/derive.hpp"
#include "support/fake_host.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/spells/gadgets_panel.hpp"
#include "ui/pages/spells/spell_list.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

double p90(const std::vector<double>& v) {
  std::vector<double> s(v);
  std::sort(s.begin(), s.end());
  return s.empty() ? 0 : s[static_cast<std::size_t>(0.9 * static_cast<double>(s.size() - 1))];
}

// The heavy Paladin with the Inventor feat and a full set of gadgets, so that the Spells page ends
// with "My Gadgets".
vk::Json heavyInventor() {
  vk::Json rec = vk::bench::heavyCharacter();
  rec["feats"].push_back(vk::Json{{"name", "Inventor"}, {"on", true}});
  vk::Json list = vk::Json::array();
  for (const char* k : {"flux", "magic", "turret", "visor", "emp", "magic"})
    list.push_back(vk::Json{{"id", std::string("b") + k + std::to_string(list.size())}, {"k", k}, {"item", ""}});
  list[1]["item"] = "Jetpack";
  list[5]["item"] = "Deck of Holding (Expanded Storage)";
  rec["gadg"]["gadgets"] = std::move(list);
  return rec;
}

void BM_SpellListSearchHeavy(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.rec = vk::bench::heavyCharacter();
  sh.setQuery("spell", "smite");
  const vk::Derived d = vk::derive(sh.rec);
  const vk::PageCtx ctx{sh, sh.rec, d};
  for (auto _ : state) benchmark::DoNotOptimize(vk::spellListPanel(ctx));
}
BENCHMARK(BM_SpellListSearchHeavy)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ComputeStatistics("p90", p90);

void BM_GadgetCatalogueHeavy(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.rec = heavyInventor();
  const vk::Derived d = vk::derive(sh.rec);
  const vk::PageCtx ctx{sh, sh.rec, d};
  for (auto _ : state) benchmark::DoNotOptimize(vk::gadgetsPanel(ctx));
}
BENCHMARK(BM_GadgetCatalogueHeavy)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ComputeStatistics("p90", p90);

// The whole view of the fourth page with both, as a render after a keystroke's pause draws it.
void BM_SpellsPageViewHeavy(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.rec = heavyInventor();
  sh.setQuery("spell", "smite");
  sh.tab = "spells";
  for (auto _ : state) benchmark::DoNotOptimize(sh.view());
}
BENCHMARK(BM_SpellsPageViewHeavy)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ComputeStatistics("p90", p90);

}  // namespace
