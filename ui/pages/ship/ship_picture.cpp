// The ship picture in the registry, its removal, and storing a new one with its palette.
#include "ui/pages/ship/ship_picture.hpp"

#include "common/text.hpp"
#include "rules/engine/picture_plan.hpp"
#include "rules/engine/ship_combat.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/picture.hpp"
#include "ui/frame/picture_reading.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/ship/ship_panels.hpp"

#include <cstdint>
#include <vector>

namespace vk {

// The picture's colours are read from it drawn at most this many pixels on its longer side.
constexpr long long PALETTE_SAMPLE_SIDE = 96;

namespace {

// Maps a character to its six-bit value: 'A' is 0, 'b' is 27, '0' is 52. The padding sign gives -1
// like any foreign character, so callers have to deal with '=' themselves.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (isDigitChar(c)) return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Standard base64 with optional padding; nothing for any other character.
std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view s) {
  while (!s.empty() && s.back() == '=') s.remove_suffix(1);
  std::vector<std::uint8_t> out;
  // Four characters carry three bytes, so this is the final size, rounded down, and the loop
  // doesn't need to reallocate.
  out.reserve(s.size() * 3 / 4);
  unsigned acc = 0;
  int bits = 0;
  for (char c : s) {
    const int v = base64Value(c);
    if (v < 0) return std::nullopt;
    // Only the lowest bits of acc still matter. Older bits are shifted out at the top, which is
    // well defined because acc is unsigned.
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    // At most six bits wait from earlier characters, so one character completes at most one byte.
    // With "QQ==" the padding is gone, the two sixes make 12 bits, the top eight give 65, and the
    // four left over are dropped at the end.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
    }
  }
  return out;
}

constexpr Action ACTIONS[] = {
    {"ship-pic",
     [](Sheet& sh, const Json&) {
       // Storing happens in the callback, once the picture has been read. When no sample pixels
       // came with it the palette is passed as nothing, so the picture is still stored and the old
       // palette goes.
       readPicture(
           sh, SHIP_PICTURE_LIMIT,
           [](Sheet& s, const PictureRead& r) {
             storeShipPicture(s, r.url, r.samplePixels.empty() ? std::nullopt : paletteOfSample(r.samplePixels));
           },
           PALETTE_SAMPLE_SIDE);
     }},
    {"ship-pic-clear",
     [](Sheet& sh, const Json&) {
       const Json* ship = get(sh.rec, "ship");
       // Either key alone is enough to go on, so a palette left without its picture can be cleared
       // too. With neither there is no undo step.
       if (!ship || !ship->is_object() || (!ship->contains("image") && !ship->contains("palette"))) return;
       sh.remember("ship picture");
       Json& s = sh.rec["ship"];
       s.erase("image");
       s.erase("palette");
       sh.commit();
     }},
};

}  // namespace

namespace {

// "data:image/{type};base64," with a plain type: enough to draw the picture's place. The whole text is
// checked when a picture is stored and when it is handed to the page.
bool pictureHeader(std::string_view image) {
  // Looks only at the part up to the comma and never walks the picture data, which keeps it cheap
  // enough for each render.
  constexpr std::string_view head = "data:image/";
  if (!image.starts_with(head)) return false;
  const std::size_t comma = image.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view type = image.substr(head.size(), comma - head.size());
  // Seven is the length of ";base64", so a type of exactly that length has no name in front and is
  // refused. For "png;base64" the loop below checks "png"; "svg+xml" passes as well, but a further
  // parameter fails on its semicolon.
  if (!type.ends_with(";base64") || type.size() == 7) return false;
  for (char c : type.substr(0, type.size() - 7))
    if (!(lowerChar(c) >= 'a' && lowerChar(c) <= 'z') && !isDigitChar(c) && c != '+' && c != '-' && c != '.')
      return false;
  return comma + 1 < image.size();
}

}  // namespace

// The full check, which walks all the data after the comma. The header test comes first and
// guarantees that the comma exists, so find can't fail here.
bool isShipPicture(std::string_view image) {
  if (!pictureHeader(image)) return false;
  const std::string_view data = image.substr(image.find(',') + 1);
  if (data.empty()) return false;
  for (char c : data)
    if (base64Value(c) < 0 && c != '=') return false;
  return true;
}

std::optional<ShipPalette> paletteOfSample(std::string_view base64) {
  const auto bytes = fromBase64(base64);
  // Four bytes are one RGBA pixel. Four base64 characters decode to three bytes and give no
  // palette, while six characters give the four bytes needed.
  if (!bytes || bytes->size() < 4) return std::nullopt;
  return pickPalette(*bytes);
}

bool storeShipPicture(Sheet& sh, const std::string& image, const std::optional<ShipPalette>& palette) {
  // Tested before remember, so a refused image leaves both the record and the undo history alone.
  if (!isShipPicture(image)) return false;
  sh.remember("ship picture");
  Json& ship = objectAt(sh.rec, "ship");
  ship["image"] = image;
  // Picture and palette change together in one undo step. Without the erase, a new picture would
  // keep the colours of the previous one.
  if (palette) ship["palette"] = Json{{"a", palette->a}, {"b", palette->b}};
  else ship.erase("palette");
  sh.commit();
  return true;
}

// The answer arrives through a callback, so image is captured by value. The sheet is captured by
// reference and has to outlive the request. A failed answer still stores the picture, without a
// palette.
void shipPictureRead(Sheet& sh, const std::string& image) {
  if (!isShipPicture(image)) return;
  sh.request("ship-pic-pixels", Json{{"image", image}, {"maxSide", PALETTE_SAMPLE_SIDE}},
             [&sh, image](bool ok, const std::string& text) {
               storeShipPicture(sh, image, ok ? paletteOfSample(text) : std::nullopt);
             });
}

std::string shipPictureBlock(const Json& rec) {
  const Json& ship = shipOf(rec);
  const std::string image = text(ship, "image");
  if (image.empty()) {
    return "<div class=\"ship-pic empty\">" + btn("Add a picture of your ship", "ship-pic", "", "ship-pic-add") +
           "<p class=\"hint\">The page takes its colours from it</p></div>";
  }
  std::string caption = "<div class=\"row ship-pic-cap\">";
  caption += btn("Change picture", "ship-pic", "", "sm");
  caption += btn("Remove", "ship-pic-clear", "", "sm") + "</div>";
  // Only the header is checked here. When it fails, the caption with Change and Remove is still
  // shown, so the player can replace or clear the stored value.
  if (!pictureHeader(image))
    return "<div class=\"ship-pic\"><p class=\"hint\">The stored ship picture can\u2019t be shown.</p>" + caption +
           "</div>";
  const std::string name = text(ship, "name");
  // The page fills both pictures, the blurred copy behind, from one decoded copy it keeps by key.
  const std::string shown = "<span class=\"ship-pic-img\" role=\"img\" aria-label=\"" +
                            esc(trimmed(name).empty() ? std::string("The ship") : name) + "\">" +
                            pictureImg(rec, "ship", "ship-pic-blur") + pictureImg(rec, "ship", "ship-pic-main") +
                            "</span>";
  const std::string frame =
      "<button type=\"button\" class=\"ship-pic-frame\" data-act=\"ship-pic\" aria-label=\"Change the ship picture\">" +
      shown + "</button>";
  return "<div class=\"ship-pic\">" + frame + caption + "</div>";
}

ActionTable shipPictureActions() { return ACTIONS; }

}  // namespace vk
