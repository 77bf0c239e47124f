// The Equipment page: its panels drawn from the record, the Pack search and filter, the questions a
// catalogue entry asks, the tick and delete with the legacy worn-armour fields, containers, quick use,
// the conversion notes, and input a player should never be able to break it with.
#include "record/record.hpp"
#include "rules/engine/attacks.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/gear/containers.hpp"
#include "ui/pages/gear/pack.hpp"
#include "ui/pages/gear/quick_use.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {

// Runs the fields through normItem, so a test item has the same normalised shape as one the code
// under test would meet. The id is written last and wins over an id among the fields. The fields
// come in by value, so the caller's copy stays as it was.
Json itemOf(std::string_view id, Json fields) {
  fields["id"] = id;
  return normItem(fields);
}

// Fixture that boots a sheet on a fake host, puts the given items in the inventory and opens the
// gear tab. The host is declared before the sheet because members are built in that order and the
// sheet is built from the host.
struct Gear {
  vk::test::FakeHost host;
  Sheet sh{host};
  explicit Gear(std::vector<Json> items = {}) {
    sh.boot();
    // Items go straight into the record, past the add actions, so nothing here decides whether
    // they are worn. Their order is kept: the position in the vector is the "i" that item-eq,
    // item-use and item-del take.
    for (Json& it : items) sh.rec["inventory"].push_back(std::move(it));
    sh.goTab("gear");
  }
  // Draws the page again on each call, so a change a test writes directly to sh.rec shows in the
  // next call.
  std::string page() { return viewOf(sh.view())["page"].get<std::string>(); }
  // Arguments go in as JSON text, and the view that this click produced comes back. A test needs
  // that returned view when something is drawn once and gone from the next page().
  Json click(const std::string& action, const Json& args = Json::object()) {
    return viewOf(sh.click(action, args.dump()));
  }
  // Gives an empty string while no dialog is open, so comparing a title also checks that the
  // dialog is open.
  std::string dlgTitle() { return sh.dlgOpen ? sh.dlgTitle : std::string(); }
  // The reference points into the record's array. Take it again after a click that adds, deletes
  // or undoes, since the array may have moved or been replaced.
  const Json& inv(std::size_t i) { return sh.rec["inventory"][i]; }
  std::size_t items() { return sh.rec["inventory"].size(); }
  // The markup of one panel of the page.
  std::string panelOf(const std::string& id) {
    const std::string html = page();
    const std::size_t at = html.find("data-panel=\"" + id + "\"");
    // An absent panel gives an empty string, which is how the conversion notes test sees that its
    // panel has gone.
    if (at == std::string::npos) return {};
    // The search starts one character on so that it doesn't find this panel again. The slice runs
    // up to the next panel's attribute, or to the end of the page for the last panel.
    const std::size_t next = html.find("data-panel=\"", at + 1);
    return html.substr(at, next == std::string::npos ? std::string::npos : next - at);
  }
};

}  // namespace

TEST(GearPage, PanelsInOrderWithTheirSummaries) {
  // One consumable, a conversion note and weight tracking are the conditions for the three panels
  // that come and go. The second half of the test takes each condition away and expects those
  // panels to vanish.
  Gear g(std::vector<Json>{itemOf("p", {{"name", "Healing Potion"}, {"cat", "Consumable"}, {"qty", 2}})});
  g.sh.rec["convertNotes"] = Json::array({"Your grafts are items now."});
  g.sh.rec["settings"]["trackWeight"] = true;
  const std::string html = g.page();
  std::size_t last = 0;
  for (const char* id : {"check-these-after-the-update", "loadout", "what-your-gear-does", "quick-use", "money",
                         "inventory", "containers", "carrying-capacity", "your-notes-for-this-page"}) {
    const std::size_t at = html.find("data-panel=\"" + std::string(id) + "\"");
    // Stops the test here, because npos stored as the last position would make each later
    // comparison fail as well and hide which panel was missing.
    ASSERT_NE(at, std::string::npos) << id;
    EXPECT_GT(at, last) << id;
    last = at;
  }
  EXPECT_TRUE(has(html, "AC 10 \u00b7 0/3 attuned"));
  // The summary counts entries, not quantities: the two potions are one entry.
  EXPECT_TRUE(has(g.panelOf("inventory"), "1 item"));
  EXPECT_TRUE(has(g.panelOf("quick-use"), "1 item"));
  EXPECT_TRUE(has(g.panelOf("what-your-gear-does"), "Nothing you have equipped changes your numbers right now."));

  g.sh.rec["settings"]["trackWeight"] = false;
  g.sh.rec.erase("convertNotes");
  g.sh.rec["inventory"] = Json::array();
  const std::string bare = g.page();
  for (const char* id : {"check-these-after-the-update", "quick-use", "carrying-capacity"})
    EXPECT_FALSE(has(bare, "data-panel=\"" + std::string(id) + "\"")) << id;
  EXPECT_TRUE(has(bare, "Nothing here yet \u2014 search above to add something."));
}

