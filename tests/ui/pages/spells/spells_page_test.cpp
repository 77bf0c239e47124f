// The Spells page: its panels at every Paladin level, preparing against the limit, custom entries,
// the spell list's search and filter, and records holding what a player's file may hold.
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/spell_prep.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace vk;
using vk::test::count;
using vk::test::has;

namespace {

// Builds a sheet on a fake host, gives it a class, level and prepared list, opens the Spells page
// and compares the markup it draws with the record and the rules engine. The sheet is booted
// before the record is filled, and the tab click comes after both. Tests change state by writing
// to sh.rec, which leaves no undo step, or by sending an action through click. The page is a
// string taken at one moment, so it has to be fetched again after a change.
struct SpellsPage {
  test::FakeHost host;
  Sheet sh{host};
  SpellsPage(std::string cls, long long level, Json prepared = Json::array()) {
    sh.boot();
    sh.rec["className"] = std::move(cls);
    sh.rec["level"] = level;
    sh.rec["prepared"] = std::move(prepared);
    sh.click("tab", R"({"page":"spells"})");
  }
  Json view() { return *parseJson(sh.view()); }
  std::string page() { return view()["page"].get<std::string>(); }
  std::string strip() { return view()["strip"].get<std::string>(); }
  bool click(const std::string& act, const Json& args = Json::object()) {
    const std::size_t steps = sh.undoStack.size();
    sh.click(act, args.dump());
    // True for exactly one new undo step, so a refused action, which leaves the stack as it was,
    // reads as false.
    return sh.undoStack.size() == steps + 1;
  }
  std::string lastToast() { return host.toasts.empty() ? "" : host.toasts.back().text; }
};

// One panel's markup: from its id to the next panel.
std::string panelOf(const std::string& page, const std::string& id) {
  const std::size_t at = page.find("data-panel=\"" + id + "\"");
  if (at == std::string::npos) return {};
  // Searching from at + 1 skips this panel's own attribute. For the last panel find gives npos,
  // and npos - at is still at least the length left, so substr runs to the end of the page.
  return page.substr(at, page.find("data-panel=", at + 1) - at);
}

std::string prepBox(const std::string& name) { return "aria-label=\"Prepare " + name + "\""; }

}  // namespace

TEST(SpellsPage, PaladinLevelWalk) {
  SpellsPage p("Paladin", 1, Json::array({"Bless"}));
  for (long long level = 1; level <= 20; ++level) {
    p.sh.rec["level"] = level;
    const std::string page = p.page();
    const std::string at = "level " + std::to_string(level);
    // Slots: a Spend and a Restore per slot level the table gives.
    long long rows = 0;
    for (int l = 1; l <= 5; ++l) {
      // The engine's own table gives the expected buttons, and comparing with max > 0 checks both
      // ways: present with slots, absent without. A level 5 Paladin has 4 and 2 slots, so rows
      // ends at 2 and two Restore buttons are expected.
      const long long max = slotMax(p.sh.rec, l);
      if (max > 0) ++rows;
      EXPECT_EQ(has(page, "data-act=\"slot-spend\" data-lvl=\"" + std::to_string(l) + "\""), max > 0) << at << " " << l;
    }
    EXPECT_EQ(count(page, "data-act=\"slot-restore\""), static_cast<std::size_t>(rows)) << at;
    EXPECT_TRUE(has(page, "<div class=\"tv\">1 / " + std::to_string(preparedMax(p.sh.rec)) +
                              "</div><div class=\"tl\">Prepared</div>"))
        << at;
    // Granted spells: a Cast each in Always prepared, a FREE badge in the list, never a prepare box.
    const auto granted = grantedNames(p.sh.rec);
    const std::string always = panelOf(page, "always-prepared");
    EXPECT_EQ(has(always, ">Divine Smite</button>"), level >= 2) << at;
    EXPECT_EQ(has(always, ">Find Steed</button>"), level >= 5) << at;
    EXPECT_EQ(has(always, ">Hardlight Trap</button>"), level >= 5) << at << ": the oath's level 5 spell";
    EXPECT_EQ(count(always, "data-act=\"cast-open\""), granted.size()) << at;
    for (std::string_view g : granted) EXPECT_FALSE(has(page, prepBox(std::string(g)))) << at << " " << g;
    // The list can badge just the names findSpell knows. A granted name without a stored spell
    // still needs its Cast button above but is left out of this count.
    EXPECT_EQ(count(page, "title=\"Always prepared\">FREE</span>"),
              static_cast<std::size_t>(std::count_if(granted.begin(), granted.end(),
                                                     [](std::string_view n) { return findSpell(n) != nullptr; })))
        << at;
  }
}

