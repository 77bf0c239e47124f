// Casting, the class pools and custom resources through the sheet: what each click changes, the
// undo step it leaves, and the refusals that change nothing.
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

// Sends actions to a sheet and checks the three things a click can leave: a changed record, one
// undo step and a toast. Tests put the starting state straight into sh.rec, click, then read the
// record back, and a refusal shows as its toast paired with false. The slots and used counters
// hold what is spent, not what is left, so spending adds and restoring subtracts. Dialog text is
// read from the sheet after the click that opens it.
struct Fixture {
  test::FakeHost host;
  Sheet sh{host};
  explicit Fixture(std::string cls = "Paladin", long long level = 5) {
    sh.boot();
    sh.rec["className"] = cls;
    sh.rec["level"] = level;
  }
  // The click's toast (empty when none) and whether it left an undo step.
  std::pair<std::string, bool> click(const std::string& act, const Json& args = Json::object()) {
    const std::size_t steps = sh.undoStack.size();
    // Clearing first means the text returned can come from this click alone, not from booting or
    // an earlier refusal.
    host.toasts.clear();
    sh.click(act, args.dump());
    return {host.lastToast(), sh.undoStack.size() == steps + 1};
  }
};

}  // namespace

TEST(CastDialog, ButtonsForAPaladin) {
  Fixture f("Paladin", 5);  // slots 4/2
  f.sh.rec["conc"] = Json{{"spell", "Bless"}, {"note", ""}};
  f.click("cast-open", {{"name", "Shining Smite"}});
  EXPECT_EQ(f.sh.dlgTitle, "Shining Smite");
  // b refers to the sheet's own string and changes with it, so these checks must run before the
  // next dialog opens.
  const std::string& b = f.sh.dlgBody;
  EXPECT_TRUE(has(b, "Level 2 Transmutation \u00b7 2024 core"));
  EXPECT_TRUE(has(b, "<b>Concentration:</b> casting this ends your concentration on Bless."));
  EXPECT_TRUE(has(b, ">2nd slot \u00b7 2 left<"));
  EXPECT_FALSE(has(b, "1st slot")) << "no slot below the spell's level";
  EXPECT_FALSE(has(b, "3rd slot")) << "no level 3 slots at level 5";
  EXPECT_TRUE(has(b, "Casting this adds its damage to your next hit as a one-shot effect, shown in the rail."));

  f.click("cast-open", {{"name", "Divine Smite"}});
  EXPECT_TRUE(has(f.sh.dlgBody, ">Cast free (class feature)<"));
  EXPECT_TRUE(has(f.sh.dlgBody, "Add 1d8 if the target is a Fiend or Undead."));

  // A name with no stored spell still opens a cast dialog. With no spell level to start from, the
  // slots begin at the 1st.
  f.click("quick-cast", {{"name", "My Homebrew"}});
  EXPECT_EQ(f.sh.dlgTitle, "My Homebrew");
  EXPECT_TRUE(has(f.sh.dlgBody, "Custom entry \u2014 no stored rules text."));
  EXPECT_TRUE(has(f.sh.dlgBody, ">Cast with 1st slot (4 left)<"));

  f.sh.rec["env"] = Json{{"deadMagic", true}};
  f.click("cast-open", {{"name", "Divine Smite"}});
  EXPECT_TRUE(has(f.sh.dlgBody, "disabled title=\"Spells can&#39;t be cast in a Dead Magic Zone\">Cast free"))
      << f.sh.dlgBody;
}

TEST(CastDialog, CastDoSpendsAndUndoes) {
  Fixture f("Paladin", 5);
  f.click("cast-open", {{"name", "Divine Smite"}});
  // The slot level sets the dice: 2d8 at 1st level and one more per level above, so a 2nd level
  // slot gives 3d8 and the free cast below gives 2d8.
  auto [toast, step] = f.click("cast-do", {{"name", "Divine Smite"}, {"lvl", "2"}});
  EXPECT_FALSE(f.sh.dlgOpen);
  EXPECT_TRUE(step);
  EXPECT_EQ(toast, "");
  EXPECT_EQ(f.sh.undoStack.back().label, "cast Divine Smite");
  EXPECT_EQ(f.sh.rec["slots"]["2"], 1);
  EXPECT_EQ(f.sh.rec["effects"].back()["name"], "Divine Smite (3d8)");

  EXPECT_TRUE(f.click("smite-free").second);
  EXPECT_EQ(f.sh.rec["effects"].back()["name"], "Divine Smite (2d8)");
  EXPECT_EQ(f.click("smite-free"),
            std::make_pair(std::string("Paladin's Smite free cast is already used \u2014 take a Long Rest"), false));

  // The refused cast left no step, so this undo takes back the free cast before it and palSmite
  // goes from 1 to 0.
  f.click("undo");
  EXPECT_EQ(f.sh.rec["used"]["palSmite"], 0);
}

