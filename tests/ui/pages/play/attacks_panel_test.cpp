// Attacks at the table: the panel, the attack editor, the Why? dialog and the atk- actions.
#include "rules/engine/derived_fixtures.hpp"
#include "support/sheet_fixture.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {

// A sheet on the play page, built from a given record or from the default one. Its helpers work on
// the live record, and dialog and page show what is drawn from it.
struct Table : test::SheetAt {
  using SheetAt::SheetAt;
  std::size_t attacks() { return sh.rec["attacks"].size(); }
  // Adds an attack through the real action and then overwrites the given keys in the record, so
  // whatever is not named keeps its default, such as 1d8 dice and automatic ability. The new
  // attack is the last in the list. The editor that opens with it is closed again, and the add
  // leaves an undo step behind.
  void add(const Json& over) {
    sh.click("atk-add", "{}");
    for (const auto& [k, v] : over.items()) sh.rec["attacks"].back()[k] = v;
    sh.click("dlg-close", "{}");
  }
};

// Shared by the three Gadgeteer rows below, since the hint stays the same at levels 10, 11 and 17.
constexpr const char* GADGETEER_HINT =
    "Experimental Frame integrated weapons and M.A.C. use Intelligence: set Ability to Intelligence.";

}  // namespace

TEST(AttackActions, AddMakesANewAttackOpenInTheEditorAndUndoesAsAttack) {
  // One weapon and one item of another category, so that the editor's weapon list can be seen to
  // filter.
  Table t(test::withItems(test::character("Fighter"), {test::item("w1", {{"name", "Arc Baton"}, {"cat", "Weapon"}}),
                                                       test::item("r1", {{"name", "Ring"}, {"cat", "Wondrous"}})}));
  Json v = viewOf(t.sh.click("atk-add", "{}"));
  ASSERT_EQ(t.attacks(), 1u);
  // A reference into the record: it may be read while the attack exists, but not after the undo at
  // the end.
  const Json& a = t.sh.rec["attacks"][0];
  EXPECT_EQ(a["name"], "New attack");
  EXPECT_EQ(a["abil"], "auto");
  EXPECT_EQ(a["dice"], "1d8");
  EXPECT_EQ(a["proficient"], true);
  EXPECT_EQ(a["addMod"], true);
  for (auto key : {"twoHanded", "gwf", "ranged"}) EXPECT_EQ(a[key], false) << key;
  for (auto key : {"misc", "dmgMisc"}) EXPECT_EQ(a[key], 0) << key;
  for (auto key : {"weaponKey", "type", "props", "mastery", "ammoKey", "notes"}) EXPECT_EQ(a[key], "") << key;
  EXPECT_FALSE(a["id"].get<std::string>().empty());
  // The link to an inventory item is absent, not empty, until a weapon is chosen in the editor.
  EXPECT_FALSE(a.contains("itemId"));

  EXPECT_EQ(v["dlg"]["title"], "Edit attack");
  const std::string body = v["dlg"]["body"];
  for (auto part : {"data-bind=\"attacks.0.name\"", "<option value=\"\" selected>\u2014 none (a custom attack) \u2014",
                    "<option value=\"w1\">Arc Baton</option>",
                    "<option value=\"auto\" selected>Automatic (finesse / "
                    "ranged aware)</option>",
                    "<option value=\"cha\">Charisma</option>", "placeholder=\"1d8\"", "placeholder=\"Radiant\"",
                    "placeholder=\"Finesse, Versatile (1d10)\"", ">Attack bonus<", ">Damage bonus<", ">Mastery<",
                    "Two-handed (uses Versatile damage)", "data-bind=\"attacks.0.ranged\"",
                    "data-bind=\"attacks.0.proficient\" checked", "Add ability modifier to damage", ">Notes<", ">Done<",
                    "data-act=\"atk-del\" data-i=\"0\"", ">Delete attack<"})
    EXPECT_TRUE(has(body, part)) << part;
  EXPECT_FALSE(has(body, ">Ring<"));  // only weapons can carry an attack
  EXPECT_FALSE(has(body, "Mastery Mods"));
  EXPECT_FALSE(has(body, "class=\"hint\""));

  // Choosing the weapon links the attack to it.
  t.sh.input("attacks.0.itemId", "select", "w1", true);
  EXPECT_EQ(t.sh.rec["attacks"][0]["itemId"], "w1");

  // One undo takes away the whole attack although a weapon was chosen after the add, so that
  // choice put no step of its own on top.
  t.sh.click("undo", "{}");
  EXPECT_EQ(t.host.lastToast(), "Undone: attack");
  EXPECT_EQ(t.attacks(), 0u);
}

