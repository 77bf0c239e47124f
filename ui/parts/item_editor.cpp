/*
 * Draws one inventory item as a foldable row. itemRow finds the item by its index, puts the tick
 * and the summary line in place, and adds the body of fields only when the row is open. The fields
 * are bound by a path made from that same index, so the item index and the record's inventory must
 * keep the same order. The description and source line come from the item first and from its
 * catalogue entry where the item has one. Nothing here changes the record: the controls only carry
 * action names and binding paths.
 */
#include "ui/parts/item_editor.hpp"

#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/armours.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/data/item_groups.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/carrying.hpp"
#include "rules/engine/effects.hpp"
#include "ui/frame/html.hpp"
#include "ui/parts/gear_text.hpp"

#include <algorithm>
#include <vector>

namespace vk {

namespace {

bool oneOf(std::string_view cat, std::initializer_list<std::string_view> cats) {
  return std::find(cats.begin(), cats.end(), cat) != cats.end();
}

// Adds attributes to the first control of a field's markup (after `<input` or `<textarea`).
std::string withAttrs(std::string html, std::string_view tag, std::string_view attrs) {
  // The attributes go in directly after the tag's name, so the text passed must begin with a
  // space. Markup without the tag comes back unchanged.
  if (std::size_t at = html.find(tag); at != std::string::npos) html.insert(at + tag.size(), attrs);
  return html;
}

// A number field's control without its visible label, named for screen readers instead, at least 0.
std::string bareNumber(const std::string& labelled, std::string_view name) {
  // Cuts from the input to the last closing label, which drops the visible label text in front of
  // it. If either end isn't found, the labelled field is returned whole, so the control is never
  // lost. The name passed becomes the only label a screen reader gets.
  const std::size_t from = labelled.find("<input"), to = labelled.rfind("</label>");
  if (from == std::string::npos || to == std::string::npos || to < from) return labelled;
  return withAttrs(labelled.substr(from, to - from), "<input", " min=\"0\" aria-label=\"" + esc(name) + "\"");
}

// Text and title are escaped here, but cls goes into the attribute as it is, so pass only fixed
// class names.
std::string badge(std::string_view text, std::string_view cls = "", std::string_view title = "") {
  std::string html = "<span class=\"badge" + std::string(cls.empty() ? "" : " ") + std::string(cls) + "\"";
  if (!title.empty()) html += " title=\"" + esc(title) + "\"";
  return html + ">" + esc(text) + "</span>";
}

// A missing bonus, one that isn't an object and an empty object all count as none. Callers
// dereference get(item, "bonus") without a check of their own, which holds only after this has
// returned true.
bool hasBonus(const Json& item) {
  const Json* b = get(item, "bonus");
  return b && b->is_object() && !b->empty();
}

// The tick sits beside the row's summary, not inside it, so that it never folds the row and no
// control sits inside another.
std::string tick(std::size_t index, const Json& item, bool live) {
  // The attunement requirement picks the wording only; whether the tick is on comes from live. The
  // button carries the item's inventory index, so the markup is valid only until the order of the
  // inventory changes.
  const bool attune = flagOf(item, {"attuneReq"});
  const std::string tip = attune ? "Attune or unattune this item" : "Equip or unequip this item";
  // Each tick names its own item: a pack of ticks that all read alike tells a listener nothing.
  std::string name(trimmed(text(item, "name")));
  // A name of nothing but spaces counts as empty, so the label never ends in a blank.
  if (name.empty()) name = "this item";
  const std::string label = (attune ? "Attune or unattune " : "Equip or unequip ") + name;
  return "<button type=\"button\" class=\"tick" + std::string(live ? " on" : "") + "\" data-act=\"item-eq\"" +
         arg("i", static_cast<long long>(index)) + " aria-pressed=\"" + (live ? "true" : "false") + "\" title=\"" +
         esc(tip) + "\" aria-label=\"" + esc(label) + "\">" + (live ? "\u2713" : "") + "</button>";
}

std::string summaryLine(const ItemRowCtx& ctx, const Json& item) {
  const bool attuneReq = flagOf(item, {"attuneReq"});
  std::string html;
  std::string name = text(item, "name");
  if (trimmed(name).empty()) name = "Unnamed item";
  const long long qty = wholeOf(item, {"qty"});
  html += "<span class=\"iname\">" + isolated(name);
  // A quantity of 1 shows no number, 3 shows as ×3, and 0 or less gets the "(none left)" mark
  // instead.
  if (qty > 1) html += " \u00d7" + std::to_string(qty);
  html += "</span>";
  if (qty <= 0) html += "<span class=\"none-left\">(none left)</span>";
  if (hasBonus(item)) {
    // Asks magicLive, not the live state the tick shows: the badge tells whether the bonus counts
    // now, and the tick whether the item is in use. A bonus that doesn't count stays visible,
    // styled as off, with the reason in its title.
    const bool applied = ctx.idx.magicLive(item);
    html += badge(fxSummary(*get(item, "bonus")), applied ? "applied" : "off",
                  applied ? "Applied to your sheet now" : "Not applied \u2014 equip or attune the item");
  }
  // The attuned flag is read only for items that require attunement, so a flag left set on another
  // item shows no badge.
  if (attuneReq) html += flagOf(item, {"attuned"}) ? badge("attuned") : badge("needs attunement", "warn");
  // A maximum of 0 means the item has no charges to track. With 2 left of 7 the badge reads "2/7
  // charges".
  if (const long long mx = wholeOf(item, {"chargesMax"}); mx > 0)
    html += badge(std::to_string(wholeOf(item, {"charges"})) + "/" + std::to_string(mx) + " charges");
  if (const std::string in = text(item, "container"); !in.empty())
    html += "<span class=\"badge\">in " + isolated(in) + "</span>";
  if (ctx.weightOn && numberOf(item, {"wt"}) != 0)
    html += "<span class=\"iwt\">" + esc(twoDecimals(itemWt(item))) + " lb</span>";
  return html;
}

// Items refer to their container by name, not by id, so renaming a container here or there has to
// keep both sides equal for the match to hold.
std::string containerSelect(const Json& rec, const std::string& path, const Json& item) {
  const std::string in = text(item, "container");
  std::string opts = "<option value=\"\"" + std::string(in.empty() ? " selected" : "") + ">Carried loose</option>";
  bool known = in.empty();
  for (const Json& c : listOf(rec, "containers")) {
    const std::string name = text(c, "name");
    // The test on known lets only the first of several containers with the same name be selected.
    const bool sel = !in.empty() && name == in && !known;
    known = known || sel;
    opts += "<option value=\"" + esc(name) + "\"" + (sel ? " selected" : "") + ">" + esc(name) + "</option>";
  }
  // A stored name that matches no container is put in front as a selected "(missing)" option.
  // Without it the select would show "Carried loose" while the record still holds the old name.
  if (!known) opts = "<option value=\"" + esc(in) + "\" selected>" + esc(in + " (missing)") + "</option>" + opts;
  return "<label class=\"fld\"><span class=\"flabel\">Container</span><select data-bind=\"" + esc(path) +
         ".container\">" + opts + "</select></label>";
}

// "Built into" for a weapon (the grafts) and "Fitted to" for a blaster mod (the blasters).
std::string hostSelect(const ItemRowCtx& ctx, const std::string& path, const Json& item) {
  const std::string cat = text(item, "cat");
  const bool weapon = cat == "Weapon";
  if (!weapon && cat != "Blaster Mod") return {};
  const std::string current = text(item, "in");
  std::vector<const Json*> hosts;
  for (const Json* h : ctx.idx.items())
    if (h != &item && (weapon ? text(*h, "cat") == "Graft" : text(*h, "cat") == "Weapon" && isBlasterItem(ctx.rec, *h)))
      hosts.push_back(h);
  // With no possible host and none stored there is nothing to choose, so no field is drawn. A
  // stored host keeps the field, so that it can still be cleared.
  if (hosts.empty() && current.empty()) return {};
  std::string opts =
      "<option value=\"\"" + std::string(current.empty() ? " selected" : "") + ">\u2014 nothing \u2014</option>";
  bool listed = current.empty();
  for (const Json* h : hosts) {
    const std::string id = text(*h, "id");
    const bool sel = !current.empty() && id == current;
    listed = listed || sel;
    // Hosts that canMount refuses stay in the list but can't be picked. The current host is
    // exempt, so the select can go on showing the stored choice.
    const bool refused = !sel && !canMount(ctx.rec, h, &item).ok;
    std::string name = text(*h, "name");
    opts += "<option value=\"" + esc(id) + "\"" + (sel ? " selected" : "") + (refused ? " disabled" : "") + ">" +
            esc(name.empty() ? "Unnamed item" : name) + "</option>";
  }
  // The stored host isn't among those offered, for instance because its category was changed. It
  // is shown by name if the index still finds it and by its raw id if not, so the select doesn't
  // fall back to "nothing".
  if (!listed) {
    const Json* host = ctx.idx.host(item);
    const std::string name = host ? text(*host, "name") : current;
    opts += "<option value=\"" + esc(current) + "\" selected>" + esc(name) + "</option>";
  }
  return "<label class=\"fld\"><span class=\"flabel\">" + std::string(weapon ? "Built into" : "Fitted to") +
         "</span><select data-bind=\"" + esc(path) + ".in\">" + opts + "</select></label>";
}

// The fields only some items need: magic kind, body slot, armour row, +N, upgraded, host, own text.
std::string moreFields(const ItemRowCtx& ctx, const std::string& path, const Json& item) {
  const std::string cat = text(item, "cat");
  std::string html = sField(ctx.rec, "Magic", path + ".magic",
                            {{"", "Not set"},
                             {"none", "Mundane"},
                             {"magic", "Magic item"},
                             {"tech", "Magical Technology"},
                             {"gnomish", "Gnomish (works in Dead Magic)"}});
  if (cat == "Graft") {
    std::vector<Opt> slots{{"", "Any"}};
    for (std::string_view s : GRAFT_SLOTS) slots.emplace_back(std::string(s));
    html += sField(ctx.rec, "Body slot", path + ".slot", slots);
  }
  // The option's value is the row's name; the 2024 name appears only in the label.
  if (cat == "Armour") {
    std::vector<Opt> rows{{"", "\u2014 not set \u2014"}};
    for (const ArmourRow& r : ARMOURS)
      rows.emplace_back(std::string(r.name), std::string(r.name) + " (" + std::string(r.name2024) + ")");
    html += sField(ctx.rec, "Armour", path + ".base", rows);
  }
  if (oneOf(cat, {"Weapon", "Armour", "Shield", "Graft", "Ammunition"})) {
    html += nField(ctx.rec, "Magic bonus (+N)", path + ".plus", 0, 3);
    html += field("Upgraded item", checkField(ctx.rec, "+1 at level 5, +2 at 11, +3 at 17", path + ".upgraded"));
  }
  html += hostSelect(ctx, path, item);
  // A catalogue key changes only the placeholder. Its promise that your text replaces the
  // catalogue's matches the order in itemDescription, so change the two together.
  const bool fromCatalogue = !text(item, "ref").empty();
  html += withAttrs(aField(ctx.rec, "Your description", path + ".desc"), "<textarea",
                    " placeholder=\"" +
                        esc(fromCatalogue ? "Replaces the catalogue text \u2014 paste your book\u2019s wording here"
                                          : "What the item does") +
                        "\"");
  return html;
}

// Each field is bound below this path: for index 3 the name is "inventory.3.name". The index must
// therefore be the item's place in the record's inventory, not its place in a filtered list.
std::string body(const ItemRowCtx& ctx, std::size_t index, const Json& item) {
  const std::string path = "inventory." + std::to_string(index);
  const std::string cat = text(item, "cat");
  std::string html;
  if (std::string d = itemDescription(item); !d.empty()) html += "<p class=\"idesc\">" + esc(d) + "</p>";
  if (std::string s = itemSourceLine(item); !s.empty()) html += "<p class=\"hint isrc\">" + esc(s) + "</p>";

  std::vector<Opt> cats;
  for (std::string_view c : ITEM_CATS) cats.emplace_back(std::string(c));
  html += "<div class=\"fgrid\">" + tField(ctx.rec, "Name", path + ".name") +
          sField(ctx.rec, "Category", path + ".cat", cats) + containerSelect(ctx.rec, path, item) +
          nField(ctx.rec, "Quantity", path + ".qty", 0);
  if (ctx.weightOn) {
    std::string wt = nField(ctx.rec, "Weight each (lb)", path + ".wt");
    // Swaps the number field's free step for quarter pounds. The 10 is the length of the text
    // searched for, and the two must change together; if nField stops writing that text, the field
    // simply keeps its own step.
    if (std::size_t at = wt.find("step=\"any\""); at != std::string::npos) wt.replace(at, 10, "step=\"0.25\"");
    html += wt;
  }
  html += nField(ctx.rec, "Cost each (CR)", path + ".cost");
  html += moreFields(ctx, path, item) + "</div>";

  html += "<div class=\"row\">" + checkField(ctx.rec, "Requires attunement", path + ".attuneReq");
  // Offered only while the item requires attunement, in step with the badge on the summary line.
  if (flagOf(item, {"attuneReq"})) html += checkField(ctx.rec, "Attuned", path + ".attuned");
  html += btn(hasBonus(item) ? "Bonuses: " + fxSummary(*get(item, "bonus")) : std::string("+ Bonuses"), "bonus-edit",
              arg("kind", "inventory") + arg("i", static_cast<long long>(index)), "sm");
  html += "</div>";

  html += "<div class=\"row charges\"><span class=\"flabel\">Charges</span>" +
          bareNumber(nField(ctx.rec, "Charges left", path + ".charges"), "Charges left") + "<span>of</span>" +
          bareNumber(nField(ctx.rec, "Charges when full", path + ".chargesMax"), "Charges when full") + "</div>";
  // How an item recharges matters only once it has a maximum, so this select appears when
  // chargesMax is above 0.
  if (wholeOf(item, {"chargesMax"}) > 0)
    html += sField(ctx.rec, "Recharges", path + ".rech",
                   {{"", "Never \u2014 set by hand"},
                    {"long", "Long Rest / dawn"},
                    {"short", "Short or Long Rest"},
                    {"roll", "Dawn, partial roll"}});
  html += aField(ctx.rec, "Notes", path + ".notes");
  if ((cat == "Armour" && armourRowOf(Json{{"name", text(item, "name")}})) || cat == "Shield")
    html += "<p class=\"hint\">Wearing this sets your Armour Class above.</p>";
  html += "<div class=\"row\">" + btn("Delete item", "item-del", arg("i", static_cast<long long>(index)), "sm danger") +
          "</div>";
  return html;
}

}  // namespace

// Blank text doesn't count: a description of spaces falls through to the catalogue, and an entry
// with neither text nor summary falls through to the notes.
std::string itemDescription(const Json& item) {
  if (std::string d(trimmed(text(item, "desc"))); !d.empty()) return d;
  if (const CatEntry* e = findCatEntry(text(item, "ref"))) {
    if (!e->text.empty()) return e->text;
    if (!e->summary.empty()) return e->summary;
  }
  return std::string(trimmed(text(item, "notes")));
}

// An empty result makes the body leave the line out.
std::string itemSourceLine(const Json& item) {
  const std::string ref = text(item, "ref");
  if (ref.empty()) return "Custom item";
  const CatEntry* e = findCatEntry(ref);
  if (!e) return {};
  // Returns before the page and rarity are added, so entries from this source show only the fixed
  // note.
  if (e->source == "DMG") return "2024 DMG \u2014 summary, check your book";
  std::string line = srcLabel(e->source);
  // A page of 0 or less is left out. A VK entry on page 42 with rarity Rare adds ", VK p.42 ·
  // Rare" to its source label.
  if (e->page > 0) line += (e->source == "VK" ? ", VK p." : ", p.") + std::to_string(e->page);
  if (!e->rarity.empty()) line += " \u00b7 " + e->rarity;
  return line;
}

// A key made from the index names the place, not the item: "@2" passes to the next item when the
// one at 2 is deleted. An id stays with its item.
std::string rowKey(const Json& item, std::size_t index) {
  std::string id = text(item, "id");
  return id.empty() ? "@" + std::to_string(index) : id;
}

std::string itemRow(const ItemRowCtx& ctx, std::size_t index, bool open) {
  // The index isn't checked, so it must be below the number of items in ctx.idx.
  const Json& item = *ctx.idx.items()[index];
  const bool live = ctx.idx.live(item);
  const std::string key = rowKey(item, index);
  std::string html = "<div class=\"item-row" + std::string(live ? " on" : "") + "\" data-key=\"item-" + esc(key) +
                     "\">" + tick(index, item, live) + "<details class=\"card\"" + (open ? " open" : "") +
                     "><summary data-act=\"item-fold\"" + arg("id", key) + " aria-expanded=\"" +
                     (open ? "true" : "false") + "\">" + summaryLine(ctx, item) + "</summary>";
  // Must follow the same flag as the open attribute above; otherwise an unfolded row would show no
  // fields.
  if (open) html += "<div class=\"card-body\">" + body(ctx, index, item) + "</div>";
  return html + "</details></div>";
}

}  // namespace vk
