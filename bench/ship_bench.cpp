// The Ship & crew page of a ship with 20 weapons, 30 systems and a picture: the whole view rebuilt,
// a hull click (an undo step, the record stored, the view rebuilt), and the picture's palette.
#include "rules/engine/ship_palette.hpp"
#include "support/fake_host.hpp"
#include "ui/frame/sheet.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// The fields go straight into the record after boot(), without passing through migrate, so they
// must already have the layout the page reads.
void busyShip(vk::Sheet& sh) {
  sh.boot();
  sh.tab = "ship";
  sh.rec["crewRole"] = "Engineer";
  vk::Json& ship = sh.rec["ship"];
  ship["mhpMax"] = 200;
  ship["mhpCur"] = 150;
  ship["slotsTotal"] = 40;
  // Every third weapon, from 0 to 18, has its own "+5"; the other 13 leave atk empty.
  for (int i = 0; i < 20; ++i)
    ship["weapons"].push_back(vk::Json{{"id", "w" + std::to_string(i)},
                                       {"name", "Light Cannon " + std::to_string(i)},
                                       {"kind", "Fixed"},
                                       {"atk", i % 3 ? "" : "+5"},
                                       {"dmg", "2d8 Mega Piercing"},
                                       {"range", "4,000/12,000"},
                                       {"mastery", "Push"},
                                       {"notes", "Ammunition (4,000/12,000; Shell), Firearm, Fixed, Kinetic, Mega"},
                                       {"ammo", 30}});
  // Systems 0, 5 and so on up to 25 are Cloaking, the rest Gunner Bay; only system 3 is disabled.
  for (int i = 0; i < 30; ++i) {
    vk::Json s{{"id", "s" + std::to_string(i)}, {"name", i % 5 ? "Gunner Bay" : "Cloaking"}, {"cost", 500},
               {"disabled", i == 3}, {"notes", "A gunnery post from which one Gunner fires the ship's weapons."}};
    // The six Cloaking systems have 4 of 6 charges, while the others lack both keys, so the page
    // draws both kinds.
    if (i % 5 == 0) s["charges"] = 4, s["chargesMax"] = 6;
    ship["systems"].push_back(s);
  }
  ship["image"] = "data:image/webp;base64," + std::string(170000, 'A');
  ship["palette"] = vk::Json{{"a", "#ff9e29"}, {"b", "#283c8c"}};
}

void BM_ShipView(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  busyShip(sh);
  for (auto _ : state) benchmark::DoNotOptimize(sh.view());
}
BENCHMARK(BM_ShipView)->Unit(benchmark::kMicrosecond);

void BM_ShipHullClick(benchmark::State& state) {
  vk::test::FakeHost host;
  vk::Sheet sh(host);
  busyShip(sh);
  long long step = 1;
  for (auto _ : state) {
    // The sign flips before the click, so the first sends -1 and the next 1. Each pair cancels
    // out, which keeps the hull near 150 of 200 instead of drifting to either end over many
    // iterations.
    step = -step;
    benchmark::DoNotOptimize(sh.click("ship-hp", step > 0 ? R"({"step":1})" : R"({"step":-1})"));
  }
}
BENCHMARK(BM_ShipHullClick)->Unit(benchmark::kMicrosecond);

void BM_PickPalette(benchmark::State& state) {
  std::vector<std::uint8_t> px;
  // Makes 5184 groups of four bytes. The casts wrap at 256, so group 40 holds 24, 8, 120 and 255.
  for (int i = 0; i < 96 * 54; ++i)
    px.insert(px.end(), {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                         static_cast<std::uint8_t>(i * 3), 255});
  for (auto _ : state) benchmark::DoNotOptimize(vk::pickPalette(px));
}
BENCHMARK(BM_PickPalette)->Unit(benchmark::kMicrosecond);

}  // namespace