TEST(AttackActions, EditorOffersMasteryModsAndClassHints) {
  // The levels sit on the edges: no tick box at 10, one extra die from 11, two at 17. The two
  // Paladins differ by oath, and the Sun row, at level 17, shows that neither a high level nor the
  // class alone brings up the tick box or a hint.
  const struct {
    const char* why;
    Json rec;
    const char* tick;  // empty: none
    const char* hint;  // empty: none
  } cases[] = {
      {"Gadgeteer 10", test::gadgeteer("maker", 10), "", GADGETEER_HINT},
      {"Gadgeteer 11", test::gadgeteer("maker", 11), "Mastery Mods (+one die)", GADGETEER_HINT},
      {"Gadgeteer 17", test::gadgeteer("maker", 17), "Mastery Mods (+two dice)", GADGETEER_HINT},
      {"Gamma Knight",
       [] {
         // The oath has to be set on a finished record, so a lambda called on the spot builds the
         // value inside the table.
         Json r = test::character("Paladin", 3);
         r["oath"] = "gamma";
         return r;
       }(),
       "",
       "Gamma Blade: set Ability to Charisma to use Charismatic Attacks, and tick Ranged for Projected Blade (30/120 "
       "ft)."},
      {"Oath of the Sun",
       [] {
         Json r = test::character("Paladin", 17);
         r["oath"] = "sun";
         return r;
       }(),
       "", ""},
  };
  for (const auto& c : cases) {
    Table t(c.rec);
    t.sh.click("atk-add", "{}");
    const std::string body = t.dialog();
    // Comparing presence with whether the expected text is empty checks both ways: the tick box
    // must appear where one is named and must be missing where none is.
    EXPECT_EQ(has(body, "Mastery Mods"), *c.tick != '\0') << c.why;
    if (*c.tick) EXPECT_TRUE(has(body, c.tick)) << c.why;
    if (*c.tick) EXPECT_TRUE(has(body, "data-bind=\"attacks.0.mmod\"")) << c.why;
    EXPECT_EQ(has(body, "class=\"hint\""), *c.hint != '\0') << c.why;
    if (*c.hint) EXPECT_TRUE(has(body, c.hint)) << c.why;
  }
}

TEST(AttackActions, EditDeleteAndBadIndices) {
  Table t;
  t.add({{"name", "Sword"}});
  t.add({{"name", "Bow"}});
  // Drops the steps left by the two adds, so that an empty stack afterwards proves the bad clicks
  // recorded nothing.
  t.sh.undoStack.clear();

  // A click naming no attack does nothing.
  for (auto args : {R"({"i":"7"})", R"({"i":"-1"})", R"({"i":"1x"})", "{}"})
    for (auto act : {"atk-edit", "atk-del", "atk-why"}) t.sh.click(act, args);
  // With two attacks, 7 is past the end and -1 is before the start. "1x" has to be refused as a
  // whole: read only up to its first letter it would mean 1 and delete the Bow.
  EXPECT_EQ(t.attacks(), 2u);
  EXPECT_FALSE(t.sh.dlgOpen);
  EXPECT_TRUE(t.sh.undoStack.empty());

  t.sh.click("atk-edit", R"({"i":"1"})");
  EXPECT_EQ(t.sh.dlgTitle, "Edit attack");
  EXPECT_TRUE(has(t.dialog(), "value=\"Bow\""));
  // The deleted attack is the one open in the editor, so the dialog has to close with it; its
  // fields are bound to attacks.1, which no longer exists.
  t.sh.click("atk-del", R"({"i":"1"})");
  EXPECT_FALSE(t.sh.dlgOpen);
  ASSERT_EQ(t.attacks(), 1u);
  EXPECT_EQ(t.sh.rec["attacks"][0]["name"], "Sword");

  t.sh.click("undo", "{}");
  EXPECT_EQ(t.host.lastToast(), "Undone: attack");
  // The undo must put the Bow back at its old index, behind the Sword, and not just somewhere in
  // the list.
  ASSERT_EQ(t.attacks(), 2u);
  EXPECT_EQ(t.sh.rec["attacks"][1]["name"], "Bow");
}

