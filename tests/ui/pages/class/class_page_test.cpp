// The Class page drawn and clicked in its three forms: the level track, class setup with its two
// dialogs, the Gadgeteer's subclass controls and one-off tricks, and records that hold odd values.
#include "rules/data/paladin.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/escape.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;
using test::count;
using test::has;

namespace {

struct ClassPage {
  test::FakeHost host;
  Sheet sh{host};
  ClassPage(const std::string& cls, Json level, const std::string& sub = "") {
    sh.boot();
    sh.rec["className"] = cls;
    sh.rec["level"] = level;
    sh.rec["gadg"]["sub"] = sub;
    sh.click("tab", R"({"page":"class"})");
  }
  std::string page() { return test::viewOf(sh.view())["page"].get<std::string>(); }
  std::string panelOf(const std::string& id) {
    const std::string p = page();
    const auto from = p.find("data-panel=\"" + id + "\"");
    return from == std::string::npos ? std::string() : p.substr(from, p.find("</section>", from) - from);
  }
  // Clicks; true when the click made exactly one undo step.
  bool click(const std::string& act, const Json& args = Json::object()) {
    const std::size_t steps = sh.undoStack.size();
    sh.click(act, args.dump());
    return sh.undoStack.size() == steps + 1;
  }
  std::string lastToast() { return host.toasts.empty() ? std::string() : host.toasts.back().text; }
  std::string undoLabel() { return sh.undoStack.empty() ? std::string() : sh.undoStack.back().label; }
  long long used(const char* id) { return sh.rec["gadg"]["used"].value(id, 0LL); }
};

std::string cardOf(const std::string& prefix, std::string_view name) {
  return "data-card=\"" + esc(prefix + std::string(name)) + "\"";
}

}  // namespace

// Level 1 to 20: each class and oath feature appears at its level and not before; the track names
// the level and what comes next.
TEST(ClassPageTest, PaladinWalkOneToTwenty) {
  ClassPage t("Paladin", 1);
  t.sh.rec["oath"] = "gamma";
  const Oath* o = findOath("gamma");
  ASSERT_NE(o, nullptr);
  for (long long level = 1; level <= 20; ++level) {
    t.sh.rec["level"] = level;
    const std::string p = t.page();
    SCOPED_TRACE(level);
    EXPECT_TRUE(has(p, "aria-label=\"Level " + std::to_string(level) + " of 20\""));
    EXPECT_EQ(count(p, "lcell lit"), static_cast<std::size_t>(level));
    EXPECT_TRUE(has(p, "Paladin " + std::to_string(level) + " \u00b7 " + std::string(o->name)));
    for (const Feature& f : PAL_FEATURES) EXPECT_EQ(has(p, cardOf("pal-", f.name)), f.level <= level) << f.name;
    for (const Feature& f : o->features) EXPECT_EQ(has(p, cardOf("oath-", f.name)), f.level <= level) << f.name;
    EXPECT_EQ(has(p, "Unlocks at Paladin level 3."), level < 3);
    EXPECT_EQ(has(t.panelOf("channel-divinity"), "Abjure Foes"), level >= 9);
    EXPECT_EQ(has(p, "unlocks at level 2"), level < 2);
  }
  t.sh.rec["level"] = 4;
  EXPECT_TRUE(has(t.page(), "Next: level 5, Extra Attack, Faithful Steed"));
  t.sh.rec["level"] = 20;
  EXPECT_TRUE(has(t.page(), "Every feature is unlocked."));
}

// Levels outside 1-20 are drawn as the nearest level the sheet knows; the record keeps its value.
TEST(ClassPageTest, LevelOutOfRange) {
  for (const auto& [typed, shown] : {std::pair{Json(0), 1}, {Json(25), 20}, {Json("x"), 1}}) {
    ClassPage t("Paladin", typed);
    EXPECT_TRUE(has(t.page(), "aria-label=\"Level " + std::to_string(shown) + " of 20\"")) << typed.dump();
    EXPECT_EQ(t.sh.rec["level"], typed);
  }
}

