#pragma once
// The Pack: the search into the player's items and the catalogue, the filter chips, the items by
// group, and the catalogue matches with the way out to a custom item.
#include "common/json.hpp"
#include "rules/engine/item_state.hpp"
#include "ui/frame/page.hpp"

#include <string_view>

namespace vk {

// The heading of the group an item category belongs to; "Other" for any category in no group.
std::string_view itemGroup(std::string_view cat);

// Whether an item is listed for a search text already trimmed and lower-cased (empty lists all): the
// text is contained in its name, category and notes joined by spaces.
bool packMatches(const Json& item, std::string_view needle);
// Whether an item passes a filter: "equipped" = live; "magic" = needs attunement, has a bonus or is
// charged; "consumables" = Consumable or Ammunition; anything else passes everything.
bool packFilter(const Json& item, const ItemIndex& idx, std::string_view filter);

// The filters the chips set.
bool knownFilter(std::string_view filter);

Panel packPanel(const PageCtx& ctx, const ItemIndex& idx);

}  // namespace vk
