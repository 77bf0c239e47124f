// The vitals rail: which boxes show, in which order, with which texts; and the pip row's clicks.
#include "rules/engine/derive.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/pips.hpp"
#include "ui/rail/rail.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {

// A booted sheet with its fake host. The host is declared before the sheet because members are
// built in that order and the sheet takes the host in its constructor.
struct Rail {
  test::FakeHost host;
  Sheet sh{host};
  Rail() { sh.boot(); }
  // The numbers are derived again on each call, so a test can change the record and see the effect
  // at the next html() without a render.
  std::string html() {
    const Derived d = derive(sh.rec);
    return railView(PageCtx{sh, sh.rec, d});
  }
  // The box labels in order.
  std::vector<std::string> labels() {
    const std::string h = html();
    std::vector<std::string> out;
    // Each search starts one character past the last hit, so the loop moves on and ends when no
    // further label opens.
    for (std::size_t at = h.find("<div class=\"rlab\"><span>"); at != std::string::npos;
         at = h.find("<div class=\"rlab\"><span>", at + 1)) {
      // The opening text searched for is 24 characters long, 18 for the div tag and 6 for the span
      // tag, so this is where the label itself begins. If that markup changes, the search text and
      // this number must change together.
      const std::size_t from = at + 24;
      out.push_back(h.substr(from, h.find("</span>", from) - from));
    }
    return out;
  }
};

}  // namespace

// The death box shows at 0 hit points and also while a mark is left over, as with 15 of 20 and one
// failure, but only the first of these counts as dying. Half the maximum is included in bloodied:
// 10 of 20 is, 11 of 20 is not. At 0 the rail says dying instead of bloodied.
TEST(Rail, HitPointsAndDeathSaves) {
  const struct {
    const char* why;
    Json hp, death;
    bool deathBox, dying, bloodied;
  } cases[] = {
      {"down with no marks", Json{{"max", 20}, {"cur", 0}}, Json{{"s", 0}, {"f", 0}}, true, true, false},
      {"healed with a failure left", Json{{"max", 20}, {"cur", 15}}, Json{{"s", 0}, {"f", 1}}, true, false, false},
      {"exactly half", Json{{"max", 20}, {"cur", 10}}, Json{{"s", 0}, {"f", 0}}, false, false, true},
      {"above half", Json{{"max", 20}, {"cur", 11}}, Json{{"s", 0}, {"f", 0}}, false, false, false},
      {"no maximum", Json{{"max", 0}, {"cur", 12}}, Json{{"s", 0}, {"f", 0}}, false, false, true},
  };
  for (const auto& c : cases) {
    Rail r;
    r.sh.rec["name"] = "Kira";  // a character someone made (a blank sheet is not set up, below)
    r.sh.rec["hp"] = c.hp;
    r.sh.rec["death"] = c.death;
    const auto labels = r.labels();
    // When the death box shows, it has to be the very first box, so looking at the front label
    // checks both its presence and its place.
    EXPECT_EQ(labels.front() == "Death saves", c.deathBox) << c.why;
    const std::string h = r.html();
    EXPECT_EQ(has(h, "Hit points \u00b7 dying"), c.dying) << c.why;
    EXPECT_EQ(has(h, ">Bloodied<"), c.bloodied) << c.why;
  }
  Rail r;
  r.sh.rec["name"] = "Kira";
  // With a maximum of 0 the share of hit points left has no meaning, so the bar's width must come
  // out as a plain zero even though the current value is 12.
  r.sh.rec["hp"] = Json{{"max", 0}, {"cur", 12}};
  EXPECT_TRUE(has(r.html(), "<i style=\"width:0.00%\">")) << "the bar is empty without a maximum";
}

// A sheet with no maximum and no name is waiting to be set up, not dying.
TEST(Rail, NotSetUp) {
  // Both conditions are needed: no maximum and no name. A name made of spaces counts as none,
  // while either a real name or a maximum of 12 is enough to make the sheet count as set up.
  const struct {
    const char* why;
    const char* name;
    long long max;
    bool notSetUp;
  } cases[] = {
      {"blank", "", 0, true},
      {"a blank name", "  ", 0, true},
      {"named, no maximum", "Kira", 0, false},
      {"a maximum, no name", "", 12, false},
  };
  for (const auto& c : cases) {
    Rail r;
    r.sh.rec["name"] = c.name;
    // Current hit points are 0 in every case, so a sheet that counts as set up is dying. That is
    // why the checks below all turn on the one flag: the guide button on one side, and the death
    // box, the dying text and the quick buttons on the other.
    r.sh.rec["hp"] = Json{{"max", c.max}, {"cur", 0}};
    const std::string h = r.html();
    EXPECT_EQ(has(h, "Hit points \u00b7 not set up"), c.notSetUp) << c.why;
    EXPECT_EQ(has(h, "data-act=\"guide-open\""), c.notSetUp) << c.why;
    EXPECT_EQ(r.labels().front() == "Death saves", !c.notSetUp) << c.why;
    EXPECT_EQ(has(h, "Hit points \u00b7 dying"), !c.notSetUp) << c.why;
    EXPECT_EQ(has(h, "data-act=\"quick\""), !c.notSetUp) << c.why << ": no damage to a sheet nobody made";
  }
}

