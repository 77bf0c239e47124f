// The Gadgets page: a Gadgeteer of each subclass through the levels, the catalogue, gadget cards
// and their actions, and files holding what a player's file may hold.
#include "rules/engine/gadget_ops.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;
using vk::test::count;
using vk::test::has;

namespace {

// A plain struct and not a gtest fixture, so that one test can build several sheets with different
// classes and levels. The constructor fills the record before it opens the tab. The host is
// declared first because the sheet holds a reference to it.
struct GadgetsPage {
  test::FakeHost host;
  Sheet sh{host};
  GadgetsPage(std::string cls, long long level, Json gadgets = Json::array(), std::string sub = "") {
    sh.boot();
    sh.rec["className"] = std::move(cls);
    sh.rec["level"] = level;
    sh.rec["gadg"]["gadgets"] = std::move(gadgets);
    sh.rec["gadg"]["sub"] = std::move(sub);
    sh.click("tab", R"({"page":"spells"})");
  }
  std::string page() { return (*parseJson(sh.view()))["page"].get<std::string>(); }
  // True only if the action added exactly one undo step. False therefore covers an action that was
  // refused as well as one that merely shows a toast, and the tests check the toast to tell which
  // it was.
  bool click(const std::string& act, const Json& args = Json::object()) {
    const std::size_t steps = sh.undoStack.size();
    sh.click(act, args.dump());
    return sh.undoStack.size() == steps + 1;
  }
  std::string lastToast() { return host.toasts.empty() ? "" : host.toasts.back().text; }
};

// A magic gadget gets its item field even when it is empty, which stands for a choice not yet
// made. Other gadgets get the field only when an item is passed.
Json owned(const std::string& k, const std::string& id, const std::string& item = "") {
  Json g{{"id", id}, {"k", k}};
  if (k == "magic" || !item.empty()) g["item"] = item;
  return g;
}

// Builds the tile as the page draws it, so the owned count and the limit are checked together and
// can't match numbers elsewhere on the page.
std::string gadgetsTile(long long owned, long long limit) {
  return "<div class=\"tv\">" + std::to_string(owned) + " / " + std::to_string(limit) +
         "</div><div class=\"tl\">Gadgets</div>";
}

}  // namespace

TEST(GadgetsPage, EverySubclassThroughTheLevels) {
  // The Gadgets column: 3 at level 2, more later; a Hologrammer gets two free gadgets at level 6.
  for (const GadSub& sub : GAD_SUBS)
    for (long long level : {3, 6, 10, 14, 17}) {
      GadgetsPage p("Gadgeteer", level, Json::array({owned("flux", "f"), owned("magic", "m", "Jetpack")}),
                    std::string(sub.key));
      const std::string page = p.page();
      const std::string at = std::string(sub.key) + " " + std::to_string(level);
      // The free gadgets count on both sides of the tile: two owned become four, and the limit
      // from the table rises by two as well. So they never use up a choice.
      const bool dazzling = sub.key == "holo" && level >= 6;
      const long long limit = gadRow(p.sh.rec).gadgetsKnown + (dazzling ? 2 : 0);
      EXPECT_TRUE(has(page, gadgetsTile(dazzling ? 4 : 2, limit))) << at;
      EXPECT_TRUE(has(page, "<h1>Gadgets</h1><p>Your Gadgets, their uses and damage \u00b7 " + std::string(sub.name)))
          << at;
      EXPECT_EQ(count(page, "badge\">free \u2014 Dazzling Devices</span>"), dazzling ? 2u : 0u) << at;
      // One Use per gadget use: the Jetpack, and the free Flashbang and Invisibomb.
      EXPECT_EQ(count(page, "data-act=\"gres-use\" data-id=\"g_"), dazzling ? 3u : 1u) << at;
      EXPECT_TRUE(has(page, "<span class=\"faint\">4/4 \u00b7 Long Rest</span>")) << at << ": the Jetpack";
      // The dice grow at levels 11 and 17, which gives 2d8 at levels 3, 6 and 10, 3d8 at 14 and
      // 4d8 at 17.
      const std::string flux = level >= 17 ? "4d8" : level >= 11 ? "3d8" : "2d8";
      EXPECT_TRUE(has(page, ">" + flux + " Cold (Freeze) or Fire (Heat)</button>")) << at;
      // Compares two truth values, so it also fails when the panel turns up for a subclass that
      // has no feature spells.
      EXPECT_EQ(has(page, "data-panel=\"spells-from-your-features\""), sub.key == "quantum" || sub.key == "holo") << at;
    }
}

