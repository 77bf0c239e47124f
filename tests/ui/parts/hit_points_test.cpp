// Hit points at the table: the Hit points dialog, the roll prompt, the actions with their undo
// steps and toasts, the Tough bonus on render and the interim panel.
#include "record/record.hpp"
#include "rules/engine/hit_points.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {

// A level 4 character with 3 of 4 d10 Hit Dice left and settable hit points. The boot's toasts are
// cleared so that a test sees only its own. `bonusApplied` starts at 0, which means that no feat
// bonus is in the current hit points yet. The host must be declared before the sheet that is built
// on it.
struct Table {
  test::FakeHost host;
  Sheet sh{host};
  explicit Table(long long cur = 20, long long max = 30, long long temp = 0) {
    sh.boot();
    host.toasts.clear();
    sh.rec["level"] = 4;
    sh.rec["hp"] = Json{{"max", max}, {"cur", cur}, {"temp", temp}, {"bonusApplied", 0}};
    sh.rec["hd"] = Json{{"size", 10}, {"total", 4}, {"left", 3}};
  }
  // Runs the action and returns the view that the sheet answers with, already parsed, so a test
  // can look at the dialog without asking for another view.
  Json click(const std::string& action, const Json& args = Json::object()) {
    return viewOf(sh.click(action, args.dump()));
  }
  // Drawing the view can change the record, as the Tough test shows, so it matters whether this is
  // called before or after `cur()`.
  std::string page() { return viewOf(sh.view())["page"].get<std::string>(); }
  std::string rail() { return viewOf(sh.view())["rail"].get<std::string>(); }
  // Reads the record as it stands and draws nothing.
  long long cur() { return sh.rec["hp"]["cur"].get<long long>(); }
  long long temp() { return sh.rec["hp"]["temp"].get<long long>(); }
};

}  // namespace

TEST(HitPointsDialog, OpensWithTheAmountFieldItsButtonsAndTheBoundFields) {
  Table t;
  Json v = t.click("hp-dlg");
  EXPECT_EQ(v["dlg"]["title"], "Hit points");
  std::string body = v["dlg"]["body"];
  for (auto part :
       {">Amount<", "id=\"hp-amt\" value=\"5\" min=\"0\"", "data-act=\"damage\" data-from=\"hp-amt\">Damage<",
        "data-act=\"heal\" data-from=\"hp-amt\">Heal<", "data-act=\"temp\" data-from=\"hp-amt\">Temporary HP<",
        ">Max HP<", "data-bind=\"hp.max\" value=\"30\"", ">Temporary HP<", "data-bind=\"hp.temp\"", ">Hit Dice left<",
        "data-bind=\"hd.left\" value=\"3\"", "temporary hit points first", "data-act=\"dlg-close\">Done<"})
    EXPECT_TRUE(has(body, part)) << part;
  // The two buttons look different on purpose, so the class is checked together with the action it
  // belongs to.
  EXPECT_TRUE(has(body, "btn danger\" data-act=\"damage\""));
  EXPECT_TRUE(has(body, "btn primary\" data-act=\"heal\""));

  // With Tough the Max HP label tells what the feat adds, and follows an edit of the field.
  t.sh.rec["feats"] = Json::array({Json{{"name", "Tough"}, {"active", true}}});
  // Tough adds 2 for each level, so 8 at level 4, and 32 + 8 = 40. The record keeps the rolled
  // maximum of 32, and the label adds the rest.
  t.sh.input("hp.max", "number", "32", true);
  body = t.sh.dlgBody;
  EXPECT_TRUE(has(body, ">Max HP (rolled, +8 Tough = 40)<")) << body;
}

