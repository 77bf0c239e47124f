// The Ship & crew page drawn and clicked: its panels, the fit-out against the slot limit with
// prerequisites, statistics and starting systems, weapons with ammunition, the roll prompts of ship
// combat and void jumps, the picture with its colours, and files that hold odd ships.
#include "rules/engine/ship_palette.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/ship/ship_picture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace vk;
using test::count;
using test::has;

namespace {

// Packs each three bytes into one 24-bit number and cuts that into four 6-bit indexes into the
// alphabet. Bytes missing at the end count as zero and their characters become '=': one leftover
// byte gives two characters and "==", two give three characters and "=". The picture test sends
// 205 pixels of four bytes, 820 in all, which is 273 full groups and one byte over, so its text
// ends in "==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
  static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The size checks keep the last group from reading past the end of the vector.
    const unsigned v =
        (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += A[(v >> 18) & 63];
    out += A[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? A[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? A[v & 63] : '=';
  }
  return out;
}

// Only the text of this URL matters: the tests feed it in, expect the same text in the record, and
// supply the pixels separately through the host's answer.
constexpr const char* PICTURE = "data:image/png;base64,iVBORw0KGgo=";

// Each TEST_F gets a fixture of its own, so neither the record nor the undo steps carry over
// between tests. The host must stay declared before the sheet: members are built in declaration
// order, and the sheet takes a reference to it.
struct ShipPage : ::testing::Test {
  test::FakeHost host;
  Sheet sh{host};
  void SetUp() override {
    sh.boot();
    sh.click("tab", R"({"page":"ship"})");
  }
  // Draws from the record as it is at the time of the call. A string kept from before a click or a
  // direct write is stale, so the tests fetch the page or panel again after each change they want
  // to see.
  std::string page() { return test::viewOf(sh.view())["page"].get<std::string>(); }
  // A reference into the live record. Writing through it sets up a state without going through an
  // action, so it leaves no undo step. Reading a missing key with [] would insert a null, which is
  // why absence is tested with contains().
  Json& ship() { return sh.rec["ship"]; }
  // Types a number into the open roll prompt and applies it.
  void apply(const std::string& value) { sh.click("ask-roll-ok", Json{{"value", value}}.dump()); }
  // Cuts the page from the panel's attribute to the next closing section tag, so a text found here
  // can't come from another panel. A missing panel gives an empty string, on which a check that
  // some text is absent passes as well.
  std::string panelOf(const std::string& id) {
    const std::string p = page();
    const auto from = p.find("data-panel=\"" + id + "\"");
    return from == std::string::npos ? std::string() : p.substr(from, p.find("</section>", from) - from);
  }
  // The label of the newest undo step, or an empty string when there is none, so a comparison
  // fails plainly instead of reading the back of an empty stack.
  std::string undoLabel() { return sh.undoStack.empty() ? std::string() : sh.undoStack.back().label; }
};

}  // namespace

// Runs on a ship nobody has touched, so the summaries are the defaults: no hull, eight free slots,
// two jumps and the colour pair drawn when the record holds no palette.
TEST_F(ShipPage, PanelsInOrderWithTheirSummaries) {
  const std::string p = page();
  std::size_t last = 0;
  for (const char* id : {"ship-registry", "your-station", "ship-weapons", "fit-out", "registry-details", "crew-roster",
                         "void-jumps", "ship-rules", "ship-notes", "your-notes-for-this-page"}) {
    // The closing quote is part of the search, so an id can't match a longer one that starts the
    // same way.
    const auto at = p.find(std::string("data-panel=\"") + id + "\"");
    // Has to stop the test: npos is the largest size_t, so it would pass the order check here and
    // then fail it for each later panel.
    ASSERT_NE(at, std::string::npos) << id;
    EXPECT_GT(at, last) << id;
    last = at;
  }
  for (const char* part : {"Hull 0/0, shields 0/0", ">No role<", ">0 weapons<", ">0 / 8 slots<", ">Transport<",
                           ">0 aboard<", ">2 left today<", "--pri:#ffa53d;--pri-d:#3d7cc9", "Unnamed ship",
                           "<bdi>Transport</bdi>, class 3 engine", "You have no crew role yet.",
                           "No weapons installed. Add them under Fit-out.", "rows=\"4\" data-bind=\"ship.notes\""})
    EXPECT_TRUE(has(p, part)) << part;
  EXPECT_FALSE(has(p, "Dead Magic Zone:"));
  EXPECT_TRUE(has(p, "data-act=\"ship-pic\""));
  EXPECT_TRUE(has(p, "Add a picture of your ship"));
}

TEST_F(ShipPage, DeadMagicZoneTakesTheShipDown) {
  sh.click("dead-magic-on", "{}");
  EXPECT_TRUE(has(page(),
                  "<b>Dead Magic Zone:</b> the ship's systems are down. It can't move, its weapons and systems "
                  "are disabled and its Velkar engine can't be used (VK p.435). Gnomish ships are exempt."));
}

TEST_F(ShipPage, FitOutPastTheSlotLimitWithPrerequisites) {
  // The Personal size is what leaves the Fighter Bay's prerequisite unmet, and two slots are few
  // enough that two systems fill the ship and one weapon overfills it.
  ship()["size"] = "Personal";
  ship()["slotsTotal"] = 2;
  sh.click("shipsys-pick", "{}");
  EXPECT_EQ(sh.dlgTitle, "Ship systems \u2014 VK p.206-209");
  // An unmet prerequisite follows the price with a cross, while a system with nothing to report
  // ends at its price.
  EXPECT_TRUE(has(sh.dlgBody, ">Fighter Bay \u2014 850 CR \u00b7 Transport Size or larger \u2715<"));
  EXPECT_TRUE(has(sh.dlgBody, ">Life Support \u2014 400 CR<"));
  // A prerequisite warns but doesn't block: the system is installed, the dialog closes and an undo
  // step is recorded.
  sh.click("shipsys-set", R"({"v":"Fighter Bay"})");
  EXPECT_FALSE(sh.dlgOpen);
  EXPECT_EQ(host.lastToast(), "Fighter Bay needs Transport Size or larger \u2014 installed anyway, check with your GM");
  EXPECT_EQ(undoLabel(), "ship system");
  // Lands at index 1, behind the Fighter Bay, and takes the second and last slot.
  sh.click("shipsys-set", R"({"v":"Cloaking"})");
  EXPECT_EQ(ship()["systems"][1]["chargesMax"], 6);
  std::string fit = panelOf("fit-out");
  EXPECT_TRUE(has(fit, "<b class=\"hi\">2 of 2</b> slots used by systems and weapons. Full."));
  EXPECT_TRUE(has(fit, "needs Transport Size or larger"));
  EXPECT_TRUE(has(fit, "6/6 charges"));

  sh.click("shipw-pick", "{}");
  EXPECT_TRUE(has(sh.dlgBody, ">Light Cannon \u2014 2d8 Mega Piercing \u00b7 500 CR<"));
  sh.click("shipw-set", R"({"v":"Light Cannon"})");
  sh.click("frame-add", R"({"v":"Arc Thrower"})");
  EXPECT_EQ(undoLabel(), "frame weapon");
  fit = panelOf("fit-out");
  // Two systems and the Light Cannon make three. The Arc Thrower was added too, but a frame weapon
  // takes no slot, or this would read 4 of 2.
  EXPECT_TRUE(has(fit, "3 of 2</b> slots used by systems and weapons. Over the limit: uninstall something."));
  // Only the slot beyond the limit is marked: 3 used less 2 available is one.
  EXPECT_EQ(count(fit, "class=\"slot on over\""), 1);
  EXPECT_TRUE(has(panelOf("ship-registry"), "<div class=\"tile warn\"><div class=\"tv\">3 / 2</div>"));

  sh.click("shipup-set", R"({"v":"Simulator"})");
  // The toast is still the one from the Fighter Bay, which shows that nothing since then has
  // raised another.
  EXPECT_EQ(host.lastToast(), "Fighter Bay needs Transport Size or larger \u2014 installed anyway, check with your GM")
      << "an upgrade's unmet prerequisite only shows in the table";
  EXPECT_EQ(undoLabel(), "ship upgrade");
  EXPECT_EQ(ship()["upgrades"][0]["notes"], "A training room that recreates places and situations for practice.");

  sh.click("shipsys-del", R"({"i":0})");
  EXPECT_EQ(ship()["systems"].size(), 1u);
  // Deleting and installing share one label, so the toast alone doesn't tell which was undone; the
  // size going from 1 back to 2 does.
  sh.click("undo", "{}");
  EXPECT_EQ(host.lastToast(), "Undone: ship system");
  EXPECT_EQ(ship()["systems"].size(), 2u);
}

TEST_F(ShipPage, StatisticsByLevelAndStartingSystems) {
  sh.rec["level"] = 5;
  // Opens a preview only. The record changes with ship-level-do, which closes the dialog and
  // leaves one undo step.
  sh.click("ship-level", "{}");
  EXPECT_EQ(sh.dlgTitle, "Ship statistics for level 5");
  EXPECT_TRUE(has(sh.dlgBody, "<th>Maneuverability</th><td>90\u00b0</td>"));
  sh.click("ship-level-do", "{}");
  EXPECT_FALSE(sh.dlgOpen);
  EXPECT_EQ(undoLabel(), "ship statistics");
  // The current values are filled along with the maximums, so a ship that stood at 0/0 comes out
  // undamaged.
  EXPECT_EQ(ship()["mhpCur"], 100);
  EXPECT_EQ(ship()["spCur"], 12);
  EXPECT_TRUE(has(panelOf("ship-registry"), "Hull 100/100, shields 12/12"));

  // Two gunners and a pilot, because the starting systems depend on the crew: one Gunner Bay for
  // each gunner and a seat for the pilot.
  ship()["crew"] = Json::array({Json{{"role", "Gunner"}}, Json{{"role", "Gunner"}}, Json{{"role", "Pilot"}}});
  // Already installed, so it must stay first and not be added twice. Three general systems, two
  // bays and one seat follow it, seven entries in all.
  ship()["systems"] = Json::array({Json{{"name", "Escape Pods"}}});
  sh.click("ship-start-sys", "{}");
  EXPECT_EQ(undoLabel(), "starting systems");
  std::vector<std::string> names;
  for (const Json& s : ship()["systems"]) names.push_back(s["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Escape Pods", "Life Support", "Sensors", "Shield Generator", "Gunner Bay",
                                             "Gunner Bay", "Pilot's Seat"}));
  // The label would read the same after a second step, so the number of steps is what proves that
  // a repeated click stores nothing.
  const std::size_t steps = sh.undoStack.size();
  sh.click("ship-start-sys", "{}");
  EXPECT_EQ(host.lastToast(), "Starting systems are already installed");
  EXPECT_EQ(sh.undoStack.size(), steps);
  EXPECT_TRUE(has(panelOf("registry-details"), "4,800 CR")) << "1,600 CR for each of three crew members";
}

