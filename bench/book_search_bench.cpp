// The sourcebook search runs on every render of the Journal & reference page while a query is set,
// over the whole book (a made-up book of the real one's size, about 1.7 million characters).
#include "rules/data/book_pages.hpp"
#include "support/fake_host.hpp"
#include "support/synthetic_book.hpp"
#include "ui/frame/sheet.hpp"

#include <benchmark/benchmark.h>

namespace {

const vk::BookPages& book() {
  static const vk::BookPages b = [] {
    vk::BookPages p;
    p.load(vk::test::bookText(vk::test::syntheticPages(75)));
    return p;
  }();
  return b;
}

void BM_BookSearch(benchmark::State& state, const char* query) {
  book();
  for (auto _ : state) benchmark::DoNotOptimize(book().search(query));
}
BENCHMARK_CAPTURE(BM_BookSearch, no_match_whole_book, "kraken");
// Fails only after "shields " on every line: the scan stops at every near match.
BENCHMARK_CAPTURE(BM_BookSearch, near_misses_whole_book, "shields of");
BENCHMARK_CAPTURE(BM_BookSearch, on_100_pages, "zephyr");
BENCHMARK_CAPTURE(BM_BookSearch, on_every_page, "void jumps");
BENCHMARK_CAPTURE(BM_BookSearch, one_letter, "q");

// Taking the book at start-up: parsing, checking and the lower-cased copies.
void BM_BookLoad(benchmark::State& state) {
  const std::string text = vk::test::bookText(vk::test::syntheticPages(75));
  for (auto _ : state) {
    vk::BookPages p;
    benchmark::DoNotOptimize(p.load(text));
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(BM_BookLoad)->Unit(benchmark::kMillisecond);

// The whole view of the Journal & reference page with a query that scans the whole book.
void BM_JournalView(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  sh.boot();
  sh.setBook(vk::test::bookText(vk::test::syntheticPages(75)), "built-in");
  sh.click("tab", R"({"page":"journal"})");
  sh.setQuery("ref", "kraken");
  for (auto _ : state) benchmark::DoNotOptimize(sh.view());
}
BENCHMARK(BM_JournalView)->Unit(benchmark::kMicrosecond);

}  // namespace