// Each subclass at the levels that bring something: its controls, and one use row per class use.
TEST(ClassPageTest, GadgeteerSubclassesByLevel) {
  struct Control {
    const char* sub;
    const char* text;
    long long from;
  };
  const Control controls[] = {
      {"ai", "Advanced Subroutines (set when you roll Initiative)", 3},
      {"maker", "Reconfigure: +2 to (max 20)", 3},
      {"surgeon", "Bio-Serum on myself (", 3},
      {"surgeon", "Restore Lazarus Bolt (2 serums)", 6},
      {"surgeon", "Biotech Field (100 HP)", 14},
      {"quantum", "Cast Moment to Think", 3},
      {"quantum", "Roll Schrödinger's Defense", 10},
      {"jumper", "Slip Gate", 3},
      {"jumper", "Dimensional Pit", 6},
      {"jumper", "Tele-Frag 4d6 Force", 10},
      {"holo", "Illusory Decoy", 3},
      {"holo", "Holographic Burst (2 points, 2d8)", 10},
      {"holo", "Cognitohazard 3d6+", 14},
  };
  for (const char* sub : {"ai", "surgeon", "drone", "holo", "jumper", "maker", "quantum"})
    for (long long level : {3, 6, 10, 14, 17}) {
      ClassPage t("Gadgeteer", level, sub);
      SCOPED_TRACE(std::string(sub) + " " + std::to_string(level));
      const std::string p = t.panelOf("subclass");
      ASSERT_FALSE(p.empty());
      for (const Control& c : controls)
        if (std::string(c.sub) == sub) EXPECT_EQ(has(p, ">" + esc(c.text)), level >= c.from) << c.text;
      const auto uses = classResDefs(t.sh.rec);
      EXPECT_EQ(count(p, "class=\"rrow\""), uses.size());
      for (const TrackedUse& u : uses) EXPECT_TRUE(has(p, "<span class=\"ell\">" + esc(u.name))) << u.name;
      EXPECT_FALSE(has(p, "features start at level 3"));
    }
  ClassPage early("Gadgeteer", 2, "holo");
  EXPECT_TRUE(has(early.panelOf("subclass"), "features start at level 3"));
  EXPECT_FALSE(has(early.panelOf("subclass"), ">Illusory Decoy"));
}

// Another class keeps its data and gets the manual note, the species panels and the notes only;
// switching between the classes keeps every other class's data.
TEST(ClassPageTest, OtherClassAndSwitching) {
  ClassPage t("Gadgeteer", 5, "holo");
  t.sh.rec["gadg"]["aiSkills"] = Json::array({"Data", "Nature"});
  t.sh.rec["oath"] = "sun";
  t.sh.rec["className"] = "Bard";
  std::string p = t.page();
  EXPECT_TRUE(has(p, "<b>Manual class.</b>"));
  EXPECT_TRUE(has(p, "Bard 5"));
  EXPECT_FALSE(has(p, "data-panel=\"class-setup\""));
  EXPECT_FALSE(has(p, "data-panel=\"class-table\""));
  EXPECT_TRUE(has(p, "Your notes for this page"));
  t.sh.rec["className"] = "Paladin";
  EXPECT_TRUE(has(t.page(), "Paladin 5 \u00b7 Oath of the Sun"));
  t.sh.rec["className"] = "Gadgeteer";
  p = t.page();
  EXPECT_TRUE(has(p, "Gadgeteer 5 \u00b7 Hologrammer"));
  EXPECT_TRUE(has(p, "2 / 2"));
  EXPECT_EQ(t.sh.rec["oath"], "sun");
}

// An unknown subclass key is no subclass: nothing chosen, no controls, the record keeps it.
TEST(ClassPageTest, UnknownSubclassKey) {
  ClassPage t("Gadgeteer", 10, "warlock");
  const std::string p = t.page();
  EXPECT_TRUE(has(p, ">Gadgeteer 10<"));
  EXPECT_FALSE(has(t.panelOf("subclass"), "Open sourcebook"));
  EXPECT_EQ(t.sh.rec["gadg"]["sub"], "warlock");
}