TEST(Rail, OrderAndConditionalBoxes) {
  Rail r;
  r.sh.rec["className"] = "Paladin";
  r.sh.rec["level"] = 1;
  r.sh.rec["exhaustion"] = 3;
  r.sh.rec["hp"] = Json{{"max", 10}, {"cur", 10}};
  // The whole list is compared, so a box that is missing, added or moved fails the test. Death
  // saves is absent because the character is at full hit points with no marks.
  EXPECT_EQ(r.labels(),
            (std::vector<std::string>{"Exhaustion", "Hit points", "Concentration", "Conditions", "Saving throws",
                                      "Spell slots", "Lay on hands", "Attacks", "Effects"}))
      << "a level 1 Paladin has two 1st level slots and no Channel Divinity";
  const std::string h = r.html();
  // Exhaustion 3 costs 2 per level on a D20 Test, which makes 6, and 5 feet of Speed per level,
  // which makes 15.
  EXPECT_TRUE(has(h, "\u22126 every D20 Test \u00b7 \u221215 ft"));
  EXPECT_FALSE(has(h, "Channel div."));
  // This looks through the entire rail, so no other box may print "2nd" for this character either.
  EXPECT_FALSE(has(h, "2nd")) << "only levels with slots";
  EXPECT_TRUE(has(h, "<span class=\"rlab\">AC</span><b>10</b>"));
  EXPECT_FALSE(has(h, "2nd")) << "only levels with slots";
  EXPECT_TRUE(has(h, "<span class=\"rlab\">AC</span><b>10</b>"));
  EXPECT_TRUE(has(h, "None ready \u2014 see At the table."));
  EXPECT_TRUE(has(h, "None active"));
  EXPECT_TRUE(has(h, "Not concentrating"));
}

TEST(Rail, UsesShowTheFirstFour) {
  Rail r;
  r.sh.rec["className"] = "Gadgeteer";
  r.sh.rec["level"] = 20;
  r.sh.rec["gadg"]["sub"] = "surgeon";
  const std::string h = r.html();
  EXPECT_TRUE(has(h, "<span>Uses</span>"));
  // The count is exact: a character with more tracked uses than this must still get four buttons
  // in the rail.
  EXPECT_EQ(count(h, "data-act=\"gres-use\""), 4u);
}

TEST(Rail, AttacksUsableNowAndExtraAttack) {
  // Levels 4 and 5 stand on either side of the point where the Paladin gains the extra attack. The
  // Fighter row shows that the rail adds no such text for that class, whatever its level.
  const struct {
    std::string cls;
    long long level;
    bool extra;
  } cases[] = {{"Paladin", 4, false}, {"Paladin", 5, true}, {"Gadgeteer", 5, true}, {"Fighter", 11, false}};
  for (const auto& c : cases) {
    Rail r;
    r.sh.rec["className"] = c.cls;
    r.sh.rec["level"] = c.level;
    // The axe is in the inventory but not equipped. Attack "Two" points to it through itemId and
    // so drops out of the rail, while the other three name no item and stay.
    r.sh.rec["inventory"] = Json::array({Json{{"id", "w"}, {"name", "Axe"}, {"cat", "Weapon"}, {"eq", false}}});
    r.sh.rec["attacks"] = Json::array();
    for (std::string name : {"One", "Two", "Three", "Four"}) {
      Json a{{"id", name}, {"name", name}, {"dice", "1d6"}, {"abil", "auto"}, {"proficient", true}, {"addMod", true}};
      if (name == "Two") a["itemId"] = "w";
      r.sh.rec["attacks"].push_back(a);
    }
    const std::string h = r.html();
    EXPECT_TRUE(has(h, ">One<") && has(h, ">Three<") && has(h, ">Four<")) << c.cls;
    EXPECT_FALSE(has(h, ">Two<")) << "its weapon is put away";
    // "Four" is the third attack shown but keeps index 3, its place in the record's list.
    // Numbering only the visible rows would give it 2 and make the button open "Three".
    EXPECT_TRUE(has(h, "data-act=\"atk-why\" data-i=\"3\"")) << "the index in the full list";
    EXPECT_EQ(has(h, "\u00d72 per Attack"), c.extra) << c.cls << " " << c.level;
  }
}