TEST_F(ShipPage, LightCannonFiresUntilOutOfAmmunition) {
  // A score of 14 gives +2, and the Proficiency Bonus brings the attack to the +4 expected below.
  // DEX gets the same score, so the total can't tell the two abilities apart; the placeholder text
  // names STR.
  sh.rec["abilities"]["str"] = 14;
  sh.rec["abilities"]["dex"] = 14;
  sh.click("shipw-set", R"({"v":"Light Cannon"})");
  EXPECT_TRUE(has(panelOf("ship-weapons"), "aria-label=\"Attack with Light Cannon, +4\">+4</button>"));
  // A missing count is drawn as 0, just like a spent one, but the two behave differently. With no
  // count stored the weapon fires and spends nothing; with a stored 0 it refuses.
  EXPECT_TRUE(has(panelOf("ship-weapons"), "0 ammunition"));
  EXPECT_FALSE(ship()["weapons"][0].contains("ammo")) << "no count until the player types one";
  EXPECT_EQ(ship()["weapons"][0]["cost"], 500);
  EXPECT_TRUE(has(panelOf("registry-details"), "<span>Installed value</span><b>500 CR</b>"));
  EXPECT_TRUE(has(panelOf("fit-out"), "data-bind=\"ship.weapons.0.ammo\" value=\"0\" aria-label=\"Ammo\""));
  EXPECT_TRUE(has(panelOf("fit-out"), "placeholder=\"+4\" title=\"Leave blank to use your Proficiency Bonus + STR\""));
  const std::size_t steps = sh.undoStack.size();
  sh.click("shipw-atk", R"({"i":0})");
  EXPECT_EQ(host.lastToast(), "Light Cannon: +4 to hit");
  EXPECT_EQ(sh.undoStack.size(), steps) << "no count typed, nothing spent";

  sh.input("ship.weapons.0.ammo", "number", "2", true);
  EXPECT_TRUE(has(panelOf("fit-out"), "data-bind=\"ship.weapons.0.ammo\" value=\"2\""));
  // Each attack now takes one from the typed count: 2 becomes 1, then 0. The third click is
  // refused and the count stays at 0 instead of going to -1.
  sh.click("shipw-atk", R"({"i":0})");
  EXPECT_EQ(host.lastToast(), "Light Cannon: +4 to hit \u00b7 1 ammo left");
  EXPECT_EQ(undoLabel(), "ammunition");
  sh.click("shipw-atk", R"({"i":0})");
  sh.click("shipw-atk", R"({"i":0})");
  EXPECT_EQ(host.lastToast(), "Out of ammunition");
  EXPECT_EQ(ship()["weapons"][0]["ammo"], 0);

  sh.click("shipw-dmg", R"({"i":0})");
  EXPECT_EQ(host.lastToast(), "Light Cannon: roll 2d8 Mega damage");
  // The typed sign is the typographic minus, U+2212, not the ASCII hyphen. It must be read as a
  // negative number, which then replaces the computed +4.
  sh.input("ship.weapons.0.atk", "text", "\u22122", true);
  EXPECT_TRUE(has(panelOf("ship-weapons"), "aria-label=\"Attack with Light Cannon, \u22122\">\u22122</button>"));
  sh.click("ship-mastery", R"({"v":"Push"})");
  EXPECT_EQ(sh.dlgTitle, "Push (ship mastery)");
}

