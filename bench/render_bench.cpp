// The render of the current page runs on most clicks: the whole view (strip, rail, page, dialog)
// is rebuilt from the record.
#include "bench/heavy_character.hpp"
#include "record/record.hpp"
#include "support/fake_host.hpp"
#include "ui/app/page_table.hpp"
#include "ui/frame/sheet.hpp"

#include <benchmark/benchmark.h>

namespace {

void fillNotes(vk::Sheet& sh) {
  for (auto page : vk::CUSTOM_PAGES)
    for (int i = 0; i < 6; ++i)
      sh.rec["custom"][std::string(page)].push_back(
          vk::Json{{"title", "Note " + std::to_string(i)}, {"text", std::string(400, 'x')}});
}

void BM_RenderPage(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  fillNotes(sh);
  sh.tab = std::string(vk::PAGES[static_cast<std::size_t>(state.range(0))].key);
  for (auto _ : state) benchmark::DoNotOptimize(sh.view());
}
BENCHMARK(BM_RenderPage)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_PinClick(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  fillNotes(sh);
  for (auto _ : state) benchmark::DoNotOptimize(sh.click("panel-pin", R"({"id":"your-notes-for-this-page"})"));
}
BENCHMARK(BM_PinClick)->Unit(benchmark::kMicrosecond);

// The same on the heavy character: every page, and a click that changes the record (an effect
// switched on and off, which also writes the whole record, portrait included, to the store).
void BM_RenderPageHeavy(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.rec = vk::bench::heavyCharacter();
  sh.tab = std::string(vk::PAGES[static_cast<std::size_t>(state.range(0))].key);
  for (auto _ : state) benchmark::DoNotOptimize(sh.view());
}
BENCHMARK(BM_RenderPageHeavy)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_EffectSwitchHeavy(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.rec = vk::bench::heavyCharacter();
  bool on = false;
  for (auto _ : state) {
    on = !on;
    benchmark::DoNotOptimize(sh.input("effects.1.active", "check", on ? "true" : "false", true));
  }
}
BENCHMARK(BM_EffectSwitchHeavy)->Unit(benchmark::kMicrosecond);

// A skill's proficiency cycled on the heavy character's At the table page, as the page's module runs
// the sheet (unchanged panels as stubs, the store written after the page has shown the change):
// the click alone, and the store write that follows it.
void BM_SkillCycleHeavy(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.stubPanels = sh.deferStore = true;
  sh.boot();
  sh.rec = vk::bench::heavyCharacter();
  sh.view();
  const bool withStore = state.range(0) != 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sh.click("skill-cycle", R"({"name":"Stealth"})"));
    if (withStore) benchmark::DoNotOptimize(sh.storeNow());
    else {
      state.PauseTiming();
      sh.storeNow();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SkillCycleHeavy)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
