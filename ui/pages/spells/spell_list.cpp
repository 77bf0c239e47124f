/*
 * Turns the record's spells into the prepared list and the searchable spell list, and handles the
 * clicks that prepare or drop one. Both panels sort their spells into level groups and draw them
 * through the same row builder, whose buttons carry an action name and the spell's name. A click
 * comes back through the action table, whose handlers call remember, change the record and then
 * commit. The prepared limit is tested twice: when a row is drawn, to disable its box, and again
 * in the handler before anything changes.
 */
#include "ui/pages/spells/spell_list.hpp"

#include "common/text.hpp"
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/spell_prep.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace vk {

namespace {

// Used both as the input's id and in the Add button's fromField, so the button reads the box it
// stands beside.
constexpr std::string_view CUSTOM_FIELD = "customSpell";

std::string n(long long v) { return std::to_string(v); }

// Spells grouped by level, ascending; each group keeps the order it was given.
std::array<std::vector<const Spell*>, 6> byLevel(const std::vector<const Spell*>& spells) {
  // Holds the pointers it was given and copies no spell, so the spells must outlive the groups.
  std::array<std::vector<const Spell*>, 6> groups;
  // The clamp keeps the index inside the six groups: a level of 7 would land in group 5 and -1 in
  // group 0.
  for (const Spell* s : spells) groups[static_cast<std::size_t>(std::clamp(s->level, 0, 5))].push_back(s);
  return groups;
}

// Returns markup, such as "Level 2 (3)" with the count in a faint span, so it must not be escaped
// again.
std::string groupHead(int level, std::size_t count) {
  return "Level " + n(level) + " <span class=\"faint\">(" + n(static_cast<long long>(count)) + ")</span>";
}

// Blank and granted names leave at once, before remember. Unpreparing is tried ahead of the limit
// test, so a character at or over the limit can still drop a spell.
void prepToggle(Sheet& sh, const std::string& name) {
  if (trimmed(name).empty() || isGranted(sh.rec, name)) return;
  if (isPrepared(sh.rec, name)) {
    sh.remember("prepared spells");
    unprepareName(sh.rec, name);
    return sh.commit();
  }
  // Refusing before remember means a rejected click stores no undo step and leaves the record as
  // it was.
  if (atPrepLimit(sh.rec)) return sh.toast("At your prepared limit of " + n(preparedMax(sh.rec)));
  sh.remember("prepared spells");
  prepareName(sh.rec, name);
  sh.commit();
}

// The name is stored trimmed but not looked up here. preparedPanel does the lookup later and shows
// a name it can't find as a custom row.
void prepCustom(Sheet& sh, const std::string& typed) {
  const std::string name(trimmed(typed));
  if (name.empty()) return;
  if (atPrepLimit(sh.rec)) return sh.toast("At your prepared limit");
  sh.remember("prepared spells");
  prepareName(sh.rec, name);
  sh.commit();
}

// Removes without asking whether the name is prepared. prepToggle would not do here, as it
// prepares a name that is no longer on the list.
void prepDelCustom(Sheet& sh, const std::string& name) {
  sh.remember("prepared spells");
  unprepareName(sh.rec, name);
  sh.commit();
}

// The keys read here must match what the buttons send: rows send "name", while the text of the
// custom box arrives as "value".
constexpr Action ACTIONS[] = {
    {"prep", [](Sheet& sh, const Json& a) { prepToggle(sh, argText(a, "name")); }},
    {"prep-custom", [](Sheet& sh, const Json& a) { prepCustom(sh, argText(a, "value")); }},
    {"prep-del-custom", [](Sheet& sh, const Json& a) { prepDelCustom(sh, argText(a, "name")); }},
};

}  // namespace

// A granted spell gets a badge in place of the box, matching prepToggle, which ignores granted
// names.
std::string spellRow(const Json& rec, const Spell& s, SpellRowOpts opts) {
  std::string html = "<div class=\"spell-row\" data-key=\"sp-" + esc(s.name) + "\">";
  if (isGranted(rec, s.name)) {
    html += "<span class=\"badge free\" title=\"Always prepared\">FREE</span>";
  } else {
    // A tick drawn as a button: the sheet redraws it from the record, so the browser never toggles it.
    const bool on = isPrepared(rec, s.name);
    // The box is disabled just for an unticked spell at the limit. With 6 of 6 prepared, those six
    // can still be unticked while the others can't be ticked.
    html += "<button type=\"button\" role=\"checkbox\" class=\"prep\" data-act=\"prep\"" + arg("name", s.name) +
            " aria-checked=\"" + (on ? "true" : "false") + "\" aria-label=\"" + esc("Prepare " + std::string(s.name)) +
            "\"" + (!on && atPrepLimit(rec) ? " disabled" : "") + ">" + (on ? "\u2713" : "") + "</button>";
  }
  html += "<button type=\"button\" class=\"linkish spell-name\" data-act=\"spell-view\"" + arg("name", s.name) + ">" +
          esc(s.name) + "</button>";
  if (s.source == "vk") html += "<span class=\"badge vk\" title=\"" + esc("Velkar p." + n(s.page)) + "\">VK</span>";
  if (s.concentration) html += "<span class=\"badge\" title=\"Concentration\">C</span>";
  if (s.ritual) html += "<span class=\"badge\" title=\"Ritual\">R</span>";
  html += "<span class=\"spell-lvl faint\">Lv " + n(s.level) + "</span>";
  if (opts.cast) {
    // castBlocked gives a reason, or empty text when casting is allowed. The reason becomes the
    // disabled button's tooltip.
    const std::string blocked = castBlocked(rec);
    html += btn("Cast", "cast-open",
                arg("name", s.name) + (blocked.empty() ? "" : " disabled title=\"" + esc(blocked) + "\""), "sm");
  }
  return html + "</div>";
}

// Splits the chosen names by whether findSpell knows them: known ones are grouped by level, the
// rest follow as custom rows without a level or badges.
Panel preparedPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  std::vector<const Spell*> listed;
  std::vector<std::string> custom;
  for (const std::string& name : preparedChosen(rec)) {
    if (const Spell* s = findSpell(name)) listed.push_back(s);
    else custom.push_back(name);
  }
  std::string body;
  if (listed.empty()) body += "<p class=\"hint\">Nothing prepared yet. Choose from the list below.</p>";
  const auto groups = byLevel(listed);
  for (int l = 0; l <= 5; ++l) {
    const auto& g = groups[static_cast<std::size_t>(l)];
    if (g.empty()) continue;
    body += "<div class=\"spell-group\"><h3>" + groupHead(l, g.size()) + "</h3>";
    for (const Spell* s : g) body += spellRow(rec, *s, {.cast = true});
    body += "</div>";
  }
  // A custom entry's name opens the cast dialog, which casts it with a slot.
  for (const std::string& name : custom)
    body += "<div class=\"spell-row\"><button type=\"button\" class=\"linkish spell-name\" data-act=\"spell-view\"" +
            arg("name", name) + ">" + esc(name) + "</button><span class=\"badge\">custom</span>" +
            btn("Remove", "prep-del-custom", arg("name", name), "sm") + "</div>";
  body +=
      "<div class=\"row prep-add\"><label class=\"fld\"><span class=\"flabel\">Add a spell not on this "
      "list</span><input type=\"text\" id=\"" +
      std::string(CUSTOM_FIELD) + "\"></label>" + btn("Add", "prep-custom", fromField(CUSTOM_FIELD), "sm") + "</div>";
  PanelOpts o;
  o.w = 7;
  o.sum = n(preparedCount(rec)) + " / " + n(preparedMax(rec));
  return panel(rec, "spells", "Prepared spells", body, o);
}

