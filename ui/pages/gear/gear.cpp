// The Equipment page: the loadout, what the gear does, quick use, money, the pack with its search into
// the catalogue, containers and carrying capacity.
#include "ui/pages/gear/gear.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "rules/engine/carrying.hpp"
#include "rules/engine/equip.hpp"
#include "rules/engine/gear_changes.hpp"
#include "rules/engine/item_state.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/notes.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/gear/containers.hpp"
#include "ui/pages/gear/convert_notes.hpp"
#include "ui/pages/gear/loadout_panel.hpp"
#include "ui/pages/gear/pack.hpp"
#include "ui/pages/gear/quick_use.hpp"
#include "ui/parts/catalogue_dialog.hpp"
#include "ui/parts/gear_text.hpp"

#include <algorithm>
#include <vector>

namespace vk {

namespace {

// Shows each line with the source it comes from. The Dead Magic hint doesn't depend on the list,
// so it can stand under the changes or under the "nothing" text.
Panel gearChangesPanel(const Json& rec, const ItemIndex& idx, long long level) {
  const std::vector<GearLine> lines = gearChanges(idx, level);
  std::string body;
  for (const GearLine& l : lines) body += whyRow(l.text, l.source);
  if (lines.empty()) body += "<p class=\"hint\">Nothing you have equipped changes your numbers right now.</p>";
  if (idx.deadMagic()) body += "<p class=\"hint\">Dead Magic Zone: magic bonuses are switched off.</p>";
  PanelOpts o;
  o.id = "what-your-gear-does";
  o.sum = lines.empty() ? std::string("none") : counted(static_cast<long long>(lines.size()), "change", "changes");
  return panel(rec, "gear", "What your gear does", body, o);
}

// The worth of everything carried: cost × quantity, a quantity below 0 counting as 0.
double packValue(const Json& rec) {
  double sum = 0;
  // A cost of 2.5 with quantity 3 and a cost of 10 with quantity -1 give 7.5 + 0 = 7.5, so a
  // negative quantity can't lower the total.
  for (const Json& item : listOf(rec, "inventory"))
    sum += numberOf(item, {"cost"}) * static_cast<double>(std::max(0LL, wholeOf(item, {"qty"})));
  return sum;
}

// The worth in the hint covers the inventory only; the coins entered in the fields above it are
// not added.
Panel moneyPanel(const Json& rec) {
  std::string body = "<div class=\"fgrid g3\">" + nField(rec, "Credits (CR)", "currency.cr") +
                     nField(rec, "Platinum", "currency.pp") + nField(rec, "Gold", "currency.gp") +
                     nField(rec, "Electrum", "currency.ep") + nField(rec, "Silver", "currency.sp") +
                     nField(rec, "Copper", "currency.cp") + "</div>";
  body += "<p class=\"hint\">" +
          esc("Credits are the campaign currency. Everything you are carrying is worth " + twoDecimals(packValue(rec)) +
              " CR.") +
          "</p>";
  PanelOpts o;
  o.id = "money";
  return panel(rec, "gear", "Money", body, o);
}

Panel carryingPanel(const Json& rec, const Basis& b) {
  const double cap = carryCap(rec, b), carried = carriedWeight(rec);
  std::string body = "<div class=\"carry-line\"><span>Carried</span><b>" + esc(twoDecimals(carried)) +
                     " lb</b><span>of</span><b>" + esc(twoDecimals(cap)) + " lb</b></div>";
  // Carrying exactly the capacity is not over it yet.
  const bool over = carried > cap;
  // The bar turns amber above nine tenths of the capacity and red above all of it. With a capacity
  // of 150, 130 lb is plain, 140 lb is amber and 151 lb is red, and the note then gives 300 lb as
  // the limit for dragging.
  body += bar(carried, cap, over ? "bad" : carried > cap * 0.9 ? "amber" : "");
  if (over)
    body += "<p class=\"note bad\">" +
            esc("That is more than you can carry. You can drag, lift or push up to " + twoDecimals(2 * cap) +
                " lb, with Speed no more than 5 ft while you do.") +
            "</p>";
  body += "<div class=\"fgrid\">" + nField(rec, "Capacity bonus (lb)", "capBonus") +
          field("Powerful Build", checkField(rec, "Counts as one size larger (doubles capacity)", "powerfulBuild")) +
          "</div>";
  body += "<p class=\"hint\">" + esc(capacityText(cap)) + "</p>";
  PanelOpts o;
  o.id = "carrying-capacity";
  o.sum = twoDecimals(carried) + " of " + twoDecimals(cap) + " lb";
  return panel(rec, "gear", "Carrying capacity", body, o);
}

// Equips or unequips the item at the index on the button. The change is tried on the record
// itself, so the undo entry is made first and taken back if nothing came of it.
void itemEq(Sheet& sh, const Json& a) {
  const auto i = argIndex(a, get(sh.rec, "inventory"));
  if (!i) return;
  sh.remember("equip");
  // "From your pack" switches on, never off; the row's tick toggles.
  const long long at = static_cast<long long>(*i);
  const EquipResult r = argText(a, "on") == "1" ? switchOn(sh.rec, at) : toggleEquip(sh.rec, at);
  // A refused change must not leave an undo step that does nothing. The pop removes the entry that
  // remember has just added, so nothing else may push onto the stack in between.
  if (!r.ok) {
    sh.undoStack.pop_back();
    return;
  }
  // Going over the limit is only reported: the switch has gone through by now and is committed
  // below.
  if (!r.overLimit.empty()) sh.toast(r.overLimit);
  sh.closeDlg();  // a "From your pack" choice is made
  sh.commit();
}

// The index is checked first, so a button that no longer fits the list neither deletes an item nor
// adds an undo entry.
void itemDel(Sheet& sh, const Json& a) {
  const auto i = argIndex(a, get(sh.rec, "inventory"));
  if (!i) return;
  sh.remember("item");
  deleteItem(sh.rec, static_cast<long long>(*i));
  sh.commit();
}

// Folds or unfolds an item row; only open rows are drawn with their fields.
void itemFold(Sheet& sh, const Json& a) {
  const std::string key = argText(a, "id");
  if (key.empty()) return;
  // erase returns how many keys it removed. A 0 means that the row was closed, so its key is
  // inserted; otherwise the erase has already folded it.
  if (!sh.gear.openRows.erase(key)) sh.gear.openRows.insert(key);
  // Which rows are open belongs to the view and not to the record, so this draws again without
  // remember or commit. invFilter does the same.
  sh.render();
}

void invFilter(Sheet& sh, const Json& a) {
  const std::string v = argText(a, "v");
  // An unknown value is ignored and the current filter stays, so the pack is not drawn with a
  // filter it doesn't have.
  if (!knownFilter(v)) return;
  sh.gear.filter = v;
  sh.render();
}

// These are the page's own actions; gearActions joins them with the tables of the other parts.
constexpr Action ITEM_ACTIONS[] = {
    {"item-eq", itemEq},
    {"item-del", itemDel},
    {"inv-filter", invFilter},
    {"item-fold", itemFold},
};

}  // namespace

// Adds the panels from top to bottom. The conversion notes and quick use appear only when their
// builders return something.
void buildGearPage(const PageCtx& ctx, PageOut& out) {
  const Json& rec = ctx.rec;
  // Worked out once and shared by the loadout, the gear changes and the carrying capacity, so they
  // rest on the same numbers. idx refers to the index that b points to, so b has to stay alive
  // while the panels are built.
  const Basis b = basisOf(rec);
  const ItemIndex& idx = *b.items;
  if (auto p = convertNotesPanel(rec)) out.panels.push_back(std::move(*p));
  out.panels.push_back(loadoutPanel(rec, b));
  out.panels.push_back(gearChangesPanel(rec, idx, b.level));
  if (auto p = quickUsePanel(rec)) out.panels.push_back(std::move(*p));
  out.panels.push_back(moneyPanel(rec));
  out.panels.push_back(packPanel(ctx, idx));
  out.panels.push_back(containersPanel(rec));
  // Carrying capacity depends on weight tracking, as do the load columns of the container table.
  if (weightOn(rec)) out.panels.push_back(carryingPanel(rec, b));
  out.panels.push_back(customBlock(rec, "gear"));
}

ActionTable gearActions() {
  // The joined list is built on the first call and kept for the rest of the run. As it is static,
  // a table that only refers to its entries stays valid after the return, which a local vector
  // would not allow.
  static const std::vector<Action> all = [] {
    std::vector<Action> v(std::begin(ITEM_ACTIONS), std::end(ITEM_ACTIONS));
    // A new part of this page has to add its table here, or its buttons would have no action in
    // the page's list.
    for (ActionTable t :
         {loadoutActions(), catalogueActions(), containerActions(), quickUseActions(), convertNoteActions()})
      v.insert(v.end(), t.begin(), t.end());
    return v;
  }();
  return all;
}

}  // namespace vk