// Class setup lists the differences; Apply is one undo step that leaves the rest alone.
TEST(ClassPageTest, ApplyClassBasics) {
  ClassPage t("Paladin", 4);
  t.sh.rec["hd"] = Json{{"size", 10}, {"total", 3}, {"left", 3}};
  t.sh.rec["profs"] = Json::array({"simple weapons"});
  EXPECT_TRUE(has(t.panelOf("class-setup"), "Hit Dice total is 3, your level is 4"));
  t.sh.click("class-apply", "{}");
  EXPECT_EQ(t.sh.dlgTitle, "Apply Paladin basics");
  EXPECT_TRUE(has(t.sh.dlgBody, "d10 \u00d7 3 \u2192 d10 \u00d7 4"));
  EXPECT_TRUE(has(t.sh.dlgBody, "wis, cha \u2192 wis, cha"));
  EXPECT_FALSE(has(t.sh.dlgBody, "Simple weapons"));
  const Json before = t.sh.rec;
  EXPECT_TRUE(t.click("class-apply-do"));
  EXPECT_EQ(t.undoLabel(), "class basics");
  EXPECT_FALSE(t.sh.dlgOpen);
  EXPECT_EQ(t.sh.rec["hd"]["total"], 4);
  EXPECT_TRUE(has(t.panelOf("class-setup"), "Hit dice, saves and proficiencies match the class."));
  t.sh.click("undo", "{}");
  EXPECT_EQ(t.sh.rec, before);
  ClassPage other("Bard", 4);
  EXPECT_FALSE(other.click("class-apply-do"));
  EXPECT_FALSE(other.click("kit-do", Json{{"opt", "A"}}));
}

// The kit dialog's option B reads 1,000 CR. and adds them; option A brings attacks and armour.
TEST(ClassPageTest, StartingEquipment) {
  ClassPage t("Gadgeteer", 1);
  t.sh.click("kit-open", "{}");
  EXPECT_EQ(t.sh.dlgTitle, "Gadgeteer starting equipment");
  EXPECT_TRUE(has(t.sh.dlgBody, "1,000 CR."));
  EXPECT_TRUE(has(t.sh.dlgBody, "VK p.72."));
  EXPECT_TRUE(t.click("kit-do", Json{{"opt", "B"}}));
  EXPECT_EQ(t.undoLabel(), "starting equipment");
  EXPECT_EQ(t.sh.rec["currency"]["cr"], 1000);
  EXPECT_TRUE(t.click("kit-do", Json{{"opt", "A"}}));
  EXPECT_EQ(t.sh.rec["attacks"].size(), 4u);
  EXPECT_EQ(t.sh.rec["currency"]["cr"], 1007);
  EXPECT_FALSE(t.click("kit-do", Json{{"opt", "C"}}));
}

// At the limit the unchosen skills are disabled and a click is refused; removing one frees them.
TEST(ClassPageTest, AiSkillLimit) {
  ClassPage t("Gadgeteer", 5);
  EXPECT_TRUE(t.click("ai-skill", Json{{"skill", "Data"}}));
  EXPECT_EQ(t.undoLabel(), "AI skills");
  EXPECT_TRUE(t.click("ai-skill", Json{{"skill", "Arcana"}}));
  std::string p = t.panelOf("ai-companion");
  EXPECT_EQ(count(p, "disabled"), 5u);
  EXPECT_FALSE(t.click("ai-skill", Json{{"skill", "Nature"}}));
  EXPECT_EQ(t.lastToast(), "AI Companion limit is 2");
  EXPECT_FALSE(t.click("ai-skill", Json{{"skill", "Cooking"}}));
  EXPECT_TRUE(t.click("ai-skill", Json{{"skill", "Data"}}));
  EXPECT_EQ(count(t.panelOf("ai-companion"), "disabled"), 0u);
  // A file holding too many or unknown skills: shown over the limit, and nothing new can be added.
  t.sh.rec["gadg"]["aiSkills"] = Json::array({"Arcana", "Data", "History", "Flying"});
  EXPECT_TRUE(has(t.panelOf("class-table"), "4 / 2"));
  EXPECT_FALSE(t.click("ai-skill", Json{{"skill", "Nature"}}));
  EXPECT_TRUE(t.click("ai-skill", Json{{"skill", "History"}}));
  EXPECT_TRUE(has(t.panelOf("ai-companion"), "data-skill=\"Flying\""));
  EXPECT_TRUE(t.click("ai-skill", Json{{"skill", "Flying"}}));
  EXPECT_EQ(t.sh.rec["gadg"]["aiSkills"], Json::array({"Arcana", "Data"}));
  EXPECT_FALSE(t.click("ai-skill", Json{{"skill", "Flying"}}));
}

