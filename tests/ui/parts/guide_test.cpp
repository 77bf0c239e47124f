// The New character guide through the sheet: its steps, choices kept on Back, nothing applied until
// "Create character" (one undo step), closing halfway, and the bad input each step refuses.
#include "record/record.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;
using vk::test::has;

namespace {

// The sheet is booted and the guide opened in the constructor, so each test starts on step 0. The
// host has to stay above the sheet, which is constructed with it.
struct Guided {
  test::FakeHost host;
  Sheet sh{host};
  Guided() {
    sh.boot();
    sh.click("guide-open", "{}");
  }
  // Sends one choice the way a control in the guide does, as a key and a text value, so that
  // numbers such as the level go as text too.
  void set(const std::string& k, const std::string& v) {
    sh.click("guide-set", Json{{"k", k}, {"value", v}}.dump());
  }
  // Moves to any step, forward or back, without passing the ones between. `carried` holds fields
  // typed on the step being left, and it is taken by value because the target is added to it.
  void go(int to, Json carried = Json::object()) {
    carried["to"] = std::to_string(to);
    sh.click("guide-go", carried.dump());
  }
  // Returns the sheet's own string, so each call after an action gives the dialog as it was last
  // redrawn.
  const std::string& body() const { return sh.dlgBody; }
};

// Steps of a Paladin's guide: 0 name, 1 species, 2 background, 3 class, 4 scores, 5 level, 6 class
// choices, 7 starting equipment, 8 review.
constexpr int REVIEW = 8;

}  // namespace

TEST(Guide, LevelThreePaladinStandardArray) {
  Guided t;
  ASSERT_EQ(t.sh.dlgTitle, "New character");
  // The heading counts from 1, so step 0 reads "Step 1".
  EXPECT_TRUE(has(t.body(), "Step 1 of 9: Name and player"));
  t.go(1, Json{{"name", "Beacon"}, {"player", "Ada"}});  // Next carries the typed fields
  t.set("species", "Vect");
  EXPECT_TRUE(has(t.body(), "Embedded Armor, Armour Class 13 + Dexterity"));
  EXPECT_TRUE(has(t.body(), "<b>Construct:</b>"));
  t.go(2);
  t.set("background", "Security Guard");
  // Only the +1 is chosen here. The +2 is not set by the test and falls on Strength, as the score
  // table shows below.
  t.set("plus1", "cha");
  t.go(3);
  t.go(4);
  // Only the first pair spells out its type, and the other braces take theirs from it. The values
  // are the standard array, 15, 14, 13, 12, 10 and 8, each used once.
  for (const auto& [k, v] : {std::pair{"str", "15"}, {"dex", "10"}, {"con", "13"}, {"int", "8"}, {"wis", "12"},
                             {"cha", "14"}})
    t.set(std::string("std.") + k, v);
  EXPECT_TRUE(has(t.body(), "<td>+2</td><td><b>17</b></td><td>+3</td>")) << "Strength 15 with the background's +2";
  t.go(5);
  t.set("level", "3");
  // Constitution 13 gives +1. Level 1 gives 10 + 1 = 11 and levels 2 and 3 give 6 + 1 = 7 each, so
  // 11 + 14 = 25.
  EXPECT_TRUE(has(t.body(), "Hit point maximum 25 \u00b7 Hit Dice 3d10, all left"));
  t.go(6);
  t.set("skill", "Insight");
  t.set("skill", "Persuasion");
  // With two skills chosen, one that is not pressed is disabled.
  EXPECT_TRUE(has(t.body(), "data-value=\"Religion\" aria-pressed=\"false\" disabled")) << "two skills chosen";
  t.set("style", "Defense");
  t.set("mastery1", "Laser Sword");
  t.set("mastery2", "Repeater");
  t.set("oath", "sun");
  // The same key is sent four times and each click adds a spell, which is how the count reaches 4.
  for (const char* s : {"Bless", "Cure Wounds", "Shield of Faith", "Heroism"}) t.set("spell", s);
  EXPECT_TRUE(has(t.body(), "Prepared spells: 4 of 4"));
  t.go(7);
  t.set("kit", "A");
  t.go(REVIEW);
  EXPECT_TRUE(has(t.body(), "<tr><th scope=\"row\">Name</th><td>Beacon</td></tr>"));
  EXPECT_TRUE(has(t.body(), "<th scope=\"row\">Hit points</th><td>25 ("));
  // The choices are held apart from the record until Create, so the record must still equal the
  // defaults even on the review step.
  EXPECT_EQ(t.sh.rec, defaults()) << "nothing is applied before Create";
  ASSERT_TRUE(t.sh.undoStack.empty());

  t.sh.click("guide-create", "{}");
  EXPECT_FALSE(t.sh.dlgOpen);
  EXPECT_EQ(t.sh.rec["name"], "Beacon");
  // The chosen 15 with the background's +2 already added.
  EXPECT_EQ(t.sh.rec["abilities"]["str"], 17);
  EXPECT_EQ(t.sh.rec["hp"]["cur"], 25);
  EXPECT_EQ(t.sh.rec["oath"], "sun");
  ASSERT_EQ(t.sh.undoStack.size(), 1u);
  EXPECT_EQ(t.sh.undoStack.back().label, "new character");
  t.sh.click("undo", "{}");
  EXPECT_EQ(t.host.lastToast(), "Undone: new character");
  // The single step covers the whole character, so one undo empties the name again.
  EXPECT_EQ(t.sh.rec["name"], "");
}

