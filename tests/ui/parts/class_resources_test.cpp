// The class panels at the table: Resources in its forms, the Alpha Prototype and the drones, and
// their actions.
#include "rules/engine/gadgeteer_numbers.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {

// Draws the page a booted sheet opens on, with no tab clicked, and checks which class panels and
// buttons it holds for a class, level and Gadgeteer choice. Tests pick the prototype or subclass
// by writing under gadg in the record, then send the panel's actions and read the record, the undo
// label and a freshly drawn page. click is true when exactly one undo step was added.
struct Table {
  test::FakeHost host;
  Sheet sh{host};
  Table(std::string cls, long long level) {
    sh.boot();
    sh.rec["className"] = cls;
    sh.rec["level"] = level;
  }
  std::string page() { return (*parseJson(sh.view()))["page"].get<std::string>(); }
  bool click(const std::string& act, const Json& args = Json::object()) {
    const std::size_t steps = sh.undoStack.size();
    sh.click(act, args.dump());
    return sh.undoStack.size() == steps + 1;
  }
};

}  // namespace

TEST(ResourcesPanel, FormsByClass) {
  const struct {
    std::string cls;
    long long level;
    // hidden matters as much as shown: a level 1 Gadgeteer gets a Lv 2 tile and no Overcharge
    // button, and a level 2 Paladin gets an unlock note and no Divine Sense or Gamma Strike.
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {"Gadgeteer",
       1,
       {"<div class=\"tv\">Lv 2</div><div class=\"tl\">Overcharge (Lightning)</div>"},
       {"Overcharge next hit"}},
      {"Gadgeteer", 15, {"Overcharge next hit (+", "<h3>Class features</h3>", "Bluescreen Protocol"}, {">Lv 2<"}},
      {"Paladin",
       2,
       {"Unlocks at level 3", ">Channel Divinity</button>", "<h3>Spell slots</h3>", "Hit Points in the pool"},
       {"Divine Sense (1 CD)", "Gamma Strike"}},
      {"Paladin", 3, {"Gamma Strike (1 CD)", "Bond Gamma Blade (1 CD)", "Divine Sense (1 CD)"}, {"Unlocks at level 3"}},
      {"Bard",
       4,
       {"This tool automates the Paladin and Gadgeteer. For other classes, track features as custom resources."},
       {"<h3>Class features</h3>"}},
  };
  for (const auto& c : cases) {
    Table t(c.cls, c.level);
    const std::string page = t.page();
    EXPECT_TRUE(has(page, "data-panel=\"resources\"")) << c.cls;
    for (const auto& part : c.shown) EXPECT_TRUE(has(page, part)) << c.cls << " " << c.level << ": " << part;
    for (const auto& part : c.hidden) EXPECT_FALSE(has(page, part)) << c.cls << " " << c.level << ": " << part;
  }
  Table bard("Bard", 4);
  bard.click("res-new");
  EXPECT_FALSE(has(bard.page(), "This tool automates")) << "gone once a custom resource exists";
  EXPECT_TRUE(has(bard.page(), "data-key=\"resources.0.cur\""));
}

TEST(Prototype, MacDamageHealAndFull) {
  Table t("Gadgeteer", 3);  // M.A.C. maximum 20
  t.sh.rec["gadg"]["proto"] = "mac";
  t.sh.rec["gadg"]["macHp"] = 7;
  EXPECT_TRUE(has(t.page(), "data-panel=\"m-a-c\""));
  // 7 - 10 stops at 0, and the later heal of 50 from 0 stops at the maximum of 20.
  EXPECT_TRUE(t.click("mac-dmg", {{"value", "10"}}));
  EXPECT_EQ(macHp(t.sh.rec), 0);
  EXPECT_EQ(t.sh.undoStack.back().label, "M.A.C.");
  EXPECT_TRUE(has(t.page(), "0 HP \u2014 Utilize to patch it up (Incapacitated)"));
  // Zero and text are refused here, unlike the Lay On Hands heal, where text counts as 1.
  EXPECT_FALSE(t.click("mac-heal", {{"value", "0"}})) << "an amount of 0 does nothing";
  EXPECT_FALSE(t.click("mac-heal", {{"value", "abc"}}));
  EXPECT_TRUE(t.click("mac-heal", {{"value", "50"}}));
  EXPECT_EQ(macHp(t.sh.rec), 20);
  t.sh.rec["gadg"]["macHp"] = 3;
  EXPECT_TRUE(t.click("mac-full"));
  EXPECT_EQ(macHp(t.sh.rec), 20);
}

