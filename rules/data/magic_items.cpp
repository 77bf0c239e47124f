#include "rules/data/magic_items.hpp"

#include "common/text.hpp"

namespace vk {

std::string catSlug(std::string_view text) {
  // Apostrophes, straight or typographic (U+2019, E2 80 99 in UTF-8), join the letters around them.
  std::string joined;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') continue;
    if (text.substr(i, 3) == "\xE2\x80\x99") {
      i += 2;
      continue;
    }
    joined += text[i];
  }
  return slug(joined);
}

CatEntry magicEntry(std::string_view src, const MagicRow& row, std::string_view text,
                    std::string_view summary) {
  CatEntry e;
  e.name = row.name;
  e.src = src;
  e.key = std::string(src) + ":" + catSlug(row.name);
  e.page = row.page;
  e.type = row.type;
  e.rarity = row.rarity;
  e.attune = row.attune;
  e.magic = "magic";
  e.cat = row.cat;
  e.text = text;
  e.summary = summary;
  e.base = row.base;
  e.slot = row.slot;
  e.chargesMax = row.chargesMax;
  e.rech = row.rech;
  if (!row.bonus.empty()) e.bonus = Json::parse(row.bonus);
  e.plus = row.plus;
  e.upgraded = row.upgraded;
  return e;
}

}  // namespace vk