TEST(HitPointsDialog, ActionsReadTheAmountAndKeepItInTheRedrawnDialog) {
  Table t(20, 30, 5);
  t.click("hp-dlg");
  t.click("damage", {{"value", "8"}});
  // The 5 temporary hit points go first and the other 3 come off 20, which leaves 17 and no
  // temporary ones.
  EXPECT_EQ(t.cur(), 17);
  EXPECT_EQ(t.temp(), 0);
  EXPECT_TRUE(t.sh.dlgOpen);
  // The field opens with 5 but keeps the last amount used, so the same amount can be applied
  // again.
  EXPECT_TRUE(has(t.sh.dlgBody, "id=\"hp-amt\" value=\"8\""));
  EXPECT_TRUE(has(t.sh.dlgBody, "data-bind=\"hp.temp\" value=\"0\""));

  t.click("heal", {{"value", "2.9"}});
  // The fraction is dropped, not rounded: 2.9 heals 2, from 17 to 19.
  EXPECT_EQ(t.cur(), 19);
  t.click("temp", {{"value", "6"}});
  EXPECT_EQ(t.temp(), 6);
  EXPECT_TRUE(has(t.sh.dlgBody, "data-bind=\"hp.temp\" value=\"6\""));

  // Undo with the dialog open shows the restored numbers in it too.
  t.click("undo");
  // The steps come back in reverse order, so the temporary hit points are the first to go.
  EXPECT_EQ(t.host.lastToast(), "Undone: temporary HP");
  EXPECT_TRUE(has(t.sh.dlgBody, "data-bind=\"hp.temp\" value=\"0\""));
  t.click("undo");
  EXPECT_EQ(t.host.lastToast(), "Undone: heal");
  t.click("undo");
  EXPECT_EQ(t.host.lastToast(), "Undone: damage");
  // All three steps are undone, so both numbers are back where the table started.
  EXPECT_EQ(t.cur(), 20);
  EXPECT_EQ(t.temp(), 5);
}

// An empty field, text and a negative amount all count as no damage.
TEST(HitPointsDialog, ZeroDamageOrHealingIsNoStepButZeroTemporaryIs) {
  struct Case {
    const char* action;
    const char* typed;
    bool step;
  };
  // Temporary hit points may be set to 0, so "temp" with 0 is a real action and makes a step even
  // here, where they are 0 already.
  const Case cases[] = {
      {"damage", "0", false}, {"damage", "", false}, {"damage", "abc", false}, {"damage", "-5", false},
      {"heal", "0", false},   {"heal", "", false},   {"temp", "0", true},      {"temp", "", true},
      {"damage", "1", true},  {"heal", "1", true},
  };
  for (const auto& c : cases) {
    Table t;
    const Json before = t.sh.rec;
    t.click(c.action, {{"value", c.typed}});
    EXPECT_EQ(t.sh.undoStack.size(), c.step ? 1u : 0u) << c.action << " \"" << c.typed << '"';
    // Compares the whole record, so a refused amount can't have changed something other than the
    // hit points either.
    if (!c.step) EXPECT_EQ(t.sh.rec, before) << c.action;
    // These actions raise no toast whether they made a step or not.
    EXPECT_EQ(t.host.lastToast(), "") << c.action;
  }
}

TEST(HitPointsActions, QuickButtonsDamageAndHealByTheirSignedAmount) {
  Table t(20, 30, 2);
  struct Step {
    const char* v;
    long long cur, temp;
    const char* label;
  };
  // The rows run on one table, each from where the last one ended. The first -5 takes 2 temporary
  // and 3 real hit points, 20 to 17, and the rest go 16, 21 and 22. The sign alone picks damage or
  // healing, and with it the undo label.
  for (const Step& s :
       {Step{"-5", 17, 0, "damage"}, Step{"-1", 16, 0, "damage"}, Step{"5", 21, 0, "heal"}, Step{"1", 22, 0, "heal"}}) {
    t.click("quick", {{"v", s.v}});
    EXPECT_EQ(t.cur(), s.cur) << s.v;
    EXPECT_EQ(t.temp(), s.temp) << s.v;
    EXPECT_EQ(t.sh.undoStack.back().label, s.label) << s.v;
  }
  EXPECT_FALSE(t.sh.dlgOpen);
}

