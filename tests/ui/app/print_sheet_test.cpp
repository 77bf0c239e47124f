// The whole character on paper: what the printed sheet must hold for a heavy level-20 character, a
// level-3 Paladin and a blank sheet, every number as the screen shows it, record texts escaped, and
// the top bar's Print choice handing the sheet to the host.
#include "common/json.hpp"
#include "common/num.hpp"
#include "record/migrate.hpp"
#include "rules/engine/attacks.hpp"
#include "rules/engine/derive.hpp"
#include "support/sheet_fixture.hpp"
#include "ui/app/print_sheet.hpp"
#include "ui/frame/escape.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::SheetAt;

namespace {

// Every record here goes through migrate(), so printSheet() and derive() get a record in the shape
// a loaded file has. A failed migration is recorded as a test failure, but the record is still
// returned, because a helper with a return value cannot use ASSERT.
Json loaded(const std::string& text) {
  // The parse result is dereferenced without a check, so the text passed in must be valid JSON.
  LoadResult r = migrate(*parseJson(text));
  EXPECT_TRUE(r.ok()) << r.error;
  return r.record;
}

Json heavy() {
  // The path starts at VK_SOURCE_DIR, so the fixture is found whatever directory the test runs
  // from.
  std::ifstream in(std::string(VK_SOURCE_DIR) + "/bench/fixtures/heavy-character.json", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return loaded(s.str());
}

// A level-3 Paladin as the guide leaves one: a longsword and a javelin, two spells prepared, one
// first-level slot and the Channel Divinity spent.
Json paladin3() {
  // The record counts in two directions: hd.left is what remains, while slots and used hold what
  // is spent. So left 2 of 3 dice, 1 used of 3 slots and 1 used of 2 Channel Divinity print as "2
  // of 3 left", "2 of 3 left" and "1 of 2 left".
  return loaded(R"J({"name": "Ser Odile", "species": "Human", "background": "Soldier", "className": "Paladin",
    "level": 3, "oath": "gamma", "abilities": {"str": 16, "dex": 10, "con": 14, "int": 8, "wis": 12, "cha": 15},
    "saveProf": {"wis": true, "cha": true}, "skillProf": {"Athletics": true, "Persuasion": true},
    "hp": {"max": 28, "cur": 20}, "hd": {"size": 10, "total": 3, "left": 2},
    "prepared": ["Bless", "Cure Wounds"], "slots": {"1": 1}, "used": {"cd": 1},
    "attacks": [{"name": "Longsword", "dice": "1d8", "type": "Slashing", "proficient": true, "abil": "str"},
                {"name": "Javelin", "dice": "1d6", "type": "Piercing", "proficient": true, "abil": "str",
                 "props": "Thrown (30/120)"}],
    "currency": {"gp": 15, "sp": 4}})J");
}

Json blank() {
  SheetAt s;
  return s.sh.rec;
}

// What every sheet prints: the six abilities and the fight numbers, each as derive() gives it, and
// each attack with its to-hit and damage as the attack cards show them.
std::vector<std::string> screenNumbers(const Json& rec) {
  // The expected numbers come from the same derive() the screen uses, so this checks that the
  // paper agrees with the rules code, not that the rules are right.
  const Derived d = derive(rec);
  std::vector<std::string> out = {"Strength", "Dexterity", "Constitution", "Intelligence", "Wisdom", "Charisma",
                                  "<b>" + std::to_string(d.ac) + "</b><span>Armour Class",
                                  "<b>" + sMod(d.initiative) + "</b><span>Initiative",
                                  "<b>" + std::to_string(d.speed) + " ft</b><span>Speed",
                                  "<b>" + std::to_string(d.hpMax) + "</b><span>Hit point maximum",
                                  "<b>" + sMod(d.pb) + "</b><span>Proficiency bonus",
                                  "<b>" + std::to_string(d.passivePerception) + "</b><span>Passive Perception"};
  // The closing tag is part of the wanted text, so a modifier must fill the end of its cell: "+1"
  // cannot be satisfied by "+10".
  for (std::size_t i = 0; i < 6; ++i) out.push_back(">" + sMod(d.mods[i]) + "</td>");
  // Name, to-hit and damage are joined into one string, so they must stand side by side in the
  // same row. Finding them apart on the sheet is not enough.
  for (const Json& a : listOf(rec, "attacks"))
    out.push_back(esc(text(a, "name")) + "</th><td class=\"ps-num\">" + sMod(atkToHit(rec, a)) + "</td><td>" +
                  esc(dmgString(rec, a)));
  return out;
}

// make is a function rather than a finished record, so a record is built inside the loop, where
// SCOPED_TRACE names the case if loading fails.
struct Case {
  const char* name;
  std::function<Json()> make;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

// The absent lists matter as much as the present ones: controls have no use on paper, and a
// section with nothing to show must leave out its heading too.
TEST(PrintSheet, HoldsWhatTheTableNeedsForEachCharacter) {
  const std::vector<Case> cases = {
      {"heavy level 20",
       heavy,
       {"<h1>Beacon</h1>", "<bdi>Human</bdi> \u00b7 <bdi>Paladin</bdi> 20", "Attack 29", "Bless", "Shield of Faith", "Cure Wounds",
        "<h3>Always prepared", "<h2>Ship</h2>", "Cannon 00", "<h2>Feats</h2>", "Feat 0", "Item 00",
        "<h2>Class features</h2>", "<h2>Uses</h2>", "Channel Divinity", "5th level", "Extra Attack"},
       {"<button", "data-act", "<input"}},
      {"level-3 Paladin",
       paladin3,
       {"<h1>Ser Odile</h1>", "<bdi>Human</bdi> \u00b7 <bdi>Paladin</bdi> 3 \u00b7 <bdi>Oath of", "<bdi>Soldier</bdi> background", "Longsword",
        "Javelin", "Thrown (30/120)", "Bless", "Cure Wounds", "Spell save DC", "Spell attack",
        // three Hit Dice, one spent; three first-level slots, one spent; Channel Divinity two, one spent
        "<b>3d10</b><span>Hit Dice</span><span class=\"ps-boxes\" aria-label=\"2 of 3 left\">\u2612\u25a1\u25a1",
        "1st level</span><span class=\"ps-boxes\" aria-label=\"2 of 3 left\">\u2612\u25a1\u25a1</span>",
        "Channel Divinity</span><span class=\"ps-boxes\" aria-label=\"1 of 2 left\">",
        "Lay On Hands (hit points)</span><span class=\"ps-pool\">15 of 15 left", "15 gp \u00b7 4 sp", "\u25cf</i><span>Athletics"},
       {"<h2>Ship</h2>", "Extra Attack", "<h2>Feats</h2>", "<button"}},
      {"blank sheet",
       blank,
       {"<h1>Unnamed</h1>", "<h2>Abilities &amp; saves</h2>", "<h2>Skills</h2>"},
       {"<h2>Attacks</h2>", "<h2>Ship</h2>", "<h2>Equipment</h2>", "<h2>Biography",
        "Conditions", "<button"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json rec = c.make();
    const std::string html = printSheet(rec);
    for (const std::string& part : c.present) EXPECT_TRUE(has(html, part)) << "missing: " << part;
    for (const std::string& part : screenNumbers(rec)) EXPECT_TRUE(has(html, part)) << "missing: " << part;
    for (const std::string& part : c.absent) EXPECT_FALSE(has(html, part)) << "present: " << part;
  }
}

// Length alone does not decide between boxes and a line: 20 Hit Dice print as boxes and Ammo with
// 40 as a line, yet the level-3 Lay On Hands pool of 15 is a line as well.
TEST(PrintSheet, PoolsAndLongCountsPrintAsALineToWriteOn) {
  Json rec = heavy();  // level 20: Lay On Hands holds 100, 20 Hit Dice still print as boxes
  // used.loh counts points spent, so 35 of 100 prints as 65 left.
  rec["used"]["loh"] = 35;
  // The whole list is replaced, so the counters the fixture brings along play no part.
  rec["resources"] = Json::array({Json{{"name", "Ammo"}, {"cur", 30}, {"max", 40}},
                                  Json{{"name", "Sparks"}, {"cur", 1}, {"max", 3}}});
  const std::string html = printSheet(rec);
  EXPECT_TRUE(has(html, "Lay On Hands (hit points)</span><span class=\"ps-pool\">65 of 100 left \u00b7 now ____</span>"))
      << html;
  EXPECT_TRUE(has(html, "Ammo</span><span class=\"ps-pool\">30 of 40 left"));
  // Spent boxes come first: 1 of 3 left gives two crossed boxes and then an open one.
  EXPECT_TRUE(has(html, "Sparks</span><span class=\"ps-boxes\" aria-label=\"1 of 3 left\">\u2612\u2612\u25a1</span>"));
  EXPECT_TRUE(has(html, "<b>20d10</b><span>Hit Dice</span><span class=\"ps-boxes\""));
}

TEST(PrintSheet, ConditionsPrintTheNamesTheRecordLists) {
  Json rec = paladin3();
  // With no active condition the label is left out as well, rather than printed with nothing after
  // it.
  EXPECT_FALSE(has(printSheet(rec), "Conditions</span>"));
  // The empty text must vanish without leaving a stray comma, and the number 7 must print as text
  // rather than be dropped.
  rec["activeConditions"] = Json::array({"Prone", "Poisoned", "", 7});
  const std::string html = printSheet(rec);
  EXPECT_TRUE(has(html, "<span class=\"ps-label\">Conditions</span> <bdi>Prone</bdi>, <bdi>Poisoned</bdi>, <bdi>7</bdi></p>")) << html;
}

TEST(PrintSheet, EscapesEveryRecordText) {
  // The text holds all of <, > and &, so a field that skips escaping shows up as a raw tag.
  const std::string evil = "<img src=x onerror=alert(1)>&";
  Json rec = paladin3();
  rec["name"] = evil;
  rec["background"] = evil;
  rec["attacks"][0]["name"] = evil;
  rec["attacks"][0]["props"] = evil;
  rec["attacks"][1]["mastery"] = "Sap";
  rec["feats"] = Json::array({Json{{"name", evil}}});
  rec["activeConditions"] = Json::array({evil});
  rec["bio"]["backstory"] = evil;
  rec["ship"]["name"] = evil;
  rec["inventory"] = Json::array({Json{{"name", evil}, {"qty", 2}, {"container", evil}}});
  const std::string html = printSheet(rec);
  EXPECT_FALSE(has(html, "<img"));
  // Ten fields carry the text and each must print once: name, background, the first attack's name
  // and props, the feat, the condition, the backstory, the ship, and the item with its container.
  // A new place that prints one of them changes this count.
  EXPECT_EQ(count(html, "&lt;img src=x onerror=alert(1)&gt;&amp;"), 10u) << html;
  // A record text set among the sheet's own words keeps its own direction.
  EXPECT_TRUE(has(html, "<bdi>&lt;img src=x onerror=alert(1)&gt;&amp;</bdi> background"));
  EXPECT_TRUE(has(html, "Mastery: <bdi>Sap</bdi>"));
}

// The fake host counts page prints in prints and collects whole sheets in printedSheets, so
// checking both after each choice shows that one path never triggers the other.
TEST(PrintSheet, PrintOffersThisPageOrTheWholeCharacter) {
  SheetAt s(paladin3());
  s.sh.click("print", "{}");
  ASSERT_TRUE(s.sh.dlgOpen);
  EXPECT_EQ(s.sh.dlgTitle, "Print");
  EXPECT_TRUE(has(s.dialog(), ">This page</button>"));
  EXPECT_TRUE(has(s.dialog(), ">Whole character</button>"));
  EXPECT_EQ(s.host.prints, 0);

  s.sh.click("print-as", R"({"v": "page"})");
  EXPECT_FALSE(s.sh.dlgOpen);
  EXPECT_EQ(s.host.prints, 1);
  EXPECT_TRUE(s.host.printedSheets.empty());

  s.sh.click("print", "{}");
  s.sh.click("print-as", R"({"v": "sheet"})");
  EXPECT_FALSE(s.sh.dlgOpen);
  EXPECT_EQ(s.host.prints, 1);
  ASSERT_EQ(s.host.printedSheets.size(), 1u);
  // The host gets exactly what printSheet() makes of the live record, which ties the content
  // checks above to the button.
  EXPECT_EQ(s.host.printedSheets[0], printSheet(s.sh.rec));

  s.sh.click("print", "{}");
  s.sh.click("print-as", R"({"v": "other"})");  // nothing else prints
  EXPECT_EQ(s.host.prints, 1);
  EXPECT_EQ(s.host.printedSheets.size(), 1u);
}

}  // namespace
