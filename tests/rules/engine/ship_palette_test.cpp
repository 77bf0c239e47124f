// The page colours taken from a ship picture's pixels.
#include "rules/engine/ship_palette.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace vk;

namespace {

struct Px {
  std::uint8_t r, g, b, a = 255;
};

// count pixels of each colour, in order.
std::vector<std::uint8_t> picture(std::initializer_list<std::pair<Px, int>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& [px, count] : parts)
    for (int i = 0; i < count; ++i) out.insert(out.end(), {px.r, px.g, px.b, px.a});
  return out;
}

const Px SPACE{2, 3, 8}, GLARE{250, 250, 252}, PLATING{120, 122, 125}, ORANGE{255, 140, 0}, HULL{40, 60, 140};

}  // namespace

TEST(ShipPalette, NothingColouredGivesTheDefaults) {
  for (const auto& pixels : {picture({}), picture({{SPACE, 500}, {GLARE, 50}, {PLATING, 200}}),
                             picture({{ORANGE, 0}, {Px{255, 140, 0, 127}, 40}})}) {
    const ShipPalette p = pickPalette(pixels);
    EXPECT_EQ(p.a, "#ffa53d");
    EXPECT_EQ(p.b, "#3d7cc9");
  }
}

TEST(ShipPalette, EngineGlowInBlackSpace) {
  // Nearly all black space with a small orange glow: a is the orange lightened to 0.58, b the same
  // hue darkened to 0.36 as no other colour holds 2 % of the coloured pixels.
  const ShipPalette p = pickPalette(picture({{SPACE, 5000}, {ORANGE, 30}}));
  EXPECT_EQ(p.a, "#ff9e29");
  EXPECT_EQ(p.b, "#9c621c");
}

TEST(ShipPalette, HullColourFarEnoughFromTheGlow) {
  const ShipPalette p = pickPalette(picture({{SPACE, 2000}, {ORANGE, 30}, {HULL, 400}}));
  EXPECT_EQ(p.a, "#ff9e29") << "the vivid glow wins over the larger dull hull";
  EXPECT_EQ(p.b, "#283c8c");
}

TEST(ShipPalette, NeighbouringOrScarceColoursAreNotTheHull) {
  // Yellow sits 30° from the orange (too near); the blue is under 2 % of the coloured pixels.
  const Px yellow{230, 200, 40};
  const ShipPalette p = pickPalette(picture({{ORANGE, 100}, {yellow, 300}, {HULL, 5}}));
  EXPECT_EQ(p.b.size(), 7u);
  const ShipPalette noHull = pickPalette(picture({{ORANGE, 100}, {yellow, 300}}));
  EXPECT_EQ(p.b, noHull.b);
}

TEST(ShipPalette, RedsEitherSideOfZeroAverageToRed) {
  // Hues near 355° and 5° share a bucket and average to 0°, not 180°.
  const ShipPalette p = pickPalette(picture({{Px{255, 0, 21}, 50}, {Px{255, 21, 0}, 50}}));
  EXPECT_EQ(p.a, "#ff2929");
}

TEST(ShipPalette, APartialPixelAtTheEndIsIgnored) {
  std::vector<std::uint8_t> px = picture({{SPACE, 10}});
  px.insert(px.end(), {255, 140, 0});  // three bytes: no whole pixel
  EXPECT_EQ(pickPalette(px).a, "#ffa53d");
}

TEST(ShipPalette, StoredPaletteOrTheDefaults) {
  struct Case {
    Json ship;
    const char* a;
    const char* b;
  };
  const Case cases[] = {
      {Json{{"palette", {{"a", "#112233"}, {"b", "#AABBCC"}}}}, "#112233", "#AABBCC"},
      {Json{{"palette", {{"a", "#112233"}, {"b", "blue"}}}}, "#ffa53d", "#3d7cc9"},
      {Json{{"palette", "#112233"}}, "#ffa53d", "#3d7cc9"},
      {Json::object(), "#ffa53d", "#3d7cc9"},
  };
  for (const Case& c : cases) {
    const ShipPalette p = shipPal(c.ship);
    EXPECT_EQ(p.a, c.a) << c.ship.dump();
    EXPECT_EQ(p.b, c.b) << c.ship.dump();
  }
}