TEST(HitPointsActions, DeathSavesAndConcentrationAreUndoSteps) {
  Table t(0, 30);
  // Written straight into the record, because the character is at 0 hit points here and
  // concentration has to be there for the last row to end.
  t.sh.rec["conc"] = Json{{"spell", "Bless"}, {"note", ""}};
  struct Step {
    const char* action;
    Json args;
    long long s, f;
    const char* conc;
    const char* label;
  };
  // The rows build on each other: one success, one failure, the failure taken back, both counters
  // reset, then concentration ended. The counts in each row are the state after it.
  const Step steps[] = {
      {"death-adj", {{"field", "s"}, {"step", "1"}}, 1, 0, "Bless", "death save"},
      {"death-adj", {{"field", "f"}, {"step", "1"}}, 1, 1, "Bless", "death save"},
      {"death-adj", {{"field", "f"}, {"step", "-1"}}, 1, 0, "Bless", "death save"},
      {"death-reset", Json::object(), 0, 0, "Bless", "death saves"},
      {"conc-end", Json::object(), 0, 0, "", "concentration"},
  };
  std::size_t n = 0;
  for (const auto& s : steps) {
    t.click(s.action, s.args);
    EXPECT_EQ(t.sh.rec["death"]["s"], s.s) << s.action;
    EXPECT_EQ(t.sh.rec["death"]["f"], s.f) << s.action;
    EXPECT_EQ(t.sh.rec["conc"]["spell"], s.conc) << s.action;
    // The expected size grows by one with each row, so an action that made no step, or two, fails
    // at its own row.
    ASSERT_EQ(t.sh.undoStack.size(), ++n) << s.action;
    EXPECT_EQ(t.sh.undoStack.back().label, s.label) << s.action;
  }
  // A counter the record doesn't have, or no step, is nothing.
  for (Json args : {Json{{"field", "x"}, {"step", "1"}}, Json{{"field", "s"}, {"step", "0"}}, Json::object()})
    t.click("death-adj", args);
  EXPECT_EQ(t.sh.undoStack.size(), n);
}

TEST(HitPointsActions, HitDieRefusesOrAsksAndHealsTheClampedRoll) {
  {
    Table t;
    // With no dice left the action only says so. It must not open a prompt for a die that can't be
    // spent.
    t.sh.rec["hd"]["left"] = 0;
    t.click("hit-die");
    EXPECT_EQ(t.host.lastToast(), "No Hit Dice remaining");
    EXPECT_FALSE(t.sh.dlgOpen);
  }
  {
    Table t(12, 0);  // above a maximum of 0
    // Current hit points above the maximum count as full too, so the test for full can't be one
    // for equality.
    t.click("hit-die");
    EXPECT_EQ(t.host.lastToast(), "Already at full Hit Points");
    EXPECT_FALSE(t.sh.dlgOpen);
    EXPECT_TRUE(t.sh.undoStack.empty());
  }
  Table t(10, 30);
  t.sh.rec["abilities"]["con"] = 14;
  // Set so that a check further down can show that healing from above 0 leaves the death save
  // marks alone.
  t.sh.rec["death"]["f"] = 1;
  Json v = t.click("hit-die");
  EXPECT_EQ(v["dlg"]["title"], "Spend a Hit Die");
  const std::string body = v["dlg"]["body"];
  for (auto part : {"Roll 1d10 and add your Constitution modifier (+2). 3 Hit Dice left.", ">1d10 result<",
                    "id=\"ask-roll-val\" value=\"\" min=\"1\" max=\"10\" data-focus",
                    "data-act=\"ask-roll-ok\" data-from=\"ask-roll-val\">Apply<", "data-act=\"dlg-close\">Cancel<"})
    EXPECT_TRUE(has(body, part)) << part;

  // The modifier is the one shown when the prompt opened.
  t.sh.rec["abilities"]["con"] = 8;
  // A d10 can't give 15, so the roll is held to 10. The modifier is still the +2 from Constitution
  // 14, although it is 8 by now, so 10 + 2 = 12 takes 10 to 22.
  t.click("ask-roll-ok", {{"value", "15"}});
  EXPECT_FALSE(t.sh.dlgOpen);
  EXPECT_EQ(t.host.lastToast(), "Healed 12 \u2192 22/30 HP");
  EXPECT_EQ(t.cur(), 22);
  EXPECT_EQ(t.sh.rec["hd"]["left"], 2);
  EXPECT_EQ(t.sh.rec["death"]["f"], 1);
  // The spent die comes back as well, as the next prompt counts 3 left again. Constitution stays
  // at 8, since it was changed before the die was spent.
  t.click("undo");
  EXPECT_EQ(t.host.lastToast(), "Undone: spend Hit Die");
  EXPECT_EQ(t.cur(), 10);

  // A negative modifier is written with a true minus sign; an empty roll counts as 1.
  v = t.click("hit-die");
  EXPECT_TRUE(has(v["dlg"]["body"].get<std::string>(), "Constitution modifier (\u22121). 3 Hit Dice left."));
  // The empty roll counts as 1, and 1 - 1 = 0, so the hit points stay at 10.
  t.click("ask-roll-ok", {{"value", ""}});
  EXPECT_EQ(t.host.lastToast(), "Healed 0 \u2192 10/30 HP");
}

