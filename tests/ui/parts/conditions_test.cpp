// Marking conditions from the rail or At the table: the list, marking, taking off with "×", the rules
// dialog, the undo step "condition", and Unconscious marked and taken off by the hit point buttons.
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {

struct Table {
  test::FakeHost host;
  Sheet sh{host};
  Table() {
    sh.boot();
    host.toasts.clear();
    sh.rec["name"] = "Kira";
    sh.rec["hp"] = Json{{"max", 30}, {"cur", 20}, {"temp", 0}, {"bonusApplied", 0}};
  }
  Json click(const std::string& action, const Json& args = Json::object()) {
    return viewOf(sh.click(action, args.dump()));
  }
  Json marked() const { return sh.rec.contains("activeConditions") ? sh.rec["activeConditions"] : Json::array(); }
};

}  // namespace

TEST(Conditions, MarkFromTheListAndTakeOff) {
  Table t;
  t.click("cond-pick");
  ASSERT_TRUE(t.sh.dlgOpen);
  EXPECT_EQ(t.sh.dlgTitle, "Mark a condition");
  EXPECT_EQ(count(t.sh.dlgBody, "data-act=\"cond-add\""), 14u);

  t.click("cond-add", {{"v", "Poisoned"}});
  EXPECT_FALSE(t.sh.dlgOpen);
  EXPECT_EQ(t.marked(), (Json{"Poisoned"}));
  t.click("cond-pick");
  EXPECT_EQ(count(t.sh.dlgBody, "data-act=\"cond-add\""), 13u);
  EXPECT_FALSE(has(t.sh.dlgBody, ">Poisoned<")) << "a marked condition is not offered again";

  // Twice, or a name that is no condition: nothing changes and no undo step is taken.
  t.click("cond-add", {{"v", "Poisoned"}});
  EXPECT_EQ(t.host.lastToast(), "Poisoned is marked already");
  t.click("cond-add", {{"v", "Slimed"}});
  EXPECT_EQ(t.marked(), (Json{"Poisoned"}));

  t.click("cond-add", {{"v", "Prone"}});
  t.click("cond-del", {{"v", "Poisoned"}});
  EXPECT_EQ(t.marked(), (Json{"Prone"}));
  t.click("undo");
  EXPECT_EQ(t.host.lastToast(), "Undone: condition");
  EXPECT_EQ(t.marked(), (Json{"Poisoned", "Prone"}));
  t.click("undo");
  t.click("undo");
  EXPECT_EQ(t.host.lastToast(), "Undone: condition");
  EXPECT_FALSE(t.sh.rec.contains("activeConditions")) << "the two marks were the only steps";

  // A name from a file comes off with its "×" too.
  t.sh.rec["activeConditions"] = Json{"Slimed"};
  t.click("cond-del", {{"v", "Slimed"}});
  EXPECT_FALSE(t.sh.rec.contains("activeConditions"));
}

TEST(Conditions, RulesDialog) {
  Table t;
  t.sh.rec["activeConditions"] = Json{"Restrained"};
  t.click("cond-info", {{"v", "Restrained"}});
  ASSERT_TRUE(t.sh.dlgOpen);
  EXPECT_EQ(t.sh.dlgTitle, "Restrained");
  EXPECT_TRUE(has(t.sh.dlgBody, "Disadvantage on Dexterity saving throws"));  // its rules text
  EXPECT_TRUE(has(t.sh.dlgBody, "<b>Speed 0</b> (Restrained)"));
  EXPECT_TRUE(has(t.sh.dlgBody, "on Dexterity saves (Restrained)"));
  EXPECT_TRUE(has(t.sh.dlgBody, "data-act=\"cond-del\""));
  t.click("cond-del", {{"v", "Restrained"}});
  EXPECT_FALSE(t.sh.dlgOpen) << "removing it from its dialog closes the dialog";

  // A condition that is not marked shows its rules with nothing to remove.
  t.click("cond-info", {{"v", "Invisible"}});
  EXPECT_TRUE(has(t.sh.dlgBody, "you roll Initiative with Advantage"));
  EXPECT_FALSE(has(t.sh.dlgBody, "data-act=\"cond-del\""));
}

// An incapacitating condition ends concentration and its spell, in the same undo step.
TEST(Conditions, IncapacitatedEndsConcentration) {
  Table t;
  t.sh.rec["conc"] = Json{{"spell", "Bless"}, {"note", ""}};
  t.click("cond-add", {{"v", "Charmed"}});
  EXPECT_EQ(t.sh.rec["conc"]["spell"], "Bless");
  t.click("cond-add", {{"v", "Paralyzed"}});
  EXPECT_EQ(t.sh.rec["conc"]["spell"], "");
  EXPECT_EQ(t.host.lastToast(), "Paralyzed: your concentration on Bless ends");
  t.click("undo");
  EXPECT_EQ(t.sh.rec["conc"]["spell"], "Bless");
  EXPECT_EQ(t.marked(), (Json{"Charmed"}));
}

// The rail's quick buttons: a drop to 0 marks Unconscious and Prone, healing takes both off; one
// Undo takes back the hit and the fall together.
TEST(Conditions, UnconsciousFromTheRail) {
  Table t;
  t.sh.rec["hp"]["cur"] = 4;
  t.click("quick", {{"v", -5}});
  EXPECT_EQ(t.marked(), (Json{"Unconscious", "Prone"}));
  EXPECT_TRUE(has(viewOf(t.sh.view())["rail"].get<std::string>(), "Unconscious</button>"));
  t.click("quick", {{"v", 1}});
  EXPECT_EQ(t.marked(), Json::array());
  t.click("undo");
  EXPECT_EQ(t.marked(), (Json{"Unconscious", "Prone"}));
  t.click("undo");
  EXPECT_EQ(t.marked(), Json::array());
  EXPECT_EQ(t.sh.rec["hp"]["cur"], 4);

  // A blank sheet nobody has set up has no one to fall.
  Table blank;
  blank.sh.rec["name"] = "";
  blank.sh.rec["hp"] = Json{{"max", 0}, {"cur", 3}};
  blank.click("damage", {{"value", "5"}});
  EXPECT_EQ(blank.marked(), Json::array());
}