// A hologram spell is cast from the features list for its points; the others without a slot.
TEST(GadgetsPage, FeatureSpellsCastForTheirCost) {
  GadgetsPage p("Gadgeteer", 5, Json::array(), "holo");
  std::string panel = p.page();
  // Keeps everything from the panel to the end of the page. If the panel is missing, substr throws
  // on npos and the test fails here.
  panel = panel.substr(panel.find("data-panel=\"spells-from-your-features\""));
  EXPECT_TRUE(has(panel, "data-act=\"holo-cast\" data-spell=\"Blur\" data-cost=\"2\">Cast (2)</button>"));
  EXPECT_TRUE(has(panel, "data-act=\"holo-cast\" data-spell=\"Silent Image\" data-cost=\"1\">Cast (1)</button>"));
  // The cost travels as text, as an attribute of the button would, and is added to a counter of
  // points spent, so a fresh sheet goes from 0 to 1.
  EXPECT_TRUE(p.click("holo-cast", {{"spell", "Silent Image"}, {"cost", "1"}}));
  EXPECT_EQ(p.sh.rec["gadg"]["used"]["holo"], 1);
  // Written straight into the record; the page must pick it up at the next drawing and disable the
  // button with a reason in its title.
  p.sh.rec["env"]["deadMagic"] = true;
  EXPECT_TRUE(has(p.page(), "data-cost=\"2\" disabled title=\""));

  GadgetsPage q("Gadgeteer", 3, Json::array(), "quantum");
  EXPECT_TRUE(has(q.page(), "data-act=\"gspell\" data-spell=\"Delay\" data-noslot=\"1\">Cast</button>"));
}

TEST(GadgetsPage, CatalogueReasonsAndPrerequisites) {
  // Level 2 allows three gadgets and the Flux Cannon is one of them. The boots and the magic item
  // below fill the other two, so the visor is the first to be refused.
  GadgetsPage p("Gadgeteer", 2, Json::array({owned("flux", "f")}));
  std::string page = p.page();
  EXPECT_TRUE(has(page, "data-key=\"flux\">Flux Cannon</button><span class=\"gcat-act\"><span class=\"faint\">taken"));
  EXPECT_TRUE(has(page, "Sentry Turret</button><span class=\"badge bad\">Lv 5+</span>"));
  EXPECT_TRUE(has(page, "data-key=\"turret\" disabled title=\"Prerequisite: Gadgeteer level 5\""));
  EXPECT_TRUE(has(page, "Magic Item</button><span class=\"badge\">repeatable</span>"));
  EXPECT_TRUE(has(page, "Limit 3 at level 2 (Gadgets column)."));
  EXPECT_TRUE(p.click("gadget-add", {{"key", "boots"}}));
  EXPECT_EQ(p.sh.undoStack.back().label, "gadget");
  EXPECT_TRUE(p.click("gadget-add", {{"key", "magic"}}));
  EXPECT_FALSE(p.click("gadget-add", {{"key", "visor"}}));
  EXPECT_EQ(p.lastToast(), "You are at your Gadget limit (3)");
  // A key the catalogue doesn't know is turned down without storing anything.
  EXPECT_FALSE(p.click("gadget-add", {{"key", "<nope>"}}));
  EXPECT_EQ(count(p.page(), "<span class=\"faint\">at your limit</span>"), 11u);
  // The higher limit makes room again, so the refusal that follows can only come from owning the
  // gadget already.
  p.sh.rec["level"] = 3;  // four known
  EXPECT_FALSE(p.click("gadget-add", {{"key", "flux"}}));
  EXPECT_EQ(p.lastToast(), "You already have Flux Cannon");

  GadgetsPage low("Gadgeteer", 1);
  EXPECT_TRUE(has(low.page(), "No Gadgets yet \u2014 you gain three at Gadgeteer level 2."));
  // A Bard has no Gadgeteer levels, so the page is there only through the feat. It explains itself
  // with the feat's name and marks the gadgets that the feat can't give.
  GadgetsPage inventor("Bard", 6);
  inventor.sh.rec["feats"] = Json::array({Json{{"name", "Inventor"}}});
  page = inventor.page();
  EXPECT_TRUE(has(page, "Gadgets from the <b>Inventor</b> feat."));
  EXPECT_TRUE(has(page, "No Gadgets yet."));
  EXPECT_EQ(count(page, "not for Inventor"), 6u);  // EMP, Magic Item, Omni-Grenade, Turret, Stasis, 1812
}

