#include "rules/data/magic_items.hpp"

namespace vk {

CatEntry magicEntry(std::string_view src, const MagicRow& row, std::string_view text,
                    std::string_view summary) {
  CatEntry e;
  e.name = row.name;
  e.source = src;
  e.key = std::string(src) + ":" + catSlug(row.name);
  e.page = row.page;
  e.type = row.type;
  e.rarity = row.rarity;
  e.attunement = row.attunement;
  e.magic = "magic";
  e.category = row.category;
  e.text = text;
  e.summary = summary;
  e.base = row.base;
  e.slot = row.slot;
  e.chargesMax = row.chargesMax;
  e.recharge = row.recharge;
  if (!row.bonus.empty()) e.bonus = Json::parse(row.bonus);
  e.plus = row.plus;
  e.upgraded = row.upgraded;
  return e;
}

}  // namespace vk