TEST(Prototype, FrameAndMatrix) {
  Table t("Gadgeteer", 6);
  t.sh.rec["gadg"]["proto"] = "frame";
  EXPECT_FALSE(t.click("frame-temp")) << "not worn";
  t.sh.rec["gadg"]["frameOn"] = true;
  EXPECT_TRUE(has(t.page(), "AC 10 + Dex + Int"));
  EXPECT_TRUE(t.click("frame-temp"));
  EXPECT_EQ(t.sh.rec["hp"]["temp"], 6);

  // Choosing another prototype takes the frame off and leaves the M.A.C. at full.
  t.sh.rec["gadg"]["macHp"] = 2;
  // The choice is sent as form input because the side effects hang on it. The direct writes to
  // proto around it change that field alone.
  t.sh.input("gadg.proto", "select", "mac", true);
  EXPECT_EQ(t.sh.rec["gadg"]["frameOn"], false);
  EXPECT_EQ(macHp(t.sh.rec), macMax(t.sh.rec));

  t.sh.rec["gadg"]["proto"] = "matrix";
  // Intelligence 16 gives a modifier of (16 - 10) / 2 = 3, which is the AC the Forcefield
  // Projector adds below.
  t.sh.rec["abilities"]["int"] = 16;
  EXPECT_TRUE(has(t.page(), "data-panel=\"utility-matrix\""));
  EXPECT_FALSE(t.click("matrix-use", {{"name", "Nothing"}}));
  EXPECT_TRUE(t.click("matrix-use", {{"name", "Grappling Hook"}}));
  EXPECT_TRUE(t.click("matrix-use", {{"name", "Forcefield Projector"}}));
  const Json& e = t.sh.rec["effects"].back();
  EXPECT_EQ(e["name"], "Forcefield Projector");
  EXPECT_EQ(e["ac"], 3);
  EXPECT_EQ(e["oneShot"], true);
  EXPECT_EQ(t.sh.undoStack.back().label, "Utility Matrix");
}

TEST(Drones, StepsExtendTheList) {
  Table t("Gadgeteer", 6);  // two drones
  t.sh.rec["gadg"]["sub"] = "drone";
  t.sh.rec["gadg"]["drones"] = Json::array();
  EXPECT_TRUE(has(t.page(), "2 drones"));
  // The list starts empty, so a step on index 1 first fills in both drones at 10 hit points, then
  // brings the second to 10 - 5 = 5.
  EXPECT_TRUE(t.click("drone-hp", {{"i", "1"}, {"step", "-5"}}));
  // ASSERT stops the test here on a short list, since the lines below index into it.
  ASSERT_EQ(t.sh.rec["gadg"]["drones"].size(), 2u);
  EXPECT_EQ(t.sh.rec["gadg"]["drones"][0]["hp"], 10);
  EXPECT_EQ(t.sh.rec["gadg"]["drones"][1]["hp"], 5);
  EXPECT_TRUE(has(t.page(), "5/10 HP \u00b7 AC 13 \u00b7 Fly 40"));
  EXPECT_TRUE(t.click("drone-hp", {{"i", "1"}, {"step", "1"}}));
  // From 6 the first step leaves 1 and the second would go to -4, which stops at 0.
  t.click("drone-hp", {{"i", "1"}, {"step", "-5"}});
  t.click("drone-hp", {{"i", "1"}, {"step", "-5"}});
  EXPECT_EQ(t.sh.rec["gadg"]["drones"][1]["hp"], 0) << "never below 0";
  EXPECT_FALSE(t.click("drone-hp", {{"i", "2"}, {"step", "1"}})) << "no third drone at level 6";
}

// A Hologrammer casts each hologram spell the level reaches from the Resources panel, the button
// disabled while fewer points are left than it costs; a Quantum Mechanic casts Delay from there.
TEST(ResourcesPanel, HologramSpellsAndCastDelay) {
  Table t("Gadgeteer", 5);
  t.sh.rec["gadg"]["sub"] = "holo";
  std::string page = t.page();
  for (const char* spell : {"Color Spray (1)", "Silent Image (1)", "Blur (2)", "Invisibility (2)"})
    EXPECT_TRUE(has(page, std::string(spell) + "</button>")) << spell;
  EXPECT_FALSE(has(page, "Hypnotic Pattern (3)")) << "level 9";
  // The cost comes with the click, as the button carries it in data-cost.
  EXPECT_TRUE(t.click("holo-cast", {{"spell", "Blur"}, {"cost", "2"}}));
  EXPECT_EQ(t.sh.undoStack.back().label, "cast Blur");
  // A spent count this high leaves too few points for Blur, so its button must come out disabled
  // though it is still drawn.
  t.sh.rec["gadg"]["used"]["holo"] = 100;
  page = t.page();
  EXPECT_TRUE(has(page, "data-act=\"holo-cast\" data-spell=\"Blur\" data-cost=\"2\" disabled>Blur (2)</button>"));
  EXPECT_FALSE(has(page, "Cast Delay (free on Initiative)"));

  Table q("Gadgeteer", 3);
  q.sh.rec["gadg"]["sub"] = "quantum";
  page = q.page();
  EXPECT_TRUE(has(page, "data-act=\"gspell\" data-spell=\"Delay\">Cast Delay (free on Initiative)</button>"));
  EXPECT_FALSE(has(page, "Color Spray (1)"));
  EXPECT_TRUE(q.click("gspell", {{"spell", "Delay"}}));
  // The subclass is set but level 2 is too low for it, so the level decides and not the stored
  // choice.
  Table early("Gadgeteer", 2);
  early.sh.rec["gadg"]["sub"] = "quantum";
  EXPECT_FALSE(has(early.page(), "Cast Delay"));
}