TEST(GearPage, ZipSearchListsOwnItemsThenTheCatalogueThenTheCustomWayOut) {
  Gear g(std::vector<Json>{itemOf("z", {{"name", "Zip ties"}, {"cat", "Gear"}}),
                           itemOf("r", {{"name", "Rope"}, {"cat", "Gear"}})});
  // The query has stray spaces and capitals. It is trimmed and matched without regard to case, yet
  // the custom item button keeps the capitals as typed: "ZIP".
  g.sh.setQuery("inv", "  ZIP ");
  const std::string pack = g.panelOf("inventory");
  // Offsets into one drawing of the panel, so comparing them compares the order on the page: own
  // items, the heading, then the catalogue entries.
  const std::size_t own = pack.find("Zip ties"), heading = pack.find("Add from the catalogue"),
                    zipgun = pack.find("<b>Zipgun</b>"), custom = pack.find("Add \u201cZIP\u201d as a custom item");
  ASSERT_NE(own, std::string::npos);
  ASSERT_NE(zipgun, std::string::npos);
  EXPECT_LT(own, heading);
  EXPECT_LT(heading, zipgun);
  EXPECT_LT(zipgun, custom);
  EXPECT_TRUE(has(pack, "<b>Zipgun</b><span class=\"tags\">Velkar \u00b7 Weapon \u00b7 Uncommon</span>"));
  EXPECT_FALSE(has(pack, "Rope"));
  EXPECT_TRUE(has(pack, "2 items")) << "the summary counts every item, whatever is listed";

  g.sh.setQuery("inv", "xyzzy");
  const std::string none = g.panelOf("inventory");
  EXPECT_TRUE(has(none, "Nothing in your pack matches \u201cxyzzy\u201d."));
  EXPECT_TRUE(has(none, "No catalogue item matches."));
  EXPECT_TRUE(has(none, "Add \u201cxyzzy\u201d as a custom item"));
}

// A generic catalogue entry takes two clicks: cat-add opens the question and cat-add-base brings
// the answer. The answer holds just the weapon's name, so the sheet has to remember the entry
// between the two.
TEST(GearPage, WeaponPlusOneAsksWhichWeaponAndAddsItWithItsAttackNumbers) {
  Gear g;
  g.sh.setQuery("inv", "weapon +1");
  g.click("cat-add", {{"key", "SRD:weapon-1"}});
  ASSERT_EQ(g.dlgTitle(), "Which weapon is it?");
  EXPECT_TRUE(has(g.sh.dlgBody, "Laser Sword \u2014 1d8 Radiant"));
  EXPECT_EQ(g.items(), 0u) << "nothing is added before the answer";

  g.click("cat-add-base", {{"v", "Laser Sword"}});
  ASSERT_EQ(g.items(), 1u);
  const Json& it = g.inv(0);
  EXPECT_EQ(it["name"], "Laser Sword +1");
  EXPECT_EQ(it["base"], "Laser Sword");
  EXPECT_EQ(it["plus"], 1);
  EXPECT_EQ(it["eq"], true);
  EXPECT_EQ(g.host.lastToast(), "Added Laser Sword +1");
  EXPECT_FALSE(g.sh.dlgOpen);
  EXPECT_EQ(g.sh.search.pack, "");
  // Open rows are kept by item id, not by position, and the new item's row starts open.
  EXPECT_EQ(g.sh.gear.openRows.count(it["id"].get<std::string>()), 1u);
  // The remembered entry is dropped once the item is added, so a later answer can't add it again.
  EXPECT_TRUE(g.sh.gear.waitingKey.empty());

  // Adding the weapon also made its attack row, which points back to the item through itemId.
  ASSERT_EQ(g.sh.rec["attacks"].size(), 1u);
  const Json& a = g.sh.rec["attacks"][0];
  EXPECT_EQ(a["name"], "Laser Sword +1");
  EXPECT_EQ(a["dice"], "1d8");
  EXPECT_EQ(a["type"], "Radiant");
  EXPECT_EQ(a["props"], "Finesse, Versatile (1d10)");
  // Without itemId the copy can't reach the item and its +1. Comparing the two isolates that bonus
  // whatever the character's own modifiers are: one more to hit, and 1d8+1 against 1d8 for damage.
  Json plain = a;
  plain.erase("itemId");
  EXPECT_EQ(atkToHit(g.sh.rec, a), atkToHit(g.sh.rec, plain) + 1);
  EXPECT_EQ(dmgString(g.sh.rec, a), "1d8+1");
  EXPECT_EQ(dmgString(g.sh.rec, plain), "1d8");

  const std::string html = g.page();
  EXPECT_TRUE(has(html, "<details class=\"card\" open><summary data-act=\"item-fold\" data-id=\"" +
                            it["id"].get<std::string>() + "\""));
  EXPECT_TRUE(has(html, "<span class=\"ssub\">+1</span>")) << "the weapon slot shows its +N";
  // One undo takes back the whole addition. The references taken above point into the record, so
  // they must not be read past this click.
  g.click("undo");
  EXPECT_EQ(g.host.lastToast(), "Undone: add");
  EXPECT_EQ(g.items(), 0u);
}

