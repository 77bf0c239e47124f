// One keystroke in a bound field of a large character: the value is bound into the record and the
// whole record is written, compact, to the local store. Large record: 200 items, 50 effects and a
// 150 KB portrait, brought into the current layout by the loader.
#include "record/host.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "record/store.hpp"
#include "ui/frame/bind.hpp"
#include "ui/frame/sheet.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace vk;

namespace {

// A store that keeps what it is given, as the browser's does; nothing else is asked of it here.
class MemoryHost : public Host {
 public:
  std::map<std::string, std::string> store;
  std::optional<std::string> storeGet(const std::string& key) override {
    auto it = store.find(key);
    return it == store.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool storeSet(const std::string& key, const std::string& value) override {
    store[key] = value;
    return true;
  }
  void storeRemove(const std::string& key) override { store.erase(key); }
  bool confirm(const std::string&) override { return true; }
  void toast(const std::string&, int) override {}
  void download(const std::string&, const std::string&) override {}
  void print() override {}
  void printSheet(const std::string&) override {}
  void request(int, const std::string&, const Json&) override {}
  std::string localDateTime(double) override { return "now"; }
  double nowMs() override { return 0; }
  std::string fileMode() override { return "plain"; }
};

Json largeRecord() {
  Json r = defaults();
  r["name"] = "Beacon";
  for (int i = 0; i < 200; ++i)
    r["inventory"].push_back(Json{{"id", "it" + std::to_string(i)},
                                  {"name", "Item " + std::to_string(i)},
                                  {"cat", i % 3 ? "Gear" : "Weapon"},
                                  {"qty", 1 + i % 5},
                                  {"wt", 1.5},
                                  {"eq", i % 2 == 0},
                                  {"notes", "Notes about item " + std::to_string(i)},
                                  {"bonus", Json{{"ac", i % 2}, {"dmgDice", "1d4"}}}});
  for (int i = 0; i < 50; ++i)
    r["effects"].push_back(Json{{"id", "ef" + std::to_string(i)},
                                {"name", "Effect " + std::to_string(i)},
                                {"active", true},
                                {"ac", 1},
                                {"atkDice", "1d4"}});
  r["portrait"] = "data:image/webp;base64," + std::string(150 * 1024, 'A');
  return migrate(r).record;
}

// What the page does on each keystroke: Sheet::input on a text field (bind, mark, compact write).
void BM_KeystrokeInput(benchmark::State& state) {
  MemoryHost host;
  host.store[std::string(KEY_LIVE)] = toCompactText(largeRecord());
  Sheet sh(host);
  sh.boot();
  std::string name = "Beacon";
  for (auto _ : state) {
    name += 'x';
    if (name.size() > 40) name.resize(6);
    benchmark::DoNotOptimize(sh.input("name", "text", name, false));
  }
  state.counters["stored_KB"] = static_cast<double>(host.store[std::string(KEY_LIVE)].size()) / 1024.0;
}
BENCHMARK(BM_KeystrokeInput)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The two parts alone: binding into the record, and the compact text of the whole record.
void BM_BindOnly(benchmark::State& state) {
  Json rec = largeRecord();
  std::string notes = "";
  for (auto _ : state) {
    notes += 'x';
    if (notes.size() > 40) notes.clear();
    bindRecord(rec, "inventory.150.notes", notes, false);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BindOnly)->Unit(benchmark::kMicrosecond);

void BM_CompactWrite(benchmark::State& state) {
  Json rec = largeRecord();
  for (auto _ : state) benchmark::DoNotOptimize(toCompactText(rec));
}
BENCHMARK(BM_CompactWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