TEST_F(ShipPage, HullExplosionAndRepairsThroughTheRollPrompt) {
  sh.rec["level"] = 7;
  sh.rec["abilities"]["int"] = 16;
  sh.rec["crewRole"] = "engineer";
  sh.rec["feats"] = Json::array({Json{{"name", "Chief Engineer"}}});
  // Only the maximum is set. The current hull stays at 0, the state in which the page offers to
  // set up a new ship and in which further damage counts against the Explosion Saves.
  ship()["mhpMax"] = 100;
  EXPECT_TRUE(has(page(), "The hull is at 0 Mega HP. Setting up a new ship?"));
  // The hull can't go below 0, so this point of damage is recorded as one failed save instead.
  // That also ends the setup hint, since the ship is now in trouble and not new.
  sh.click("ship-hp", R"({"step":-1})");
  EXPECT_EQ(undoLabel(), "ship hull");
  EXPECT_EQ(ship()["expF"], 1);
  std::string reg = panelOf("ship-registry");
  EXPECT_FALSE(has(reg, "Setting up a new ship?"));
  EXPECT_EQ(count(reg, "<i class=\"mark bad\">\u2715</i>"), 1);

  sh.click("exp-roll", "{}");
  EXPECT_EQ(sh.dlgTitle, "Explosion Saving Throw");
  EXPECT_TRUE(has(sh.dlgBody, "Roll a d20. 10 or higher succeeds."));
  // A natural 1 counts as two failures. With the one from the damage above that makes three, and
  // the ship explodes.
  apply("1");
  EXPECT_EQ(
      host.lastToast(),
      "Explosion Save: natural 1 \u2014 two failures \u00b7 The ship EXPLODES \u2014 anyone still aboard is killed");
  EXPECT_EQ(undoLabel(), "explosion save");

  const std::string station = panelOf("your-station");
  EXPECT_TRUE(has(station, "Engineer, VK p.220"));
  EXPECT_TRUE(has(station, ">Advanced Repairs (DC 20, +10)<"));
  // Opens the roll prompt and changes nothing yet; the repair happens when apply() sends the
  // total.
  sh.click("ship-repair", R"({"skill":"Technology","adv":"1"})");
  EXPECT_EQ(sh.dlgTitle, "Emergency Repairs");
  EXPECT_TRUE(has(sh.dlgBody, ">3d6 total<"));
  // The typed number stands for the 3d6 total, and the two bonuses are added to it: 10 + 3 + 10 =
  // 23. The hull was at 0, so it ends at 23 of 100, and being above 0 clears the saves.
  apply("10");
  EXPECT_EQ(host.lastToast(), "Emergency Repairs: 10 +3 +10 = 23 \u2192 23/100 Mega HP \u00b7 Explosion Saves reset");
  EXPECT_EQ(undoLabel(), "Emergency Repairs");
  EXPECT_EQ(panelOf("ship-registry").find("Roll Explosion Save"), std::string::npos);

  // The maximum drops from 100 to 20 while the hull stands at 23, so the current value has to
  // follow it down.
  sh.input("ship.mhpMax", "number", "20", true);
  EXPECT_EQ(ship()["mhpCur"], 20) << "leaving the field clamps the hull";
  sh.click("ship-rest", "{}");
  EXPECT_EQ(undoLabel(), "ship repairs");
}