TEST(GearPage, AFullBlasterIsOfferedDisabledAndTheModCanStayInThePack) {
  // A mod names its blaster's id in "in". The three mods fill this pistol, and with the pistol
  // itself the pack starts at four items.
  std::vector<Json> items{itemOf("b", {{"name", "Antimatter Pistol"}, {"cat", "Weapon"}, {"eq", true}})};
  for (const char* id : {"m1", "m2", "m3"})
    items.push_back(itemOf(id, {{"name", "Antimatter Battery"}, {"cat", "Blaster Mod"}, {"in", "b"}}));
  Gear g(items);
  g.click("cat-add", {{"key", "VK:aimbot"}});
  ASSERT_EQ(g.dlgTitle(), "Fit it to which blaster?");
  EXPECT_TRUE(has(g.sh.dlgBody,
                  "data-act=\"cat-add-host\" data-v=\"b\" disabled><b>Antimatter Pistol</b><span "
                  "class=\"meta\">Antimatter Pistol already has 3 mods \u2014 remove one first</span>"));
  // Answering with the full blaster anyway is refused: the dialog stays and no undo step is left.
  const std::size_t steps = g.sh.undoStack.size();
  g.click("cat-add-host", {{"v", "b"}});
  EXPECT_EQ(g.host.lastToast(), "Antimatter Pistol already has 3 mods \u2014 remove one first");
  EXPECT_EQ(g.items(), 4u);
  EXPECT_TRUE(g.sh.dlgOpen);
  EXPECT_EQ(g.sh.undoStack.size(), steps);

  // An empty answer means no blaster: the mod goes into the pack as the fifth item, with no "in"
  // field at all rather than an empty one.
  g.click("cat-add-host", {{"v", ""}});
  ASSERT_EQ(g.items(), 5u);
  EXPECT_EQ(g.inv(4)["name"], "Aimbot");
  EXPECT_FALSE(g.inv(4).contains("in"));
  EXPECT_EQ(g.host.lastToast(), "Added Aimbot");

  // With a free place the blaster says how many mods it holds.
  g.sh.rec["inventory"].erase(1);
  // Index 1 was the first battery, so two fitted mods remain. The loose Aimbot doesn't count
  // towards the pistol, which gives 2 of 3.
  g.click("cat-add", {{"key", "VK:aimbot"}});
  EXPECT_TRUE(has(g.sh.dlgBody, "<b>Antimatter Pistol</b><span class=\"meta\">2 of 3 mods</span>"));
}

// Both grafts belong in Arms. The first finds the slot free and arrives on; the second arrives
// off, so adding from the catalogue doesn't cause a clash.
TEST(GearPage, ASecondGraftArrivesOffAndSwitchedOnShowsTheClash) {
  Gear g;
  g.click("cat-add", {{"key", "VK:arm-blade"}});
  g.click("cat-add", {{"key", "VK:additional-arms"}});
  ASSERT_EQ(g.items(), 2u);
  EXPECT_EQ(g.inv(0)["eq"], true);
  EXPECT_EQ(g.inv(1)["eq"], false);
  std::string loadout = g.panelOf("loadout");
  EXPECT_TRUE(has(loadout, ">Body<"));
  EXPECT_FALSE(has(loadout, "Two active grafts"));

  // Without an "on" argument the click toggles. Switching on the second graft is allowed and
  // answered with a warning, not refused, and the slot's +1 stands for the graft beyond the one it
  // holds.
  g.click("item-eq", {{"i", "1"}});
  loadout = g.panelOf("loadout");
  EXPECT_TRUE(has(loadout, "title=\"A body slot holds one graft (VK p.175)\">+1</span>"));
  EXPECT_TRUE(has(loadout,
                  "<b>Two active grafts in Arms.</b> A body slot holds one at a time (VK p.175) \u2014 "
                  "switch one off."));
  g.click("undo");
  EXPECT_EQ(g.host.lastToast(), "Undone: equip");
}

// The two kinds settle a clash in opposite ways: a second shield stays off and leaves the first
// on, while a new armour goes on and takes the old one off. Indexes follow the order of adding:
// shields 0 and 1, jacket 2, suit 3.
TEST(GearPage, ShieldAndArmourExchange) {
  Gear g;
  g.click("cat-add", {{"key", "VK:shield"}});
  g.click("cat-add", {{"key", "VK:shield"}});
  EXPECT_EQ(g.inv(0)["eq"], true);
  EXPECT_EQ(g.inv(1)["eq"], false) << "a second shield arrives off";
  g.click("cat-add", {{"key", "VK:flight-jacket"}});
  g.click("cat-add", {{"key", "VK:monoplate-suit"}});
  EXPECT_EQ(g.inv(2)["eq"], false) << "the new armour takes the old one off";
  EXPECT_EQ(g.inv(3)["eq"], true);
}

TEST(GearPage, TakingOffOrDeletingClearsTheLegacyWornFields) {
  Gear g(std::vector<Json>{itemOf("a", {{"name", "Flight Jacket"}, {"cat", "Armour"}, {"eq", true}}),
                           itemOf("s", {{"name", "Shield"}, {"cat", "Shield"}, {"eq", true}})});
  // The armour object is a second account of what is worn, beside each item's own "eq". It is set
  // to agree with the items here, so the test can see that taking an item off updates both.
  g.sh.rec["armour"]["id"] = "Flight Jacket";
  g.sh.rec["armour"]["shield"] = true;
  g.click("item-eq", {{"i", "0"}});
  EXPECT_EQ(g.sh.rec["armour"]["id"], "");
  // AC 12 is the bare 10 plus 2 for the shield, with nothing left from the jacket. Once the shield
  // is off as well, the page is back to 10.
  EXPECT_TRUE(has(g.page(), "AC 12 \u00b7")) << "the shield is all that is left";
  // A bound check box (the graft switches at the table) takes the shield off the same way.
  g.sh.input("inventory.1.eq", "check", "false", false);
  EXPECT_EQ(g.sh.rec["armour"]["shield"], false);
  EXPECT_TRUE(has(g.page(), "AC 10 \u00b7"));

  // Deleting a worn item is a separate path from unticking it and has to clear the same field. It
  // uses a fresh sheet so that the unticking above can't have cleared it already.
  Gear d(std::vector<Json>{itemOf("s", {{"name", "Shield"}, {"cat", "Shield"}, {"eq", true}})});
  d.sh.rec["armour"]["shield"] = true;
  d.click("item-del", {{"i", "0"}});
  EXPECT_EQ(d.items(), 0u);
  EXPECT_EQ(d.sh.rec["armour"]["shield"], false);
  d.click("undo");
  EXPECT_EQ(d.host.lastToast(), "Undone: item");
  EXPECT_EQ(d.items(), 1u);
}

