#pragma once
// What the sheet does with a picture file the player chose (a portrait, the ship's picture): whether
// it is refused before reading, whether its own bytes are kept, and the size it is re-encoded at.
// The page's glue decodes and encodes; every decision is made here.
#include <string>
#include <string_view>

namespace vk {

inline constexpr double PICTURE_MAX_BYTES = 25.0 * 1024 * 1024;  // refused above this, unread
inline constexpr double PICTURE_KEEP_BYTES = 400.0 * 1024;       // a small file keeps its own bytes
inline constexpr double PICTURE_QUALITY = 0.88;                  // WebP quality of a re-encoded picture
inline constexpr long long PORTRAIT_LIMIT = 640;                 // longest side of a portrait, px
inline constexpr long long SHIP_PICTURE_LIMIT = 1280;            // longest side of the ship's picture, px

// The toast that refuses a chosen file before it is read; empty when it may be read.
std::string pictureRefusal(std::string_view mediaType, double bytes);

// keep: the file's own bytes are stored as they are (its longest side is within the limit and the
// file is at most 400 KB). Otherwise the picture is drawn at width x height and re-encoded.
struct PicturePlan {
  bool keep = false;
  long long width = 0;
  long long height = 0;
};
// width, height: the decoded picture's size; bytes: the file's size; limit: the longest side allowed.
PicturePlan planPicture(long long width, long long height, double bytes, long long limit);

// The picture scaled by min(1, side / its longest side), each side rounded and at least 1 px.
struct PixelSize {
  long long width = 0;
  long long height = 0;
};
PixelSize fitWithin(long long width, long long height, long long side);

// A stored picture the sheet shows: a "data:image/" address. Anything else is never drawn.
bool isPictureData(std::string_view url);

}  // namespace vk