TEST(SpellSlots, SpendRestoreReset) {
  Fixture f("Paladin", 3);  // three 1st level slots
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.click("slot-spend", {{"lvl", "1"}}).second);
  EXPECT_EQ(f.click("slot-spend", {{"lvl", "1"}}), std::make_pair(std::string("No 1st level slots left"), false));
  EXPECT_EQ(f.sh.undoStack.back().label, "spell slot");
  EXPECT_TRUE(f.click("slot-restore", {{"lvl", "1"}}).second);
  EXPECT_EQ(f.sh.rec["slots"]["1"], 2);
  f.sh.rec["slots"]["1"] = 0;
  // With nothing spent the restore still leaves an undo step, while the counter stays at 0. The
  // Lay On Hands restore and refill refuse in that case.
  EXPECT_TRUE(f.click("slot-restore", {{"lvl", "1"}}).second);
  EXPECT_EQ(f.sh.rec["slots"]["1"], 0) << "never below 0";
  f.sh.rec["slots"]["1"] = 3;
  EXPECT_TRUE(f.click("slots-reset").second);
  EXPECT_EQ(f.sh.undoStack.back().label, "spell slots");
  // The reset writes a zero for all five slot levels, including those a level 3 Paladin has no
  // slots for.
  for (int l = 1; l <= 5; ++l) EXPECT_EQ(f.sh.rec["slots"][std::to_string(l)], 0);
}

// Level 4: a pool of 20.
TEST(LayOnHands, SpendRestoreRefillPoison) {
  Fixture f("Paladin", 4);
  // Points left are 20 minus usedBefore. Spending and restoring stop at the pool's ends: with 13
  // used, asking for 12 takes the 7 left, and restoring 8 with 5 used gives back 5. A negative
  // amount counts as 1. The poison action costs 5 and isn't paid in part, so 16 used, with 4 left,
  // is refused.
  const struct {
    const char* act;
    Json args;
    long long usedBefore, usedAfter;
    std::string toast;
  } cases[] = {
      {"loh-spend", {{"value", "12"}}, 13, 20, ""},  // 7 left: spends 7
      {"loh-spend", {{"value", "3"}}, 20, 20, "Lay On Hands pool is empty"},
      {"loh-quick", {{"v", "10"}}, 0, 10, ""},
      {"loh-spend", Json::object(), 0, 5, ""},  // no amount: 5
      {"loh-spend", {{"value", "-4"}}, 0, 1, ""},
      {"loh-restore", {{"value", "8"}}, 5, 0, ""},
      {"loh-restore", Json::object(), 0, 0, "The pool is already full"},
      {"loh-refill", Json::object(), 17, 0, ""},
      {"loh-refill", Json::object(), 0, 0, "The pool is already full"},
      {"loh-poison", Json::object(), 15, 20, ""},
      {"loh-poison", Json::object(), 16, 16, "Needs 5 Hit Points in the pool"},
  };
  for (const auto& c : cases) {
    f.sh.rec["used"]["loh"] = c.usedBefore;
    auto [toast, step] = f.click(c.act, c.args);
    EXPECT_EQ(f.sh.rec["used"]["loh"], c.usedAfter) << c.act << " " << c.args;
    EXPECT_EQ(toast, c.toast) << c.act << " " << c.args;
    // These actions are silent when they work, so an undo step is expected exactly when the row
    // has no toast.
    EXPECT_EQ(step, c.toast.empty()) << c.act << " " << c.args;
    if (step) EXPECT_EQ(f.sh.undoStack.back().label, "Lay On Hands");
  }
}

// Heal myself: the pool pays what it holds and the hit points miss, in one step.
TEST(LayOnHands, HealMyself) {
  // The heal is the smallest of the amount asked, the hit points missing and the points left. In
  // the third row those are 10, 30 and 20 - 17 = 3, so 3 is healed and the pool ends at 20 used.
  const struct {
    const char* what;
    const char* species;
    long long cur, usedBefore;
    Json args;
    long long curAfter, usedAfter;
    std::string toast;
  } cases[] = {
      {"the amount typed", "Human", 20, 0, {{"value", "6"}}, 26, 6, "Healed 6 hit points from the pool"},
      {"no more than is missing", "Human", 36, 0, {{"value", "10"}}, 40, 4, "Healed 4 hit points from the pool"},
      {"no more than the pool holds", "Human", 10, 17, {{"value", "10"}}, 13, 20, "Healed 3 hit points from the pool"},
      {"text reads as Spend reads it", "Human", 10, 0, {{"value", "abc"}}, 11, 1, "Healed 1 hit point from the pool"},
      {"from 0 hit points", "Human", 0, 0, {{"value", "5"}}, 5, 5, "Healed 5 hit points from the pool"},
      {"at full", "Human", 40, 0, {{"value", "5"}}, 40, 0, "You are at full hit points"},
      {"an empty pool", "Human", 10, 20, {{"value", "5"}}, 10, 20, "Lay On Hands pool is empty"},
      {"a Construct", "Vect", 10, 0, {{"value", "5"}}, 10, 0, "A Construct can't be healed by Lay On Hands"},
  };
  for (const auto& c : cases) {
    Fixture f("Paladin", 4);  // a pool of 20
    f.sh.rec["species"] = c.species;
    f.sh.rec["hp"] = Json{{"max", 40}, {"cur", c.cur}, {"temp", 0}, {"bonusApplied", 0}};
    // Saves are marked beforehand so that clearing them shows when the character gets up from 0.
    f.sh.rec["death"] = Json{{"s", 1}, {"f", 2}};
    f.sh.rec["used"]["loh"] = c.usedBefore;
    auto [toast, step] = f.click("loh-heal", c.args);
    EXPECT_EQ(f.sh.rec["hp"]["cur"], c.curAfter) << c.what;
    EXPECT_EQ(f.sh.rec["used"]["loh"], c.usedAfter) << c.what;
    EXPECT_EQ(toast, c.toast) << c.what;
    // A heal speaks when it works too, so an empty toast can't mark success here and the change in
    // hit points decides.
    const bool healed = c.curAfter != c.cur;
    EXPECT_EQ(step, healed) << c.what;
    if (healed) EXPECT_EQ(f.sh.undoStack.back().label, "Lay On Hands") << c.what;
    if (c.cur == 0) EXPECT_EQ(f.sh.rec["death"], Json({{"s", 0}, {"f", 0}})) << "getting up clears the death saves";
  }
}