TEST(GearPage, EquippedChipCountsLiveItems) {
  // Two of these four are live: the graft, which is on, and the weapon built into it, which has no
  // tick of its own and follows its host. The ring is ticked but needs attunement it lacks, and
  // the rope is not equipped.
  Gear g(std::vector<Json>{itemOf("g", {{"name", "Arm Blade"}, {"cat", "Graft"}, {"slot", "Arms"}, {"eq", true}}),
                           itemOf("w", {{"name", "Blade"}, {"cat", "Weapon"}, {"in", "g"}}),
                           itemOf("r", {{"name", "Ring"}, {"cat", "Wondrous"}, {"attuneReq", true}, {"eq", true}}),
                           itemOf("x", {{"name", "Rope"}, {"cat", "Gear"}})});
  std::string pack = g.panelOf("inventory");
  EXPECT_TRUE(has(pack, ">All (4)<"));
  EXPECT_TRUE(has(pack, ">Equipped (2)<")) << "the built-in weapon counts, the unattuned ring does not";
  g.click("inv-filter", {{"v", "equipped"}});
  pack = g.panelOf("inventory");
  EXPECT_TRUE(has(pack, "Blade"));
  EXPECT_FALSE(has(pack, "Rope"));
  EXPECT_FALSE(has(pack, ">Ring"));
  // This filter goes by what the item is, not by whether it works now, so the unattuned ring is
  // listed here.
  g.click("inv-filter", {{"v", "magic"}});
  EXPECT_TRUE(has(g.panelOf("inventory"), ">Ring<"));
  // An unknown filter name is ignored and the filter chosen before stays.
  g.click("inv-filter", {{"v", "<bogus>"}});
  EXPECT_EQ(g.sh.gear.filter, "magic");
}

// Rings a, b and c start attuned and d does not, so the character stands exactly at the limit of 3
// before the first tick.
TEST(GearPage, TheTickAttunesWhatNeedsItAndToastsPastTheLimit) {
  std::vector<Json> rings;
  for (const char* id : {"a", "b", "c", "d"})
    rings.push_back(itemOf(
        id,
        {{"name", std::string("Ring ") + id}, {"cat", "Wondrous"}, {"attuneReq", true}, {"attuned", id[0] != 'd'}}));
  Gear g(rings);
  EXPECT_TRUE(has(g.page(), "title=\"Attune or unattune this item\""));
  // Each tick carries its own item's name.
  for (const char* id : {"a", "b", "c", "d"})
    EXPECT_EQ(count(g.page(), "aria-label=\"Attune or unattune Ring " + std::string(id) + "\""), 1u) << id;
  // For an item that needs attunement the tick changes "attuned". Going past the limit is let
  // through with a toast and a warning in the loadout, and a fourth chip is drawn for it.
  g.click("item-eq", {{"i", "3"}});
  EXPECT_EQ(g.inv(3)["attuned"], true);
  EXPECT_EQ(g.host.lastToast(), "That is 4 attuned items \u2014 your limit is 3");
  const std::string loadout = g.panelOf("loadout");
  EXPECT_TRUE(has(loadout, "You are attuned to more items than your limit allows."));
  EXPECT_TRUE(has(loadout, "4 / 3"));
  EXPECT_EQ(count(loadout, "class=\"att-chip filled\""), 4u);

  // The same tick now ends the first ring's attunement, bringing the count down to 3. That gives
  // the dialog a ring to offer, and picking it passes the limit again by the other path, with the
  // same toast.
  g.click("item-eq", {{"i", "0"}});
  g.click("slot-open", {{"slot", "attune"}});
  EXPECT_EQ(g.dlgTitle(), "Attune an item");
  EXPECT_TRUE(has(g.sh.dlgBody, "Attuning takes a Short Rest focused on the item."));
  g.click("attune-pick", {{"i", "0"}});
  EXPECT_EQ(g.inv(0)["attuned"], true);
  EXPECT_FALSE(g.sh.dlgOpen);
  EXPECT_EQ(g.host.lastToast(), "That is 4 attuned items \u2014 your limit is 3");
}