TEST_F(ShipPage, JumpsRechargesAndTheJumpTables) {
  // A day allows two jumps, so these use them up.
  sh.click("jump-do", "{}");
  sh.click("jump-do", "{}");
  EXPECT_EQ(undoLabel(), "void jump");
  std::string jumps = panelOf("void-jumps");
  EXPECT_TRUE(has(jumps, "data-act=\"jump-do\" disabled>Make a jump<"));
  EXPECT_TRUE(has(jumps, "data-act=\"jump-recharge\" data-how=\"slot\" disabled>"));
  EXPECT_FALSE(has(jumps, "Recharge with Hypercapacitor"));
  // The button is disabled by now, but the click is sent anyway: the action has to refuse on its
  // own account and not rely on how the page was drawn.
  sh.click("jump-do", "{}");
  EXPECT_EQ(host.lastToast(), "No jumps left \u2014 recharge the engine or wait for a new day");
  // Each recharge gives back one jump, so two of them go from 0 to 2. The third meets the daily
  // limit on recharges.
  sh.click("jump-recharge", R"({"how":"other"})");
  EXPECT_EQ(undoLabel(), "recharge engine");
  sh.click("jump-recharge", R"({"how":"other"})");
  EXPECT_TRUE(has(panelOf("void-jumps"), ">2 left today<"));
  sh.click("jump-recharge", R"({"how":"other"})");
  EXPECT_EQ(host.lastToast(), "The engine can only be recharged twice per day");
  sh.click("jump-reset", "{}");
  EXPECT_EQ(undoLabel(), "void jumps");

  // This upgrade puts a d6 in front of a blind jump, and its result decides which d100 table comes
  // next. Each apply() answers the prompt that is open at that moment.
  ship()["upgrades"] = Json::array({Json{{"name", "Dead Reckoner"}}});
  const std::size_t steps = sh.undoStack.size();
  sh.click("jump-roll", R"({"kind":"blind"})");
  EXPECT_EQ(sh.dlgTitle, "Dead Reckoner");
  apply("6");
  EXPECT_EQ(sh.dlgTitle, "Assisted Jump");
  EXPECT_TRUE(has(sh.dlgBody, "Dead Reckoner d6 = 6: use the Assisted Jump table. Roll a d100 on the Assisted Jump"));
  // Beyond the die, so it is cut to 100 and read as the last result of the table.
  apply("150");
  EXPECT_EQ(sh.dlgTitle, "Assisted Jump \u2014 100");
  EXPECT_TRUE(has(sh.dlgBody, "<h4>Hearthstation</h4>"));
  sh.click("jump-roll", R"({"kind":"blind"})");
  // A 2 doesn't earn the Assisted Jump table, so the next prompt, answered with 3, is for the
  // Blind Jump table.
  apply("2");
  apply("3");
  EXPECT_EQ(sh.dlgTitle, "Blind Jump \u2014 3");
  EXPECT_TRUE(has(sh.dlgBody, "Dead Reckoner d6 = 2: the jump is still blind."));
  EXPECT_TRUE(has(sh.dlgBody, "<h4>Dead Magic Zone</h4>"));
  EXPECT_EQ(sh.undoStack.size(), steps) << "rolling on the tables changes nothing";
}

