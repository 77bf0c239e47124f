// Feats on the Class page: "My feats" with the level feats note, the catalogue search, the Ability
// Score Improvement, and the bonus editor for feats and items.
#include "record/record.hpp"
#include "rules/engine/derive.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "support/sheet_fixture.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

using namespace vk;
using test::count;
using test::has;
using test::viewOf;

namespace {

// Fixture for the feat tests, with the Class tab already open. feats() hands out a live reference
// into the record, so a test can push raw entries past the click handlers, while addFeat goes
// through the same "myfeat-add" click as the page.
struct Page : test::SheetAt {
  Page() { sh.goTab("class"); }
  Json& feats() { return sh.rec["feats"]; }
  void addFeat(const std::string& name, const std::string& category) {
    // An empty category is allowed: for a catalogue feat the handler fills it in, as "Alert"
    // coming back as "Origin" shows further down.
    sh.click("myfeat-add", Json{{"name", name}, {"category", category}}.dump());
  }
};

// The markup between a start and the end of its element's closing tag.
std::string section(const std::string& html, const std::string& start, const std::string& end) {
  // The result starts at the start marker and stops just before the end marker. A start that isn't
  // found gives an empty string, so a later has() on it fails. An end that isn't found makes the
  // count npos - a, which substr cuts down to the rest of the page.
  const auto a = html.find(start);
  if (a == std::string::npos) return "";
  return html.substr(a, html.find(end, a) - a);
}

}  // namespace

// The note compares feats owed by level with General and Epic Boon feats taken. Level 8 owes two
// (4 and 8), so one taken is amber with one to choose; level 4 owes one, so two taken is amber as
// too many. Equal counts, 5 and 5 or 0 and 0, stay plain.
TEST(MyFeats, LevelFeatsNoteOwedAndTaken) {
  struct Case {
    long long level;
    int generals;
    const char* text;
    bool amber;
    const char* more;
  } cases[] = {
      {8, 1,
       "<b>Level feats:</b> 2 owed (Ability Score Improvement at 4, 8) \u00b7 1 taken (General / Epic Boon feats).",
       true, " You have <b>1</b> to choose \u2014 take Ability Score Improvement or a General feat below."},
      {19, 5, "2 owed" /* placeholder, replaced below */, false, ""},
      {1, 0, "0 owed (Ability Score Improvement at \u2014) \u00b7 0 taken", false, ""},
      {4, 2, "1 owed (Ability Score Improvement at 4) \u00b7 2 taken", true,
       " That is more than your level allows \u2014 check the category of each feat."},
  };
  // Must run before the loop reads the table. At level 19 the four Ability Score Improvements and
  // the one Epic Boon make the 5 owed.
  cases[1].text = "5 owed (Ability Score Improvement at 4, 8, 12, 16; Epic Boon at 19) \u00b7 5 taken";
  for (const auto& c : cases) {
    Page p;
    p.sh.rec["level"] = c.level;
    // Categories alternate between "General" and a lower-case "epic boon", so the taken count has
    // to include both kinds and ignore case. Five entries give three of the first and two of the
    // second, and the note must say 5 taken.
    for (int i = 0; i < c.generals; ++i)
      p.feats().push_back(Json{{"name", "G" + std::to_string(i)}, {"category", i % 2 ? "epic boon" : "General"}});
    const std::string note = section(p.page(), "<p class=\"note level-feats", "</p>");
    EXPECT_TRUE(has(note, c.text)) << c.level << note;
    EXPECT_EQ(has(note, "level-feats warn"), c.amber) << c.level;
    // An empty string marks a case with no extra sentence to look for.
    if (*c.more) EXPECT_TRUE(has(note, c.more)) << c.level;
    EXPECT_TRUE(has(note, "data-act=\"asi-open\""));
  }
}