TEST(GearPage, SlotDialogs) {
  Gear g(std::vector<Json>{itemOf("a", {{"name", "Old Jacket"}, {"cat", "Armour"}}),
                           itemOf("h", {{"name", "Eye"}, {"cat", "Graft"}, {"slot", "Head"}})});
  struct Case {
    const char* slot;
    const char* title;
  };
  // Nothing closes the dialog between the cases, so each click also shows that a new slot replaces
  // the dialog that is open.
  for (const Case& c : {Case{"armour", "Choose an armour"}, Case{"shield", "Choose a shield"},
                        Case{"weapon", "Choose a weapon"}, Case{"Arms", "Choose an arms graft"},
                        Case{"Head", "Choose a head graft"}, Case{"External", "Choose an external graft"}}) {
    g.click("slot-open", {{"slot", c.slot}});
    EXPECT_EQ(g.dlgTitle(), c.title) << c.slot;
  }
  g.click("slot-open", {{"slot", "armour"}});
  EXPECT_TRUE(has(g.sh.dlgBody, "<b>Old Jacket</b><span class=\"meta\">equip</span>"));
  EXPECT_TRUE(has(g.sh.dlgBody, "data-act=\"cat-add\" data-key=\"VK:flight-jacket\""));
  g.click("slot-open", {{"slot", "Head"}});
  EXPECT_TRUE(has(g.sh.dlgBody, "<b>Eye</b><span class=\"meta\">switch on</span>"));
  g.click("item-eq", {{"i", "1"}});
  EXPECT_EQ(g.inv(1)["eq"], true);
  EXPECT_FALSE(g.sh.dlgOpen);
  // The pick above has closed the dialog, so this checks that an unknown slot name opens none.
  g.click("slot-open", {{"slot", "<script>"}});
  EXPECT_FALSE(g.sh.dlgOpen);
}

// "From your pack" only ever switches an item on: an equipped weapon that needs attunement is
// attuned and stays in hand; one that cannot be switched on from here is offered disabled, with why.
TEST(GearPage, FromYourPackSwitchesOnAndNeverOff) {
  // One item for each case: the rifle is in hand but unattuned, the blade is ticked but sits in a
  // mount that is off, and the eye is ticked but is tech, which the Dead Magic Zone set below
  // suppresses.
  Gear g(std::vector<Json>{
      itemOf("r", {{"name", "Mod Rifle"}, {"cat", "Weapon"}, {"eq", true}, {"attuneReq", true}}),
      itemOf("m", {{"name", "Arm Mount"}, {"cat", "Graft"}, {"slot", "Arms"}}),
      itemOf("b", {{"name", "Arm Blade"}, {"cat", "Weapon"}, {"eq", true}, {"in", "m"}}),
      itemOf("e", {{"name", "Eye"}, {"cat", "Graft"}, {"slot", "Head"}, {"magic", "tech"}, {"eq", true}})});
  g.sh.rec["env"]["deadMagic"] = true;
  g.click("slot-open", {{"slot", "weapon"}});
  const std::string weapons = g.sh.dlgBody;
  EXPECT_TRUE(has(weapons, "<b>Mod Rifle</b><span class=\"meta\">attune</span>")) << weapons;
  EXPECT_TRUE(has(weapons, "data-i=\"2\" data-on=\"1\" disabled title=\"")) << weapons;
  EXPECT_TRUE(has(weapons, "is not active\"><b>Arm Blade</b>")) << weapons;
  g.click("slot-open", {{"slot", "Head"}});
  EXPECT_TRUE(has(g.sh.dlgBody, "data-on=\"1\" disabled title=\"Dead Magic Zone\"><b>Eye</b>")) << g.sh.dlgBody;

  g.click("slot-open", {{"slot", "weapon"}});
  // With "on" the click goes one way. A plain toggle would take the equipped rifle off; here its
  // "eq" stays true and the attunement it lacked is added.
  g.click("item-eq", {{"i", "0"}, {"on", "1"}});
  EXPECT_FALSE(g.sh.dlgOpen);
  EXPECT_EQ(g.inv(0)["eq"], true) << "never taken off";
  EXPECT_EQ(g.inv(0)["attuned"], true);
  EXPECT_EQ(g.sh.undoStack.back().label, "equip");
  // Already on: nothing is taken off.
  g.click("item-eq", {{"i", "0"}, {"on", "1"}});
  EXPECT_EQ(g.inv(0)["eq"], true);
  EXPECT_EQ(g.inv(0)["attuned"], true);
}

TEST(GearPage, ItemOpenShowsTheRowWhateverTheFilterAndSearch) {
  Gear g(std::vector<Json>{itemOf("x", {{"name", "Rope"}, {"cat", "Gear"}, {"eq", true}})});
  // The search and the consumables filter would each hide the rope by itself, so item-open has to
  // reset both before its row can be shown.
  g.sh.setQuery("inv", "nothing like it");
  g.click("inv-filter", {{"v", "consumables"}});
  // Keeps the view of this click, because the scroll mark is drawn in it once. The page drawn at
  // the end no longer has it, so a later redraw doesn't pull the player back to this row.
  const Json v = g.click("item-open", {{"id", "x"}});
  EXPECT_EQ(g.sh.gear.filter, "all");
  EXPECT_EQ(g.sh.search.pack, "");
  const std::string html = v["page"].get<std::string>();
  EXPECT_TRUE(has(html, "<div data-scroll-here class=\"item-row on\""));
  EXPECT_TRUE(has(html, "<details class=\"card\" open><summary data-act=\"item-fold\" data-id=\"x\""));
  EXPECT_FALSE(has(g.page(), "data-scroll-here")) << "scrolled to once";
}

TEST(GearPage, OnlyOpenRowsCarryTheirFields) {
  Gear g(std::vector<Json>{itemOf("x", {{"name", "Rope"}}), itemOf("y", {{"name", "Torch"}})});
  // Rows start folded and leave their inputs out of the markup. Folding goes by item id while the
  // inputs are bound by position, so item x is inventory.0.
  EXPECT_FALSE(has(g.panelOf("inventory"), "data-bind=\"inventory.0.name\""));
  g.click("item-fold", {{"id", "x"}});
  std::string pack = g.panelOf("inventory");
  EXPECT_TRUE(has(pack, "data-bind=\"inventory.0.name\""));
  EXPECT_FALSE(has(pack, "data-bind=\"inventory.1.name\""));
  EXPECT_TRUE(has(pack, "aria-expanded=\"true\""));
  g.click("item-fold", {{"id", "x"}});
  EXPECT_FALSE(has(g.panelOf("inventory"), "data-bind=\"inventory.0.name\""));
}