Panel spellListPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const PageSearch& search = ctx.sheet.search;
  // Turns the stored filter text into a number for marking the selected option, with 0 standing
  // for all levels.
  const int filter = levelFilter(search.spellLevel);
  std::string body =
      "<div class=\"row spell-tools\"><input type=\"search\" id=\"spellQ\" data-query=\"spell\" value=\"" +
      esc(search.spell) +
      "\" placeholder=\"Search name or text\u2026\" aria-label=\"Search spells\">"
      "<select id=\"spellLvl\" data-query=\"spellLvl\" aria-label=\"Filter by level\">";
  body += std::string("<option value=\"all\"") + (filter == 0 ? " selected" : "") + ">All levels</option>";
  for (int l = 1; l <= 5; ++l)
    body += "<option value=\"" + n(l) + "\"" + (filter == l ? " selected" : "") + ">Level " + n(l) + "</option>";
  body += "</select></div>";
  // Search text and level filter are both applied here, so the groups, their counts and the
  // summary describe the matches and not the full list.
  const std::vector<const Spell*> found = listedSpells(rec, search.spell, search.spellLevel);
  if (found.empty()) body += "<p class=\"hint\">No spells match.</p>";
  const auto groups = byLevel(found);
  for (int l = 0; l <= 5; ++l) {
    const auto& g = groups[static_cast<std::size_t>(l)];
    if (g.empty()) continue;
    std::string rows;
    for (const Spell* s : g) rows += spellRow(rec, *s);
    // The card's key depends on the level alone, so it stays the same while a search changes the
    // rows inside.
    body += card("spell-level-" + n(l), groupHead(l, g.size()), rows, true);
  }
  body +=
      "<p class=\"hint\">Badges: <b>C</b> concentration, <b>R</b> ritual, <b>VK</b> added by the Velkar sourcebook "
      "(hover it for the page).</p>";
  PanelOpts o;
  o.w = 12;
  o.sum = n(static_cast<long long>(found.size())) + (found.size() == 1 ? " spell" : " spells");
  return panel(rec, "spells", "Paladin spell list", body, o);
}

// ACTIONS has static storage, so the table stays usable after this returns.
ActionTable prepActions() { return ACTIONS; }

}  // namespace vk