TEST(MyFeats, AddFromTheCatalogueBlankViewRemove) {
  Page p;
  EXPECT_TRUE(has(p.page(), "No feats recorded yet. Add one from the catalogue below, or create a blank entry."));
  p.addFeat("Alert", "");
  ASSERT_EQ(p.feats().size(), 1u);
  // This reference points into the feats array and is read before the next successful add, because
  // growing the array may move its elements.
  const Json& f = p.feats()[0];
  EXPECT_EQ(f["category"], "Origin");
  EXPECT_EQ(f["src"], "2024 PHB");
  EXPECT_EQ(f["active"], true);
  // Duplicates are refused with a toast, and the list keeps its size.
  p.addFeat("Alert", "Origin");
  EXPECT_EQ(p.host.lastToast(), "Already in your feats");
  EXPECT_EQ(p.feats().size(), 1u);
  p.addFeat("Ace Pilot", "");
  EXPECT_EQ(p.feats()[1]["src"], "VK p.151");
  EXPECT_EQ(p.feats()[1]["category"], "Ship");

  // Written straight into the record, so it makes no undo step. The tick appears because "Alert"
  // is already in the list.
  p.sh.rec["background"] = "Spacer";
  std::string html = p.page();
  EXPECT_TRUE(has(html, "Your background <b>Spacer</b> grants the origin feat <b>Alert</b> \u2713"));
  EXPECT_TRUE(has(html, "data-act=\"myfeat-del\" data-name=\"Alert\""));  // taken, not repeatable
  EXPECT_TRUE(has(html, ">taken</span>"));

  p.sh.click("myfeat-view", R"({"name":"Ace Pilot"})");
  EXPECT_EQ(p.sh.dlgTitle, "Ace Pilot");
  EXPECT_TRUE(has(p.sh.dlgBody, "Ship feat \u00b7 Velkar p.151"));
  EXPECT_TRUE(has(p.sh.dlgBody, "Open page 151"));
  // A name the catalogue doesn't hold still opens the dialog, here under the fallback title
  // "Feat".
  p.sh.click("myfeat-view", R"({"name":""})");
  EXPECT_EQ(p.sh.dlgTitle, "Feat");
  EXPECT_TRUE(has(p.sh.dlgBody, "Not in the built-in list \u2014 a custom feat, so there is no stored rules text."));

  p.sh.click("myfeat-new", "{}");
  EXPECT_EQ(p.feats()[2]["name"], "");
  // This delete goes by name, whereas "myfeat-remove" in the later tests goes by index. Three
  // entries become two, and the undo below brings back the third.
  p.sh.click("myfeat-del", R"({"name":"Alert"})");
  EXPECT_EQ(p.feats().size(), 2u);
  EXPECT_TRUE(
      has(p.page(), "Your background <b>Spacer</b> grants the origin feat <b>Alert</b> \u2014 not in your list yet"));
  p.sh.click("undo", "{}");
  EXPECT_EQ(p.host.lastToast(), "Undone: feat");
  EXPECT_EQ(p.feats().size(), 3u);
}

TEST(MyFeats, MarkupInNamesStaysTextAndManyFeatsDraw) {
  Page p;
  for (int i = 0; i < 200; ++i)
    p.feats().push_back(Json{{"id", std::to_string(i)},
                             {"name", "<script>x" + std::to_string(i) + "</script>"},
                             {"category", "General"},
                             {"notes", "</textarea><b>n</b>"}});
  const std::string html = p.page();
  // Searching the whole page works because a name that was not escaped anywhere would put a
  // literal script tag in it. The notes try to close their text field early, which the next check
  // looks for.
  EXPECT_FALSE(has(html, "<script>"));
  EXPECT_FALSE(has(html, "</textarea><b>"));
  EXPECT_EQ(count(html, "class=\"feat-card"), 200u);
  EXPECT_TRUE(has(html, "That is more than your level allows"));
}

