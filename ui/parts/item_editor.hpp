#pragma once
// One item of the Pack: a foldable row with the tick, the name and badges on its summary line, and
// the item's description, source and fields in its body.
#include "common/json.hpp"
#include "rules/engine/item_state.hpp"

#include <cstddef>
#include <string>

namespace vk {

struct ItemRowCtx {
  const Json& rec;
  const ItemIndex& idx;
  bool weightOn = false;
};

// What keeps an item row open across renders: the item's id, or "@{index}" for an item without one.
std::string rowKey(const Json& item, std::size_t index);

// The row of the item at that place of the inventory. Only an open row carries its description and
// fields: a pack of many items draws quickly while typing in the search. Its summary line folds and
// unfolds it (item-fold).
std::string itemRow(const ItemRowCtx& ctx, std::size_t index, bool open);

// The item's description: its own, else its catalogue entry's text or summary, else its notes.
std::string itemDescription(const Json& item);
// The line under the description: "Custom item", the source with its page and rarity, the DMG note,
// or nothing for a catalogue key the catalogue no longer has.
std::string itemSourceLine(const Json& item);

}  // namespace vk