TEST(ClassPageTest, BioSerumAndLazarus) {
  ClassPage t("Gadgeteer", 6, "surgeon");
  t.sh.rec["abilities"]["int"] = 14;  // two serums
  t.sh.rec["hp"]["max"] = 40;
  t.sh.rec["hp"]["cur"] = 0;
  t.sh.rec["death"] = Json{{"s", 0}, {"f", 2}};
  t.sh.rec["hd"] = Json{{"size", 8}, {"total", 6}, {"left", 2}};
  EXPECT_TRUE(t.click("serum-self"));
  EXPECT_EQ(t.sh.rec["hp"]["cur"], 6);
  EXPECT_EQ(t.sh.rec["death"]["f"], 0);
  EXPECT_TRUE(has(t.lastToast(), "Healed 6. You may also spend one Hit Die"));
  EXPECT_FALSE(t.click("lazarus-restore"));
  EXPECT_EQ(t.lastToast(), "Lazarus Bolt is already available");
  t.sh.rec["gadg"]["used"]["lazarus"] = 1;
  EXPECT_FALSE(t.click("lazarus-restore"));
  EXPECT_EQ(t.lastToast(), "Needs two Bio-Serum uses");
  EXPECT_TRUE(t.click("serum-ally"));
  EXPECT_EQ(t.sh.rec["hp"]["cur"], 6);
  EXPECT_FALSE(t.click("serum-ally"));
  EXPECT_EQ(t.lastToast(), "No Bio-Serum uses left");
  t.sh.rec["gadg"]["used"]["serum"] = 0;
  EXPECT_TRUE(t.click("lazarus-restore"));
  EXPECT_EQ(t.used("serum"), 2);
  EXPECT_EQ(t.used("lazarus"), 0);
}

TEST(ClassPageTest, HologramPoints) {
  ClassPage t("Gadgeteer", 10, "holo");
  t.sh.rec["gadg"]["used"]["holo"] = 9;
  EXPECT_FALSE(t.click("holo-cast", Json{{"spell", "Blur"}, {"cost", 2}}));
  EXPECT_EQ(t.lastToast(), "Needs 2 Hologram points");
  EXPECT_TRUE(t.click("holo-cast", Json{{"spell", "Silent Image"}, {"cost", 1}}));
  EXPECT_EQ(t.undoLabel(), "cast Silent Image");
  EXPECT_EQ(t.sh.rec["conc"]["spell"], "Silent Image");
  EXPECT_FALSE(t.click("holo-cast", Json{{"spell", "Color Spray"}, {"cost", 1}}));
  EXPECT_EQ(t.lastToast(), "Needs 1 Hologram point");
  EXPECT_FALSE(t.click("holo-cast", Json{{"spell", "Mislead"}, {"cost", 0}}));  // level 17 row
  EXPECT_FALSE(t.click("holo-burst"));
  EXPECT_EQ(t.lastToast(), "Needs 2 Hologram points");
  EXPECT_FALSE(t.click("decoy-restore"));
  EXPECT_EQ(t.lastToast(), "Illusory Decoy is already available");
  t.sh.rec["gadg"]["used"] = Json{{"holo", 0}, {"decoy", 1}};
  EXPECT_TRUE(t.click("decoy-restore"));
  EXPECT_EQ(t.used("holo"), 2);
  EXPECT_EQ(t.used("decoy"), 0);
  EXPECT_TRUE(t.click("holo-burst"));
  EXPECT_EQ(t.lastToast(), "Roll 2d8 Radiant");
  EXPECT_EQ(t.used("holo"), 4);
}

// The typed d20 is held to 1-20: 25 succeeds, 0 counts as 1 and fails without spending.
TEST(ClassPageTest, SchrodingersDefense) {
  ClassPage t("Gadgeteer", 10, "quantum");
  for (const auto& [typed, spent] : {std::pair{"0", 0}, {"9", 0}, {"25", 1}}) {
    t.sh.rec["gadg"]["used"]["schro"] = 0;
    t.sh.click("schro-roll", "{}");
    EXPECT_EQ(t.sh.dlgTitle, "Schr\u00f6dinger\u2019s Defense");
    t.sh.click("ask-roll-ok", Json{{"value", typed}}.dump());
    EXPECT_EQ(t.used("schro"), spent) << typed;
  }
  EXPECT_EQ(t.lastToast(), "You take no damage");
  EXPECT_EQ(t.undoLabel(), "Schr\u00f6dinger\u2019s Defense");
  t.sh.click("schro-roll", "{}");
  EXPECT_EQ(t.lastToast(), "Schr\u00f6dinger\u2019s Defense is used \u2014 Short or Long Rest");
}

