/*
 * Lists the inventory under group headings, narrowed by a search text and a filter chip. packPanel
 * sorts the indexes of the matching items into one bucket per group, then draws the buckets with
 * itemRow, and adds catalogue matches when there is a search text. The search text, filter, open
 * rows and scroll target live on the Sheet, so they outlast a redraw and other actions can set
 * them beforehand.
 */
#include "ui/pages/gear/pack.hpp"

#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/item_groups.hpp"
#include "rules/engine/carrying.hpp"
#include "rules/engine/loadout.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/gear_text.hpp"
#include "ui/parts/item_editor.hpp"

#include <array>
#include <vector>

namespace vk {

// The first group that lists the category wins. Blank entries in cats are passed over, so an item
// with no category falls through to the last group, which must therefore stay the catch-all.
std::string_view itemGroup(std::string_view cat) {
  for (const ItemGroup& g : ITEM_GROUPS)
    for (std::string_view c : g.cats)
      if (!c.empty() && c == cat) return g.title;
  return ITEM_GROUPS.back().title;
}

bool packMatches(const Json& item, std::string_view needle) {
  if (needle.empty()) return true;
  // Joining the fields lets a search run across them: "blade weapon" finds an item named "Blade"
  // in the category "Weapon".
  const std::string hay = lowered(text(item, "name") + " " + text(item, "cat") + " " + text(item, "notes"));
  return hay.find(needle) != std::string::npos;
}

bool packFilter(const Json& item, const ItemIndex& idx, std::string_view filter) {
  if (filter == "equipped") return idx.live(item);
  if (filter == "magic") {
    // A bonus counts only as an object with something in it; an empty object or a plain value does
    // not make an item magic.
    const Json* bonus = get(item, "bonus");
    return flagOf(item, {"attuneReq"}) || (bonus && bonus->is_object() && !bonus->empty()) ||
           wholeOf(item, {"chargesMax"}) > 0;
  }
  if (filter == "consumables") {
    const std::string cat = text(item, "cat");
    return cat == "Consumable" || cat == "Ammunition";
  }
  return true;
}

// Keep this in step with the chips in packPanel and the tests in packFilter, which treats a word
// it does not know as "all".
bool knownFilter(std::string_view filter) {
  return filter == "all" || filter == "equipped" || filter == "magic" || filter == "consumables";
}

namespace {

std::string chip(std::string_view label, std::string_view value, std::string_view current) {
  const bool on = value == current;
  return "<button type=\"button\" class=\"chip" + std::string(on ? " on" : "") + "\" data-act=\"inv-filter\"" +
         arg("v", value) + " aria-pressed=\"" + (on ? "true" : "false") + "\">" + esc(label) + "</button>";
}

// The button for a custom item appears whether or not the catalogue has matches, and it hands over
// the search text as the name.
std::string catalogueMatches(const std::string& query) {
  std::string html = "<h3 class=\"igroup\">Add from the catalogue</h3>";
  const std::vector<const CatEntry*> found = packResults(query);
  if (found.empty()) html += "<p class=\"hint\">No catalogue item matches.</p>";
  html += "<div class=\"cat-hits\">";
  for (const CatEntry* e : found)
    html += "<button type=\"button\" class=\"btn cat-hit\" data-act=\"cat-add\"" + arg("key", e->key) + "><b>" +
            esc(e->name) + "</b><span class=\"tags\">" + esc(catTags(*e)) + "</span></button>";
  html += "</div>";
  return html +
         btn("Add \u201c" + query + "\u201d as a custom item", "custom-new", arg("name", query), "sm add-custom");
}

}  // namespace

Panel packPanel(const PageCtx& ctx, const ItemIndex& idx) {
  const Json& rec = ctx.rec;
  const GearState& gs = ctx.sheet.gear;
  // The trimmed text is for messages and the catalogue, and the lower-cased one for matching. The
  // input box gets the raw text back, so a space just typed survives a redraw.
  const std::string query(trimmed(ctx.sheet.search.pack));
  const std::string needle = lowered(query);
  const bool weight = weightOn(rec);
  const std::vector<const Json*>& items = idx.items();

  // Counted over the whole inventory, so the numbers on the chips do not move with the search or
  // the chosen filter.
  long long live = 0;
  for (const Json* it : items) live += idx.live(*it) ? 1 : 0;

  std::string body =
      "<div class=\"pack-search\"><input type=\"search\" id=\"invQ\" class=\"inv-q\" data-query=\"inv\" value=\"" +
      esc(ctx.sheet.search.pack) +
      "\" placeholder=\"Search your gear, or type an item to add\u2026\" aria-label=\"Search your gear or the item "
      "catalogue\">" +
      btn("+ Custom item", "custom-new", "", "sm") + "</div>";
  body += "<div class=\"chips pack-filter\">" + chip("All (" + std::to_string(items.size()) + ")", "all", gs.filter) +
          chip("Equipped (" + std::to_string(live) + ")", "equipped", gs.filter) + chip("Magic", "magic", gs.filter) +
          chip("Consumables", "consumables", gs.filter) + "</div>";

  // Listed items by group, in group order and inventory order within a group.
  std::array<std::vector<std::size_t>, ITEM_GROUPS.size()> groups;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Json& item = *items[i];
    if (!packMatches(item, needle) || !packFilter(item, idx, gs.filter)) continue;
    // The view points at a title in ITEM_GROUPS and not into the temporary category string, so it
    // remains valid on the next lines.
    const std::string_view g = itemGroup(text(item, "cat"));
    // Buckets are found by title, so two groups with the same title would list an item twice.
    for (std::size_t k = 0; k < ITEM_GROUPS.size(); ++k)
      if (ITEM_GROUPS[k].title == g) groups[k].push_back(i);
  }
  const ItemRowCtx rowCtx{rec, idx, weight};
  bool any = false;
  for (std::size_t k = 0; k < ITEM_GROUPS.size(); ++k) {
    if (groups[k].empty()) continue;
    any = true;
    std::string head = counted(static_cast<long long>(groups[k].size()), "item", "items");
    if (weight) {
      double lb = 0;
      // Adds up only the rows listed under this heading, so a search or filter lowers the weight
      // shown.
      for (std::size_t i : groups[k]) lb += itemWt(*items[i]);
      head += " \u00b7 " + twoDecimals(lb) + " lb";
    }
    body += "<div class=\"igroup-box\"><h3 class=\"igroup\">" + esc(ITEM_GROUPS[k].title) + " <span class=\"hint\">" +
            esc(head) + "</span></h3>";
    for (std::size_t i : groups[k]) {
      // The same key marks a row as open and as the scroll target. It depends on the item and its
      // inventory index, not on its place in the filtered list.
      const std::string key = rowKey(*items[i], i);
      std::string row = itemRow(rowCtx, i, gs.openRows.count(key) > 0);
      // The insertion relies on itemRow starting with exactly "<div". The target is cleared once
      // used, so later redraws do not scroll again; if its row is not listed, it waits for a draw
      // that has it.
      if (!gs.scrollTo.empty() && key == gs.scrollTo) {
        row.insert(4, " data-scroll-here");  // after "<div"
        gs.scrollTo.clear();
      }
      body += row;
    }
    body += "</div>";
  }
  if (!any)
    body += "<p class=\"hint\">" +
            esc(query.empty() ? std::string("Nothing here yet \u2014 search above to add something.")
                              : "Nothing in your pack matches \u201c" + query + "\u201d.") +
            "</p>";
  if (!query.empty()) body += catalogueMatches(query);
  body +=
      "<p class=\"hint\">The tick equips an item \u2014 or attunes it, if it needs attunement \u2014 and that is what "
      "switches its bonuses on. Open a row for its description and details.</p>";
  PanelOpts o;
  o.span2 = true;
  o.id = "inventory";
  // The panel's summary counts every item, including those the search or filter hides.
  o.sum = counted(static_cast<long long>(items.size()), "item", "items");
  return panel(rec, "gear", "Pack", body, o);
}

}  // namespace vk
