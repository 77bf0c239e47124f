#pragma once
// The Ship & crew page's two colours, taken from a picture of the ship: a, the strongest bright
// colour (engine glow, livery, running lights), lightened until it reads on the dark page, and b,
// the hull's main colour, kept dark as a tint. Worked out once when a picture is added and stored
// with it; the page only reads the stored pair.
#include "common/read.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace vk {

struct ShipPalette {
  std::string a;
  std::string b;
};

// The pair a ship without a usable palette wears.
inline constexpr std::string_view SHIP_PAL_A = "#ffa53d";
inline constexpr std::string_view SHIP_PAL_B = "#3d7cc9";

// The two colours of a picture's RGBA bytes (4 per pixel; a trailing partial pixel is ignored).
// Black space, white glare, grey plating and pixels under half opacity are left out; with no
// coloured pixel at all, the default pair.
ShipPalette pickPalette(std::span<const std::uint8_t> rgba);

// The page colours of a ship record: its stored palette when both colours are "#" and six hex
// digits, else the default pair.
ShipPalette shipPal(const Json& ship);

}  // namespace vk
