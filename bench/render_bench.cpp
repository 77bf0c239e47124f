// The render of the current page runs on most clicks: the whole view (strip, rail, page, dialog)
// is rebuilt from the record.
#include "bench/heavy_character.hpp"
#include "common/read.hpp"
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

// The heavy character with every count a player can raise as high as a file can carry it: custom
// resources, an item's and a ship system's charges, the ship's slots and ammunition. Each page
// should take about as long as the heavy character's own (a pip row once drew one button per use,
// and a resource's maximum of 99999999999999999 never finished drawing).
void BM_RenderPageLargestCounts(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.rec = vk::bench::heavyCharacter();
  for (const char* recovery : {"short", "long", "dawn", "manual"})
    sh.rec["resources"].push_back(vk::Json{{"id", std::string("r-") + recovery}, {"name", "Grit"}, {"cur", vk::MAX_WHOLE / 2},
                                           {"max", vk::MAX_WHOLE}, {"recovery", recovery}, {"note", ""}});
  for (vk::Json& item : sh.rec["inventory"]) item["chargesMax"] = item["charges"] = vk::MAX_WHOLE;
  vk::Json& ship = sh.rec["ship"];
  ship["slotsTotal"] = vk::MAX_WHOLE;
  for (vk::Json& system : ship["systems"]) system["chargesMax"] = system["charges"] = vk::MAX_WHOLE;
  for (vk::Json& weapon : ship["weapons"]) weapon["ammo"] = vk::MAX_WHOLE;
  sh.tab = std::string(vk::PAGES[static_cast<std::size_t>(state.range(0))].key);
  for (auto _ : state) benchmark::DoNotOptimize(sh.view());
}
BENCHMARK(BM_RenderPageLargestCounts)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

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
