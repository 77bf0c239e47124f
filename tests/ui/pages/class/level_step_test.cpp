// Level up and Level down on the Class page: the preview, the fixed or rolled Hit Die, the one undo
// step, the choices the new level owes, the refusals, the Class setup's fix, and the Constitution offer.
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;
using test::has;

namespace {

struct LevelPage {
  test::FakeHost host;
  Sheet sh{host};
  // A character of that class and level whose hit points and Hit Dice match it (Con 14, +2).
  LevelPage(const std::string& cls, long long level, long long hpMax, long long hdSize = 10) {
    sh.boot();
    sh.rec["name"] = "Ria";
    sh.rec["className"] = cls;
    sh.rec["level"] = level;
    sh.rec["abilities"]["con"] = 14;
    sh.rec["hp"]["max"] = hpMax;
    sh.rec["hp"]["cur"] = hpMax;
    sh.rec["hd"] = Json{{"size", hdSize}, {"total", level}, {"left", level}};
    sh.click("tab", R"({"page":"class"})");
  }
  std::string page() { return test::viewOf(sh.view())["page"].get<std::string>(); }
  std::string panelOf(const std::string& id) {
    const std::string p = page();
    const auto from = p.find("data-panel=\"" + id + "\"");
    return from == std::string::npos ? std::string() : p.substr(from, p.find("</section>", from) - from);
  }
  void click(const std::string& act, const Json& args = Json::object()) { sh.click(act, args.dump()); }
  long long at(const char* obj, const char* key) { return whole(sh.rec[obj][key]); }
  std::string lastToast() { return host.toasts.empty() ? std::string() : host.toasts.back().text; }
};

}  // namespace

// A level 3 Paladin goes to 4: the preview lists the change and applies nothing; Apply is one undo
// step "level up" and opens the Ability Score Improvement the level owes; Undo takes it all back.
TEST(LevelStep, PaladinThreeToFourWithPreviewAndUndo) {
  LevelPage t("Paladin", 3, 28);
  const std::string table = t.panelOf("class-table");
  EXPECT_TRUE(has(table, "data-act=\"level-up\""));
  EXPECT_TRUE(has(table, "data-act=\"level-down\""));

  t.click("level-up");
  EXPECT_EQ(t.sh.dlgTitle, "Level up to 4");
  for (const char* row : {"Hit point maximum", "28 \u2192 36 (+8: 6 fixed on the d10, Constitution +2)", "Hit Dice",
                          "Prepared spells", "Ability Score Improvement"})
    EXPECT_TRUE(has(t.sh.dlgBody, row)) << row;
  EXPECT_EQ(whole(t.sh.rec["level"]), 3);
  EXPECT_TRUE(t.sh.undoStack.empty());

  t.click("level-up-do");
  EXPECT_EQ(t.sh.undoStack.size(), 1u);
  EXPECT_EQ(t.sh.undoStack.back().label, "level up");
  EXPECT_EQ(whole(t.sh.rec["level"]), 4);
  EXPECT_EQ(t.at("hp", "max"), 36);
  EXPECT_EQ(t.at("hp", "cur"), 36);
  EXPECT_EQ(t.at("hd", "total"), 4);
  EXPECT_EQ(t.at("hd", "left"), 4);
  EXPECT_EQ(t.sh.dlgTitle, "Ability Score Improvement");
  EXPECT_TRUE(has(t.sh.dlgBody, "Level feat 1 of 1"));

  t.click("dlg-close");
  t.click("undo");
  EXPECT_EQ(t.lastToast(), "Undone: level up");
  EXPECT_EQ(whole(t.sh.rec["level"]), 3);
  EXPECT_EQ(t.at("hp", "max"), 28);
  EXPECT_EQ(t.at("hd", "total"), 3);
}

