#pragma once
// What live gear does to the rest of the sheet, in words: the senses and resistances that items and
// feats grant, and the lines of "What your gear does" on the Equipment page.
#include "common/json.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/item_state.hpp"

#include <string>
#include <vector>

namespace vk {

// The holders of structured bonuses (ability changes, skills, senses, resistances): the magic-live
// items whose bonus does something, in inventory order, then the active feats whose bonus does
// something, in feat order. A weapon, graft or blaster mod keeps its attack fields to its own attacks.
std::vector<LiveEntry> bonusHolders(const Json& rec, const ItemIndex& idx);
std::vector<LiveEntry> bonusHolders(const Json& rec);

// A text with the name of the item or feat it comes from.
struct SourcedText {
  std::string text;
  std::string source;
};
struct ItemSenses {
  std::vector<SourcedText> senses;
  std::vector<SourcedText> resistances;
};
// Each holder's `senses` and `resist` texts, in holder order.
ItemSenses itemSenses(const Json& rec, const ItemIndex& idx);
ItemSenses itemSenses(const Json& rec);

// One line of "What your gear does": "AC +1", "Strength 19", "7 skills +1 (unskilled)" …, with the
// name of the item it comes from ("Item" when unnamed).
struct GearLine {
  std::string text;
  std::string source;
  bool isAc = false;  // a change to Armour Class
};
// One line per change a magic-live item makes right now (feats are not gear), items in inventory
// order; every AC line comes before the others, each group in the order made. Signed numbers carry
// a true minus sign.
std::vector<GearLine> gearChanges(const ItemIndex& idx, long long level);
std::vector<GearLine> gearChanges(const Json& rec);

}  // namespace vk