TEST(RollPrompt, AppliesTheTypedTextOnceAndCancelDropsIt) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  // Collects what each callback receives, in order, so that a call too many or one missing shows
  // in its size.
  std::vector<std::string> got;
  auto keep = [&](Sheet&, const std::string& typed) { got.push_back(typed); };

  askRoll(sh, "Dawn recharge", "1d6 result", keep);
  EXPECT_EQ(sh.dlgTitle, "Dawn recharge");
  for (auto part : {"Roll it yourself and type the result in.", "value=\"\" min=\"0\" data-focus"})
    EXPECT_TRUE(has(sh.dlgBody, part)) << part;
  // With no upper limit given, the attribute is left out altogether.
  EXPECT_FALSE(has(sh.dlgBody, "max="));
  sh.click("ask-roll-ok", R"({"value":" 4 "})");
  // The text arrives exactly as typed, spaces included. Trimming and reading it as a number is up
  // to the callback.
  EXPECT_EQ(got, std::vector<std::string>{" 4 "});
  EXPECT_FALSE(sh.dlgOpen);
  sh.click("ask-roll-ok", R"({"value":"5"})");  // nothing kept any more
  EXPECT_EQ(got.size(), 1u);

  RollOpts o;
  o.note = "Roll a <d20>.";
  o.value = "10";
  o.min = 1;
  o.max = 20;
  // The note is escaped, but the extra part goes into the dialog as it is, so a caller has to pass
  // finished HTML there and escape any text inside it.
  o.extra = "<p class=\"x-extra\"></p>";
  askRoll(sh, "Explosion Saving Throw", "d20 result", keep, o);
  for (auto part : {"Roll a &lt;d20&gt;.", "value=\"10\" min=\"1\" max=\"20\"", "</div><p class=\"x-extra\"></p>"})
    EXPECT_TRUE(has(sh.dlgBody, part)) << part;
  // Closing the dialog drops the callback, so the Apply that follows finds nothing to call.
  sh.click("dlg-close", "{}");
  sh.click("ask-roll-ok", R"({"value":"7"})");
  EXPECT_EQ(got.size(), 1u);

  // A callback may ask again: the second prompt keeps its own callback.
  askRoll(sh, "Dead Reckoner", "1d6 result", [&](Sheet& s, const std::string& typed) {
    got.push_back(typed);
    askRoll(s, "Blind Jump", "d100 result", keep);
  });
  // The first callback has to be let go before it runs. If it were cleared afterwards, the one
  // that it has just set for the second prompt would be lost.
  sh.click("ask-roll-ok", R"({"value":"6"})");
  EXPECT_EQ(sh.dlgTitle, "Blind Jump");
  sh.click("ask-roll-ok", R"({"value":"42"})");
  // The 5 and the 7 are missing, since they were sent when no prompt was waiting.
  EXPECT_EQ(got, (std::vector<std::string>{" 4 ", "6", "42"}));
}