TEST(SpellsPage, PrepareUpToTheLimit) {
  SpellsPage p("Paladin", 1);  // 2 prepared at level 1
  EXPECT_TRUE(p.click("prep", {{"name", "Bless"}}));
  EXPECT_EQ(p.sh.undoStack.back().label, "prepared spells");
  EXPECT_TRUE(p.click("prep", {{"name", "Heroism"}}));
  std::string page = p.page();
  // At the limit every unprepared box is disabled; the prepared ones stay ticked and usable.
  EXPECT_TRUE(has(page, "data-name=\"Command\" aria-checked=\"false\" " + prepBox("Command") + " disabled>"));
  EXPECT_TRUE(has(page, "data-name=\"Bless\" aria-checked=\"true\" " + prepBox("Bless") + ">\u2713"));
  EXPECT_FALSE(p.click("prep", {{"name", "Command"}}));
  EXPECT_EQ(p.lastToast(), "At your prepared limit of 2");
  EXPECT_FALSE(p.click("prep-custom", {{"value", "Home-brew Ward"}}));
  EXPECT_EQ(p.lastToast(), "At your prepared limit");
  // The same action takes a prepared spell off, and that works at the limit. It goes from 2 to 1
  // prepared, which frees a place and enables Command's box again.
  EXPECT_TRUE(p.click("prep", {{"name", "Bless"}}));
  page = p.page();
  EXPECT_TRUE(has(page, "data-name=\"Command\" aria-checked=\"false\" " + prepBox("Command") + "></button>"));
  EXPECT_EQ(p.sh.rec["prepared"], Json::array({"Heroism"}));
  // Granted spells never enter the list.
  p.sh.rec["level"] = 2;
  // One spell is prepared, so the list has room and the refusal comes from Divine Smite being
  // granted at level 2.
  EXPECT_FALSE(p.click("prep", {{"name", "Divine Smite"}}));
  EXPECT_EQ(p.sh.rec["prepared"], Json::array({"Heroism"}));
}

TEST(SpellsPage, CustomEntries) {
  SpellsPage p("Paladin", 5);
  EXPECT_FALSE(p.click("prep-custom", {{"value", "   "}}));
  // The outer spaces are trimmed but the tags are stored as typed. Escaping happens when the page
  // is drawn, which is why the delete below has to pass the raw name.
  EXPECT_TRUE(p.click("prep-custom", {{"value", "  <i>Star Ward</i> "}}));
  EXPECT_TRUE(p.click("prep-custom", {{"value", "Bless"}}));  // the name of a listed spell
  std::string page = p.page();
  EXPECT_TRUE(has(page, "&lt;i&gt;Star Ward&lt;/i&gt;</button><span class=\"badge\">custom</span>"));
  EXPECT_FALSE(has(page, "<i>Star Ward"));
  EXPECT_FALSE(has(page, ">Bless</button><span class=\"badge\">custom</span>")) << "shows as the spell";
  EXPECT_TRUE(has(page, "data-name=\"Bless\" aria-checked=\"true\" " + prepBox("Bless") + ">\u2713"));
  EXPECT_TRUE(p.click("prep-del-custom", {{"name", "<i>Star Ward</i>"}}));
  EXPECT_EQ(p.sh.rec["prepared"], Json::array({"Bless"}));
}

TEST(SpellsPage, PreparedPanelGroupsAndOverLimitNote) {
  // Writing the list into the record goes past the limit check that prep makes, so the page has to
  // cope with 3 of 2 and ask for 3 - 2 = 1 to go.
  SpellsPage p("Paladin", 1, Json::array({"Aid", "Bless", "Heroism"}));  // limit 2
  const std::string page = p.page();
  EXPECT_TRUE(has(page, "<h3>Level 1 <span class=\"faint\">(2)</span></h3>"));
  EXPECT_TRUE(has(page, "<h3>Level 2 <span class=\"faint\">(1)</span></h3>"));
  // Aid, a level 2 spell, is first in the record, so this order shows that groups follow spell
  // level and not the order of preparing.
  EXPECT_LT(page.find("<h3>Level 1 "), page.find("<h3>Level 2 "));
  EXPECT_TRUE(has(page, "<div class=\"tile warn\"><div class=\"tv\">3 / 2</div>"));
  EXPECT_TRUE(has(page, "You have 3 spells prepared but the class table allows 2 at Paladin level 1. Unprepare 1."));
  SpellsPage none("Paladin", 1);
  EXPECT_TRUE(has(none.page(), "Nothing prepared yet. Choose from the list below."));
}