// The rolled Hit Die goes through the roll prompt and is held to 1..size before the preview shows it.
TEST(LevelStep, RolledHitDieHeldToTheDie) {
  struct Case {
    const char* typed;
    long long held;
  };
  for (const Case& c : {Case{"7", 7}, Case{"25", 10}, Case{"0", 1}, Case{"lots", 1}}) {
    LevelPage t("Paladin", 1, 12);
    t.click("level-up");
    t.click("level-roll");
    EXPECT_EQ(t.sh.dlgTitle, "Level up");
    EXPECT_TRUE(has(t.sh.dlgBody, "d10 result"));
    t.click("ask-roll-ok", {{"value", c.typed}});
    EXPECT_EQ(t.sh.dlgTitle, "Level up to 2") << c.typed;
    EXPECT_TRUE(has(t.sh.dlgBody, "rolled " + std::to_string(c.held) + " on the d10")) << c.typed;
    EXPECT_TRUE(has(t.sh.dlgBody, "Take the fixed value"));
    // Apply carries the held roll.
    t.click("level-up-do", {{"roll", std::to_string(c.held)}});
    EXPECT_EQ(t.at("hp", "max"), 12 + c.held + 2) << c.typed;
  }
}

// Refusals at the ends change nothing and open nothing; Apply pressed at the end is refused too.
TEST(LevelStep, RefusedAtTheEnds) {
  LevelPage top("Gadgeteer", 20, 200, 8);
  top.click("level-up");
  EXPECT_EQ(top.lastToast(), "Level 20 is the highest");
  EXPECT_FALSE(top.sh.dlgOpen);
  top.click("level-up-do");
  EXPECT_TRUE(top.sh.undoStack.empty());
  EXPECT_EQ(whole(top.sh.rec["level"]), 20);

  LevelPage bottom("Paladin", 1, 12);
  bottom.click("level-down");
  EXPECT_EQ(bottom.lastToast(), "Level 1 is the lowest");
  bottom.click("level-down-do");
  EXPECT_TRUE(bottom.sh.undoStack.empty());
  EXPECT_EQ(bottom.at("hp", "max"), 12);
}

// Level down previews what it takes and what the lower level no longer allows, then is one step.
TEST(LevelStep, LevelDownPreviewAndStep) {
  LevelPage t("Paladin", 4, 36);
  t.click("asi-apply", {{"mode", "2"}, {"first", "str"}, {"second", "con"}});
  t.click("level-down");
  EXPECT_EQ(t.sh.dlgTitle, "Level down to 3");
  EXPECT_TRUE(has(t.sh.dlgBody, "36 \u2192 28 (\u22128: 6 fixed on the d10, Constitution +2)"));
  EXPECT_TRUE(has(t.sh.dlgBody, "Features lost"));
  EXPECT_TRUE(has(t.sh.dlgBody, "1 level feat taken, 0 owed at level 3"));
  t.click("level-down-do");
  EXPECT_EQ(t.sh.undoStack.back().label, "level down");
  EXPECT_EQ(whole(t.sh.rec["level"]), 3);
  EXPECT_EQ(t.at("hp", "max"), 28);
  EXPECT_EQ(t.sh.rec["feats"].size(), 1u) << "the feat stays";
  EXPECT_FALSE(t.sh.dlgOpen);
}

// A Gadgeteer reaching 3 without a subclass is asked for it; Done then goes on to any level feat.
TEST(LevelStep, SubclassOwedAtThree) {
  LevelPage t("Gadgeteer", 2, 15, 8);
  t.click("level-up");
  EXPECT_TRUE(has(t.sh.dlgBody, "your subclass \u2014 its choice opens once the level is applied"));
  t.click("level-up-do");
  EXPECT_EQ(t.sh.dlgTitle, "Choose your subclass");
  EXPECT_TRUE(has(t.sh.dlgBody, "data-bind=\"gadg.sub\""));
  t.sh.input("gadg.sub", "select", "holo", true);
  EXPECT_TRUE(has(t.sh.dlgBody, "value=\"holo\" selected")) << "the dialog follows the choice";
  t.click("level-owed");
  EXPECT_FALSE(t.sh.dlgOpen);
  EXPECT_EQ(t.sh.undoStack.size(), 1u);
}

