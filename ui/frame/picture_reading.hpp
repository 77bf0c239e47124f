#pragma once
// Reading a picture file the player chooses (the portrait, the ship's picture): the chooser, the
// refusals, and the file kept as it is or re-encoded smaller. The glue (web/glue/45-picture.js)
// opens the chooser, decodes and encodes; the rules are in rules/engine/picture_plan.
#include <functional>
#include <string>

namespace vk {

class Sheet;

struct PictureRead {
  std::string url;                  // "data:image/...;base64,..."
  long long width = 0, height = 0;  // of the stored picture
  // With a sample side asked for: the decoded picture drawn to fit within it, as RGBA bytes (4 per
  // pixel, row by row), base64-encoded.
  std::string samplePixels;
  long long sampleWidth = 0, sampleHeight = 0;
};
using PictureThen = std::function<void(Sheet&, const PictureRead&)>;

// Opens the file chooser; a chosen picture that is not refused is read, kept or shrunk to fit `limit`
// (PORTRAIT_LIMIT, SHIP_PICTURE_LIMIT) and handed to `then`. Refusals are toasts and never call it;
// choosing nothing does nothing. sampleSide > 0 also hands over the picture's pixels at that size.
void readPicture(Sheet& sh, long long limit, PictureThen then, long long sampleSide = 0);

}  // namespace vk