TEST(AttackActions, WhyExplainsToHitAndDamage) {
  // Dexterity 18 gives +4 and the other scores give +0, so a modifier of +4 in a row shows that
  // Dexterity was picked.
  Json rec = test::character("Fighter", 1, {10, 18, 10, 10, 10, 10});
  rec["effects"].push_back(test::effect("Bless", {{"atkDice", "1d4"}}));
  rec["effects"].push_back(test::effect("Curse", {{"atk", -3}, {"dmgFlat", 1}}));
  Table t(rec);
  // To hit: 2 for proficiency, 4 for Dexterity and -3 from Curse make +3. Damage: 2d6 and Curse's
  // 1 make 2d6+1, because a Firearm adds no ability modifier.
  t.add({{"name", "<Carbine>"}, {"dice", "2d6"}, {"type", "Radiant"}, {"props", "Blaster (80/320), Firearm"}});
  // The bare attack: with no name it is titled "Attack", without proficiency that row reads +0,
  // and the automatic ability falls to Strength. With no dice, Curse's +1 is all the damage there
  // is.
  t.add({{"name", ""}, {"dice", ""}, {"proficient", false}});
  // Bless is switched off for the first dialog, so its die must be missing from the rows and from
  // the total.
  t.sh.rec["effects"][0]["active"] = false;

  t.sh.click("atk-why", R"({"i":"0"})");
  // The title is held as plain text, while the body is markup and must show the same name escaped.
  EXPECT_EQ(t.sh.dlgTitle, "Why: <Carbine>");
  std::string body = t.dialog();
  for (auto part :
       {"<h4>To hit</h4>", "<span>Proficiency bonus</span><b>+2</b>", "<span>Dexterity modifier</span><b>+4</b>",
        "<span>Effects, feats &amp; items</span><b>\u22123</b>", "Total +3</p>", "<h4>Damage</h4>",
        "<span>&lt;Carbine&gt;</span><b>2d6 Radiant</b>", "<span>Curse</span><b>+1 Radiant</b>",
        "Total 2d6+1 \u00b7 Firearm: no ability modifier is added to damage (VK p.161)"})
    EXPECT_TRUE(has(body, part)) << part;
  EXPECT_FALSE(has(body, "rolled with the attack"));

  // With Bless on: its rider after the lines, in the accent colour, and in the total.
  t.sh.rec["effects"][0]["active"] = true;
  t.sh.click("atk-why", R"({"i":"1"})");
  EXPECT_EQ(t.sh.dlgTitle, "Why: Attack");
  body = t.dialog();
  for (auto part : {"<span>Proficiency bonus</span><b>+0</b>", "<span>Strength modifier</span><b>+0</b>",
                    "<span>Bless</span><b class=\"acc\">+1d4</b>",
                    "Total \u22123 +1d4 \u2014 the dice are rolled with the attack", "Total +1</p>"})
    EXPECT_TRUE(has(body, part)) << part;
  EXPECT_FALSE(has(body, "Firearm"));
}

