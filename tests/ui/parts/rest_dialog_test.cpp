// The rest picker and the rest dialog through the sheet: the preview, the Hit Die in the Short
// Rest, completing a rest as one undo step.
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {}  // namespace

TEST(RestDialog, LongRestPreviewThenApplyThenUndo) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // The class and level give this sheet first-level spell slots for the rest to bring back. The
  // hit points sit below the maximum so the preview has a change to list.
  sh.rec["className"] = "Paladin";
  sh.rec["level"] = 3;
  sh.rec["hp"] = Json{{"max", 28}, {"cur", 9}, {"temp", 0}};
  // The stored number counts slots already spent, not slots left, which is why the rest takes it
  // from 2 to 0 below.
  sh.rec["slots"] = Json{{"1", 2}};

  sh.click("rest-pick", "{}");
  EXPECT_EQ(sh.dlgTitle, "Rest");
  EXPECT_TRUE(has(sh.dlgBody, "Both show exactly what will change before anything is applied."));
  sh.click("rest", R"({"long":"1"})");
  EXPECT_EQ(sh.dlgTitle, "Long Rest");
  EXPECT_TRUE(has(sh.dlgBody,
                  "Eight hours of rest (four for a Vect, spent motionless but conscious). Nothing is "
                  "applied until you confirm."));
  EXPECT_TRUE(has(sh.dlgBody, "<tr><th scope=\"row\">Hit Points</th><td>9 \u2192 28</td></tr>"));
  EXPECT_TRUE(has(sh.dlgBody, ">Complete Long Rest<"));
  EXPECT_FALSE(has(sh.dlgBody, "hit-die")) << "Hit Dice are spent on a Short Rest";

  // Up to here the record is untouched. The confirm click carries the same "long" argument as the
  // preview, and it alone closes the dialog and writes the changes.
  sh.click("rest-confirm", R"({"long":"1"})");
  EXPECT_FALSE(sh.dlgOpen);
  EXPECT_EQ(sh.rec["hp"]["cur"], 28);
  EXPECT_EQ(sh.rec["slots"]["1"], 0);
  EXPECT_EQ(sh.undoStack.back().label, "long rest");
  // A single undo brings back both the hit points and the slots, so the whole rest has to be
  // stored as one step.
  sh.click("undo", "{}");
  EXPECT_EQ(sh.rec["hp"]["cur"], 9);
  EXPECT_EQ(sh.rec["slots"]["1"], 2);
}

// The Hit Die's roll prompt takes the Short Rest dialog's place, and the rest dialog comes back after.
TEST(RestDialog, ShortRestSpendsAHitDieAndReturns) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // Constitution 8 gives a modifier of -1, which is where the "-1" in the dialog's "1d8-1" comes
  // from.
  sh.rec["abilities"]["con"] = 8;
  sh.rec["hp"] = Json{{"max", 20}, {"cur", 5}, {"temp", 0}};
  sh.rec["hd"] = Json{{"size", 8}, {"total", 3}, {"left", 2}};
  sh.click("rest", R"({"long":"0"})");
  EXPECT_EQ(sh.dlgTitle, "Short Rest");
  // The button writes the modifier with a plain hyphen, while the preview line two checks below
  // uses the true minus sign U+2212. The two texts must be matched separately.
  EXPECT_TRUE(has(sh.dlgBody, ">Spend a Hit Die (1d8-1)<"));
  EXPECT_TRUE(has(sh.dlgBody, "2 remaining \u2014 you roll it, the sheet asks for the result"));
  EXPECT_TRUE(has(sh.dlgBody, "2 available \u2014 spend them below to heal (1d8 \u22121 each)"));

  sh.click("hit-die", R"({"rest":"short"})");
  EXPECT_EQ(sh.dlgTitle, "Spend a Hit Die");
  // A roll of 6 with the -1 modifier heals 5, so 5 hit points become 10.
  sh.click("ask-roll-ok", R"({"value":"6"})");
  EXPECT_EQ(sh.rec["hp"]["cur"], 10);
  EXPECT_EQ(host.lastToast(), "Healed 5 \u2192 10/20 HP");
  EXPECT_EQ(sh.dlgTitle, "Short Rest") << "back to the rest";
  EXPECT_TRUE(has(sh.dlgBody, "1 remaining"));
  // Confirming the Short Rest adds its own undo step even though the healing was already done by
  // the Hit Die.
  sh.click("rest-confirm", R"({"long":"0"})");
  EXPECT_EQ(sh.undoStack.back().label, "short rest");
  EXPECT_EQ(sh.rec["hp"]["cur"], 10) << "a Short Rest heals only by Hit Dice";
}