TEST(Asi, CapsAndTheAppliedFeat) {
  Page p;
  p.sh.rec["level"] = 4;
  p.addFeat("Ability Score Improvement", "General");  // opens the dialog instead
  EXPECT_EQ(p.sh.dlgTitle, "Ability Score Improvement");
  EXPECT_FALSE(has(p.sh.dlgBody, "This feat needs level 4 or higher."));
  EXPECT_TRUE(has(p.sh.dlgBody, ">Constitution (10)<"));

  p.sh.rec["abilities"]["str"] = 19;
  // Mode "2" puts +2 on the first ability and leaves the second alone. 19 + 2 = 21 passes the cap
  // of 20, so the click is refused.
  p.sh.click("asi-apply", R"({"mode":"2","first":"str","second":"con"})");
  EXPECT_EQ(p.host.lastToast(), "STR would go above 20");
  p.sh.rec["abilities"]["str"] = 20;
  p.sh.rec["abilities"]["dex"] = 15;
  // Mode "1" gives +1 to each of two abilities. DEX could go from 15 to 16, but STR would reach
  // 21, and one ability over the cap refuses the whole increase.
  p.sh.click("asi-apply", R"({"mode":"1","first":"str","second":"dex"})");
  EXPECT_EQ(p.host.lastToast(), "STR would go above 20");
  p.sh.click("asi-apply", R"({"mode":"1","first":"dex","second":"dex"})");
  EXPECT_EQ(p.host.lastToast(), "Choose two different abilities");
  // Refused clicks must leave neither a feat nor an undo step behind. The direct writes to the
  // record above don't add undo steps either.
  EXPECT_TRUE(p.feats().empty());
  EXPECT_TRUE(p.sh.undoStack.empty());

  p.sh.click("asi-apply", R"({"mode":"1","first":"dex","second":"con"})");
  EXPECT_FALSE(p.sh.dlgOpen);
  EXPECT_EQ(p.sh.rec["abilities"]["dex"], 16);
  EXPECT_EQ(p.sh.rec["abilities"]["con"], 11);
  ASSERT_EQ(p.feats().size(), 1u);
  const Json& f = p.feats()[0];
  EXPECT_EQ(f["name"], "Ability Score Improvement");
  EXPECT_EQ(f["category"], "General");
  EXPECT_EQ(f["notes"], "Level 4: +1 DEX, +1 CON");
  EXPECT_EQ(f["src"], "2024 PHB");
  // The increase is stored by ability as well as in the readable note, so the amounts applied stay
  // with the feat.
  EXPECT_EQ(f["asi"], (Json{{"dex", 1}, {"con", 1}}));
  EXPECT_TRUE(has(p.page(), "Applied to your scores: +1 DEX, +1 CON"));

  // Below level 4 the dialog still opens, but with a notice in it.
  p.sh.rec["level"] = 3;
  p.sh.click("asi-open", "{}");
  EXPECT_TRUE(has(p.sh.dlgBody, "This feat needs level 4 or higher."));
}

TEST(Asi, RemovingAskesWhetherToTakeTheIncreaseBack) {
  for (bool yes : {false, true}) {
    Page p;
    p.sh.rec["level"] = 8;
    p.sh.click("asi-apply", R"({"mode":"2","first":"wis","second":"con"})");
    ASSERT_EQ(p.sh.rec["abilities"]["wis"], 12);
    // The answer has to be in place before the click that asks. The feat goes either way; a yes
    // also takes WIS from 12 back to 10, and a no leaves it at 12.
    p.host.confirmAnswers = {yes};
    p.sh.click("myfeat-remove", R"({"i":"0"})");
    ASSERT_EQ(p.host.questions.size(), 1u);
    EXPECT_EQ(p.host.questions[0], "Also take back the ability increase this feat applied (+2 WIS)?");
    EXPECT_TRUE(p.feats().empty());
    EXPECT_EQ(p.sh.rec["abilities"]["wis"], yes ? 10 : 12);
    // One undo step covers both the feat and the score, so after a yes a single undo brings WIS
    // back to 12.
    p.sh.click("undo", "{}");
    EXPECT_EQ(p.host.lastToast(), "Undone: feat");
    EXPECT_EQ(p.sh.rec["abilities"]["wis"], 12);
  }
  // A feat without an increase goes without a question.
  Page p;
  p.addFeat("Alert", "");
  p.sh.click("myfeat-remove", R"({"i":"0"})");
  EXPECT_TRUE(p.host.questions.empty());
  EXPECT_TRUE(p.feats().empty());
}

