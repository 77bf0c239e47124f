/*
 * Derives two display colours for a ship from the pixels of an image. Each sufficiently opaque,
 * coloured pixel is converted to hue, saturation and lightness and added to one of 24 hue buckets;
 * the first colour comes from the most vivid bucket and the second from a well-filled one some way
 * round the circle. Both are then pulled into fixed ranges and written as hex text. shipPal
 * instead reads a pair already stored with the ship.
 */
#include "rules/engine/ship_palette.hpp"

#include "common/num.hpp"
#include "common/text.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace vk {

namespace {

constexpr int BUCKETS = 24;  // 15° each, centred on 0°, 15°, 30° ...

struct Hsl {
  double h = 0;  // degrees
  double s = 0;
  double l = 0;
};

Hsl toHsl(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8) {
  const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  Hsl c;
  c.l = (mx + mn) / 2;
  const double d = mx - mn;
  if (d <= 0) return c;  // a grey has no hue
  c.s = d / (1 - std::abs(2 * c.l - 1));
  double h;
  // A hue just short of a full circle comes out negative here: (255, 0, 128) gives about -0.5, so
  // -30° and then 330°.
  if (mx == r) h = std::fmod((g - b) / d, 6.0);
  else if (mx == g) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  h *= 60;
  if (h < 0) h += 360;
  c.h = h;
  return c;
}

std::string hexOf(const Hsl& c) {
  // The standard HSL to RGB conversion, channels rounded.
  const double ch = (1 - std::abs(2 * c.l - 1)) * c.s;
  const double hp = std::fmod(c.h, 360.0) / 60;
  const double x = ch * (1 - std::abs(std::fmod(hp, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (hp < 1) r = ch, g = x;
  else if (hp < 2) r = x, g = ch;
  else if (hp < 3) g = ch, b = x;
  else if (hp < 4) g = x, b = ch;
  else if (hp < 5) r = x, b = ch;
  else r = ch, b = x;
  const double m = c.l - ch / 2;
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out = "#";
  for (double v : {r, g, b}) {
    const int n = static_cast<int>(clamp(std::round((v + m) * 255), 0.0, 255.0));
    out += DIGITS[n >> 4];
    out += DIGITS[n & 15];
  }
  return out;
}

struct Bucket {
  long long n = 0;
  double vivid = 0;
  double cosSum = 0, sinSum = 0, sSum = 0, lSum = 0;

  Hsl mean() const {
    // Summing sines and cosines averages correctly across 0°: 355° and 5° give 0°, where a plain
    // mean gives 180°. The bucket must hold a pixel, since n is a divisor.
    double h = std::atan2(sinSum, cosSum) * 180 / std::numbers::pi;
    h = std::fmod(h, 360.0);
    if (h < 0) h += 360;
    return {h, sSum / static_cast<double>(n), lSum / static_cast<double>(n)};
  }
};

// Steps between two buckets the short way round the circle.
int circleGap(int i, int j) {
  const int d = std::abs(i - j);
  return std::min(d, BUCKETS - d);
}

}  // namespace

ShipPalette pickPalette(std::span<const std::uint8_t> rgba) {
  std::array<Bucket, BUCKETS> buckets{};
  long long coloured = 0;
  for (std::size_t p = 0; p + 3 < rgba.size(); p += 4) {
    if (rgba[p + 3] < 128) continue;
    const Hsl c = toHsl(rgba[p], rgba[p + 1], rgba[p + 2]);
    if (c.l < 0.1 || c.l > 0.94 || c.s < 0.2) continue;
    // The added 7.5° centres each bucket: 355° becomes 362.5, wraps to 2.5 and lands in bucket 0
    // together with 5°.
    const int k = static_cast<int>(std::floor(std::fmod(c.h + 7.5, 360.0) / 15)) % BUCKETS;
    Bucket& bk = buckets[static_cast<std::size_t>(k)];
    const double rad = c.h * std::numbers::pi / 180;
    ++bk.n;
    bk.cosSum += std::cos(rad);
    bk.sinSum += std::sin(rad);
    bk.sSum += c.s;
    bk.lSum += c.l;
    if (c.s >= 0.45 && c.l >= 0.42) bk.vivid += c.s * c.s * c.l;
    ++coloured;
  }
  if (coloured == 0) return {std::string(SHIP_PAL_A), std::string(SHIP_PAL_B)};

  int ai = 0;
  for (int i = 1; i < BUCKETS; ++i)
    if (buckets[i].vivid > buckets[ai].vivid) ai = i;
  // With no vivid pixel anywhere, the fullest bucket is taken instead.
  if (buckets[ai].vivid <= 0) {
    ai = 0;
    for (int i = 1; i < BUCKETS; ++i)
      if (buckets[i].n > buckets[ai].n) ai = i;
  }

  int bi = -1;
  for (int i = 0; i < BUCKETS; ++i) {
    if (circleGap(i, ai) < 3 || buckets[i].n * 50 < coloured) continue;  // at least 45° away and 2 %
    if (bi < 0 || buckets[i].n > buckets[bi].n) bi = i;
  }

  Hsl a = buckets[ai].mean();
  // Without a second hue, a darker shade of the first is used. It is built from a.s before the
  // clamp below, so 0.9 gives 0.63.
  Hsl b = bi >= 0 ? buckets[bi].mean() : Hsl{a.h, 0.7 * a.s, 0.36};
  a.s = clamp(a.s, 0.6, 1.0);
  // A lightness of at least 0.58 here and at most 0.42 below keeps the two colours apart whatever
  // the image.
  a.l = clamp(a.l, 0.58, 0.7);
  b.s = clamp(b.s, 0.35, 0.75);
  b.l = clamp(b.l, 0.3, 0.42);
  return {hexOf(a), hexOf(b)};
}

ShipPalette shipPal(const Json& ship) {
  const Json* pal = get(ship, "palette");
  std::string a = pal ? text(*pal, "a") : "", b = pal ? text(*pal, "b") : "";
  // Both must be valid, so a stored colour is never paired with a default one.
  if (isHexColour(a) && isHexColour(b)) return {a, b};
  return {std::string(SHIP_PAL_A), std::string(SHIP_PAL_B)};
}

}  // namespace vk