TEST_F(ShipPage, PaladinSpendsASlotOnTheEngine) {
  sh.rec["className"] = "Paladin";
  sh.rec["level"] = 9;
  // The number counts slots spent, not slots left. With 2 spent the button is disabled; with 1
  // spent it works, and using it brings the number back to 2.
  sh.rec["slots"] = Json{{"3", 2}};
  EXPECT_TRUE(has(panelOf("void-jumps"), "data-how=\"slot\" disabled>Recharge with a spell slot (level 3+)<"));
  sh.click("jump-recharge", R"({"how":"slot"})");
  EXPECT_EQ(host.lastToast(), "Needs a spell slot of level 3 or higher");
  sh.rec["slots"]["3"] = 1;
  EXPECT_TRUE(has(panelOf("void-jumps"), "data-how=\"slot\">Recharge with a spell slot (level 3+)<"));
  sh.click("jump-recharge", R"({"how":"slot"})");
  EXPECT_EQ(sh.rec["slots"]["3"], 2);
  EXPECT_EQ(ship()["recharges"], 1);
}

TEST_F(ShipPage, DawnRechargeOfACharge) {
  sh.click("shipsys-set", R"({"v":"Cloaking"})");
  // Starting from 1 makes the roll overshoot: 1 + 6 = 7, cut to the maximum of 6. From 0 the cap
  // would never be reached.
  ship()["systems"][0]["charges"] = 1;
  sh.click("sys-dawn", R"({"i":0})");
  EXPECT_EQ(sh.dlgTitle, "Dawn recharge");
  // The name sits between U+2068 and U+2069, Unicode isolates that keep a name written right to
  // left from reordering the sentence around it.
  EXPECT_TRUE(has(sh.dlgBody, "Roll 1d6 for \u2068Cloaking\u2069."));
  apply("9");
  EXPECT_EQ(ship()["systems"][0]["charges"], 6) << "a 9 counts as 6 and stops at the maximum";
  EXPECT_EQ(undoLabel(), "system charges");
}