TEST(BonusEditor, AnUntouchedBonusLeavesNoTrace) {
  Page p;
  p.addFeat("Alert", "");
  EXPECT_TRUE(has(p.page(), ">+ Bonuses<"));
  p.sh.click("bonus-edit", R"({"kind":"feats","i":"0"})");
  ASSERT_TRUE(p.sh.dlgOpen);
  EXPECT_EQ(p.sh.dlgTitle, "Bonuses \u2014 Alert");
  for (auto part : {"Applies while the feat is ticked Active.", "Leave a line at 0 or blank to skip it.",
                    "data-bind=\"feats.0.bonus.saveAb.wis\"", "placeholder=\"these skills (blank: all)\"",
                    "half your Proficiency instead", "only skills you aren&#39;t proficient in", ">becomes at least<",
                    "(every attack)", "placeholder=\"Darkvision 60 ft\""})
    EXPECT_TRUE(has(p.sh.dlgBody, part)) << part;
  // Two ability lines, the first "becomes at least", the second "goes up by" with its "up to".
  EXPECT_EQ(count(p.sh.dlgBody, "data-bind=\"feats.0.bonus.abil."), 7u);
  // Each ability line has the fields k, mode and v, and the "goes up by" line adds max, so 3 + 4
  // gives the seven counted above.
  EXPECT_TRUE(has(p.sh.dlgBody, "data-bind=\"feats.0.bonus.abil.1.max\""));
  // Escape, the backdrop and Done all close through dlg-close.
  p.sh.click("dlg-close", "{}");
  // Closing strips the unused lines the editor drew but leaves an empty object under "bonus",
  // which the page treats as no bonus.
  EXPECT_EQ(p.feats()[0]["bonus"], Json::object());
  EXPECT_TRUE(has(p.page(), ">+ Bonuses<"));
}

TEST(BonusEditor, ASentenceFeedsTheNumbersAtOnce) {
  Page p;
  p.addFeat("Lucky Charm", "Other");
  // Taken before the editor opens, as the baseline for both the +2 and the switched-off check.
  // Index 4 of saves is WIS, and index 2 of scores is CON.
  const long long before = derive(p.sh.rec).saves[4];
  p.sh.click("bonus-edit", R"({"kind":"feats","i":"0"})");
  p.sh.input("feats.0.bonus.saveAb.wis", "number", "2", true);
  p.sh.input("feats.0.bonus.abil.0.k", "select", "con", true);
  p.sh.input("feats.0.bonus.abil.0.v", "number", "19", true);
  p.sh.input("feats.0.bonus.hpMax", "number", "abc", true);  // text in a number field reads as 0
  // Read while the dialog is still open: each input reaches the derived numbers without waiting
  // for Done.
  EXPECT_EQ(derive(p.sh.rec).saves[4], before + 2);
  EXPECT_EQ(derive(p.sh.rec).scores[2], 19);
  p.sh.click("dlg-close", "{}");
  // Closing tidies the stored bonus: the hpMax that read as 0 and the untouched second ability
  // line are gone. The mode "set" was not typed; it is what the first line starts with.
  EXPECT_EQ(p.feats()[0]["bonus"], (Json{{"abil", Json::array({Json{{"k", "con"}, {"mode", "set"}, {"v", 19}}})},
                                         {"saveAb", Json{{"wis", 2}}}}));
  EXPECT_TRUE(has(p.page(), ">Bonuses: "));
  // Switched off, the feat adds nothing.
  p.sh.input("feats.0.active", "check", "false", false);
  EXPECT_EQ(derive(p.sh.rec).saves[4], before);
}