TEST(GadgetsPage, DamageToastsAndOvercharge) {
  // Level 11 is where the Flux Cannon reaches 3d8, while the 12d6 weapon must show the same dice
  // as at any level.
  GadgetsPage p("Gadgeteer", 11, Json::array({owned("flux", "f"), owned("v1812", "v"), owned("boots", "b")}));
  const std::string page = p.page();
  EXPECT_TRUE(has(page, ">12d6 Fire</button>")) << "a fixed count never grows";
  // The bonus and the save DC are taken from the rules functions, so the test checks that the page
  // uses them and not what they come to. An overcharge of 0 would make the expected texts below
  // meaningless, so the test stops there.
  const long long oc = overcharge(p.sh.rec);
  ASSERT_GT(oc, 0);
  EXPECT_TRUE(has(page, ">+ Overcharge (3d8+" + std::to_string(oc) + ")</button>"));
  const std::string dc = std::to_string(gadDC(p.sh.rec));
  EXPECT_TRUE(has(page, "Constitution save DC " + dc + " \u00b7 half on a success"));
  // With "oc" set, the bonus joins the dice in the toast. The damage is only announced for the
  // player to roll, hence no undo step.
  EXPECT_FALSE(p.click("gadget-dmg", {{"id", "f"}, {"i", "0"}, {"oc", "1"}})) << "nothing is stored";
  EXPECT_EQ(p.lastToast(), "Flux Cannon: roll 3d8+" + std::to_string(oc) +
                               " Cold (Freeze) or Fire (Heat) \u00b7 Constitution save DC " + dc +
                               ", half on a success");
  p.sh.click("gadget-view", R"({"key":"omni"})");
  EXPECT_EQ(p.sh.dlgTitle, "Omni-Grenade");
  EXPECT_TRUE(has(p.sh.dlgBody, "Gadget \u00b7 Prerequisite: Gadgeteer level 5 \u00b7 VK p.76-79"));
}

