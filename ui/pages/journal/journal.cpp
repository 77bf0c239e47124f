// The Journal & reference page: the character's story and contacts, then the reference shelf (the
// sourcebook search, conditions, glossary, weapon and mastery properties, the chapter index).
#include "ui/pages/journal/journal.hpp"

#include "record/record.hpp"
#include "rules/data/book_pages.hpp"
#include "rules/data/conditions.hpp"
#include "rules/data/glossary.hpp"
#include "rules/data/magic_items.hpp"
#include "rules/data/weapon_props.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/notes.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"

#include <array>

namespace vk {

namespace {

// Shorthand for panels that set only a width and keep every other option at its default.
PanelOpts width(int w) {
  PanelOpts o;
  o.w = w;
  return o;
}

// key is the field's name inside a row of the record, and label is what the player reads. Changing
// a key would cut existing rows off from their text.
struct Column {
  std::string_view key;
  std::string_view label;
};

// The four journal lists: record key, panel title, columns, the add button's label.
struct JournalList {
  // Besides naming the array in the record, key travels in the buttons' "list" argument and is
  // passed to remember and commit.
  std::string_view key;
  std::string_view title;
  std::vector<Column> columns;
  std::string_view add;
};

// Built once, on the first call, since the vector member rules out a constexpr table like
// CHAPTERS. The lists live until the program ends, so findList can hand out pointers to them.
const std::array<JournalList, 4>& journalLists() {
  static const std::array<JournalList, 4> lists{{
      {"factions",
       "Faction standing",
       {{"name", "Faction"}, {"standing", "Standing"}, {"notes", "Notes"}},
       "Add faction"},
      {"npcs", "People", {{"name", "Name"}, {"role", "Role"}, {"notes", "Notes"}}, "Add NPC"},
      {"locations", "Locations", {{"name", "Place"}, {"notes", "Notes"}}, "Add location"},
      {"sessions", "Session log", {{"date", "Date"}, {"title", "Session"}, {"notes", "What happened"}}, "Add session"},
  }};
  return lists;
}

// Acts as the gate for the list actions: the name arrives as a button argument, and listAdd and
// listDel use it to index the record, so a name outside the table must stop here.
const JournalList* findList(std::string_view key) {
  for (const auto& l : journalLists())
    if (l.key == key) return &l;
  return nullptr;
}

struct Chapter {
  std::string_view name;
  int page;
};

// Shown in this order, which is not page order throughout: Spells at 375 stands before Ships at
// 205. The size is written out, so it has to change with the entries; a size too large would add
// blank buttons for page 0.
constexpr std::array<Chapter, 22> CHAPTERS{{
    {"Species", 43},
    {"Backgrounds", 63},
    {"Subclasses", 87},
    {"Paladins", 114},
    {"Feats", 141},
    {"Equipment", 156},
    {"Weapons", 162},
    {"Armour", 165},
    {"Gear", 166},
    {"Magic items", 175},
    {"Spells", 375},
    {"Ships", 205},
    {"Ship systems", 206},
    {"Ship weapons", 210},
    {"Upgrades", 213},
    {"Crew roles", 220},
    {"Ship combat", 222},
    {"Mecha", 225},
    {"Travelling the \u2018Verse", 232},
    {"Ship stat blocks", 235},
    {"Monsters", 267},
    {"Glossary", 435},
}};

// One journal list as a table: a text field per column, "Del" per row, the add button below.
Panel listBlock(const Json& rec, const JournalList& l) {
  const Json* list = get(rec, l.key);
  // A missing list, or a value that is not an array, is drawn as an empty table and left
  // unchanged.
  const std::size_t n = list && list->is_array() ? list->size() : 0;
  std::string body = "<table class=\"jlist\"><thead><tr>";
  for (const auto& c : l.columns) body += "<th>" + esc(c.label) + "</th>";
  body += "<th><span class=\"sr\">Delete</span></th></tr></thead><tbody>";
  for (std::size_t i = 0; i < n; ++i) {
    // Start of the path that ties an input to the record: row 2 of "npcs" gives "npcs.2.", and the
    // column key completes it as "npcs.2.role". The paths hold positions, so they are valid only
    // until a row is removed and the table is drawn again.
    const std::string at = std::string(l.key) + "." + std::to_string(i) + ".";
    body += "<tr>";
    for (const auto& c : l.columns) {
      // A row may lack a field, for instance one stored before a column was added; it then shows
      // as an empty input.
      const Json* v = getPath(rec, at + std::string(c.key));
      body += "<td><input type=\"text\" data-bind=\"" + esc(at + std::string(c.key)) + "\" value=\"" +
              esc(v ? textOf(*v) : "") + "\" aria-label=\"" + esc(c.label) + "\"></td>";
    }
    // A span is not a button to the browser, so the role and tabindex make it reachable by
    // keyboard and known to screen readers.
    body += "<td><span class=\"del\" role=\"button\" tabindex=\"0\" data-act=\"list-del\"" + arg("list", l.key) +
            arg("i", static_cast<long long>(i)) + ">Del</span></td></tr>";
  }
  // The placeholder spans the data columns and the delete column: 3 + 1 = 4 for factions, 2 + 1 =
  // 3 for locations.
  if (n == 0)
    body +=
        "<tr><td class=\"hint\" colspan=\"" + std::to_string(l.columns.size() + 1) + "\">Nothing recorded.</td></tr>";
  body += "</tbody></table>" + btn("+ " + std::string(l.add), "list-add", arg("list", l.key), "sm");
  return panel(rec, "journal", l.title, body);
}

// An unknown list name returns before the snapshot, so it leaves neither an undo step nor a new
// key in the record.
void listAdd(Sheet& sh, const std::string& key) {
  const JournalList* l = findList(key);
  if (!l) return;
  sh.remember(key);
  Json& list = sh.rec[key];
  // A missing list is created here. A value of another type is replaced by an empty array, and the
  // snapshot just taken still holds the old one.
  if (!list.is_array()) list = Json::array();
  // The new row gets an id of its own and an empty string for each column, so every input of the
  // row has a value to bind to.
  Json row = Json{{"id", uid()}};
  for (const auto& c : l->columns) row[std::string(c.key)] = "";
  list.push_back(std::move(row));
  sh.commit(key);
}

// The index is checked against the list as it is now. If it does not resolve, nothing is
// remembered or erased, so erase only ever sees a position argIndex has accepted.
void listDel(Sheet& sh, const std::string& key, const Json& args) {
  if (!findList(key)) return;
  const auto i = argIndex(args, get(sh.rec, key));
  if (!i) return;
  sh.remember(key);
  sh.rec[key].erase(*i);
  sh.commit(key);
}

// These two actions change the record. The ref-page buttons that the search and chapter panels
// draw are not in this table.
constexpr Action ACTIONS[] = {
    {"list-add", [](Sheet& sh, const Json& a) { listAdd(sh, argText(a, "list")); }},
    {"list-del", [](Sheet& sh, const Json& a) { listDel(sh, argText(a, "list"), a); }},
};

Panel searchPanel(const PageCtx& ctx) {
  const std::string& query = ctx.sheet.search.reference;
  std::string body =
      "<p class=\"hint\">The item catalogue draws on the Velkar 5.5e sourcebook, SRD 5.2.1 and summaries of the "
      "2024 DMG. " +
      esc(SRD_CREDIT) + "</p>";
  body += "<input type=\"search\" id=\"refQ\" class=\"ref-q\" data-query=\"ref\" value=\"" + esc(query) +
          "\" placeholder=\"Search all 445 pages \u2014 rules, species, gear, ships\u2026\" aria-label=\"Search the "
          "sourcebook\">";
  body += "<div class=\"ref-results\">";
  // The order of the tests decides the message: too short a query comes first, so an empty box
  // asks for typing even when no book is loaded. The missing book comes before "No matches", which
  // would otherwise mislead.
  const BookSearch found = ctx.sheet.book.search(query);
  if (found.tooShort) {
    body += "<p class=\"hint\">Type at least two characters.</p>";
  } else if (!ctx.sheet.book.loaded()) {
    // Without any pages there is nothing to match: say what the player can do about it.
    body += "<p class=\"hint\">This sheet carries no sourcebook text. Import your copy in Settings \u2192 Data.</p>";
  } else if (found.hits.empty()) {
    body += "<p class=\"hint\">No matches.</p>";
  } else {
    // Each hit carries its page number to ref-page, and the snippet is escaped because it is plain
    // text from the book.
    for (const auto& h : found.hits)
      body += "<button type=\"button\" class=\"ref-hit\" data-act=\"ref-page\"" + arg("page", h.page) + "><b>p." +
              std::to_string(h.page) + "</b> " + esc(h.snippet) + "</button>";
  }
  body += "</div>";
  return panel(ctx.rec, "journal", "Search the sourcebook", body, width(12));
}

Panel conditionsPanel(const Json& rec) {
  std::string body;
  // The "cond-" prefix keeps these cards apart from glossary cards, which use "gloss-", should a
  // term and a condition share a name.
  for (const auto& c : CONDITIONS)
    body += card("cond-" + std::string(c.name), esc(c.name), "<p>" + esc(c.text) + "</p>");
  body += "<p class=\"note\"><b>Exhaustion.</b> " + esc(EXHAUSTION_2024) + "</p>";
  return panel(rec, "journal", "Conditions (2024)", body);
}

Panel glossaryPanel(const Json& rec) {
  std::string body;
  // The title handed to card is markup holding the page number, so the term has to be escaped here
  // first.
  for (const auto& g : GLOSSARY)
    body += card("gloss-" + std::string(g.term),
                 esc(g.term) + " <small class=\"pg\">p." + std::to_string(g.page) + "</small>",
                 "<p>" + esc(g.text) + "</p>" + pageButton(g.page));
  return panel(rec, "journal", "Velkar glossary", body);
}

// A template because the two property tables may differ in length. The prefix keeps their cards
// distinct when both contain the same name.
template <std::size_t N>
Panel propsPanel(const Json& rec, std::string_view title, std::string_view prefix,
                 const std::array<PropSummary, N>& props) {
  std::string body;
  for (const auto& p : props)
    body += card(std::string(prefix) + std::string(p.name), esc(p.name), "<p>" + esc(p.text) + "</p>");
  return panel(rec, "journal", title, body);
}

Panel chaptersPanel(const Json& rec) {
  std::string body = "<div class=\"chapters\">";
  for (const auto& c : CHAPTERS)
    body += "<button type=\"button\" class=\"btn chapter\" data-act=\"ref-page\"" + arg("page", c.page) + ">" +
            esc(c.name) + " <small>p." + std::to_string(c.page) + "</small></button>";
  return panel(rec, "journal", "Jump to a chapter", body + "</div>", width(12));
}

}  // namespace

// Panels appear in the order they are pushed. The text fields bind to paths under "bio.", while
// the lists are arrays at the top level of the record. Building reads the record and leaves
// changes to the bound inputs and the actions.
void buildJournalPage(const PageCtx& ctx, PageOut& out) {
  const Json& rec = ctx.rec;
  auto& p = out.panels;
  p.push_back(panel(rec, "journal", "Appearance",
                    "<div class=\"fgrid g3\">" + tField(rec, "Age", "bio.age") + tField(rec, "Height", "bio.height") +
                        tField(rec, "Weight", "bio.weight") + tField(rec, "Eyes", "bio.eyes") +
                        tField(rec, "Skin / plating", "bio.skin") + tField(rec, "Marks", "bio.marks") + "</div>" +
                        aField(rec, "Description", "bio.appearance", 3)));
  p.push_back(panel(rec, "journal", "Personality",
                    "<div class=\"fgrid\">" + aField(rec, "Traits", "bio.traits", 3) +
                        aField(rec, "Ideals", "bio.ideals", 3) + aField(rec, "Bonds", "bio.bonds", 3) +
                        aField(rec, "Flaws", "bio.flaws", 3) + "</div>"));
  // Backstory's 7 and the 5 of Notes add up to 12, the width the search and chapter panels take,
  // so the two share a row and should be changed together.
  p.push_back(panel(rec, "journal", "Backstory", aField(rec, "Backstory", "bio.backstory", 10), width(7)));
  p.push_back(panel(rec, "journal", "Notes", aField(rec, "Notes", "bio.notes", 10), width(5)));
  for (const auto& l : journalLists()) p.push_back(listBlock(rec, l));
  p.push_back(panel(rec, "journal", "Allies & organisations", aField(rec, "Allies", "bio.allies", 4)));
  p.push_back(panel(rec, "journal", "Treasure & property", aField(rec, "Treasure", "bio.treasure", 4)));
  p.push_back(searchPanel(ctx));
  p.push_back(conditionsPanel(rec));
  p.push_back(glossaryPanel(rec));
  p.push_back(propsPanel(rec, "Weapon properties", "wprop-", WEAPON_PROPS));
  p.push_back(propsPanel(rec, "Mastery properties", "mprop-", MASTERY_PROPS));
  p.push_back(chaptersPanel(rec));
  // Pushed last, so the custom block for this page follows all the built-in panels.
  p.push_back(customBlock(rec, "journal"));
}

ActionTable journalActions() { return ACTIONS; }

}  // namespace vk