TEST(Guide, BackKeepsChoicesAndClosingChangesNothing) {
  Guided t;
  t.go(1, Json{{"name", "Kira"}, {"player", ""}});
  t.set("species", "Nautilid");
  t.go(0);
  EXPECT_TRUE(has(t.body(), "value=\"Kira\"")) << "the name typed before Next";
  t.go(1);
  EXPECT_TRUE(has(t.body(), "<option value=\"Nautilid\" selected>"));
  // A copy, so it can be compared with the record after the guide is closed.
  const Json before = t.sh.rec;
  t.sh.click("dlg-close", "{}");
  EXPECT_EQ(t.sh.rec, before);
  EXPECT_TRUE(t.sh.undoStack.empty());
  t.sh.click("guide-create", "{}");
  EXPECT_EQ(t.sh.rec, before) << "a stale Create after closing does nothing";
  t.sh.click("guide-open", "{}");
  EXPECT_TRUE(has(t.body(), "value=\"\"")) << "a new guide starts from the record again";
}

TEST(Guide, BadInput) {
  {  // point buy at 0 points left: no score can go up
    // Each block below has a guide of its own, so choices from one case can't reach the next.
    Guided t;
    t.go(4);
    t.set("method", "buy");
    // Seven raises take a score from 8 to 15 and cost 9 points. Doing that for three scores spends
    // 3 x 9 = 27, which is the whole budget.
    for (int i = 0; i < 7; ++i) t.set("buy.str", "up");
    for (int i = 0; i < 7; ++i) t.set("buy.dex", "up");
    for (int i = 0; i < 7; ++i) t.set("buy.con", "up");
    EXPECT_TRUE(has(t.body(), "Points left: 0 of 27"));
    EXPECT_EQ(vk::test::count(t.body(), "aria-label=\"Raise"), 6u);
    EXPECT_EQ(vk::test::count(t.body(), "data-value=\"up\" aria-label=\"Raise Intelligence\" disabled"), 1u);
    // The button is disabled, but the click is sent anyway: the action itself has to refuse, not
    // just the page.
    t.set("buy.int", "up");
    EXPECT_TRUE(has(t.body(), "Points left: 0 of 27")) << "a raise with no points left is refused";
  }
  {  // typed scores of 0, 31 and text are refused and left empty
    Guided t;
    t.go(4);
    t.set("method", "rolled");
    for (const char* bad : {"0", "31", "strong"}) {
      // Cleared for each value, so the toast checked next was raised by this value and not by the
      // one before.
      t.host.toasts.clear();
      t.set("rollStr", bad);
      EXPECT_EQ(t.host.lastToast(), "Type a score from 1 to 30") << bad;
      EXPECT_TRUE(has(t.body(), "id=\"gd-rollStr\" data-change=\"guide-set\" data-k=\"rollStr\" min=\"1\" "
                                "max=\"30\" value=\"\""))
          << bad;
    }
    // The score travels with the move to the next step instead of a `guide-set` of its own, and
    // going back shows that it was stored.
    t.go(5, Json{{"rollStr", "18"}});
    t.go(4);
    EXPECT_TRUE(has(t.body(), "value=\"18\"")) << "Next carried the typed score";
  }
  {  // a class of the player's own with no Hit Die asks for it
    Guided t;
    t.go(3);
    t.set("class", "own");
    t.set("className", "Wizard");
    EXPECT_TRUE(has(t.body(), "Choose the Hit Die of your class."));
    t.go(6);
    EXPECT_TRUE(has(t.body(), "Step 7 of 7: Review")) << "no class choices or kit for another class";
    EXPECT_TRUE(has(t.body(), "data-act=\"guide-create\" disabled"));
    // Sent although the button is disabled. The action checks the Hit Die again, says what is
    // needed and leaves no undo step.
    t.sh.click("guide-create", "{}");
    EXPECT_EQ(t.host.lastToast(), "Choose the Hit Die of your class");
    EXPECT_TRUE(t.sh.undoStack.empty());
    t.go(3);
    t.set("hitDie", "6");
    t.go(6);
    t.sh.click("guide-create", "{}");
    EXPECT_EQ(t.sh.rec["className"], "Wizard");
    // The level was not changed from 1, so there is one die. With Constitution at 10 the maximum
    // is the die's full 6.
    EXPECT_EQ(t.sh.rec["hd"], (Json{{"size", 6}, {"total", 1}, {"left", 1}}));
    EXPECT_EQ(t.sh.rec["hp"]["max"], 6);
  }
  {  // a background from a file: kept, no increases offered
    // `Guided` can't be used here, because its constructor opens the guide before the test could
    // put the background into the record.
    test::FakeHost host;
    Sheet sh(host);
    sh.boot();
    sh.rec["background"] = "Space Monk";
    sh.click("guide-open", "{}");
    sh.click("guide-go", R"({"to":"2"})");
    EXPECT_TRUE(has(sh.dlgBody, "Space Monk (from your file)"));
    EXPECT_FALSE(has(sh.dlgBody, "+2 to one"));
  }
}