TEST(GadgetsPage, MagicItemChoice) {
  // Gadget "a" holds the Jetpack and "b" has yet to choose.
  GadgetsPage p("Gadgeteer", 5, Json::array({owned("magic", "a", "Jetpack"), owned("magic", "b")}));
  std::string page = p.page();
  EXPECT_TRUE(has(page, "Magic Item: (choose an item)"));
  // Each gadget has its own list. The Jetpack is selected in the first and disabled in the second,
  // so each form must appear exactly once.
  EXPECT_EQ(count(page, "<option value=\"Jetpack\" selected>"), 1u);
  EXPECT_EQ(count(page, "<option value=\"Jetpack\" disabled>"), 1u) << "taken by the other gadget";
  EXPECT_TRUE(has(page, ">Shoulder Cannon \u2014 level 11 (too low)</option>"));
  EXPECT_TRUE(has(page, ">Attractor Mine (3) \u2014 level 2</option>"));
  EXPECT_FALSE(p.click("gitem", {{"id", "b"}, {"i", "1"}, {"value", "Jetpack"}}));
  EXPECT_EQ(p.lastToast(), "You already have that magic item as a Gadget");
  // A spent use that belongs to whatever "b" held before. Changing the item has to drop it, or the
  // new item would start partly used.
  p.sh.rec["gadg"]["used"] = Json{{"g_b", 1}};
  // The item needs level 11 and the character is level 5, but it is stored all the same: the toast
  // and a badge on the card warn about it.
  EXPECT_TRUE(p.click("gitem", {{"id", "b"}, {"i", "1"}, {"value", "Shoulder Cannon"}}));
  EXPECT_EQ(p.lastToast(), "Shoulder Cannon needs Gadgeteer level 11");
  EXPECT_EQ(p.sh.undoStack.back().label, "magic item gadget");
  EXPECT_EQ(p.sh.rec["gadg"]["gadgets"][1]["item"], "Shoulder Cannon");
  EXPECT_FALSE(p.sh.rec["gadg"]["used"].contains("g_b"));
  page = p.page();
  EXPECT_TRUE(has(page, "Cannon attack +9 to hit"));
  EXPECT_TRUE(has(page, "<span class=\"badge bad\">needs level 11</span>"));
  // The extradimensional store makes one container.
  EXPECT_TRUE(p.click("gitem", {{"id", "a"}, {"i", "0"}, {"value", "Deck of Holding (Expanded Storage)"}}));
  EXPECT_TRUE(has(p.page(), "data-act=\"gitem-container\""));
  // The first click makes the container. The same click again finds one of that name and leaves no
  // undo step.
  EXPECT_TRUE(p.click("gitem-container", {{"name", "Deck of Holding (Expanded Storage)"}, {"cap", "2000"}}));
  EXPECT_FALSE(p.click("gitem-container", {{"name", "Deck of Holding (Expanded Storage)"}, {"cap", "2000"}}));
  EXPECT_EQ(p.lastToast(), "That container already exists");
}

TEST(GadgetsPage, SentryTurretAndVisor) {
  GadgetsPage p("Gadgeteer", 5, Json::array({owned("visor", "v")}));
  // Level 5 is the lowest that meets the turret's prerequisite, and it has its full 15 points as
  // soon as it is added.
  EXPECT_TRUE(p.click("gadget-add", {{"key", "turret"}}));
  std::string page = p.page();
  EXPECT_TRUE(has(page, "<span>15/15 HP \u00b7 AC 15</span>"));
  EXPECT_TRUE(has(page, "data-bind=\"gadg.turretUp\""));
  EXPECT_TRUE(has(page, "to hit \u00b7 2d6 Radiant</span>"));
  EXPECT_TRUE(has(page, "Visor mode (Magic action to switch)"));
  // Already at full health, so 15 + 5 is cut back to 15. The click still counts as a change and
  // leaves its undo step.
  EXPECT_TRUE(p.click("turret-hp", {{"step", "5"}}));
  EXPECT_EQ(turretHp(p.sh.rec), 15);
  p.sh.rec["gadg"]["turretHp"] = 2;
  // 2 - 5 would be -3; the stored value stops at 0.
  EXPECT_TRUE(p.click("turret-hp", {{"step", "-5"}}));
  EXPECT_EQ(p.sh.rec["gadg"]["turretHp"], 0);
  EXPECT_EQ(p.sh.undoStack.back().label, "turret");
  // Text where a number belongs is read as 0 when the page is drawn, not as full health.
  p.sh.rec["gadg"]["turretHp"] = "twelve";
  EXPECT_TRUE(has(p.page(), "<span>0/15 HP"));
}

