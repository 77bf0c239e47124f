/*
 * Decides from a picture's media type, byte count and pixel size whether it is refused, kept or
 * scaled; planPicture takes the new size from fitWithin, which never enlarges.
 */
#include "rules/engine/picture_plan.hpp"

#include <algorithm>
#include <cmath>

namespace vk {

std::string pictureRefusal(std::string_view mediaType, double bytes) {
  if (mediaType.substr(0, 6) != "image/") return "That is not an image";
  if (bytes > PICTURE_MAX_BYTES) return "Image is larger than 25 MB \u2014 pick a smaller one";
  return "";
}

PixelSize fitWithin(long long width, long long height, long long side) {
  const long long longest = std::max(width, height);
  const double scale = longest > side && longest > 0 ? static_cast<double>(side) / static_cast<double>(longest) : 1.0;
  // Fitting 5000 x 2 to a side of 640 scales by 0.128; the short edge would round from 0.256 to 0,
  // so it is lifted to 1.
  auto edge = [&](long long v) { return std::max(1LL, std::llround(static_cast<double>(v) * scale)); };
  return {edge(width), edge(height)};
}

PicturePlan planPicture(long long width, long long height, double bytes, long long limit) {
  const long long longest = std::max(width, height);
  if (longest <= limit && bytes <= PICTURE_KEEP_BYTES) return {true, width, height};
  const PixelSize s = fitWithin(width, height, limit);
  return {false, s.width, s.height};
}

bool isPictureData(std::string_view url) { return url.substr(0, 11) == "data:image/"; }

}  // namespace vk
