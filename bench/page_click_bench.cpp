// The click a player makes most on each of the seven pages, on the heavy character, as the page's
// module runs the sheet (unchanged panels as stubs, the store written after the page has shown the
// change). The native twin of bench/browser_pages.mjs, for profiling the core alone.
#include "bench/heavy_character.hpp"
#include "support/dataset.hpp"
#include "support/fake_host.hpp"
#include "ui/frame/page.hpp"
#include "ui/frame/sheet.hpp"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// The arguments of the first control with the action act after the text `after` in html.
vk::Json firstControl(std::string_view html, std::string_view act, std::string_view after) {
  std::size_t from = after.empty() ? 0 : html.find(after);
  const std::string needle = "data-act=\"" + std::string(act) + "\"";
  std::size_t at = from == std::string_view::npos ? from : html.find(needle, from);
  if (at == std::string_view::npos) throw std::runtime_error("no control " + std::string(act));
  std::size_t lt = html.rfind('<', at), gt = html.find('>', at);
  std::string_view tag = html.substr(lt, gt - lt);
  vk::Json args = vk::Json::object();
  for (std::size_t p = tag.find(" data-"); p != std::string_view::npos; p = tag.find(" data-", p + 1)) {
    std::size_t eq = tag.find("=\"", p), close = tag.find('"', eq + 2);
    std::string_view key = tag.substr(p + 6, eq - p - 6);
    if (key != "act") args[vk::test::datasetName(key)] = std::string(tag.substr(eq + 2, close - eq - 2));
  }
  return args;
}

struct PageClick {
  const char* page;
  const char* act;    // the action clicked, or "" for a bound checkbox
  const char* after;  // where on the page the control sits
};
constexpr PageClick CLICKS[] = {
    {"play", "skill-cycle", ""},     {"character", "", ""},   {"class", "pip", "class=\"pips"},
    {"spells", "prep", ""},          {"gear", "item-eq", ""}, {"ship", "pip", "class=\"pips"},
    {"journal", "panel-toggle", ""},
};

void BM_PageClickHeavy(benchmark::State& state) {
  const PageClick& c = CLICKS[static_cast<std::size_t>(state.range(0))];
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.stubPanels = sh.deferStore = true;
  sh.boot();
  sh.rec = vk::bench::heavyCharacter();
  sh.tab = c.page;
  const vk::Json view = *vk::parseJson(sh.resync());
  const std::string args = *c.act ? firstControl(view["page"].get<std::string>(), c.act, c.after).dump() : "";
  bool on = false;
  for (auto _ : state) {
    on = !on;
    if (*c.act) benchmark::DoNotOptimize(sh.click(c.act, args));
    else benchmark::DoNotOptimize(sh.input("saveProf.str", "check", on ? "true" : "false", true));
    state.PauseTiming();
    sh.storeNow();
    state.ResumeTiming();
  }
  state.SetLabel(c.page);
}
BENCHMARK(BM_PageClickHeavy)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