// The weapon row of Why? shows the dice as typed, a plain number in them included; the modifier
// joins only the total. With no dice and the modifier switched off, its row stays at +0.
TEST(AttackActions, WhyShowsTheWeaponDiceAsTyped) {
  // Strength 14 gives the +2 that is added at the end of the totals.
  Table t(test::character("Fighter", 1, {14, 10, 10, 10, 10, 10}));
  t.add({{"name", "Maul"}, {"dice", "1d8 + 1d4 - 5"}, {"type", "Bludgeoning"}});
  t.add({{"name", "Shove"}, {"dice", ""}, {"addMod", false}});
  t.sh.click("atk-why", R"({"i":"0"})");
  std::string body = t.dialog();
  EXPECT_TRUE(has(body, "<span>Maul</span><b>1d8+1d4-5 Bludgeoning</b>")) << body;
  EXPECT_TRUE(has(body, "Total 1d8+1d4-5+2</p>")) << body;
  // A critical hit doubles the number of dice and nothing else: 1d8 and 1d4 become 2d8 and 2d4,
  // while the -5 and the +2 count once.
  EXPECT_TRUE(has(body, ">Crit 2d8+2d4-5+2</p>")) << body;
  EXPECT_TRUE(has(t.page(), ">Crit 2d8+2d4-5+2</p>")) << "the card offers it too";
  t.sh.click("atk-why", R"({"i":"1"})");
  body = t.dialog();
  EXPECT_TRUE(has(body, "<span>Ability modifier</span><b>+0</b>")) << body;
  EXPECT_TRUE(has(body, "Total \u2014</p>")) << body;
  EXPECT_FALSE(has(body, "Crit")) << "no dice, no crit text";
}

TEST(AttackActions, PanelRowsAndTheirButtons) {
  // Strength 16 gives +3 and proficiency +2. The weapon starts unequipped, which matters only to
  // the attack linked to it.
  Table t(test::withItems(test::character("Fighter", 1, {16, 10, 10, 10, 10, 10}),
                          {test::item("w1", {{"name", "Arc Baton"}, {"cat", "Weapon"}, {"eq", false}})}));
  std::string page = t.page();
  EXPECT_TRUE(has(page, ">Attacks<"));
  EXPECT_TRUE(has(page, "No attacks yet."));
  EXPECT_TRUE(has(page, "data-act=\"atk-add\""));

  t.add({{"name", "Sword"}, {"type", "Slashing"}, {"misc", -8}});
  t.add({{"name", "Baton"}, {"itemId", "w1"}});
  page = t.page();
  EXPECT_TRUE(has(page, "2 attacks"));
  EXPECT_TRUE(has(page, "<div class=\"atk-hit\"><b>\u22123</b>"));  // +2 +3 -8: a true minus sign
  EXPECT_TRUE(has(page, "<b>1d8+3</b><small>Slashing</small>"));
  // The Baton has no misc bonus, so its +5 is plain 2 + 3; being unusable does not change the
  // numbers shown.
  EXPECT_TRUE(has(page, "<div class=\"atk-hit\"><b>+5</b>"));
  EXPECT_TRUE(has(page, "<b>1d8+3</b><small>damage</small>"));  // no damage type
  EXPECT_TRUE(has(page, "atk-card off"));
  // The item name stands between Unicode isolate marks, which keep a name in right-to-left script
  // from reordering the sentence around it. The apostrophe is escaped because this is markup.
  EXPECT_TRUE(has(page, "\u2068Arc Baton\u2069 is unequipped \u2014 this attack can&#39;t be used right now."));
  for (auto part : {"data-act=\"atk-why\" data-i=\"1\"", "data-act=\"atk-edit\" data-i=\"1\""})
    EXPECT_TRUE(has(page, part)) << part;

  // Equipping the weapon brings its attack back.
  t.sh.rec["inventory"][0]["eq"] = true;
  EXPECT_FALSE(has(t.page(), "atk-card off"));
}