// The open row's bonus button names the bonuses the item has, and offers to add them when it has none.
TEST(GearPage, TheBonusButtonSummarisesTheItemsBonus) {
  struct Case {
    Json bonus;
    const char* label;
  };
  for (const Case& c : {Case{Json{{"ac", 1}}, ">Bonuses: +1 AC<"},
                        Case{Json{{"ac", 1}, {"save", 2}}, ">Bonuses: +1 AC \u00b7 +2 saves<"},
                        Case{Json::object(), ">+ Bonuses<"}, Case{nullptr, ">+ Bonuses<"}}) {
    Json fields{{"name", "Ring"}, {"cat", "Gear"}};
    // A null case leaves the field out altogether, to show that an item without a bonus field and
    // one with an empty bonus get the same button.
    if (!c.bonus.is_null()) fields["bonus"] = c.bonus;
    Gear g(std::vector<Json>{itemOf("r", fields)});
    g.click("item-fold", {{"id", "r"}});
    const std::string pack = g.panelOf("inventory");
    EXPECT_TRUE(has(pack, "data-act=\"bonus-edit\"")) << c.label;
    EXPECT_TRUE(has(pack, c.label)) << pack;
  }
}

TEST(GearPage, QuantityZeroAndNegative) {
  Gear g(std::vector<Json>{itemOf("p", {{"name", "Potion"}, {"cat", "Consumable"}, {"qty", 0}, {"cost", 50}}),
                           itemOf("q", {{"name", "Rations"}, {"cat", "Gear"}, {"qty", 3}, {"cost", 2}})});
  // Written after itemOf, so the negative quantity reaches the page without passing through
  // normItem.
  g.sh.rec["inventory"][1]["qty"] = -4;
  g.sh.rec["inventory"].push_back(itemOf("k", {{"name", "Kit"}, {"cat", "Gear"}, {"qty", 2}, {"cost", 7.5}}));
  EXPECT_TRUE(has(g.panelOf("inventory"), "<span class=\"none-left\">(none left)</span>"));
  EXPECT_TRUE(has(g.panelOf("quick-use"), "data-act=\"item-use\" data-i=\"0\" disabled"));
  // The kit alone makes up the sum: 2 at 7.5 is 15. No potions add 0, and the rations at -4 add
  // nothing; counted as they stand they would take off 8 and leave 7.
  EXPECT_TRUE(has(g.panelOf("money"), "Everything you are carrying is worth 15 CR."));
  EXPECT_TRUE(has(g.panelOf("inventory"), "<bdi>Kit</bdi> \u00d72<"));
}

TEST(GearPage, UseAPotionTwice) {
  Gear g(std::vector<Json>{itemOf("p", {{"name", "Healing Potion"}, {"cat", "Consumable"}, {"qty", 1}})});
  // Using the last potion leaves the entry in the pack at quantity 0 instead of removing it, so
  // the next click still finds it and can be refused by name.
  g.click("item-use", {{"i", "0"}});
  EXPECT_EQ(g.host.lastToast(), "Used Healing Potion \u2014 0 left");
  EXPECT_EQ(g.inv(0)["qty"], 0);
  const std::size_t steps = g.sh.undoStack.size();
  g.click("item-use", {{"i", "0"}});
  EXPECT_EQ(g.host.lastToast(), "No Healing Potion left");
  EXPECT_EQ(g.sh.undoStack.size(), steps) << "a refused use leaves no undo step";
  g.click("item-use", {{"i", "9"}});
  EXPECT_EQ(g.host.lastToast(), "No such item");
  // The two refused clicks left no step, so this undo reaches the one real use and brings the
  // quantity back from 0 to 1.
  g.click("undo");
  EXPECT_EQ(g.host.lastToast(), "Undone: use");
  EXPECT_EQ(g.inv(0)["qty"], 1);
}

TEST(GearPage, CustomItemDialog) {
  Gear g;
  g.click("custom-new", {{"name", "Lucky <coin>"}});
  EXPECT_EQ(g.dlgTitle(), "Add a custom item");
  EXPECT_TRUE(has(g.sh.dlgBody, "value=\"Lucky &lt;coin&gt;\" data-focus"));
  EXPECT_TRUE(has(g.sh.dlgBody, "<option value=\"Gear\" selected>"));
  // A name of spaces is empty once trimmed. It is refused and the dialog stays open, so the player
  // can still put it right.
  g.click("custom-add", {{"name", "   "}});
  EXPECT_EQ(g.host.lastToast(), "Give it a name");
  EXPECT_EQ(g.items(), 0u);
  EXPECT_TRUE(g.sh.dlgOpen);
  // Dialog values arrive as text: "3" has to become the number 3 and "true" a boolean, while the
  // name and description lose their outer spaces.
  g.click("custom-add", {{"name", " Lucky coin "},
                         {"cat", "Wondrous"},
                         {"desc", "  Shiny.  "},
                         {"magic", "magic"},
                         {"charges", "3"},
                         {"eq", "true"},
                         {"attune", "false"}});
  ASSERT_EQ(g.items(), 1u);
  EXPECT_EQ(g.inv(0)["name"], "Lucky coin");
  EXPECT_EQ(g.inv(0)["desc"], "Shiny.");
  EXPECT_EQ(g.inv(0)["chargesMax"], 3);
  EXPECT_EQ(g.inv(0)["eq"], true);
  EXPECT_EQ(g.host.lastToast(), "Added Lucky coin");
  EXPECT_FALSE(g.sh.dlgOpen);
  // With a page, the same action still adds a note.
  g.click("custom-add", {{"page", "gear"}});
  EXPECT_EQ(g.sh.rec["custom"]["gear"].size(), 1u);
  EXPECT_EQ(g.items(), 1u);
}