TEST(HitPointsRender, ToughReachesCurrentHitPointsOnRenderWithoutAnUndoStep) {
  Table t(30, 30);
  t.sh.rec["feats"] = Json::array({Json{{"name", "Tough"}, {"active", true}}});
  // The view has to be drawn first, because drawing is what adds the bonus: 2 for each of 4 levels
  // makes 8, and 30 + 8 = 38.
  const std::string rail = t.rail();
  EXPECT_EQ(t.cur(), 38);
  EXPECT_TRUE(has(rail, "<span class=\"hp-cur\">38</span><span class=\"of\"> / 38</span>"));
  // The bonus follows from the feat and is no action of the player's, so there must be nothing to
  // undo.
  EXPECT_TRUE(t.sh.undoStack.empty());
  // The change made while drawing is also saved to the host's store, not just held in memory.
  auto stored = parseJson(t.host.store.at(std::string(KEY_LIVE)));
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["hp"]["cur"], 38);
  // Records how much of the bonus is already in the current hit points, so that it can be told
  // apart from what still has to be added.
  EXPECT_EQ((*stored)["hp"]["bonusApplied"], 8);
}

TEST(DeathSavesPanel, ShowsWhileDownOrMarkedWithBothStepsShutWhereTheyCannotGo) {
  // `box` tells whether the panel is there at all. The two lists hold pieces of HTML that must and
  // must not be on the page.
  struct Case {
    long long cur, s, f;
    bool box;
    std::vector<std::string> shown, hidden;
  };
  // Each row always has its − and +; a step that can go no further is shut.
  const std::string sPlus = "data-field=\"s\" data-step=\"1\"", sMinus = "data-field=\"s\" data-step=\"-1\"";
  const std::string fPlus = "data-field=\"f\" data-step=\"1\"", fMinus = "data-field=\"f\" data-step=\"-1\"";
  // These are what follows the step attribute in the button's HTML. Joined to one of the strings
  // above, they tell an open button from a disabled one.
  const std::string open = " aria-label=", shut = " disabled aria-label=";
  // Above 0 with no marks there is no panel. At 0 with no marks neither count can go down, so both
  // minus buttons are shut. At 7 with marks left the panel stays so they can be cleared, and 3
  // successes shut that plus.
  const Case cases[] = {
      {5, 0, 0, false, {}, {"death-adj", "death-reset", "data-panel=\"death-saves\""}},
      {0, 0, 0, true, {sPlus + open, fPlus + open, sMinus + shut, fMinus + shut, "death-reset"}, {sMinus + open}},
      {7, 3, 1, true, {sMinus + open, fMinus + open, fPlus + open, sPlus + shut}, {sPlus + open}},
  };
  for (const auto& c : cases) {
    Table t(c.cur, 30);
    t.sh.rec["death"] = Json{{"s", c.s}, {"f", c.f}};
    const std::string page = t.page();
    EXPECT_EQ(has(page, "data-panel=\"death-saves\""), c.box) << c.cur;
    for (auto part : c.shown) EXPECT_TRUE(has(page, part)) << c.cur << ": " << part;
    for (auto part : c.hidden) EXPECT_FALSE(has(page, part)) << c.cur << ": " << part;
  }
}