TEST(Pips, RowsAndClicks) {
  Rail r;
  Json& rec = r.sh.rec;
  // With a maximum of 0 there is nothing to click, so a dash is drawn in place of pips.
  EXPECT_EQ(pips(rec, "x", 0), "<span class=\"pips none\">\u2014</span>");
  // In used mode the record holds the number spent. One spent of three leaves two filled pips, and
  // these come first in the row, with the hollow one last.
  rec["gadg"]["used"]["serum"] = 1;
  const std::string row = pips(rec, "gadg.used.serum", 3, {.magenta = true});
  EXPECT_EQ(count(row, "class=\"pip on\""), 2u);
  EXPECT_TRUE(has(row, "aria-label=\"Available 1 of 3\" title=\"Spend this charge\""));
  EXPECT_TRUE(has(row, "aria-label=\"Spent 3 of 3\" title=\"Restore this charge\""));

  // A filled pip spends exactly one, a hollow one restores exactly one, whichever is clicked.
  r.sh.click("pip", R"({"key":"gadg.used.serum","i":"0","max":"3","mode":"used"})");
  // The first pip was clicked, yet the count goes from 1 to 2 and not to 3: the index only tells
  // whether the pip is filled or hollow.
  EXPECT_EQ(rec["gadg"]["used"]["serum"], 2);
  EXPECT_EQ(r.sh.undoStack.back().label, "resource");
  r.sh.click("pip", R"({"key":"gadg.used.serum","i":"2","max":"3","mode":"used"})");
  // With 2 spent, one pip is left filled, so index 2 is hollow and the click gives one use back.
  EXPECT_EQ(rec["gadg"]["used"]["serum"], 1);

  // Remaining mode: the stored value counts what is left; out of range comes back within it.
  rec["resources"] = Json::array({Json{{"name", "Luck"}, {"cur", 5}, {"max", 3}}});
  r.sh.click("pip", R"({"key":"resources.0.cur","i":"0","max":"3","mode":"left"})");
  // The stored 5 is above the maximum of 3. After the click the value is 3, not 4, because the
  // result is held to the maximum.
  EXPECT_EQ(rec["resources"][0]["cur"], 3);
  r.sh.click("undo", "{}");
  // Undo brings back the 5 exactly as it was stored, outside its range, and not a corrected value.
  EXPECT_EQ(rec["resources"][0]["cur"], 5);
}