TEST(GearPage, ContainersKeepTheirItems) {
  // An item names its container by the container's name, not its id. "Old crate" has no entry in
  // the list on purpose.
  Gear g(std::vector<Json>{itemOf("r", {{"name", "Rope"}, {"container", "Bag"}}),
                           itemOf("t", {{"name", "Torch"}, {"container", "Bag"}}),
                           itemOf("c", {{"name", "Chalk"}, {"container", "Old crate"}})});
  g.sh.rec["containers"] = Json::array({Json{{"id", "k"}, {"name", "Bag"}, {"capacity", 0}, {"note", ""}}});
  // The container choice is drawn inside open rows, so the rows are opened directly here. A
  // missing container stays as the selected option, so drawing the row doesn't lose the item's
  // value.
  g.sh.gear.openRows = {"r", "c"};
  const std::string pack = g.panelOf("inventory");
  EXPECT_TRUE(has(pack, "<option value=\"Old crate\" selected>Old crate (missing)</option>"));
  EXPECT_TRUE(has(pack, "<option value=\"Bag\" selected>Bag</option>"));

  // Each keystroke is sent as an unfinished edit, and the items must follow at each one. If one
  // step were missed, the items would keep a name the container no longer has and the next rename
  // wouldn't find them.
  for (const char* typed : {"Bag ", "Bag o", "Bag of Holding"}) g.sh.input("containers.0.name", "text", typed, false);
  EXPECT_EQ(g.inv(0)["container"], "Bag of Holding");
  EXPECT_EQ(g.inv(1)["container"], "Bag of Holding");
  EXPECT_EQ(g.inv(2)["container"], "Old crate");

  g.click("cont-add");
  g.click("cont-add");
  ASSERT_EQ(g.sh.rec["containers"].size(), 3u);
  EXPECT_EQ(g.sh.rec["containers"][1]["name"], "New container");
  // The second new container gets a number, because two with the same name couldn't be told apart
  // by the items that refer to them.
  EXPECT_EQ(g.sh.rec["containers"][2]["name"], "New container 2");

  // Deleting a container empties the field of the items that named it and keeps the items. Undo
  // has to bring back the container and those links together.
  g.click("cont-del", {{"i", "0"}});
  EXPECT_EQ(g.items(), 3u);
  EXPECT_EQ(g.inv(0)["container"], "");
  EXPECT_EQ(g.inv(1)["container"], "");
  g.click("undo");
  EXPECT_EQ(g.host.lastToast(), "Undone: container");
  EXPECT_EQ(g.inv(0)["container"], "Bag of Holding");
  g.click("cont-del", {{"i", "7"}});
  EXPECT_EQ(g.sh.rec["containers"].size(), 3u);
}

TEST(GearPage, ConversionNotesAreHiddenByDone) {
  Gear g;
  g.sh.rec["convertNotes"] = Json::array({"Check <b>your</b> shield.", "Grafts became items."});
  std::string notes = g.panelOf("check-these-after-the-update");
  EXPECT_TRUE(has(notes, "<p>Check &lt;b&gt;your&lt;/b&gt; shield.</p><p>Grafts became items.</p>"));
  EXPECT_TRUE(has(notes, "Done, hide this"));
  g.click("convert-notes-clear");
  // The field is removed, not left as an empty list, and undo puts it back with its panel.
  EXPECT_FALSE(g.sh.rec.contains("convertNotes"));
  EXPECT_TRUE(g.panelOf("check-these-after-the-update").empty());
  g.click("undo");
  EXPECT_EQ(g.host.lastToast(), "Undone: notes");
  EXPECT_FALSE(g.panelOf("check-these-after-the-update").empty());
}

TEST(GearPage, WeaponCatalogueFromTheTable) {
  Gear g;
  g.click("weapon-catalogue");
  EXPECT_EQ(g.dlgTitle(), "Weapons \u2014 VK p.162-163");
  EXPECT_TRUE(has(g.sh.dlgBody, "Antimatter Pistol \u2014 2d4 Necrotic \u00b7 Simple Blaster"));
  g.click("weapon-add", {{"v", "Antimatter Pistol"}});
  EXPECT_FALSE(g.sh.dlgOpen);
  ASSERT_EQ(g.items(), 1u);
  EXPECT_EQ(g.sh.rec["attacks"].size(), 1u);
  // An unknown weapon adds nothing and leaves no undo step: the undo that follows takes back the
  // pistol.
  g.click("weapon-add", {{"v", "Spoon"}});
  EXPECT_EQ(g.items(), 1u);
  g.click("undo");
  EXPECT_EQ(g.host.lastToast(), "Undone: add weapon");
  EXPECT_EQ(g.items(), 0u);
}