// The rail's hit points and concentration boxes with their controls; the spell's name is escaped.
TEST(HitPointsRail, ShowsNumbersConcentrationAndItsControls) {
  // At 0 with no death saves marked the title says dying. The 4 temporary hit points have a badge
  // of their own and are not added to the current number.
  Table t(0, 30, 4);
  std::string rail = t.rail();
  for (auto part : {"Hit points \u00b7 dying", "hp-now down", "<span class=\"badge\">+4</span>", "Not concentrating",
                    "data-act=\"hp-dlg\">Edit<", "data-act=\"quick\" data-v=\"-5\"", "data-act=\"quick\" data-v=\"5\""})
    EXPECT_TRUE(has(rail, part)) << part;
  // With nothing to concentrate on there is no button to end it.
  EXPECT_FALSE(has(rail, "conc-end"));
  EXPECT_TRUE(has(t.page(), "3 of 4 d10 left")) << "the Rests & hit points panel";

  t.sh.rec["conc"] = Json{{"spell", "<i>Bless</i>"}, {"note", "on Kael"}};
  rail = t.rail();
  for (auto part : {"<span>Concentrating</span>", "&lt;i&gt;Bless&lt;/i&gt;", "data-act=\"conc-end\">End<"})
    EXPECT_TRUE(has(rail, part)) << part;
}

// Damage while concentrating asks for the Constitution save, from the dialog and the rail alike.
TEST(ConcentrationCheck, DamageAsksForTheSaveWithItsDc) {
  // Each row starts at 20 of 30 hit points, concentrating on Bless. `temp` is there so that a
  // large hit can be taken without dropping to 0, which would end the spell instead of asking.
  struct Case {
    const char* what;
    long long temp;
    const char* act;
    Json args;
    const char* asked;  // "" when no prompt
    bool concAfter;
  };
  // The DC is half the damage, rounded down, but at least 10 and at most 30: 5 gives 10, 31 gives
  // 15 and 99 gives 30. It counts the whole hit, temporary hit points included, so 36 against 40
  // temporary ones still asks for DC 18.
  const Case cases[] = {
      {"5 from the dialog", 0, "damage", {{"value", "5"}}, "DC 10 (your save +0)", true},
      {"31 halves to 15", 20, "damage", {{"value", "31"}}, "DC 15", true},
      {"a prompt from the rail", 0, "quick", {{"v", "-5"}}, "DC 10", true},
      {"temporary hit points take it all", 40, "damage", {{"value", "36"}}, "DC 18", true},
      {"held to 30", 100, "damage", {{"value", "99"}}, "DC 30", true},
      {"dropping to 0 ends it without asking", 0, "damage", {{"value", "20"}}, "", false},
      {"0 damage asks nothing", 0, "damage", {{"value", "0"}}, "", true},
  };
  for (const Case& c : cases) {
    Table t(20, 30, c.temp);
    t.sh.rec["conc"] = Json{{"spell", "Bless"}, {"note", ""}};
    const Json v = t.click(c.act, c.args);
    const bool asked = *c.asked != 0;
    // The dialog's title is checked as well as its being open, since another dialog could be open
    // instead.
    EXPECT_EQ(t.sh.dlgOpen && t.sh.dlgTitle == "Concentration check", asked) << c.what;
    if (asked) {
      const std::string body = v["dlg"]["body"];
      EXPECT_TRUE(has(body, "Concentration: make a Constitution save, ")) << c.what;
      EXPECT_TRUE(has(body, c.asked)) << c.what << ": " << body;
      EXPECT_TRUE(has(body, ">Kept it<") && has(body, ">Lost it<")) << c.what;
    }
    EXPECT_EQ(concentrating(t.sh.rec), c.concAfter) << c.what;
  }
  // The same damage as in the first row, but with no spell to lose.
  Table quiet;
  quiet.click("damage", {{"value", "5"}});
  EXPECT_FALSE(quiet.sh.dlgOpen && quiet.sh.dlgTitle == "Concentration check") << "not concentrating";
}

