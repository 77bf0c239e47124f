#pragma once
// The ship's picture: after the player picked one and the picture reader produced its data
// address, the page samples the decoded picture (at most 96 px on its longer side) and hands its
// RGBA pixels back; the palette is worked out from them once and stored with the picture.
//
// The picture is not drawn into the page's markup on every render: the markup names it by a key
// (data-pic), the page asks once per key (action ship-pic-show {key}) and gets the picture in the
// request "ship-pic-show" {key, image}, which it keeps as a style rule for that key.
#include "rules/engine/ship_palette.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vk {

class Sheet;

// A stored picture the page can show: "data:image/{type};base64," and base64 text, nothing else.
bool isShipPicture(std::string_view image);

// Asks the page for the picture's sampled pixels (request "ship-pic-pixels", {image, maxSide: 96},
// answered with the RGBA bytes in base64), then stores picture and palette. A picture whose pixels
// can't be read is stored without a palette. Something that is not a picture changes nothing.
void shipPictureRead(Sheet& sh, const std::string& image);

// One undo step "ship picture": stores `image`, and the palette or, without one, removes a stale
// palette. False (and nothing changed) when image is not a picture.
bool storeShipPicture(Sheet& sh, const std::string& image, const std::optional<ShipPalette>& palette);

// The palette of the sampled pixels as the page sends them (base64 RGBA); nothing when the text is
// not base64 or holds no whole pixel.
std::optional<ShipPalette> paletteOfSample(std::string_view base64);

}  // namespace vk