// A class tracked by hand gets a Level panel; without a Hit Die the preview asks for one, and Apply
// without one is refused.
TEST(LevelStep, HandTrackedClassAsksForTheHitDie) {
  LevelPage t("Monk", 1, 10, 0);
  EXPECT_TRUE(has(t.panelOf("level"), "data-act=\"level-up\""));
  t.click("level-up");
  EXPECT_TRUE(has(t.sh.dlgBody, "unchanged \u2014 choose your Hit Die"));
  EXPECT_TRUE(has(t.sh.dlgBody, "data-die=\"8\""));
  EXPECT_FALSE(has(t.sh.dlgBody, "data-act=\"level-up-do\""));
  t.click("level-up-do");
  EXPECT_EQ(t.lastToast(), "Choose your Hit Die");
  EXPECT_TRUE(t.sh.undoStack.empty());
  t.click("level-up", {{"die", "8"}});
  EXPECT_TRUE(has(t.sh.dlgBody, "10 \u2192 17 (+7: 5 fixed on the d8, Constitution +2)"));
  t.click("level-up-do", {{"die", "8"}});
  EXPECT_EQ(t.at("hp", "max"), 17);
  EXPECT_EQ(t.at("hd", "size"), 8);
}

// The Class setup note names a maximum and a Hit Dice total the level doesn't give, and one button
// puts both right in one undo step.
TEST(LevelStep, SetupNoteMismatchAndFix) {
  LevelPage t("Paladin", 4, 12);
  t.sh.rec["hd"]["total"] = 1;
  const std::string setup = t.panelOf("class-setup");
  EXPECT_TRUE(has(setup,
                  "Hit Dice total is 1, your level is 4 \u00b7 Hit point maximum is 12, Level up would have "
                  "given 36"));
  EXPECT_TRUE(has(setup, "data-act=\"level-fix\""));
  t.click("level-fix");
  EXPECT_EQ(t.sh.undoStack.back().label, "hit points and Hit Dice");
  EXPECT_EQ(t.at("hp", "max"), 36);
  EXPECT_EQ(t.at("hd", "total"), 4);
  const std::string fixed = t.panelOf("class-setup");
  EXPECT_FALSE(has(fixed, "Hit point maximum is"));
  EXPECT_FALSE(has(fixed, "data-act=\"level-fix\""));
}

// A change of the Constitution modifier offers to move the maximum by the difference times the level:
// in the same undo step for an Ability Score Improvement, and with the edit for a typed score.
TEST(LevelStep, ConstitutionOffer) {
  for (bool yes : {true, false}) {
    LevelPage t("Paladin", 4, 36);
    t.host.confirmAnswers = {yes};
    t.click("asi-apply", {{"mode", "2"}, {"first", "con"}, {"second", "str"}});
    ASSERT_EQ(t.host.questions.size(), 1u);
    EXPECT_EQ(t.host.questions[0],
              "Your Constitution modifier went from +2 to +3. Raise your hit point maximum by 4 (+1 \u00d7 level 4)?");
    EXPECT_EQ(t.at("hp", "max"), yes ? 40 : 36);
    EXPECT_EQ(t.sh.undoStack.size(), 1u);
    t.click("undo");
    EXPECT_EQ(t.at("hp", "max"), 36);
    EXPECT_EQ(whole(t.sh.rec["abilities"]["con"]), 14);
  }
  // Typed down to 8 (−1), keystroke by keystroke: one question when the field is left.
  LevelPage t("Paladin", 4, 36);
  t.sh.input("abilities.con", "number", "8", false);
  EXPECT_TRUE(t.host.questions.empty());
  t.sh.input("abilities.con", "number", "8", true);
  ASSERT_EQ(t.host.questions.size(), 1u);
  EXPECT_EQ(t.host.questions[0],
            "Your Constitution modifier went from +2 to \u22121. Lower your hit point maximum by 12 (\u22123 \u00d7 "
            "level 4)?");
  EXPECT_EQ(t.at("hp", "max"), 24);
  EXPECT_EQ(t.at("hp", "cur"), 24);
  // A score that leaves the modifier alone asks nothing.
  t.sh.input("abilities.con", "number", "9", true);
  EXPECT_EQ(t.host.questions.size(), 1u);
}