TEST(ClassPageTest, SpeciesAndGrafts) {
  ClassPage t("Bard", 3);
  t.sh.rec["species"] = "Vect";
  std::string p = t.page();
  EXPECT_TRUE(has(p, "Vect traits"));
  EXPECT_TRUE(has(p, "data-panel=\"construct-grafts\""));
  t.sh.rec["species"] = "Orc";
  EXPECT_FALSE(has(t.page(), "data-panel=\"construct-grafts\""));
}

// Choosing another prototype takes the frame off and brings the M.A.C. back to full; the rules card
// follows the choice.
TEST(ClassPageTest, PrototypeChoice) {
  ClassPage t("Gadgeteer", 4);
  EXPECT_TRUE(has(t.panelOf("alpha-prototype"), "Choose your level 1 prototype."));
  t.sh.rec["gadg"]["proto"] = "frame";
  t.sh.rec["gadg"]["frameOn"] = true;
  t.sh.rec["gadg"]["macHp"] = 3;
  t.sh.input("gadg.proto", "select", "mac", true);
  EXPECT_EQ(t.sh.rec["gadg"]["frameOn"], false);
  EXPECT_TRUE(t.sh.rec["gadg"]["macHp"].is_null());
  const std::string p = t.panelOf("alpha-prototype");
  EXPECT_TRUE(has(p, "M.A.C. \u2014 rules"));
  EXPECT_TRUE(has(p, "VK p.74"));
}

// Owned gadgets over the limit turn the Gadgets tile amber.
TEST(ClassPageTest, GadgetsOverTheLimit) {
  ClassPage t("Gadgeteer", 2);
  Json list = Json::array();
  for (int i = 0; i < 4; ++i) list.push_back(Json{{"id", "g" + std::to_string(i)}, {"k", "flux"}, {"item", ""}});
  t.sh.rec["gadg"]["gadgets"] = list;
  const std::string table = t.panelOf("class-table");
  EXPECT_TRUE(has(table, "4 / 3"));
  EXPECT_TRUE(has(table, "tile warn"));
  list.erase(list.size() - 1);
  t.sh.rec["gadg"]["gadgets"] = list;
  EXPECT_FALSE(has(t.panelOf("class-table"), "tile warn"));
}

// Paladin's Smite reads the free cast as a count spent: 0 is available, any count above is used
// (a file may hold 2), and the button is disabled once it is used.
TEST(ClassPageTest, SmitePanelReadsTheFreeCastAsACount) {
  struct Case {
    Json spent;
    bool used;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{"1", true}, Case{-1, false}}) {
    ClassPage t("Paladin", 5);
    t.sh.rec["used"]["palSmite"] = c.spent;
    const std::string p = t.panelOf("paladins-smite");
    ASSERT_TRUE(has(p, "Use free Divine Smite")) << c.spent;
    EXPECT_EQ(has(p, "Free cast used"), c.used) << c.spent;
    EXPECT_EQ(has(p, "Free cast available"), !c.used) << c.spent;
    EXPECT_EQ(has(p, "disabled>Use free Divine Smite"), c.used) << p;
  }
}

// The Aura of Protection is off while the Paladin is Incapacitated, by itself or through a condition
// that includes it.
TEST(ClassPage, AuraOffWhileIncapacitated) {
  const struct {
    Json marked;
    const char* bonus;
    bool off;
  } cases[] = {{Json::array(), "+3", false}, {Json{"Poisoned"}, "+3", false}, {Json{"Unconscious"}, "off", true}};
  for (const auto& c : cases) {
    ClassPage p("Paladin", 6);
    p.sh.rec["abilities"]["cha"] = 16;
    if (!c.marked.empty()) p.sh.rec["activeConditions"] = c.marked;
    const std::string aura = p.panelOf("aura-of-protection");
    EXPECT_TRUE(has(aura, std::string(">") + c.bonus + "<")) << c.marked;
    EXPECT_EQ(has(aura, "Off while you are Incapacitated (Unconscious)."), c.off) << c.marked;
  }
}