TEST(Guide, OpenedFromTheBlankSheet) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // The first toast is read before any later action can add to the list.
  EXPECT_TRUE(has(host.toasts.front().text, "\u201cSet up\u201d")) << "the first toast points to the guide";
  sh.goTab("character");
  EXPECT_TRUE(has(test::viewOf(sh.view())["page"].get<std::string>(), "data-act=\"guide-open\""));
  sh.rec["name"] = "Kira";
  sh.rec["hp"]["max"] = 20;
  EXPECT_FALSE(has(test::viewOf(sh.view())["page"].get<std::string>(), "data-act=\"guide-open\""));
  sh.click("new-sheet", "{}");
  EXPECT_EQ(sh.dlgTitle, "New character") << "a new blank sheet offers the guide";
  sh.click("dlg-close", "{}");
  // Closing the guide adds no step and takes none back, so the new sheet is still the latest thing
  // to undo.
  EXPECT_EQ(sh.undoStack.back().label, "new sheet");
}

// From level 4 each level feat earned opens in turn after Create; Cancel ends the turns.
TEST(Guide, LevelFeatsInTurn) {
  Guided t;
  t.go(5);
  // Level 8 has earned the feats of levels 4 and 8, so there are two turns.
  t.set("level", "8");
  t.go(REVIEW);
  t.sh.click("guide-create", "{}");
  ASSERT_EQ(t.sh.dlgTitle, "Ability Score Improvement");
  EXPECT_TRUE(has(t.body(), "Level feat 1 of 2 your level has earned."));
  // Mode 2 puts +2 on the first ability and leaves the second alone, so Strength goes to 12 here.
  // Mode 1 below gives +1 to each, and that is where Constitution 11 comes from.
  t.sh.click("asi-apply", R"({"mode":"2","first":"str","second":"con","turn":"1"})");
  ASSERT_EQ(t.sh.dlgTitle, "Ability Score Improvement");
  EXPECT_TRUE(has(t.body(), "Level feat 2 of 2"));
  t.sh.click("asi-apply", R"({"mode":"1","first":"dex","second":"con","turn":"1"})");
  EXPECT_FALSE(t.sh.dlgOpen) << "both level feats taken";
  EXPECT_EQ(t.sh.rec["abilities"], (Json{{"str", 12}, {"dex", 11}, {"con", 11}, {"int", 10}, {"wis", 10}, {"cha", 10}}));
  // One step for creating the character and one for each of the two feats.
  EXPECT_EQ(t.sh.undoStack.size(), 3u);

  Guided low;
  low.go(5);
  low.set("level", "3");
  low.go(REVIEW);
  low.sh.click("guide-create", "{}");
  EXPECT_FALSE(low.sh.dlgOpen) << "no level feat before level 4";
}