TEST(ConcentrationCheck, LostItEndsTheSpellInTheDamagesStepAndKeptItGoesBack) {
  Table t;
  t.sh.rec["conc"] = Json{{"spell", "Shield of Faith"}, {"note", ""}};
  t.sh.rec["effects"] = Json::array({Json{{"id", "e1"}, {"name", "Shield of Faith"}, {"active", true}, {"conc", true}, {"ac", 2}}});
  // Opened first, so that the check replaces this dialog and has one to go back to.
  t.click("hp-dlg");
  t.click("damage", {{"value", "7"}});
  // `back` is the amount to put in the field again and `dlg` tells that the damage came from the
  // dialog. Both travel with the click.
  Json v = t.click("conc-kept", {{"back", "7"}, {"dlg", "1"}});
  EXPECT_EQ(t.sh.dlgTitle, "Hit points") << "the Hit points dialog comes back";
  EXPECT_TRUE(has(v["dlg"]["body"].get<std::string>(), "value=\"7\""));
  EXPECT_TRUE(concentrating(t.sh.rec));

  t.click("damage", {{"value", "4"}});
  // Losing the spell also removes the effect it had put on the character. The hit points go from
  // 20 to 13 with the first damage and to 9 with this one.
  t.click("conc-lost", {{"back", "4"}, {"dlg", "1"}});
  EXPECT_FALSE(concentrating(t.sh.rec));
  EXPECT_TRUE(t.sh.rec["effects"].empty());
  EXPECT_EQ(t.cur(), 9);
  // One undo takes back the damage and the lost spell together: 13 hit points, the concentration
  // and its effect all return.
  t.click("undo");
  EXPECT_EQ(t.host.lastToast(), "Undone: damage");
  EXPECT_EQ(t.cur(), 13);
  EXPECT_TRUE(concentrating(t.sh.rec));
  EXPECT_EQ(t.sh.rec["effects"].size(), 1u);

  t.click("quick", {{"v", "-1"}});
  // The damage came from the rail, so there is no `dlg` and the check closes without opening
  // anything.
  t.click("conc-kept", {{"back", ""}});
  EXPECT_FALSE(t.sh.dlgOpen) << "from the rail, nothing comes back";
}

