#pragma once
// Stored pictures (the portrait, the ship's picture) as the page shows them. A picture can be
// megabytes of text and the page is drawn after every change, so the markup carries only a short key
// that names the stored text; the page fetches the picture by name when the key changes, decodes it
// once and reuses it until then.
#include "common/read.hpp"

#include <string>
#include <string_view>

namespace vk {

// The stored picture text of a name ("portrait", "ship"); empty when none is stored.
std::string_view storedPicture(const Json& rec, std::string_view name);

// A short key of any text: its length and a 64-bit hash, in hex. Equal texts give equal keys.
std::string textKey(std::string_view text);

// A short key of a picture text: equal texts give equal keys. Worked out again only when the text
// differs from the last one seen for the name (compared by value).
std::string pictureKey(std::string_view name, std::string_view picture);

// An image element the page fills with the named picture; empty markup when none is stored or the
// stored text is no "data:image/" address (an outside address is never fetched).
std::string pictureImg(const Json& rec, std::string_view name, std::string_view classes = "");

}  // namespace vk