TEST(SpellsPage, SearchAndFilterRedrawTheList) {
  SpellsPage p("Paladin", 1);
  p.sh.setQuery("spell", "fire");
  p.sh.setQuery("spellLvl", "1");
  std::string page = p.page();
  EXPECT_TRUE(has(page, "<summary>Level 1 <span class=\"faint\">(3)</span></summary>"));
  EXPECT_EQ(count(page, "data-card=\"spell-level-"), 1u);
  EXPECT_TRUE(has(page, "<option value=\"1\" selected>Level 1</option>"));
  // The search text is still fire, and both queries must match. Level 2 has spells, such as Aid,
  // but none that fit.
  p.sh.setQuery("spellLvl", "2");
  EXPECT_TRUE(has(p.page(), "No spells match."));
  p.sh.setQuery("spellLvl", "all");
  // The leading quote and bracket would close the search box's value attribute if written
  // unescaped. The checks below show the text is kept and escaped, not dropped.
  p.sh.setQuery("spell", "\"><script>alert(1)</script>" + std::string(1000, 'x'));
  page = p.page();
  EXPECT_TRUE(has(page, "No spells match."));
  EXPECT_FALSE(has(page, "<script>"));
  EXPECT_TRUE(has(page, "value=\"&quot;&gt;&lt;script&gt;"));
}

TEST(SpellsPage, CastFromARowSpendsTheSlot) {
  SpellsPage p("Paladin", 5, Json::array({"Aid"}));
  EXPECT_TRUE(has(p.page(), "data-act=\"cast-open\" data-name=\"Aid\""));
  p.sh.click("cast-open", R"({"name":"Aid"})");
  EXPECT_TRUE(p.sh.dlgOpen);
  EXPECT_TRUE(p.click("cast-do", {{"name", "Aid"}, {"lvl", "2"}}));
  // A level 5 Paladin has two 2nd level slots, so one is left.
  EXPECT_EQ(slotLeft(p.sh.rec, 2), slotMax(p.sh.rec, 2) - 1);
  EXPECT_EQ(p.sh.undoStack.back().label, "cast Aid");
  p.sh.rec["env"]["deadMagic"] = true;
  EXPECT_TRUE(has(p.page(), "data-name=\"Aid\" disabled title=\"Spells can&#39;t be cast in a Dead Magic Zone\""));
}

TEST(SpellsPage, BadPreparedLists) {
  Json many = Json::array();
  // i % 150 gives 150 different names and repeats the first 50. With the repeats, the number and
  // the object left out, the page counts 150, and 150 - 2 leaves 148 to unprepare.
  for (int i = 0; i < 200; ++i) many.push_back("<b>Spell " + std::to_string(i % 150) + "</b>");
  many.push_back(42);
  many.push_back(Json::object());
  SpellsPage p("Paladin", 0, many);  // level 0 reads as 1
  const std::string page = p.page();
  EXPECT_FALSE(has(page, "<b>Spell"));
  EXPECT_TRUE(has(page, "<div class=\"tile warn\"><div class=\"tv\">150 / 2</div>"));
  EXPECT_TRUE(has(page, "Unprepare 148."));
  p.sh.rec["level"] = 25;
  EXPECT_TRUE(has(p.page(), "150 / 15"));
}

TEST(SpellsPage, FormsAndStripLabel) {
  const struct {
    const char* cls;
    bool inventor;
    const char* label;
    bool gadgetsPanel;
    bool headsUp;
  } cases[] = {
      {"Paladin", false, ">Spells<", false, false},   {"Paladin", true, ">Spells<", true, false},
      {"Bard", false, ">Spells<", false, true},       {"Bard", true, ">Gadgets<", true, false},
      {"Gadgeteer", false, ">Gadgets<", true, false},
  };
  for (const auto& c : cases) {
    SpellsPage p(c.cls, 4);
    if (c.inventor) p.sh.rec["feats"] = Json::array({Json{{"name", "Inventor"}}});
    const std::string page = p.page();
    const std::string what = std::string(c.cls) + (c.inventor ? " + Inventor" : "");
    EXPECT_TRUE(has(p.strip(), c.label)) << what;
    EXPECT_EQ(has(page, "data-panel=\"my-gadgets\""), c.gadgetsPanel) << what;
    EXPECT_EQ(has(page, "<b>Heads up.</b>"), c.headsUp) << what;
    // The spell list goes with the Spells label. A Bard with Inventor loses it and gets the
    // gadgets panel, while a Paladin with the feat has both.
    EXPECT_EQ(has(page, "data-panel=\"paladin-spell-list\""), std::string(c.label) == ">Spells<") << what;
  }
  SpellsPage pal("Paladin", 4);
  pal.sh.rec["feats"] = Json::array({Json{{"name", "Inventor"}}});
  const std::string page = pal.page();
  // find gives npos for a missing panel, so this order check leans on the loop above, which proves
  // both panels are there for a Paladin with Inventor.
  EXPECT_LT(page.find("data-panel=\"paladin-spell-list\""), page.find("data-panel=\"my-gadgets\""));
}