TEST_F(ShipPage, ThePictureAndItsColours) {
  // Only an image data URL gets as far as the host; anything else ends here without a request.
  shipPictureRead(sh, "javascript:alert(1)");
  EXPECT_TRUE(host.requests.empty()) << "not a picture";

  shipPictureRead(sh, PICTURE);
  // Stops the test on failure, because the lines below index into the list.
  ASSERT_EQ(host.requests.size(), 1u);
  EXPECT_EQ(host.requests[0].kind, "ship-pic-pixels");
  EXPECT_EQ(host.requests[0].args["maxSide"], 96);
  std::vector<std::uint8_t> px;
  // Four bytes a pixel: 200 nearly black ones and then 5 orange. The colours have to come from the
  // few orange pixels and not from the dark majority: "a" is a lighter form of 255,140,0 and "b" a
  // darker one.
  for (int i = 0; i < 200; ++i) px.insert(px.end(), {2, 3, 8, 255});
  for (int i = 0; i < 5; ++i) px.insert(px.end(), {255, 140, 0, 255});
  sh.answer(host.requests[0].id, true, base64(px));
  EXPECT_EQ(ship()["image"], PICTURE);
  EXPECT_EQ(ship()["palette"], (Json{{"a", "#ff9e29"}, {"b", "#9c621c"}}));
  EXPECT_EQ(undoLabel(), "ship picture");
  std::string p = page();
  EXPECT_TRUE(has(p, "--pri:#ff9e29;--pri-d:#9c621c"));
  EXPECT_TRUE(has(p, "role=\"img\" aria-label=\"The ship\"><img class=\"ship-pic-blur\" data-pic=\"ship\""));
  EXPECT_TRUE(has(p, ">Remove</button>"));
  EXPECT_FALSE(has(p, PICTURE)) << "the picture goes to the page once, not in every drawing";

  // A picture whose pixels can't be read is stored without colours; the stale pair goes.
  shipPictureRead(sh, "data:image/webp;base64,UklGRg==");
  // Requests pile up in the host's list, so the second picture is answered at index 1 and the
  // third at index 2.
  sh.answer(host.requests[1].id, false, "decode failed");
  EXPECT_EQ(ship()["image"], "data:image/webp;base64,UklGRg==");
  EXPECT_FALSE(ship().contains("palette"));
  EXPECT_TRUE(has(page(), "--pri:#ffa53d;--pri-d:#3d7cc9"));

  shipPictureRead(sh, PICTURE);
  // The host reports success but the text can't be decoded. That counts as unreadable pixels: no
  // palette is kept, yet the picture is stored, as the undo at the end shows.
  sh.answer(host.requests[2].id, true, "not base64!");
  EXPECT_FALSE(ship().contains("palette"));

  sh.click("ship-pic-clear", "{}");
  EXPECT_FALSE(ship().contains("image"));
  EXPECT_EQ(undoLabel(), "ship picture");
  sh.click("undo", "{}");
  EXPECT_EQ(ship()["image"], PICTURE);
}