TEST(GadgetsPage, EmpSpendsItsUseAndConcentrates) {
  GadgetsPage p("Gadgeteer", 11, Json::array({owned("emp", "e")}));
  const std::string page = p.page();
  EXPECT_TRUE(has(page, ">Cast Electromagical Pulse</button>"));
  EXPECT_TRUE(has(page, "EMP Gadget \u2014 once per Short or Long Rest"));
  // The "use" entry names the counter to charge, made of "g_" and the gadget's id "e".
  const Json args{{"spell", "Electromagical Pulse"}, {"noslot", "1"}, {"use", "g_e"}};
  // One click spends the use and starts concentration in a single undo step, so undoing can't
  // leave one without the other.
  EXPECT_TRUE(p.click("gspell", args));
  EXPECT_EQ(p.sh.undoStack.back().label, "EMP");
  EXPECT_EQ(usedOf(p.sh.rec, "g_e"), 1);
  EXPECT_EQ(p.sh.rec["conc"]["spell"], "Electromagical Pulse");
  // The counter is at its limit of one, so the same cast is refused and the record stays as it
  // was.
  EXPECT_FALSE(p.click("gspell", args));
  EXPECT_EQ(p.lastToast(), "EMP: none left");
  p.sh.click("gspell-view", R"({"spell":"Electromagical Pulse"})");
  EXPECT_EQ(p.sh.dlgTitle, "Electromagical Pulse");
  EXPECT_TRUE(has(p.sh.dlgBody, "Level 4 \u00b7 Concentration \u00b7 VK p.386 \u00b7 save DC "));
  EXPECT_TRUE(has(p.sh.dlgBody, "Open page 386"));
  // Removing the gadget takes its spent use along.
  EXPECT_TRUE(p.click("gadget-del", {{"id", "e"}, {"i", "0"}}));
  EXPECT_FALSE(p.sh.rec["gadg"]["used"].contains("g_e"));
}

TEST(GadgetsPage, QuantumDelayIsCastFree) {
  GadgetsPage p("Gadgeteer", 3, Json::array(), "quantum");
  EXPECT_TRUE(p.click("gspell", {{"spell", "Delay"}, {"noslot", "1"}}));
  EXPECT_EQ(p.sh.undoStack.back().label, "cast Delay");
  // The noslot argument alone isn't enough: with the same arguments as Delay, a spell the subclass
  // doesn't grant is refused.
  EXPECT_FALSE(p.click("gspell", {{"spell", "Fireball"}, {"noslot", "1"}}));
  // The zone also stops spells that cost nothing, and the action checks this itself, whatever the
  // button looks like.
  p.sh.rec["env"]["deadMagic"] = true;
  EXPECT_FALSE(p.click("gspell", {{"spell", "Delay"}, {"noslot", "1"}}));
  EXPECT_EQ(p.lastToast(), "Spells can't be cast in a Dead Magic Zone");
}

TEST(GadgetsPage, BadGadgetLists) {
  // By index: 0 an unknown kind with markup in it, 1 a gadget without an id, 2 and 3 two gadgets
  // sharing an id, 4 and 5 no objects at all, 6 an unknown item. The page counts the five objects
  // and skips the other two, so at a limit of 3 it asks to remove 2.
  Json gadgets = Json::array({owned("<img src=x>", "u"), Json{{"k", "flux"}}, owned("boots", "d"), owned("visor", "d"),
                              Json("junk"), 5, owned("magic", "m", "<b>Lost Item</b>")});
  GadgetsPage p("Gadgeteer", 2, gadgets);
  const std::string page = p.page();
  EXPECT_FALSE(has(page, "<img"));
  EXPECT_TRUE(has(page, "<b>&lt;img src=x&gt;</b>"));
  // An item the catalogue doesn't know keeps its name, escaped, and is marked as coming from the
  // file instead of being dropped.
  EXPECT_TRUE(has(page, "&lt;b&gt;Lost Item&lt;/b&gt; (from your file)"));
  EXPECT_TRUE(has(page, "You have 5 Gadgets but your limit is 3. Remove 2."));
  // Two gadgets share the id "d": Remove takes the one clicked.
  EXPECT_TRUE(p.click("gadget-del", {{"id", "d"}, {"i", "3"}}));
  const Json& left = p.sh.rec["gadg"]["gadgets"];
  // Seven entries less the visor. The text and the bare number stay in the list, so the indexes on
  // the page still match those in the record.
  EXPECT_EQ(left.size(), 6u);
  EXPECT_EQ(left[2]["k"], "boots");
  // A gadget without an id can still be removed.
  EXPECT_TRUE(p.click("gadget-del", {{"id", ""}, {"i", "1"}}));
  // With the Flux Cannon gone from index 1, the boots move up from index 2.
  EXPECT_EQ(p.sh.rec["gadg"]["gadgets"][1]["k"], "boots");
  // No gadget has this id and no index is given, so nothing is removed.
  EXPECT_FALSE(p.click("gadget-del", {{"id", "nobody"}}));
}