// Three successes make the character stable, three failures dead; a natural 20 brings them back.
TEST(DeathSaves, TheCountEnds) {
  // The first fields set up a character at 0 hit points, and the ones ending in `After` are what
  // the clicks must leave.
  struct Case {
    const char* what;
    long long s, f;
    bool stable;
    std::vector<std::pair<std::string, Json>> clicks;
    long long cur, sAfter, fAfter;
    bool stableAfter;
    std::vector<std::string> shown;  // in the panel and the rail alike
    const char* railTitle = "";
  };
  // A third success clears both counts and marks the character stable. A third failure keeps them,
  // so 1 and 3 stay. Damage while stable ends that state and counts one failure. Healing and a
  // natural 20 both clear the counts, and the latter sets the hit points to 1.
  const Case cases[] = {
      {"the third success", 2, 1, false, {{"death-adj", {{"field", "s"}, {"step", "1"}}}}, 0, 0, 0, true,
       {">Stable<"}, "Hit points \u00b7 stable"},
      {"damage while stable counts a failure", 0, 0, true, {{"quick", {{"v", "-1"}}}}, 0, 0, 1, false, {"death-adj"}},
      {"healing ends it", 0, 0, true, {{"quick", {{"v", "1"}}}}, 1, 0, 0, false, {}},
      {"the third failure", 1, 2, false, {{"death-adj", {{"field", "f"}, {"step", "1"}}}}, 0, 1, 3, false,
       {">Dead<", "data-act=\"undo\""}, "Hit points \u00b7 dead"},
      {"a natural 20", 2, 2, false, {{"death-nat20", Json::object()}}, 1, 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    Table t(0, 30);
    t.sh.rec["death"] = Json{{"s", c.s}, {"f", c.f}};
    if (c.stable) t.sh.rec["death"]["stable"] = true;
    for (const auto& [act, args] : c.clicks) t.click(act, args);
    EXPECT_EQ(t.cur(), c.cur) << c.what;
    EXPECT_EQ(t.sh.rec["death"]["s"], c.sAfter) << c.what;
    EXPECT_EQ(t.sh.rec["death"]["f"], c.fAfter) << c.what;
    // Being stable is told by whether the key is there, so ending it has to remove the key.
    // Leaving it behind as false would fail here.
    EXPECT_EQ(t.sh.rec["death"].contains("stable"), c.stableAfter) << c.what;
    const std::string page = t.page(), rail = t.rail();
    for (const std::string& part : c.shown) {
      EXPECT_TRUE(has(page, part)) << c.what << ": " << part;
      // The buttons that change the counts are expected in the panel only, so that part is not
      // looked for in the rail.
      if (part != "death-adj") EXPECT_TRUE(has(rail, part)) << c.what << ": " << part;
    }
    if (*c.railTitle) EXPECT_TRUE(has(rail, c.railTitle)) << c.what;
    // Above 0 with the counts cleared, there is nothing left for the panel to show.
    if (c.cur > 0) EXPECT_FALSE(has(page, "data-panel=\"death-saves\"")) << c.what;
  }
  // Undo from the Dead box takes back the last failure.
  Table t(0, 30);
  t.sh.rec["death"] = Json{{"s", 0}, {"f", 2}};
  t.click("death-adj", {{"field", "f"}, {"step", "1"}});
  t.click("undo");
  EXPECT_EQ(t.sh.rec["death"]["f"], 2);
  EXPECT_FALSE(has(t.page(), ">Dead<"));
}

// Hit Dice spent in the Short Rest dialog are part of the rest: listed, given back by Cancel, and
// one undo step with the rest once it is completed.
TEST(ShortRest, HitDiceSpentBelongToTheRest) {
  // Spends two dice from the Short Rest dialog. Each click carries the number spent so far, and
  // the loop checks that the redrawn dialog offers that number, 0 and then 1. The `rest` argument
  // is what brings the Short Rest dialog back after the roll.
  auto spendTwo = [](Table& t) {
    t.click("skill-cycle", {{"name", "Stealth"}});  // an earlier step, which must stay
    t.click("rest", {{"long", "0"}});
    for (const auto& [spent, roll] : {std::pair{"0", "6"}, std::pair{"1", "3"}}) {
      const std::string body = viewOf(t.sh.view())["dlg"]["body"];
      EXPECT_TRUE(has(body, std::string("data-act=\"hit-die\" data-rest=\"short\" data-spent=\"") + spent)) << body;
      t.click("hit-die", {{"rest", "short"}, {"spent", spent}});
      t.click("ask-roll-ok", {{"value", roll}});
    }
  };
  {
    Table t;  // 20 of 30, 3 Hit Dice left, Constitution +0
    spendTwo(t);
    const Json v = viewOf(t.sh.view());
    EXPECT_EQ(v["dlg"]["title"], "Short Rest");
    const std::string body = v["dlg"]["body"];
    EXPECT_TRUE(has(body, ">Hit Dice spent</th><td>2 this rest")) << body;
    EXPECT_TRUE(has(body, "data-act=\"rest-cancel\" data-spent=\"2\">Cancel<")) << body;
    // The rolls 6 and 3 with a modifier of 0 heal 9, from 20 to 29. The healing is applied at
    // once, before the rest is completed.
    EXPECT_EQ(t.cur(), 29);
    // The count tells how many steps to take back. It must match the dice really spent, or the
    // earlier skill step would go too.
    t.click("rest-cancel", {{"spent", "2"}});
    EXPECT_FALSE(t.sh.dlgOpen);
    EXPECT_EQ(t.cur(), 20) << "Cancel gives the healing back";
    EXPECT_EQ(t.sh.rec["hd"]["left"], 3);
    EXPECT_EQ(t.sh.undoStack.back().label, "skill proficiency") << "and the dice's steps with it";
  }
  {
    Table t;
    spendTwo(t);
    // The steps of the two dice are folded into that of the rest, so its label is on top and a
    // single undo returns both the hit points and the dice.
    t.click("rest-confirm", {{"long", "0"}, {"spent", "2"}});
    EXPECT_EQ(t.cur(), 29);
    EXPECT_EQ(t.sh.undoStack.back().label, "short rest");
    t.click("undo");
    EXPECT_EQ(t.cur(), 20) << "one Undo takes back the rest and its dice";
    EXPECT_EQ(t.sh.rec["hd"]["left"], 3);
  }
}