TEST(ChannelDivinityAndOvercharge, SpendOrRefuse) {
  Fixture pal("Paladin", 3);  // two uses
  EXPECT_TRUE(pal.click("cd-use").second);
  EXPECT_TRUE(pal.click("cd-use").second);
  EXPECT_EQ(pal.click("cd-use"), std::make_pair(std::string("No Channel Divinity uses left"), false));
  EXPECT_EQ(pal.sh.rec["used"]["cd"], 2);

  Fixture gad("Gadgeteer", 5);
  gad.sh.rec["abilities"]["int"] = 16;
  EXPECT_TRUE(gad.click("overcharge").second);
  // e points into the record's effects, so it is read before anything else is clicked on this
  // sheet.
  const Json& e = gad.sh.rec["effects"].back();
  EXPECT_TRUE(e["name"].get<std::string>().starts_with("Overcharge (+")) << e;
  EXPECT_EQ(e["dmgType"], "Lightning");
  EXPECT_EQ(e["oneShot"], true);
  EXPECT_EQ(gad.sh.undoStack.back().label, "Overcharge");
  EXPECT_FALSE(pal.click("overcharge").second) << "no Overcharge for a Paladin";
}

TEST(TrackedUses, GresUseByIdOnly) {
  Fixture f("Gadgeteer", 15);
  EXPECT_FALSE(f.click("gres-use", {{"id", "no-such-use"}}).second);
  EXPECT_FALSE(f.click("gres-use").second);
  EXPECT_TRUE(f.click("gres-use", {{"id", "bluescreen"}}).second);
  EXPECT_EQ(f.sh.rec["gadg"]["used"]["bluescreen"], 1);
  EXPECT_EQ(f.sh.undoStack.back().label, "Bluescreen Protocol");
  EXPECT_EQ(f.click("gres-use", {{"id", "bluescreen"}}),
            std::make_pair(std::string("Bluescreen Protocol: none left"), false));
}

TEST(CustomResources, NewEditDelete) {
  Fixture f;
  EXPECT_TRUE(f.click("res-new").second);
  EXPECT_EQ(f.sh.undoStack.back().label, "resource");
  EXPECT_EQ(f.sh.dlgTitle, "Edit resource");
  const Json& r = f.sh.rec["resources"][0];
  EXPECT_EQ(r["name"], "New resource");
  EXPECT_EQ(r["cur"], 1);
  EXPECT_EQ(r["max"], 1);
  EXPECT_EQ(r["recovery"], "long");
  // The fields are bound by the resource's place in the array, which is also what the edit and
  // delete clicks pass as i.
  EXPECT_TRUE(has(f.sh.dlgBody, "data-bind=\"resources.0.recovery\""));
  EXPECT_TRUE(has(f.sh.dlgBody, ">Manual only<"));
  f.sh.closeDlg();
  f.click("res-edit", {{"i", "0"}});
  EXPECT_EQ(f.sh.dlgTitle, "Edit resource");
  // Index 1 is just past the single entry and x is no number; both must leave the list alone.
  EXPECT_FALSE(f.click("res-del", {{"i", "1"}}).second) << "no such resource";
  EXPECT_FALSE(f.click("res-del", {{"i", "x"}}).second);
  EXPECT_TRUE(f.click("res-del", {{"i", "0"}}).second);
  // The edit dialog was still open on the deleted entry, so the delete has to close it or its
  // fields would be bound to nothing.
  EXPECT_FALSE(f.sh.dlgOpen);
  EXPECT_TRUE(f.sh.rec["resources"].empty());
}
