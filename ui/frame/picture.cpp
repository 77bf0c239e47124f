#include "ui/frame/picture.hpp"

#include "rules/engine/picture_plan.hpp"
#include "ui/frame/escape.hpp"

#include <cstdint>
#include <cstdio>
#include <map>

namespace vk {

std::string_view storedPicture(const Json& rec, std::string_view name) {
  const Json* v = nullptr;
  if (name == "portrait") v = get(rec, "portrait");
  else if (name == "ship")
    if (const Json* ship = get(rec, "ship")) v = get(*ship, "image");
  if (!v || !v->is_string()) return {};
  return v->get_ref<const std::string&>();
}

std::string textKey(std::string_view text) {
  std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%zx-%016llx", text.size(), static_cast<unsigned long long>(h));
  return buf;
}

std::string pictureKey(std::string_view name, std::string_view picture) {
  struct Seen {
    std::string text;
    std::string key;
  };
  static std::map<std::string, Seen, std::less<>> seen;
  Seen& s = seen[std::string(name)];
  if (s.key.empty() || s.text != picture) {
    s.text.assign(picture);
    s.key = textKey(picture);
  }
  return s.key;
}

std::string pictureImg(const Json& rec, std::string_view name, std::string_view classes) {
  const std::string_view picture = storedPicture(rec, name);
  if (!isPictureData(picture)) return {};  // only a picture carried in the file is ever shown
  return "<img class=\"" + esc(classes) + "\" data-pic=\"" + esc(name) + "\" data-pic-key=\"" +
         pictureKey(name, picture) + "\" alt=\"\">";
}

}  // namespace vk