TEST(BonusEditor, OpensOnAnItemAndIgnoresMissingEntries) {
  Page p;
  // The feats list is still empty, so index 0 names no entry and no dialog opens.
  p.sh.click("bonus-edit", R"({"kind":"feats","i":"0"})");
  p.sh.click("bonus-edit", R"({"kind":"attacks","i":"0"})");
  EXPECT_FALSE(p.sh.dlgOpen);
  p.sh.rec["inventory"] = Json::array({normItem(Json{{"name", "Vibro Blade"}, {"cat", "Weapon"}})});
  p.sh.click("bonus-edit", R"({"kind":"inventory","i":"0"})");
  ASSERT_TRUE(p.sh.dlgOpen);
  EXPECT_TRUE(
      has(p.sh.dlgBody, "Applies while the item is equipped \u2014 or, if it needs attunement, while attuned."));
  EXPECT_TRUE(has(p.sh.dlgBody, "(this weapon&#39;s own attacks)"));
  // Opening another dialog ends the editor too, and its untouched bonus is tidied away.
  p.sh.click("mastery-info", R"({"name":"Vex"})");
  EXPECT_EQ(p.sh.rec["inventory"][0]["bonus"], Json::object());
  // A switched mode shows its "up to" field the next time the editor opens.
  p.sh.click("bonus-edit", R"({"kind":"inventory","i":"0"})");
  // The first line starts as "becomes at least", which has no upper limit to fill in.
  EXPECT_EQ(count(p.sh.dlgBody, "data-bind=\"inventory.0.bonus.abil.0.max\""), 0u);
  p.sh.input("inventory.0.bonus.abil.0.mode", "select", "add", true);
  p.sh.input("inventory.0.bonus.abil.0.v", "number", "2", true);
  // Changing the mode updates the record but does not redraw the open dialog, so the field is
  // still absent here and appears after the reopening below.
  EXPECT_EQ(count(p.sh.dlgBody, "data-bind=\"inventory.0.bonus.abil.0.max\""), 0u);
  p.sh.click("dlg-close", "{}");
  // "str" was not chosen by the test; it is the ability the first line starts on. The limit was
  // not filled in, so no max is stored.
  EXPECT_EQ(p.sh.rec["inventory"][0]["bonus"],
            (Json{{"abil", Json::array({Json{{"k", "str"}, {"mode", "add"}, {"v", 2}}})}}));
  p.sh.click("bonus-edit", R"({"kind":"inventory","i":"0"})");
  EXPECT_EQ(count(p.sh.dlgBody, "data-bind=\"inventory.0.bonus.abil.0.max\""), 1u);
}

TEST(FeatCatalogue, SearchByNameCategoryAndText) {
  Page p;
  std::string html = p.page();
  EXPECT_TRUE(has(html, "placeholder=\"Search 75 feats by name or text\u2026\""));
  EXPECT_TRUE(has(html, "aria-label=\"Search feats\""));
  // With no search text the catalogue shows one card per category, five in total.
  EXPECT_EQ(count(html, "data-card=\"featcat-"), 5u);

  // Spaces around the query and its case must not matter, so this searches for "ship".
  p.sh.setQuery("feat", "  SHIP ");
  html = p.page();
  EXPECT_TRUE(has(html, ">Ship feats</span><span class=\"badge\">8</span>"));
  EXPECT_TRUE(has(html, "data-card=\"feat-Battleframe Dragoon\""));  // by its category alone
  EXPECT_TRUE(has(html, "data-card=\"feat-Mechanic\""));             // "ships" in its text
  // Matching is by substring, not by whole word, so "leadership" counts as a hit.
  EXPECT_TRUE(has(html, "data-card=\"feat-Field Commander\""));      // "leadership"
  EXPECT_FALSE(has(html, "data-card=\"feat-Alert\""));
  // A category without a match loses its heading too, instead of staying as an empty group.
  EXPECT_FALSE(has(html, "Origin feats"));

  p.sh.setQuery("feat", "zzzz");
  EXPECT_TRUE(has(p.page(), "Nothing matches that search."));
}