// Input no player should be able to break the page with: it draws, and no item is lost.
TEST(GearPage, BadInputNeverLosesAnItem) {
  // Even positions get a category the pack has no group for. The count of 500 rows shows that such
  // items are still drawn and not dropped from the grouping.
  std::vector<Json> many;
  for (int i = 0; i < 500; ++i)
    many.push_back(
        itemOf("i" + std::to_string(i), {{"name", "Thing " + std::to_string(i)}, {"cat", i % 2 ? "Gear" : "Odd"}}));
  Gear g(many);
  EXPECT_TRUE(has(g.panelOf("inventory"), "500 items"));
  EXPECT_EQ(count(g.page(), "class=\"item-row"), 500u);

  // Markup with both kinds of quote, a very long text, and the bytes FF and FE, which can't occur
  // in valid UTF-8. The panel must draw for each and still offer the custom item.
  for (const std::string query : {std::string("<img src=x onerror=alert(1)>\"'&"), std::string(1000, 'q'),
                                  std::string("\xff\xfe broken utf-8")}) {
    g.sh.setQuery("inv", query);
    const std::string pack = g.panelOf("inventory");
    EXPECT_FALSE(has(pack, "<img")) << "the search text is escaped everywhere";
    EXPECT_TRUE(has(pack, "as a custom item"));
  }
  g.sh.setQuery("inv", "");

  // Text, a negative, a number beyond the range of a 64-bit integer, nothing, and a fraction. The
  // test doesn't fix what each becomes; it asks that the page still draws and that using the item
  // afterwards doesn't remove it.
  for (const char* typed : {"abc", "-3", "1e20", "", "2.5"}) {
    g.sh.input("inventory.0.qty", "number", typed, true);
    g.sh.input("currency.cr", "number", typed, true);
    g.sh.input("containers.0.name", "text", typed, true);  // no container there: changes nothing
    EXPECT_FALSE(g.page().empty()) << typed;
    g.click("item-use", {{"i", "0"}});
  }
  EXPECT_EQ(g.items(), 500u);
  // Positions run from 0 to 499, so 500 is one past the end. If an empty or unreadable index were
  // taken as 0, item-del would remove the first item and the count below would fall.
  for (const char* i : {"-1", "500", "1e3", "abc", ""}) {
    g.click("item-del", {{"i", i}});
    g.click("item-eq", {{"i", i}});
  }
  EXPECT_EQ(g.items(), 500u);
}

TEST(PackRules, SearchFilterAndGroups) {
  // An index with no items in it, so packFilter judges each item by its own fields, with no host
  // to follow.
  const ItemIndex none(Json::object());
  const Json rope = itemOf("r", {{"name", "Rope"}, {"cat", "Gear"}, {"notes", "Fifty FEET"}});
  EXPECT_TRUE(packMatches(rope, ""));
  EXPECT_TRUE(packMatches(rope, "gear"));
  EXPECT_TRUE(packMatches(rope, "fifty feet"));
  EXPECT_TRUE(packMatches(rope, "rope gear")) << "name, category and notes joined by spaces";
  EXPECT_FALSE(packMatches(rope, "torch"));

  struct Case {
    const char* cat;
    const char* group;
  };
  // "Trinket" and the empty category are not known to the grouping and fall into "Other", so an
  // item always has a group to be listed under.
  for (const Case& c :
       {Case{"Weapon", "Worn & wielded"}, Case{"Shield", "Worn & wielded"}, Case{"Graft", "Grafts"},
        Case{"Blaster Mod", "Magic items & tech"}, Case{"Ammunition", "Consumables & ammunition"},
        Case{"Tool", "Gear & tools"}, Case{"Other", "Other"}, Case{"Trinket", "Other"}, Case{"", "Other"}})
    EXPECT_EQ(itemGroup(c.cat), c.group) << c.cat;

  const Json charged = itemOf("w", {{"cat", "Wondrous"}, {"chargesMax", 3}});
  // Same category as the rope, which the magic filter rejects below: the bonus alone makes this
  // one count as magic.
  const Json bonus = itemOf("b", {{"cat", "Gear"}, {"bonus", Json{{"ac", 1}}}});
  const Json ammo = itemOf("a", {{"cat", "Ammunition"}});
  EXPECT_TRUE(packFilter(charged, none, "magic"));
  EXPECT_TRUE(packFilter(bonus, none, "magic"));
  EXPECT_FALSE(packFilter(rope, none, "magic"));
  EXPECT_TRUE(packFilter(ammo, none, "consumables"));
  EXPECT_FALSE(packFilter(charged, none, "consumables"));
  EXPECT_TRUE(packFilter(rope, none, "all"));
}

// A sentence ends at a stop, exclamation or question mark followed by a space or the end of the
// text, so the point in "1.5" doesn't cut it. Runs of spaces and line breaks become one space
// first. A result over 150 characters is cut to 150 plus an ellipsis: 200 letters are cut, while
// exactly 150 stay whole.
TEST(QuickUseText, FirstSentence) {
  struct Case {
    std::string in, out;
  };
  const std::string longWord(200, 'a');
  for (const Case& c :
       {Case{"  You  regain\n2d4 + 2 HP. Then more.", "You regain 2d4 + 2 HP."},
        Case{"Version 1.5 of it! Yes", "Version 1.5 of it!"}, Case{"No stop at all", "No stop at all"},
        Case{"Ends here?", "Ends here?"}, Case{"", ""}, Case{longWord + ". Short.", std::string(150, 'a') + "\u2026"},
        Case{std::string(150, 'b'), std::string(150, 'b')}})
    EXPECT_EQ(firstSentence(c.in), c.out) << c.in;
}
