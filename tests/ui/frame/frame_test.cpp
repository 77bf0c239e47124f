/*
 * Drives the sheet's frame without a browser: panels and their saved layout, page tabs, typed
 * edits, notes, undo, the settings dialog and the save pill. The tests work at two levels. Some
 * call the panel, binding and markup functions directly on a default record; the others boot a
 * Sheet on a fake host, send it clicks and input, and read back the record, the toast, the store
 * or the JSON that the view returns. A sheet has to be booted before it is used, and steps within
 * a test build on the record left by earlier ones.
 */
#include "record/limits.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "support/fake_host.hpp"

#include "ui/app/page_table.hpp"
#include "ui/frame/bind.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/panel.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace vk;

namespace {

// The same text fills both leading fields, as the ordering tests compare ids and nothing else.
std::vector<Panel> panelsNamed(std::initializer_list<const char*> ids) {
  std::vector<Panel> out;
  for (auto id : ids) out.push_back({id, id});
  return out;
}

std::vector<std::string> idsOf(const std::vector<Panel>& ps) {
  std::vector<std::string> out;
  for (auto& p : ps) out.push_back(p.id);
  return out;
}

// Dereferences the parse result unchecked, so it relies on the view being well-formed JSON.
Json viewOf(Sheet& sh) { return *parseJson(sh.view()); }

// The first control found inside another control in a piece of markup, or "" when there is none.
// Controls: buttons, links, form fields, summaries, and any element with a widget role or a place in
// the tab order. A screen reader announces a control as one thing, so one inside another is lost.
std::string nestedControl(const std::string& html) {
  // Captures the closing slash, the element name and the attributes. The attributes run to the
  // first ">", so a raw ">" inside an attribute value would cut the tag short.
  static const std::regex tag(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>)");
  static const std::regex widgetRole(
      R"re(\brole="(button|link|checkbox|radio|switch|tab|menuitem|option|slider|spinbutton|textbox|combobox)")re");
  // Only a value starting with a digit matches: tabindex="-1" takes an element out of the tab
  // order, so it doesn't make it a control.
  static const std::regex tabbable(R"re(\btabindex="[0-9])re");
  static const std::set<std::string> controls{"button", "a", "input", "select", "textarea", "summary"};
  // Elements that have no closing tag. Pushing one would leave it open for the rest of the markup,
  // and everything after an input would seem to be inside it.
  static const std::set<std::string> empty{"area",  "base", "br",   "col",    "embed", "hr", "img",
                                           "input", "link", "meta", "source", "track", "wbr"};
  std::vector<std::pair<std::string, bool>> open;  // element name, is a control
  for (std::sregex_iterator it(html.begin(), html.end(), tag), end; it != end; ++it) {
    const std::smatch& m = *it;
    std::string name = m[2];
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (m[1].length() > 0) {
      // Pops up to and including the matching element, so elements left unclosed inside it go too:
      // with div and p open, a closing div removes both.
      while (!open.empty()) {
        bool match = open.back().first == name;
        open.pop_back();
        if (match) break;
      }
      continue;
    }
    const std::string attrs = m[3];
    bool control = controls.count(name) || std::regex_search(attrs, widgetRole) || std::regex_search(attrs, tabbable);
    bool inControl = false;
    // Looks at every open ancestor, not just the parent, so a span or heading in between doesn't
    // hide the nesting.
    for (const auto& o : open) inControl = inControl || o.second;
    if (control && inControl) return m.str();
    // Pushed after the check, so an element is never counted as its own ancestor. Plain elements
    // are pushed as well, to keep the closing tags matched.
    if (!empty.count(name)) open.push_back({name, control});
  }
  return "";
}

// Every panel header in a piece of markup.
std::vector<std::string> panelHeaders(const std::string& html) {
  std::vector<std::string> out;
  const std::string open = "<header class=\"phd\"", close = "</header>";
  // The opening text stops before the ">", so headers with further attributes after the class are
  // found too.
  for (auto at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    auto stop = html.find(close, at);
    // A header that is never closed yields the rest of the markup instead of being skipped.
    out.push_back(html.substr(at, stop == std::string::npos ? std::string::npos : stop + close.size() - at));
  }
  return out;
}

// Reads the file's bytes unchanged. A file that can't be opened gives an empty string with no
// error here, so the caller has to check what it loads.
std::string corpusText(const char* file) {
  std::ifstream in(std::string(VK_SOURCE_DIR) + "/fuzz/corpus/" + file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(Panels, Ids) {
  // Each run of other characters becomes one hyphen, and hyphens at the ends are dropped. In
  // "Zoë's" the ë and the apostrophe form one run, giving "zo-s". A title with nothing usable left
  // falls back to "panel".
  const std::pair<const char*, const char*> cases[] = {
      {"Your notes for this page", "your-notes-for-this-page"},
      {"  Hit Points & Dice!! ", "hit-points-dice"},
      {"", "panel"},
      {"***", "panel"},
      {"Zoë's 2nd Kit", "zo-s-2nd-kit"},
      {"A", "a"},
  };
  for (auto [title, id] : cases) EXPECT_EQ(panelId(title), id) << title;
}

TEST(Panels, WidthAndMarkup) {
  Json S = defaults();
  // Half of twelve columns is the default and span2 takes the full row. An explicit w wins over
  // span2, but is raised to at least 4.
  EXPECT_EQ(panelWidth({}), 6);
  EXPECT_EQ(panelWidth({.span2 = true}), 12);
  EXPECT_EQ(panelWidth({.w = 8, .span2 = true}), 8);
  EXPECT_EQ(panelWidth({.w = 2}), 4);
  // A panel without a title has no text for a fold button or a pin label, so it gets neither; its
  // id comes from the options.
  Panel plain = panel(S, "play", "", "<p>x</p>", {.id = "lead"});
  EXPECT_EQ(plain.id, "lead");
  EXPECT_EQ(plain.html.find("panel-toggle"), std::string::npos);
  EXPECT_EQ(plain.html.find("panel-pin"), std::string::npos);
  // When both are given, sum is drawn and sub is left out. The angle brackets in the title check
  // that it is escaped in the label as well as in the heading.
  Panel p = panel(S, "play", "Hit <Points>", "b", {.sum = "31 items", .sub = "never shown"});
  EXPECT_NE(p.html.find("aria-label=\"Pin Hit &lt;Points&gt;\""), std::string::npos);
  EXPECT_NE(p.html.find("31 items"), std::string::npos);
  EXPECT_EQ(p.html.find("never shown"), std::string::npos);
  EXPECT_NE(p.html.find("Pin to the top of this page"), std::string::npos);

  // The title is the fold button and names the body it folds; the tools follow the heading.
  EXPECT_NE(p.html.find("<h2><button type=\"button\" class=\"ptitle\" data-act=\"panel-toggle\" data-id=\"hit-points\" "
                        "aria-expanded=\"true\" aria-controls=\"pbody-hit-points\">Hit &lt;Points&gt;</button></h2>"),
            std::string::npos)
      << p.html;
  EXPECT_NE(p.html.find("<div class=\"pbody\" id=\"pbody-hit-points\">b</div>"), std::string::npos) << p.html;
  EXPECT_LT(p.html.find("</h2>"), p.html.find("data-act=\"panel-pin\""));
  EXPECT_EQ(p.html.find("role=\"button\""), std::string::npos);
  // The closed list holds panel ids, so the entry is "hit-points", the id derived from the title,
  // and not the title itself.
  S["settings"]["closed"]["play"] = Json::array({"hit-points"});
  EXPECT_NE(panel(S, "play", "Hit <Points>", "b").html.find("aria-expanded=\"false\""), std::string::npos);
  // The panel is still in the closed list from the step above. With alwaysOpen that entry has no
  // effect, and the heading is plain text instead of a button.
  Panel fixed = panel(S, "play", "Hit <Points>", "b", {.alwaysOpen = true});
  EXPECT_NE(fixed.html.find("<h2>Hit &lt;Points&gt;</h2>"), std::string::npos) << fixed.html;
  EXPECT_EQ(fixed.html.find("panel-toggle"), std::string::npos);
  EXPECT_EQ(fixed.html.find("aria-expanded"), std::string::npos);
}

// No control of a panel header sits inside another: the fold button, the panel's own tools and the
// pin and move buttons are each their own control, on every page, blank or filled in.
TEST(Panels, HeaderControlsStandApart) {
  // The check itself finds a control inside a control, however deep.
  EXPECT_NE(nestedControl("<header role=\"button\" tabindex=\"0\"><span><button>x</button></span></header>"), "");
  EXPECT_NE(nestedControl("<button><span tabindex=\"0\">x</span></button>"), "");
  EXPECT_NE(nestedControl("<a href=\"#\"><input type=\"checkbox\"></a>"), "");
  // Two buttons in separate branches are fine: closing the h3 removes the first button's ancestors
  // before the second is met.
  EXPECT_EQ(nestedControl("<header><h3><button>x</button></h3><span><button>y</button></span></header>"), "");

  Json S = defaults();
  // Puts "tools" among the pins so that one of the two panels is drawn in its pinned state.
  S["settings"]["panels"]["play"]["pinned"] = Json::array({"tools"});
  for (const Panel& p : {panel(S, "play", "Tools", "b", {.sum = "3", .tools = "<button data-act=\"x\">+</button>"}),
                         panel(S, "play", "Fixed", "b", {.alwaysOpen = true, .sub = "always"})}) {
    // Guards the index on the next line: with no header found there would be no element 0.
    ASSERT_EQ(panelHeaders(p.html).size(), 1u);
    EXPECT_EQ(nestedControl(panelHeaders(p.html)[0]), "") << p.html;
  }

  LoadResult filled = readRecordText(corpusText("layout4-saved.json"));
  ASSERT_TRUE(filled.ok()) << filled.error;
  // The null entry stands for the blank record that boot makes; the other replaces it with the
  // filled one.
  for (const Json& record : {Json(), filled.record}) {
    test::FakeHost host;
    Sheet sh(host);
    sh.boot();
    if (!record.is_null()) sh.rec = record;
    for (const auto& page : PAGES) {
      // The note is added before the page is opened, so every page is checked with a note on it,
      // even for the blank record.
      sh.click("custom-add", Json{{"page", page.key}}.dump());
      sh.click("tab", Json{{"page", page.key}}.dump());
      std::vector<std::string> headers = panelHeaders(viewOf(sh)["page"].get<std::string>());
      EXPECT_FALSE(headers.empty()) << page.key;
      for (const std::string& h : headers) EXPECT_EQ(nestedControl(h), "") << page.key << ": " << h;
    }
  }
}

TEST(Panels, OrderByPinsThenSavedOrderThenPageOrder) {
  struct Case {
    const char* what;
    const char* arrangement;
    std::vector<std::string> want;
  };
  // In the second case the pins c and a come first in the order they were pinned, then b and d
  // keep their page order. In the third, d and b follow the saved order, and a and c, which it
  // doesn't name, come after.
  const Case cases[] = {
      {"no arrangement keeps page order", "null", {"a", "b", "c", "d"}},
      {"pinned first in pin order", R"({"order":[],"pinned":["c","a"]})", {"c", "a", "b", "d"}},
      {"saved order, unknown panels after it in page order",
       R"({"order":["d","b"],"pinned":[]})",
       {"d", "b", "a", "c"}},
      {"ids the page doesn't show are ignored", R"({"order":["zz","c"],"pinned":["yy"]})", {"c", "a", "b", "d"}},
      {"pins beat order", R"({"order":["d","c","b","a"],"pinned":["b"]})", {"b", "d", "c", "a"}},
  };
  for (const auto& c : cases) {
    Json S = defaults();
    Json a = *parseJson(c.arrangement);
    // For "null" nothing is stored, so that case runs on the settings just as defaults() leaves
    // them.
    if (!a.is_null()) S["settings"]["panels"]["play"] = a;
    auto ps = panelsNamed({"a", "b", "c", "d"});
    applyPanelOrder(S, "play", ps);
    EXPECT_EQ(idsOf(ps), c.want) << c.what;
  }
}

TEST(Panels, PinMoveAndReset) {
  Json S = defaults();
  // Each new pin goes after the earlier ones, so the pinned list is now a, b.
  EXPECT_EQ(panelPin(S, "play", "a").toast, "Pinned to the top of this page");
  EXPECT_EQ(panelPin(S, "play", "b").toast, "Pinned to the top of this page");
  auto ps = panelsNamed({"x", "a", "y", "b"});
  applyPanelOrder(S, "play", ps);
  EXPECT_EQ(idsOf(ps), (std::vector<std::string>{"a", "b", "x", "y"}));

  // The first unpinned panel can't move above a pinned one, nor a pinned one below the pins.
  std::vector<std::string> screen = idsOf(ps);
  // A move takes the ids as they stand on screen and a step of -1 or +1. A refused move, or one
  // for an id that isn't on screen, reports changed as false.
  EXPECT_FALSE(panelMove(S, "play", "x", -1, screen).changed);
  EXPECT_FALSE(panelMove(S, "play", "b", +1, screen).changed);
  EXPECT_FALSE(panelMove(S, "play", "a", -1, screen).changed);
  EXPECT_FALSE(panelMove(S, "play", "gone", +1, screen).changed);

  // Moving b up swaps it with a inside the pinned list; the saved order isn't involved.
  EXPECT_TRUE(panelMove(S, "play", "b", -1, screen).changed);
  EXPECT_EQ(S["settings"]["panels"]["play"]["pinned"], Json::array({"b", "a"}));
  // The screen list predates the last move, but only a and b have changed places since, so it
  // still shows x directly before y. The saved order holds the unpinned panels alone.
  EXPECT_TRUE(panelMove(S, "play", "x", +1, screen).changed);
  EXPECT_EQ(S["settings"]["panels"]["play"]["order"], Json::array({"y", "x"}));

  // Pinning is a toggle: a second call for a pinned panel takes it out and leaves the other pins
  // in place.
  EXPECT_EQ(panelPin(S, "play", "a").toast, "Unpinned");
  EXPECT_EQ(S["settings"]["panels"]["play"]["pinned"], Json::array({"b"}));

  S["settings"]["closed"]["play"] = Json::array({"x"});
  EXPECT_EQ(panelsReset(S, "play").toast, "Panel layout reset for this page");
  // Reset drops the page's whole entry, pins and order together, and so the second reset below
  // finds nothing to do.
  EXPECT_FALSE(S["settings"]["panels"].contains("play"));
  EXPECT_EQ(S["settings"]["closed"]["play"], Json::array({"x"}));  // folded panels stay folded
  EXPECT_EQ(panelsReset(S, "play").toast, "This page is already in its default order");
}

TEST(Panels, ToggleRecordsOnlyTheChange) {
  Json S = defaults();
  panelToggle(S, "gear", "pack", /*opening=*/true);  // already open: nothing to record...
  EXPECT_FALSE(S["settings"]["closed"].contains("gear")) << "...and nothing created";
  // Folding twice must record the id once; with a duplicate, a single opening could leave one copy
  // behind and the panel still folded.
  panelToggle(S, "gear", "pack", false);
  panelToggle(S, "gear", "pack", false);
  EXPECT_EQ(S["settings"]["closed"]["gear"], Json::array({"pack"}));
  EXPECT_TRUE(panelFolded(S, "gear", "pack"));
  panelToggle(S, "gear", "pack", true);
  // Opening the last folded panel leaves an empty list, not a missing key.
  EXPECT_EQ(S["settings"]["closed"]["gear"], Json::array());
  // A malformed settings section is replaced only when written to.
  S["settings"]["closed"] = "junk";
  // Reading a section of the wrong type counts the panel as open and leaves the bad value alone.
  EXPECT_FALSE(panelFolded(S, "gear", "pack"));
  EXPECT_EQ(S["settings"]["closed"], "junk");
  panelToggle(S, "gear", "pack", false);
  EXPECT_EQ(S["settings"]["closed"]["gear"], Json::array({"pack"}));
}

TEST(Frame, ViewingEveryPageWritesNothing) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // Copied after boot, so anything boot itself puts in the record isn't taken for a change made by
  // viewing.
  Json before = sh.rec;
  for (const auto& p : PAGES) {
    sh.click("tab", Json{{"page", p.key}}.dump());
    sh.view();
  }
  EXPECT_EQ(sh.rec, before);
  EXPECT_FALSE(sh.rec["settings"]["closed"].contains("play"));
}

TEST(Frame, TabsAliasesAndLabels) {
  // Some names lead to a page with another name, a page's own name leads to itself, and an unknown
  // name falls back to "play".
  EXPECT_EQ(resolveTab("feats"), "class");
  EXPECT_EQ(resolveTab("reference"), "journal");
  EXPECT_EQ(resolveTab("nowhere"), "play");
  EXPECT_EQ(resolveTab("ship"), "ship");
  struct Case {
    const char* cls;
    const char* feat;
    const char* label;
  };
  // The class decides first: a Paladin with the Inventor feat still gets "Spells". The feat turns
  // the label to "Gadgets" only where the class is "Other".
  const Case cases[] = {{"Paladin", "", "Spells"},
                        {"Gadgeteer", "", "Gadgets"},
                        {"Other", "", "Spells"},
                        {"Other", "Inventor", "Gadgets"},
                        {"Paladin", "Inventor", "Spells"}};
  for (const auto& c : cases) {
    Json S = defaults();
    S["className"] = c.cls;
    // The feat is stored as inactive on purpose: having it is enough for the label.
    if (*c.feat) S["feats"].push_back(Json{{"name", c.feat}, {"active", false}});
    EXPECT_EQ(pageLabel(derive(S), "spells"), c.label) << c.cls << " " << c.feat;
  }

  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // The alias is resolved before the view is built, so the view reports "class" and not the name
  // that was sent.
  Json v = *parseJson(sh.click("tab", R"({"page":"feats"})"));
  EXPECT_EQ(v["tab"], "class");
  EXPECT_TRUE(v["focusPage"].get<bool>());
  std::string strip = v["strip"];
  EXPECT_NE(strip.find("<span class=\"tn\">01</span><span class=\"tl\">At the table</span>"), std::string::npos);
  EXPECT_NE(strip.find("<span class=\"tn\">07</span><span class=\"tl\">Journal &amp; reference</span>"),
            std::string::npos);
  EXPECT_NE(v["page"].get<std::string>().find("--pri:#f0c46a;--pri-d:#8a6a2a"), std::string::npos);
}

TEST(Frame, ClassPageHeadingLine) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  struct Case {
    const char* cls;
    const char* oath;
    const char* sub;
    int level;
    const char* want;
  };
  // A text ending in the closing tag proves that nothing follows the level, while one ending in
  // the dot only proves that something does. An unknown oath is shown as the Gamma Knight's, and
  // level 27 as 20.
  const Case cases[] = {
      {"Paladin", "gamma", "", 5, "Paladin 5 \u00b7 "},
      {"Paladin", "nowhere", "", 3, "Paladin 3 \u00b7 Oath of the Gamma Knight</p>"},
      {"Gadgeteer", "", "", 2, "Gadgeteer 2</p>"},
      {"Gadgeteer", "", "ai", 3, "Gadgeteer 3 \u00b7 "},
      {"Warlock", "", "", 27, "Warlock 20</p>"},
  };
  for (const auto& c : cases) {
    sh.rec["className"] = c.cls;
    sh.rec["oath"] = c.oath;
    sh.rec["gadg"]["sub"] = c.sub;
    // Written straight into the record, past the binding that would hold it to 20, so the limit
    // seen in the heading is applied when the page is drawn.
    sh.rec["level"] = c.level;
    sh.tab = "class";
    std::string page = (*parseJson(sh.view()))["page"];
    EXPECT_NE(page.find(std::string("<p>") + c.want), std::string::npos) << c.cls << " " << page.substr(0, 200);
  }
}

TEST(Frame, ChoiceFromYourFile) {
  Json S = defaults();
  S["className"] = "Warlock";
  // "Warlock" isn't among the choices, so an extra option is added and selected. Without it a
  // browser would show the first choice, Paladin, which isn't what the record holds.
  std::string html = sField(S, "Class", "className", {"Paladin", "Gadgeteer", Opt("Other", "Other (manual)")});
  EXPECT_NE(html.find("<option value=\"Warlock\" selected>Warlock (from your file)</option>"), std::string::npos);
  EXPECT_EQ(html.find("value=\"Paladin\" selected"), std::string::npos);
  // A value that is in the list gets no extra option, and is shown with its own label.
  S["className"] = "Other";
  html = sField(S, "Class", "className", {"Paladin", "Gadgeteer", Opt("Other", "Other (manual)")});
  EXPECT_EQ(html.find("from your file"), std::string::npos);
  EXPECT_NE(html.find("<option value=\"Other\" selected>Other (manual)</option>"), std::string::npos);
}

TEST(Frame, BindSpecialCases) {
  struct Case {
    const char* what;
    const char* path;
    Json value;
    bool final;
    const char* checkPath;
    Json want;
  };
  // A maximum cuts the current value only on a final edit. Typing 50 passes through 5, and cutting
  // at that point would lower 9 to 5 for good.
  const Case cases[] = {
      {"level above 20", "level", 27, false, "level", 20},
      {"level 0", "level", 0, false, "level", 1},
      {"level fraction", "level", 7.8, false, "level", 7},
      {"exhaustion above 6", "exhaustion", 9, false, "exhaustion", 6},
      {"exhaustion negative", "exhaustion", -2, false, "exhaustion", 0},
      {"hull max final clamps current", "ship.mhpMax", 5, true, "ship.mhpCur", 5},
      {"hull max while typing leaves current", "ship.mhpMax", 5, false, "ship.mhpCur", 9},
      {"shield max final clamps current", "ship.spMax", 2, true, "ship.spCur", 2},
      {"new path objects are created", "settings.panels.play.deep", "x", false, "settings.panels.play.deep", "x"},
      // Counts where 0 reads as the usual number, as the loader reads them.
      {"no Hit Dice in total is one per level", "hd.total", 0, true, "hd.total", 1},
      {"Hit Dice total as typed", "hd.total", 3, true, "hd.total", 3},
      {"no system slots is the usual 8", "ship.slotsTotal", "", true, "ship.slotsTotal", 8},
      {"system slots as typed", "ship.slotsTotal", 12, true, "ship.slotsTotal", 12},
  };
  for (const auto& c : cases) {
    Json S = defaults();
    // Both current values start above the new maximums in the cases, 9 over 5 and 4 over 2, so
    // that a cut can be seen.
    S["ship"]["mhpCur"] = 9;
    S["ship"]["spCur"] = 4;
    bindRecord(S, c.path, c.value, c.final);
    const Json* got = getPath(S, c.checkPath);
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(*got, c.want) << c.what;
  }

  Json S = defaults();
  // Items point to their container by name and not by id, so a rename has to rewrite the items
  // that carry the old name and no others.
  S["containers"] = Json::array({Json{{"id", "c1"}, {"name", "Backpack"}}});
  S["inventory"] = Json::array({normItem(Json{{"name", "Rope"}, {"container", "Backpack"}}),
                                normItem(Json{{"name", "Torch"}, {"container", "Sack"}})});
  bindRecord(S, "containers.0.name", "Duffel", false);
  EXPECT_EQ(S["inventory"][0]["container"], "Duffel");
  EXPECT_EQ(S["inventory"][1]["container"], "Sack");
  // A name cleared on the way to a new one: the container is "Container" meanwhile, so its items
  // follow it and the items carried loose stay loose.
  S["inventory"].push_back(normItem(Json{{"name", "Lamp"}}));
  // Had the cleared name been stored as empty, the rope's container would read as empty too, the
  // same as the loose lamp's, and the next rename would take both.
  bindRecord(S, "containers.0.name", "", false);
  EXPECT_EQ(S["containers"][0]["name"], "Container");
  bindRecord(S, "containers.0.name", "Bag", true);
  EXPECT_EQ(S["inventory"][0]["container"], "Bag");
  EXPECT_EQ(S["inventory"][2]["container"], "") << "the lamp was never in it";

  // Ability scores are whole numbers, as the loader reads them.
  bindRecord(S, "abilities.dex", 15.7, true);
  EXPECT_EQ(S["abilities"]["dex"], 15);

  // Binding the value that is already there must not count as a change of prototype. A real
  // change, from mac to frame, switches frameOn off and sets macHp to null.
  S["gadg"]["proto"] = "mac";
  S["gadg"]["frameOn"] = true;
  S["gadg"]["macHp"] = 3;
  bindRecord(S, "gadg.proto", "mac", false);
  EXPECT_EQ(S["gadg"]["macHp"], 3) << "an unchanged prototype keeps its state";
  bindRecord(S, "gadg.proto", "frame", false);
  EXPECT_FALSE(S["gadg"]["frameOn"].get<bool>());
  EXPECT_TRUE(S["gadg"]["macHp"].is_null());
}

// The binding holds an edit of every bounded field to the range the loader holds it to, and keeps
// it a number when it comes as the text of a choice.
TEST(Frame, BindAndLoadAgreeOnLimits) {
  for (const FieldLimit& limit : FIELD_LIMITS) {
    // One value below the range, both of its ends, and one above.
    for (long long given : {limit.lo - 50, limit.lo, limit.hi, limit.hi + 50}) {
      for (const Json& value : {Json(given), Json(std::to_string(given))}) {
        Json S = defaults();
        bindRecord(S, limit.path, value, false);
        // The same edit goes through the loader: a source holding that single field is migrated,
        // and the result is compared with what the binding stored.
        Json src = Json::object();
        setPath(src, limit.path, value);
        LoadResult loaded = migrate(src);
        ASSERT_TRUE(loaded.ok());
        EXPECT_EQ(*getPath(S, limit.path), *getPath(loaded.record, limit.path)) << limit.path << " " << value;
        // Agreement alone would also pass if both sides were wrong in the same way, so the value
        // is checked against the limit itself as well.
        EXPECT_EQ(*getPath(S, limit.path), limit.clamp(given)) << limit.path << " " << value;
      }
    }
  }
}

// Every number field a player types into is held to its range before it is stored, so no sum over
// the record leaves what the sheet can carry (a typed 1e300 once made the hit point maximum do so).
TEST(Frame, TypedNumbersAreHeldToTheirFieldsRanges) {
  // Each list has one entry, so the paths below that go through index 0 have something to bind to.
  const char* file = R"({"level":3,
    "feats":[{"name":"Sturdy","bonus":{"ac":1,"abil":[{"k":"str","mode":"add","v":1}]}}],
    "inventory":[{"name":"Lamp","bonus":{"save":1}}], "effects":[{"name":"Aid"}], "attacks":[{"name":"Blade"}],
    "resources":[{"name":"Grit","max":3}], "containers":[{"name":"Bag"}],
    "ship":{"weapons":[{"name":"Cannon"}],"systems":[{"name":"Shield"}],"upgrades":[{"name":"Plate"}]}})";
  struct Case {
    const char* path;
    const char* typed;
    // A double, because xp and item weight keep their fractions: 12.5 and 2.5 are stored as typed.
    double stored;
  };
  const Case cases[] = {
      {"hp.max", "1e300", 99'999},
      {"hp.max", "99999999999999999", 99'999},
      {"hp.max", "-4", 0},
      {"hp.max", "250", 250},
      {"hp.temp", "1e300", 99'999},
      {"hd.left", "1e300", 99},
      {"hd.total", "1e300", 99},
      {"level", "99", 20},
      {"exhaustion", "9", 6},
      {"abilities.str", "1e300", 99},
      {"xp", "1e300", 99'999'999},
      {"xp", "12.5", 12.5},
      {"currency.cr", "1e300", 999'999'999},
      {"capBonus", "-1e300", -99'999},
      {"containers.0.capacity", "1e300", 99'999},
      {"inventory.0.qty", "1e300", 999'999},
      {"inventory.0.wt", "2.5", 2.5},
      {"inventory.0.wt", "1e300", 99'999},
      {"inventory.0.cost", "1e300", 999'999'999},
      {"inventory.0.charges", "-3", 0},
      {"inventory.0.chargesMax", "1e300", 9'999},
      {"inventory.0.plus", "7", 3},
      {"inventory.0.bonus.save", "-1e300", -999},
      {"inventory.0.bonus.saveAb.dex", "1e300", 999},
      {"feats.0.bonus.hpMax", "1e300", 99'999},
      {"feats.0.bonus.speed", "-1e300", -999},
      {"feats.0.bonus.skills.n", "1e300", 999},
      {"feats.0.bonus.abil.0.v", "1e300", 99},
      {"feats.0.bonus.abil.0.max", "1e300", 99},
      {"resources.0.cur", "1e300", 9'999},
      {"resources.0.max", "1e300", 9'999},
      {"effects.0.ac", "-1e300", -999},
      {"effects.0.init", "1e300", 999},
      {"attacks.0.misc", "1e300", 999},
      {"attacks.0.dmgMisc", "-1e300", -999},
      {"ship.ac", "1e300", 999},
      {"ship.mhpMax", "1e300", 99'999},
      {"ship.spMax", "1e300", 99'999},
      {"ship.slotsTotal", "1e300", 999},
      {"ship.speed", "1e300", 99'999},
      {"ship.maneuver", "400", 360},
      {"ship.cost", "1e300", 999'999'999},
      {"ship.cargo", "1e300", 999'999},
      {"ship.passengers", "1e300", 99'999},
      {"ship.weapons.0.ammo", "1e300", 9'999},
      {"ship.systems.0.cost", "1e300", 999'999'999},
      {"ship.upgrades.0.cost", "-5", 0},
  };
  for (const Case& c : cases) {
    // A new sheet for each case, so one row's edit can't influence the result of another, as
    // hp.max might for hp.temp.
    test::FakeHost host;
    Sheet sh(host);
    sh.boot();
    LoadResult loaded = readRecordText(file);
    ASSERT_TRUE(loaded.ok());
    sh.rec = std::move(loaded.record);
    sh.input(c.path, "number", c.typed, true);
    const Json* stored = getPath(sh.rec, c.path);
    ASSERT_NE(stored, nullptr) << c.path;
    EXPECT_EQ(num(*stored), c.stored) << c.path << " typed " << c.typed;
  }
  // A path no row names (no field draws one) keeps the whole-number range; a row's "#" is a list index.
  EXPECT_EQ(typedRange("notes.x").hi, MAX_WHOLE);
  // "lamp" isn't a list index, so it doesn't match the row for item quantity and gets the general
  // range.
  EXPECT_EQ(typedRange("inventory.lamp.qty").hi, MAX_WHOLE);
  EXPECT_EQ(typedRange("inventory.12.qty").hi, 999'999);
}

TEST(Frame, InputKindsAndRedraw) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // An answer with a "page" key carries new page markup; one without it leaves the page as it is.
  auto redraws = [](const std::string& out) { return out.find("\"page\"") != std::string::npos; };
  std::string typed = sh.input("name", "text", "Beacon", false);
  EXPECT_FALSE(redraws(typed)) << "typing does not redraw the page";
  EXPECT_EQ((*parseJson(typed))["pill"]["text"], "Saved in browser \u00b7 export to back up")
      << "only the pill follows";
  EXPECT_EQ(sh.rec["name"], "Beacon");
  EXPECT_EQ(host.store.count("vk_cadrex_v3"), 1u) << "every keystroke is stored";
  // The pill already says saved after the name was typed, so there is nothing to send. The emptied
  // number field is still stored, as 0.
  EXPECT_EQ(sh.input("xp", "number", "", false), "") << "nothing changed on screen";
  EXPECT_EQ(sh.rec["xp"], 0);
  sh.input("xp", "number", "12.5", false);
  EXPECT_EQ(sh.rec["xp"], 12.5);
  EXPECT_TRUE(redraws(sh.input("inspiration", "check", "true", false))) << "a checkbox redraws at once";
  EXPECT_EQ(sh.rec["inspiration"], true);
  // The value is the one already stored, but a final edit still answers with a view, which carries
  // the name as the brand.
  std::string out = sh.input("name", "text", "Beacon", true);
  ASSERT_NE(out, "");
  EXPECT_EQ((*parseJson(out))["brand"], "Beacon");
  EXPECT_TRUE(sh.undoStack.empty()) << "plain field edits are not undo steps";
}

TEST(Frame, NotesAddDeleteAndUndo) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  sh.click("custom-add", R"({"page":"play"})");
  ASSERT_EQ(sh.rec["custom"]["play"].size(), 1u);
  // A new note starts with both keys present and empty, so its fields have something to bind to.
  EXPECT_EQ(sh.rec["custom"]["play"][0], (Json{{"title", ""}, {"text", ""}}));
  Json v = viewOf(sh);
  EXPECT_NE(v["page"].get<std::string>().find("1 note"), std::string::npos);
  EXPECT_TRUE(v["undo"].get<bool>());
  sh.click("undo", "{}");
  EXPECT_EQ(sh.rec["custom"]["play"].size(), 0u);
  EXPECT_EQ(host.lastToast(), "Undone: note");
  sh.click("undo", "{}");
  EXPECT_EQ(host.lastToast(), "Nothing to undo");

  sh.click("custom-add", R"({"page":"ship"})");
  sh.click("custom-add", R"({"page":"ship"})");
  // Titles the second note, so that after the first is deleted the one that moved to index 0 can
  // be recognised.
  sh.input("custom.ship.1.title", "text", "Second", false);
  sh.click("custom-del", R"({"page":"ship","i":"0"})");
  ASSERT_EQ(sh.rec["custom"]["ship"].size(), 1u);
  EXPECT_EQ(sh.rec["custom"]["ship"][0]["title"], "Second");
  sh.click("custom-del", R"({"page":"ship","i":"7"})");
  EXPECT_EQ(sh.rec["custom"]["ship"].size(), 1u) << "a stale index does nothing";
  // A notes list that is missing or broken is made when a note is added.
  sh.rec["custom"].erase("gear");
  sh.click("custom-add", R"({"page":"gear"})");
  EXPECT_EQ(sh.rec["custom"]["gear"].size(), 1u);
}

TEST(Frame, UndoKeepsFortySteps) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // One change more than is kept: the 41st pushes out the oldest, so 40 undos lead back to one
  // note and not to none.
  for (int i = 0; i < 41; ++i) sh.click("custom-add", R"({"page":"play"})");
  int undone = 0;
  while (!sh.undoStack.empty()) {
    sh.click("undo", "{}");
    ++undone;
  }
  EXPECT_EQ(undone, 40);
  EXPECT_EQ(sh.rec["custom"]["play"].size(), 1u);
  sh.click("undo", "{}");
  EXPECT_EQ(host.lastToast(), "Nothing to undo");
}

TEST(Frame, SettingsDialogAndUnknownActions) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  Json before = sh.rec;
  // An empty answer means there is nothing to redraw, and the record stays as it was.
  EXPECT_EQ(sh.click("no-such-action", "{}"), "");
  EXPECT_EQ(sh.rec, before);
  Json v = *parseJson(sh.click("settings", "{}"));
  EXPECT_TRUE(v["dlg"]["open"].get<bool>());
  EXPECT_EQ(v["dlg"]["title"], "Settings & data");
  const std::string body = v["dlg"]["body"];
  for (const char* line : {"Normal text", "Station", "Track weight and carrying capacity",
                           "Reset this page\u2019s layout", "<code>_extra</code>", "licensed under CC-BY-4.0."})
    EXPECT_NE(body.find(line), std::string::npos) << line;
  v = *parseJson(sh.click("set-text", R"({"v":"xl"})"));
  EXPECT_EQ(sh.rec["settings"]["textSize"], "xl");
  EXPECT_EQ(v["root"]["text"], "xl");
  EXPECT_TRUE(v["dlg"]["open"].get<bool>()) << "the dialog reopens";
  EXPECT_TRUE(sh.undoStack.empty()) << "settings are not undo steps";
  v = *parseJson(sh.click("set-bg", R"({"v":"plain"})"));
  EXPECT_EQ(v["root"]["bg"], "plain");
  EXPECT_TRUE(v["dlg"]["top"].get<bool>()) << "opening scrolls the body to the top";
  // The current choices say they are the current ones; the others say they are not.
  const std::string chosen = v["dlg"]["body"].get<std::string>();
  for (const auto& [choice, pressed] : {std::pair{"Extra large", true}, {"Normal text", false}, {"Large text", false},
                                        {"Plain", true}, {"Station", false}}) {
    // Finds the choice by its text, then steps back to the start of that same button, so that the
    // pressed state of a neighbouring button can't satisfy the check.
    const std::size_t at = chosen.find(std::string(">") + choice + "</button>");
    ASSERT_NE(at, std::string::npos) << choice;
    const std::size_t open = chosen.rfind("<button", at);
    EXPECT_NE(chosen.substr(open, at - open).find(pressed ? "aria-pressed=\"true\"" : "aria-pressed=\"false\""),
              std::string::npos)
        << choice;
  }
  // Replaces the body of the open dialog without opening it anew, which is why "top" is false
  // afterwards.
  sh.updateDlg("<p>redrawn</p>");
  v = *parseJson(sh.view());
  EXPECT_EQ(v["dlg"]["body"], "<p>redrawn</p>");
  EXPECT_FALSE(v["dlg"]["top"].get<bool>()) << "a redraw keeps the scroll position";
  v = *parseJson(sh.click("dlg-close", "{}"));
  EXPECT_FALSE(v["dlg"]["open"].get<bool>());
  sh.updateDlg("<p>late</p>");
  EXPECT_FALSE((*parseJson(sh.view()))["dlg"]["open"].get<bool>()) << "a redraw never reopens a closed dialog";
}

TEST(Frame, RecordTextIsNeverMarkup) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  const std::string evil = "<img src=x onerror=alert(1)>";
  // The text starts by closing a textarea: unescaped, it would end the note's own field and the
  // image would become part of the page.
  sh.rec["custom"]["play"] = Json::array({Json{{"title", evil}, {"text", "</textarea>" + evil}}});
  sh.rec["name"] = evil;
  std::string page = viewOf(sh)["page"];
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("</textarea><img"), std::string::npos);
  // The escaped form has to be present too; otherwise a page that simply dropped the text would
  // pass.
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  // The ampersand must be replaced once only. Doing it after the others would turn "&lt;" into
  // "&amp;lt;".
  EXPECT_EQ(esc("a&<>\"'b"), "a&amp;&lt;&gt;&quot;&#39;b");
}

TEST(Frame, BarsAndSigns) {
  // The result stays within 0 to 100, and a maximum of zero or below gives 0 instead of a
  // division.
  EXPECT_EQ(barPercent(5, 10), 50);
  EXPECT_EQ(barPercent(15, 10), 100);
  EXPECT_EQ(barPercent(-3, 10), 0);
  EXPECT_EQ(barPercent(5, 0), 0);
  EXPECT_EQ(barPercent(5, -2), 0);
  EXPECT_NE(bar(1, 3).find("width:33.33%"), std::string::npos);
}

TEST(Frame, SaveStateTexts) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  EXPECT_EQ(sh.saveText, "New sheet \u00b7 autosaves here");
  sh.mark();
  EXPECT_EQ(sh.saveText, "Saved in browser \u00b7 export to back up");
  // The storage fails after a good start, so this is a failed save. The second sheet below has
  // none from the start and gets different texts.
  host.storeBroken = true;
  sh.mark();
  EXPECT_EQ(sh.saveKind, "err");
  EXPECT_EQ(sh.saveText, "Could not save to this browser \u2014 export a .json backup now");

  test::FakeHost none;
  none.storeBroken = true;
  Sheet off(none);
  off.boot();
  EXPECT_EQ(off.saveText, "New sheet \u00b7 storage unavailable");
  off.mark();
  EXPECT_EQ(off.saveText, "UNSAVED \u2014 storage unavailable");
  // With no store the change exists only in the open sheet, so leaving has to be confirmed.
  EXPECT_TRUE(off.confirmLeave());
  off.setSave("err");
  EXPECT_EQ(off.saveText, "Storage error");
  // With a file name set, the saved text names that file and no longer the browser.
  off.handle = "Beacon_Velkar.json";
  off.setSave("saved");
  EXPECT_EQ(off.saveText, "Saved Beacon_Velkar.json");
  // A kind it doesn't know gives the neutral "Ready".
  off.setSave("other");
  EXPECT_EQ(off.saveText, "Ready");
}
