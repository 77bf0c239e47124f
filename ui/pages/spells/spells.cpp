// The fourth page in its two forms: the Spells page (the Paladin's: casting numbers, slots, the
// always-prepared spells, the prepared list and the full spell list) and the Gadgets page (a
// Gadgeteer's, or an Inventor's of any class but Paladin).
#include "ui/pages/spells/spells.hpp"

#include "common/num.hpp"
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/spell_prep.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/notes.hpp"
#include "ui/pages/spells/gadget_spells.hpp"
#include "ui/pages/spells/gadget_tables.hpp"
#include "ui/pages/spells/gadgets_panel.hpp"
#include "ui/pages/spells/spell_list.hpp"
#include "ui/parts/casting.hpp"
#include "ui/parts/pips.hpp"

#include <array>
#include <vector>

namespace vk {

namespace {

std::string n(long long v) { return std::to_string(v); }
// The leading space matters, because the result is glued straight onto the attributes before it.
std::string off(bool disabled) { return disabled ? " disabled" : ""; }

// An empty class name is replaced so the sentence still has an ending. The class is free text from
// the record, so the whole message goes through esc.
std::string headsUp(const Json& rec) {
  std::string cls = text(rec, "className");
  if (cls.empty()) cls = "no class set";
  return "<p class=\"note warn\"><b>Heads up.</b> " +
         esc("This sheet automates the 2024 Paladin and the Velkar Gadgeteer; your class is " + cls +
             ". The slots, prepared count and resources on this page are Paladin ones and won't match your class. "
             "Your data is untouched: track your spells with custom resources and manual effects, or set Class on "
             "the Character page.") +
         "</p>";
}

// Count and maximum are read once and drive both the tile's warning and the note below. With 9
// prepared and 7 allowed, the tile shows "9 / 7" and the note asks to unprepare 2. Being exactly
// at the maximum is no warning.
Panel castingPanel(const Json& rec) {
  const long long count = preparedCount(rec), max = preparedMax(rec);
  std::string body = "<div class=\"tiles sp-tiles\">" + tile(n(spellDC(rec)), "Spell save DC", {.mag = true}) +
                     tile(sMod(spellAtk(rec)), "Spell attack", {.mag = true}) +
                     tile(n(count) + " / " + n(max), "Prepared", {.warn = count > max}) + tile("CHA", "Ability") +
                     "</div>";
  if (count > max)
    body += "<p class=\"note bad\">" +
            esc("You have " + n(count) + " spells prepared but the class table allows " + n(max) +
                " at Paladin level " + n(charLevel(rec)) + ". Unprepare " + n(count - max) + ".") +
            "</p>";
  PanelOpts o;
  o.w = 5;
  o.accent = true;
  o.sum = "DC " + n(spellDC(rec)) + " \u00b7 " + sMod(spellAtk(rec)) + " to hit";
  return panel(rec, "spells", "Casting", body, o);
}

// Adds up the totals while drawing the rows, so the summary matches them. With 1 of 4 first-level
// and 2 of 2 second-level slots left, the rows read 1/4 and 2/2 and the summary "3/6 left".
Panel slotsPanel(const Json& rec) {
  std::string rows;
  long long left = 0, total = 0;
  for (int l = 1; l <= 5; ++l) {
    const long long max = slotMax(rec, l);
    // Levels the character has no slots for get no row. If that is true of all five, rows stays
    // empty and the hint below takes its place.
    if (max <= 0) continue;
    const long long here = slotLeft(rec, l);
    left += here;
    total += max;
    // The pips are tied to the record path "slots." plus the level, the same level that the two
    // buttons send as "lvl". Spend is disabled at zero left and Restore at a full row.
    rows += "<div class=\"rrow\"><span class=\"ord\">" + ord(l) + "</span>" +
            pips(rec, "slots." + n(l), max, {.magenta = true}) + "<span>" + n(here) + "/" + n(max) + "</span>" +
            btn("Spend", "slot-spend", arg("lvl", l) + off(here <= 0), "sm") +
            btn("Restore", "slot-restore", arg("lvl", l) + off(here >= max), "sm") + "</div>";
  }
  std::string body = "<div class=\"slots-big\">" +
                     (rows.empty() ? std::string("<p class=\"hint\">No spell slots at this level.</p>") : rows) +
                     "</div><div class=\"row\">" + btn("Restore all (Long Rest)", "slots-reset", "", "sm") +
                     "</div><p class=\"hint\">Filled circles are slots you still have; click one to spend it or put "
                     "it back.</p>";
  PanelOpts o;
  o.w = 7;
  o.sum = n(left) + "/" + n(total) + " left";
  return panel(rec, "spells", "Spell slots", body, o);
}

// The reason for blocking a cast depends on the record and not on the spell, so the attribute text
// is built once and reused for every row.
Panel alwaysPreparedPanel(const Json& rec) {
  const std::string blocked = castBlocked(rec);
  const std::string castOff = blocked.empty() ? "" : " disabled title=\"" + esc(blocked) + "\"";
  std::string body;
  const std::vector<std::string_view> granted = grantedNames(rec);
  for (std::string_view name : granted) {
    // A granted name may have no entry in the spell data. Its row is still drawn, with "?" for the
    // level, so the pointer must be tested before use.
    const Spell* s = findSpell(name);
    body += "<div class=\"spell-row\"><button type=\"button\" class=\"linkish spell-name\" data-act=\"spell-view\"" +
            arg("name", name) + ">" + esc(name) + "</button><span class=\"spell-lvl faint\">" +
            (s ? "Lv " + n(s->level) : std::string("?")) + "</span>" +
            btn("Cast", "cast-open", arg("name", name) + castOff, "sm") + "</div>";
  }
  if (granted.empty()) body += "<p class=\"hint\">None yet at this level.</p>";
  body +=
      "<p class=\"hint\">Oath spells, Paladin's Smite and Faithful Steed are always prepared and never count against "
      "your prepared total.</p>";
  PanelOpts o;
  o.w = 5;
  o.accent = true;
  o.sum = n(static_cast<long long>(granted.size())) + (granted.size() == 1 ? " spell" : " spells");
  return panel(rec, "spells", "Always prepared", body, o);
}

// Panels are added in the order they should follow each other. The class warning goes into the
// lead, so it comes with the page and not with one panel, and a Paladin with the Inventor feat
// gets the gadgets panel at the end.
void buildSpellsForm(const PageCtx& ctx, PageOut& out) {
  const Json& rec = ctx.rec;
  if (ctx.derived.cls != ClassKey::Paladin) out.lead += headsUp(rec);
  out.panels.push_back(castingPanel(rec));
  out.panels.push_back(slotsPanel(rec));
  out.panels.push_back(alwaysPreparedPanel(rec));
  out.panels.push_back(preparedPanel(ctx));
  out.panels.push_back(spellListPanel(ctx));
  if (ctx.derived.inventor) out.panels.push_back(gadgetsPanel(ctx));
}

void buildGadgetsForm(const PageCtx& ctx, PageOut& out) {
  out.title = "Gadgets";
  out.subtitle = "Your Gadgets, their uses and damage";
  // gadSub gives null when there is no subclass to name, and the subtitle then keeps its plain
  // form.
  if (const GadSub* sub = gadSub(ctx.rec)) out.subtitle += " \u00b7 " + std::string(sub->name);
  if (ctx.derived.cls != ClassKey::Gadgeteer)
    out.lead += "<p class=\"note\">Gadgets from the <b>Inventor</b> feat.</p>";
  out.panels.push_back(gadgeteeringPanel(ctx));
  out.panels.push_back(gadgetsPanel(ctx));
  // This panel is optional: with nothing to show, no panel is pushed and the magic item table
  // follows the gadgets directly.
  if (auto p = featureSpellsPanel(ctx)) out.panels.push_back(std::move(*p));
  out.panels.push_back(magicItemTable(ctx));
}

// The page's own actions, then those of its pieces.
const std::vector<Action>& allSpellsActions() {
  // Built on the first call and kept until the program ends. The table returned by spellsActions
  // draws on this vector, so a local one would leave it pointing at freed memory.
  static const std::vector<Action> all = [] {
    std::vector<Action> v;
    // The entries of the three tables are copied one after the other, so a new piece of this page
    // needs its table added here for its buttons to be found.
    for (ActionTable t : {prepActions(), gadgetActions(), gadgetSpellActions()}) v.insert(v.end(), t.begin(), t.end());
    return v;
  }();
  return all;
}

}  // namespace

// The flag worked out with the derived values picks the form, not the class itself, since a feat
// can lead to the Gadgets page too. The custom block is pushed after either form, so it comes
// last.
void buildSpellsPage(const PageCtx& ctx, PageOut& out) {
  if (ctx.derived.gadgetsPage) buildGadgetsForm(ctx, out);
  else buildSpellsForm(ctx, out);
  out.panels.push_back(customBlock(ctx.rec, "spells"));
}

ActionTable spellsActions() { return allSpellsActions(); }

}  // namespace vk
