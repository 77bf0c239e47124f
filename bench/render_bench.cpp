// The render of the current page runs on most clicks: the whole view (strip, rail, page, dialog)
// is rebuilt from the record.
#include "record/record.hpp"
#include "support/fake_host.hpp"
#include "ui/page.hpp"
#include "ui/sheet.hpp"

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

}  // namespace
