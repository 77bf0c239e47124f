/*
 * Finds a picture stored in the record and writes an image tag that names it by a short key
 * instead of holding its data. The key changes when the picture's text does, so the page can tell
 * a new picture from the old one.
 */
#include "ui/picture.hpp"

#include "ui/escape.hpp"

#include <cstdint>
#include <cstdio>
#include <map>

namespace vk {

// The view points into the record and is good only until that value changes. Unknown names and
// values that are not strings give an empty view.
std::string_view storedPicture(const Json& rec, std::string_view name) {
  const Json* v = nullptr;
  if (name == "portrait") v = get(rec, "portrait");
  else if (name == "ship")
    if (const Json* ship = get(rec, "ship")) v = get(*ship, "image");
  if (!v || !v->is_string()) return {};
  return v->get_ref<const std::string&>();
}

std::string pictureKey(std::string_view name, std::string_view picture) {
  struct Seen {
    std::string text;
    std::string key;
  };
  // Keeps the last picture and key for each name, so an unchanged picture is compared but not
  // hashed again.
  static std::map<std::string, Seen, std::less<>> seen;
  Seen& s = seen[std::string(name)];
  if (s.key.empty() || s.text != picture) {
    std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (char c : picture) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    char buf[40];
    // The length in hex, a dash and 16 hex digits of hash; a text of 26 characters starts with
    // "1a-".
    std::snprintf(buf, sizeof buf, "%zx-%016llx", picture.size(), static_cast<unsigned long long>(h));
    s.text.assign(picture);
    s.key = buf;
  }
  return s.key;
}

std::string pictureImg(const Json& rec, std::string_view name, std::string_view classes) {
  const std::string_view picture = storedPicture(rec, name);
  if (picture.empty()) return {};
  return "<img class=\"" + esc(classes) + "\" data-pic=\"" + esc(name) + "\" data-pic-key=\"" +
         pictureKey(name, picture) + "\" alt=\"\">";
}

}  // namespace vk
