// Entering and leaving a Dead Magic Zone from the settings dialog and the banner, and the Armour
// Class explanation.
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/derive.hpp"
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

// The steps share one sheet and one record, so their order matters: each block starts from the
// zone state the previous one left, and the undo steps at the end rely on just two record changes
// having been made.
TEST(DeadMagicZone, EnterAndLeaveFromSettingsAndBanner) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // The effect's bonus of 2 is the whole difference expected between armour class outside and
  // inside the zone.
  sh.rec["effects"] = Json::array({Json{
      {"id", "e1"}, {"name", "Shield of Faith"}, {"source", "Spell: Shield of Faith"}, {"active", true}, {"ac", 2}}});
  sh.render();
  EXPECT_EQ(viewOf(sh.view())["page"].get<std::string>().find("zone-banner"), std::string::npos);
  // Taken while the effect still counts, so it is the baseline for both the drop on entering and
  // the return on leaving.
  const long long acOutside = derive(sh.rec).ac;

  sh.click("settings", "{}");
  EXPECT_TRUE(has(sh.dlgBody, "data-act=\"dead-magic-on\""));
  EXPECT_TRUE(has(sh.dlgBody, ">Enter a Dead Magic Zone<"));
  EXPECT_FALSE(has(sh.dlgBody, "dead-magic-off"));

  sh.click("dead-magic-on", "{}");
  EXPECT_FALSE(sh.dlgOpen) << "entering closes the dialog";
  EXPECT_EQ(sh.rec["env"], (Json{{"deadMagic", true}}));
  EXPECT_EQ(host.lastToast(), "Dead Magic Zone: magic is off until you leave");
  EXPECT_EQ(sh.undoStack.back().label, "dead magic");
  EXPECT_EQ(derive(sh.rec).ac, acOutside - 2) << "the spell effect pauses";
  EXPECT_TRUE(sh.rec["effects"][0]["active"].get<bool>()) << "paused, not switched off";
  const std::string page = viewOf(sh.view())["page"];
  EXPECT_TRUE(has(page, "<b>Dead Magic Zone.</b> Magic items and Magical Technology have stopped"));
  EXPECT_TRUE(has(page, "data-act=\"dead-magic-off\"")) << "the banner's Leave zone";
  EXPECT_FALSE(has(page, "You are a Construct")) << "only for a Construct";
  sh.click("settings", "{}");
  EXPECT_TRUE(has(sh.dlgBody, ">Leave the zone<"));
  EXPECT_FALSE(has(sh.dlgBody, "dead-magic-on"));

  sh.click("dead-magic-off", "{}");
  // Leaving stores false and keeps the env block, so a record that has been in a zone differs from
  // one that never was.
  EXPECT_EQ(sh.rec["env"], (Json{{"deadMagic", false}}));
  EXPECT_EQ(host.lastToast(), "Left the Dead Magic Zone");
  EXPECT_EQ(derive(sh.rec).ac, acOutside) << "the paused effect counts again";
  EXPECT_FALSE(has(viewOf(sh.view())["page"].get<std::string>(), "zone-banner"));

  // The undos unwind the clicks in reverse: the first brings back deadMagic true, the second
  // removes env. That holds only if opening the settings dialog in between added no undo step.
  sh.click("undo", "{}");
  EXPECT_TRUE(sh.rec["env"]["deadMagic"].get<bool>());
  sh.click("undo", "{}");
  EXPECT_EQ(get(sh.rec, "env"), nullptr) << "the env block is absent until the switch is first used";
}

// Both functions read a bare record, so no sheet or host is needed. A record without env counts as
// outside the zone: no summary lines and an empty refusal.
TEST(DeadMagicZone, SummaryAndCastRefusal) {
  Json rec = Json::object();
  EXPECT_TRUE(deadMagicSummary(rec).empty());
  EXPECT_EQ(castBlocked(rec), "");
  rec["env"] = Json{{"deadMagic", true}};
  EXPECT_EQ(deadMagicSummary(rec).size(), 3u);
  EXPECT_EQ(castBlocked(rec), "Spells can't be cast in a Dead Magic Zone");
  // The species adds one line to the three, and it goes in before the closing line, not after it.
  rec["species"] = "Vect";
  const auto lines = deadMagicSummary(rec);
  // Stops the test here if the count is wrong, since the next checks index up to 3.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "You are a Construct: Incapacitated, Speed 0.");
  EXPECT_EQ(lines[3], "The ship's systems are down. Class features are the GM's call.");
}

// The dialog's rows add up to the total, the best option first and plain, the others signed.
TEST(AcWhy, RowsAndOptions) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  sh.rec["species"] = "Vect";
  // Dexterity 12 gives +1, so the embedded armour is 13 + 1 = 14. Shield +2, style +1 and misc -1
  // bring the total to 16.
  sh.rec["abilities"]["dex"] = 12;
  sh.rec["fightingStyle"] = "Defense";
  sh.rec["armour"]["misc"] = -1;
  // The worn jacket gives 11 + 1 = 12 and loses to 14, so it may appear among the options but not
  // as a row.
  sh.rec["inventory"] = Json::array(
      {Json{{"id", "fj"}, {"name", "Flight Jacket"}, {"cat", "Armour"}, {"base", "Flight Jacket"}, {"eq", true}},
       Json{{"id", "sh"}, {"name", "Shield"}, {"cat", "Shield"}, {"eq", true}}});
  sh.click("ac-why", "{}");
  EXPECT_EQ(sh.dlgTitle, "Why this Armour Class");
  // Matched as one unbroken string, which fixes the order of the rows and leaves no room for
  // another between them. The negative row uses the minus sign U+2212, not a hyphen.
  const std::string rows =
      "<div class=\"why-row\"><span>Embedded Armor (13 + Dex) \u2014 species trait, VK p.55</span><b>14</b></div>"
      "<div class=\"why-row\"><span>Shield</span><b>+2</b></div>"
      "<div class=\"why-row\"><span>Fighting Style: Defense</span><b>+1</b></div>"
      "<div class=\"why-row\"><span>Misc / manual</span><b>\u22121</b></div>";
  EXPECT_TRUE(has(sh.dlgBody, rows)) << sh.dlgBody;
  EXPECT_TRUE(has(sh.dlgBody,
                  "Total 16. Options considered: Embedded Armor (13 + Dex) \u2014 species trait, VK p.55 = 14 \u00b7 "
                  "Flight Jacket (Padded Armor) \u2014 11 + Dex = 12 \u00b7 Unarmoured (10 + Dex) = 11. The highest is "
                  "used automatically."))
      << sh.dlgBody;
  EXPECT_TRUE(has(viewOf(sh.view())["page"].get<std::string>(), "data-act=\"ac-why\""))
      << "reachable from At the table";
}