TEST_F(ShipPage, OddShipsDrawWithoutThrowing) {
  // From the outside in: a ship that isn't an object at all, then fields of the wrong type, then a
  // sound shape with bad contents. The last has numbers stored as text, 50-digit numbers that fit
  // no integer type, a slot total far too large to draw one by one, markup in a name and list
  // entries that aren't objects.
  const Json bad[] = {
      Json::array({1, 2}),
      Json("Transport"),
      Json{{"vkClass", "abc"}, {"mhpCur", -40}, {"mhpMax", "x"}, {"weapons", "many"}, {"image", "http://x/y.png"}},
      Json{{"vkClass", "12"},
           {"slotsTotal", 1e12},
           {"weapons", Json::array({Json{{"name", "<b>Gun</b>"},
                                         {"atk", "+x"},
                                         {"ammo", "lots"},
                                         {"notes", "Ammunition"},
                                         {"dmg", std::string(50, '9')}},
                                    Json{{"atk", std::string(50, '1')}}, "text", 5})},
           {"systems", Json::array({Json{{"name", "Cloak"}, {"charges", "x"}, {"chargesMax", 1e9}}})},
           {"crew", Json::array({Json{{"role", "Admiral"}}})},
           {"palette", Json::array({"#000000"})}},
  };
  for (const Json& s : bad) {
    sh.rec["ship"] = s;
    // Declared outside the macro so that it outlives it. If drawing throws, it stays empty and the
    // next check fails too.
    std::string p;
    EXPECT_NO_THROW(p = page()) << s.dump();
    EXPECT_TRUE(has(p, "data-panel=\"fit-out\"")) << s.dump();
    EXPECT_FALSE(has(p, "<b>Gun</b>"));
    // The clicks run one after another on the same record, so each also meets whatever the one
    // before left behind. One set of arguments serves them all.
    for (const char* act : {"ship-hp", "shipw-atk", "jump-do", "shipsys-add", "crew-add", "sys-dawn", "exp-roll"})
      EXPECT_NO_THROW(sh.click(act, R"({"i":0,"step":-1})")) << act << " " << s.dump();
    // Some of these actions can leave a prompt open, which would carry over to the next ship.
    sh.closeDlg();
  }
  sh.rec["ship"] = Json{{"systems", Json::array()}, {"slotsTotal", 8}};
  // Far more systems than slots: the panel draws a mark for each of the 100 used and doesn't stop
  // at 8. The search below leaves the class name open, so marks within and over the limit both
  // count.
  for (int i = 0; i < 100; ++i) sh.rec["ship"]["systems"].push_back(Json{{"name", "Probe"}});
  const std::string fit = panelOf("fit-out");
  EXPECT_EQ(count(fit, "<i class=\"slot"), 100u);
  EXPECT_TRUE(has(fit, "100 of 8</b>"));
}
