// Loading big characters: migrate + write, and the whole import (parse + migrate + write), for
// - a large record: 200 items, 50 effects, a 5 MB portrait;
// - a 25 MB file (just under the load limit): two big pictures, 2000 items, 1000 journal sessions;
// - a 25 MB file of 1.3 million unknown top-level fields (the worst case for key handling: every
//   one goes to _extra), which shows that the load stays linear.
#include "common/read.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace vk;

namespace {

// The index alone decides the variety, so the text is the same on every run. Item 3, for example,
// is a Weapon with qty 4, not equipped, and its bonus has ac 1.
Json item(int i) {
  return Json{{"id", "it" + std::to_string(i)},
              {"name", "Item " + std::to_string(i)},
              {"cat", i % 3 ? "Gear" : "Weapon"},
              {"qty", 1 + i % 5},
              {"wt", 1.5},
              {"cost", 10},
              {"eq", i % 2 == 0},
              {"notes", "Some notes about item " + std::to_string(i)},
              {"bonus", Json{{"ac", i % 2}, {"dmgDice", "1d4"}}},
              {"ref", "vk:item-" + std::to_string(i)}};
}

Json effect(int i) {
  return Json{{"id", "ef" + std::to_string(i)},
              {"name", "Effect " + std::to_string(i)},
              {"active", true},
              {"ac", 1},
              {"atkDice", "1d4"},
              {"dur", "1 min"}};
}

std::string dataImage(std::size_t bytes) { return "data:image/webp;base64," + std::string(bytes, 'A'); }

std::string largeRecordText() {
  Json r = defaults();
  r["name"] = "Big";
  for (int i = 0; i < 200; ++i) r["inventory"].push_back(item(i));
  for (int i = 0; i < 50; ++i) r["effects"].push_back(effect(i));
  r["portrait"] = dataImage(5 * 1000 * 1000);
  return toFileText(r);
}

std::string file25MbText() {
  Json r = defaults();
  r["name"] = "Huge";
  for (int i = 0; i < 2000; ++i) r["inventory"].push_back(item(i));
  for (int i = 0; i < 50; ++i) r["effects"].push_back(effect(i));
  for (int i = 0; i < 1000; ++i)
    r["sessions"].push_back(Json{{"id", "s" + std::to_string(i)},
                                 {"date", "2024-01-01"},
                                 {"title", "Session"},
                                 {"notes", std::string(2000, 'n')}});
  r["ship"]["image"] = dataImage(6 * 1000 * 1000);
  // The record is written once without the portrait to learn how much room is left, so everything
  // else has to be in place by now. The portrait then fills that room less 200,000 bytes, which
  // leaves space for its data prefix and keeps the final text under MAX_FILE_BYTES. The
  // subtraction is unsigned: if the items, sessions or ship image grow past the limit, it wraps to
  // a huge size.
  std::string base = toFileText(r);
  r["portrait"] = dataImage(MAX_FILE_BYTES - base.size() - 200 * 1000);
  return toFileText(r);
}

std::string manyUnknownFieldsText() {
  std::string t = "{\"schema\": 4";
  // The counter makes each key distinct, so no field replaces another. The size is tested before a
  // field is added, and the 64 spare bytes hold the last field and the closing brace: near i =
  // 1300000 a field takes 19 bytes.
  for (int i = 0; t.size() < MAX_FILE_BYTES - 64; ++i) t += ",\"u" + std::to_string(i) + "\":" + std::to_string(i);
  return t + "}";
}

void migrateAndWrite(benchmark::State& state, const std::string& text) {
  // Parsing happens once, ahead of the timed loop, so the result shows migrate and write alone;
  // importAndWrite times the parse as well. The text must be valid JSON, since the result is
  // dereferenced directly.
  Json raw = *parseJson(text);
  for (auto _ : state) {
    LoadResult r = migrate(raw);
    std::string out = toFileText(r.record);
    benchmark::DoNotOptimize(out.data());
  }
  // Throughput counts the bytes of the input text, not of the text written out.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

void importAndWrite(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    LoadResult r = readRecordText(text);
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    std::string out = toFileText(r.record);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

// Built on the first call and kept, so the benchmarks that share a text, and the library's
// repeated calls while it settles the iteration count, don't build it again. The call is an
// argument of the timing helper, so even the first build ends before the loop starts.
const std::string& large() {
  static const std::string t = largeRecordText();
  return t;
}
const std::string& file25() {
  static const std::string t = file25MbText();
  return t;
}
const std::string& unknowns() {
  static const std::string t = manyUnknownFieldsText();
  return t;
}

void BM_LargeRecord_MigrateWrite(benchmark::State& s) { migrateAndWrite(s, large()); }
void BM_LargeRecord_ImportWrite(benchmark::State& s) { importAndWrite(s, large()); }
void BM_File25MB_MigrateWrite(benchmark::State& s) { migrateAndWrite(s, file25()); }
void BM_File25MB_ImportWrite(benchmark::State& s) { importAndWrite(s, file25()); }
void BM_File25MB_UnknownFields_ImportWrite(benchmark::State& s) { importAndWrite(s, unknowns()); }

}  // namespace

BENCHMARK(BM_LargeRecord_MigrateWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeRecord_ImportWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File25MB_MigrateWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File25MB_ImportWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_File25MB_UnknownFields_ImportWrite)->Unit(benchmark::kMillisecond);