// A row of more uses than it can show draws two pips whatever the maximum, so a resource with a
// maximum in the millions costs no more than one of three (it once drew one button per use).
TEST(Pips, LongRowsShowTheLastAvailableAndFirstSpentPip) {
  Rail r;
  Json& rec = r.sh.rec;
  rec["resources"] = Json::array({Json{{"name", "Luck"}, {"cur", 400'000}, {"max", 1'000'000}}});
  const std::string row = pips(rec, "resources.0.cur", 1'000'000, {.invert = true});
  // The length is checked as well as the pip count, so markup that grows with the maximum would
  // fail here.
  EXPECT_LT(row.size(), 1000u);
  EXPECT_EQ(count(row, "data-act=\"pip\""), 2u);
  // The index starts at 0 and the label at 1, so the last available use of 400,000 has index
  // 399999 and the first spent one has index 400000.
  EXPECT_TRUE(has(row, "data-i=\"399999\" aria-label=\"Available 400000 of 1000000\""));
  EXPECT_TRUE(has(row, "data-i=\"400000\" aria-label=\"Spent 400001 of 1000000\""));
  r.sh.click("pip", R"({"key":"resources.0.cur","i":"399999","max":"1000000","mode":"left"})");
  EXPECT_EQ(rec["resources"][0]["cur"], 399'999);
  // The same click is sent twice on purpose. At first index 399999 is below the 400,000 left and
  // spends one. With 399,999 left the same index is hollow, so the second click restores it.
  r.sh.click("pip", R"({"key":"resources.0.cur","i":"399999","max":"1000000","mode":"left"})");
  EXPECT_EQ(rec["resources"][0]["cur"], 400'000);

  // At either end only the pip that can act shows; a file's largest number is drawn the same way.
  struct Case {
    long long cur, max;
    std::size_t on, spent;
  };
  // A maximum of 30 still draws each pip, while 31 gives the short form. With none left only the
  // spent pip is drawn, and with all left only the available one. Values outside the range are
  // drawn as the nearest end: 40 of 31 as full, -5 of 31 as empty.
  for (const Case& c : {Case{0, 31, 0, 1}, Case{31, 31, 1, 0}, Case{40, 31, 1, 0}, Case{-5, 31, 0, 1},
                        Case{30, 30, 30, 0}, Case{1, MAX_WHOLE, 1, 1}}) {
    rec["resources"][0]["cur"] = c.cur;
    const std::string ends = pips(rec, "resources.0.cur", c.max, {.invert = true});
    EXPECT_EQ(count(ends, "class=\"pip on\""), c.on) << c.cur << " of " << c.max;
    // The closing quote is part of the search, so this counts hollow pips and does not match those
    // with class "pip on".
    EXPECT_EQ(count(ends, "class=\"pip\""), c.spent) << c.cur << " of " << c.max;
  }
}

// Conditions x what the rail shows: the chip, and each effect beside the number it touches (the
// attack line under the attacks, "dis" by Initiative or a save, "fail" for a save, Speed 0, no actions).
TEST(Rail, ConditionsAndWhatTheyTouch) {
  const struct {
    const char* marked;
    // Pieces of markup that must appear and pieces that must not. The second list matters as much,
    // since it catches a condition that affects more than it should: Grappled must not mark
    // Initiative or a save, and Stunned must leave attack rolls alone.
    std::vector<std::string> shows, hides;
  } cases[] = {
      {"Poisoned",
       {"Poisoned</button>", "<b>Disadvantage</b> on attack rolls (Poisoned)", "<small class=\"dis\">dis</small>",
        "title=\"Disadvantage: Poisoned\"", "<span class=\"rlab\">Speed</span><b>30</b>"},
       {"automatically fail", "no actions or reactions"}},
      {"Grappled",
       {"on attack rolls (Grappled (against anyone but the grappler))", "<span class=\"rlab\">Speed</span><b>0</b>",
        "title=\"Speed 0: Grappled\""},
       {"<small class=\"dis\">dis</small>"}},
      {"Restrained",
       {"<b>Disadvantage</b> on Dexterity saves (Restrained)", "DEX <b>+5</b><small class=\"dis\">dis</small>",
        "<span class=\"rlab\">Speed</span><b>0</b>"},
       {"automatically fail"}},
      {"Stunned",
       {"<b>Strength and Dexterity saves</b> automatically fail (Stunned)", "STR <b>fail</b>", "DEX <b>fail</b>",
        "CON <b>+0</b>", "<b>Incapacitated</b>: no actions or reactions (Stunned)",
        "<span class=\"rlab\">Speed</span><b>30</b>"},
       {"on attack rolls"}},
      {"Unconscious",
       {"STR <b>fail</b>", "on attack rolls (Unconscious)", "no actions or reactions (Unconscious)",
        "<span class=\"rlab\">Speed</span><b>0</b>"},
       {}},
      {"Invisible", {"Invisible</button>", "CON <b>+3</b>"}, {"cond-fx", "<small class=\"dis\">"}},
      {"Slimed", {"Slimed (from your file)", "aria-label=\"Remove Slimed\""}, {"cond-fx", "data-act=\"cond-info\""}},
  };
  for (const auto& c : cases) {
    Rail r;
    r.sh.rec["name"] = "Kira";
    r.sh.rec["className"] = "Paladin";
    r.sh.rec["level"] = 6;
    r.sh.rec["abilities"]["dex"] = 14;
    // The aura is added to saves, so Dexterity 14 gives +2 and the save reads +5, while
    // Constitution reads +3 for Invisible. Stunned expects +0 for Constitution because the aura
    // stops while its owner is incapacitated.
    r.sh.rec["abilities"]["cha"] = 16;  // Aura of Protection +3
    r.sh.rec["hp"] = Json{{"max", 40}, {"cur", 30}};
    r.sh.rec["attacks"] = Json::array({Json{{"id", "a"}, {"name", "Sword"}, {"dice", "1d8"}}});
    r.sh.rec["activeConditions"] = Json{c.marked};
    const std::string h = r.html();
    EXPECT_TRUE(has(h, "data-act=\"cond-pick\"")) << c.marked;
    // One condition is marked, so exactly one remove button may show. "Slimed", which is not a
    // known condition, gets the button too but no link to a description.
    EXPECT_EQ(count(h, "data-act=\"cond-del\""), 1u) << c.marked;
    for (const std::string& part : c.shows) EXPECT_TRUE(has(h, part)) << c.marked << ": " << part;
    for (const std::string& part : c.hides) EXPECT_FALSE(has(h, part)) << c.marked << ": " << part;
  }
  // With no condition marked the box itself stays, so the button for adding one can still be
  // reached, but it holds no effect lines and no remove buttons.
  Rail none;
  const std::string h = none.html();
  EXPECT_TRUE(has(h, "<span>Conditions</span>"));
  EXPECT_FALSE(has(h, "cond-fx"));
  EXPECT_FALSE(has(h, "data-act=\"cond-del\""));
}
