// The Character page: Crew ID and the portrait reading, ability scores with their dialog, the Vect
// swap, skills, saves, the chip lists and the weapon masteries.
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "support/sheet_fixture.hpp"
#include "ui/frame/picture.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/character/crew_id.hpp"

#include <gtest/gtest.h>

using namespace vk;
using test::count;
using test::has;
using test::viewOf;

namespace {

// Puts a sheet on the Character page and plays the host's part for its requests. A test clicks or
// types through sh, hands back results with answer(), then checks the record, the drawn markup,
// the open dialog or the last toast.
struct Page : test::SheetAt {
  Page() {
    sh.goTab("character");
    // Toasts from setting up are dropped, so a later check on the last toast sees only what the
    // test itself caused. The case in which nothing is chosen relies on this, as it expects an
    // empty toast.
    host.toasts.clear();
  }
  Json view() { return viewOf(sh.view()); }
  std::string dialog() { return sh.dlgBody; }  // also after it closed
  // Answers the oldest request not answered yet, of the kind expected.
  void answer(const std::string& kind, bool ok, const std::string& text) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
    // line. The kind is in the message to show which step had no request.
    ASSERT_LT(answered, host.requests.size()) << "no request for " << kind;
    // The index moves on before the kind is compared, so a request of the wrong kind counts as
    // used up and the sheet gets no answer to it.
    const auto& r = host.requests[answered++];
    ASSERT_EQ(r.kind, kind);
    sh.answer(r.id, ok, text);
  }
  // Index of the next request to answer. The host's list keeps growing over the test, so several
  // rounds can follow one another, and a list size equal to this index means that nothing is
  // waiting.
  std::size_t answered = 0;
};

}  // namespace

// Initials are the upper-cased first letters of the first two words, so a third word adds nothing.
// Tabs split words as spaces do, and a name without any word gives a question mark.
TEST(CrewId, InitialsAndTheClassLine) {
  struct Case {
    const char* name;
    const char* initials;
  } cases[] = {{"kira vale tor", "KV"}, {"", "?"}, {"   ", "?"}, {"  solo ", "S"}, {"a\tb", "AB"}, {"Zed", "Z"}};
  for (const auto& c : cases) EXPECT_EQ(initials(c.name), c.initials) << c.name;

  // The steps below change one record in turn, so each expected line also depends on the fields
  // set before it.
  Json r = defaults();
  EXPECT_EQ(classLine(r), "Paladin 1, Oath of the Gamma Knight");
  r["species"] = "Vect";
  r["className"] = "Gadgeteer";
  r["level"] = 5;
  EXPECT_EQ(classLine(r), "Vect Gadgeteer 5");
  // The record holds a short key here, and the line shows its full title. With the key unset, as
  // one step earlier, the comma and subclass are left out.
  r["gadg"]["sub"] = "surgeon";
  EXPECT_EQ(classLine(r), "Vect Gadgeteer 5, Cyber Surgeon");
  // The subclass is read from a field that depends on the class. The Gadgeteer key set above is
  // still in the record, yet for Other the free text in subclass is shown instead.
  r["className"] = "Other";
  r["subclass"] = "Battle Master";
  EXPECT_EQ(classLine(r), "Vect Other 5, Battle Master");
  r["className"] = "";
  r["species"] = "";
  r["subclass"] = "";
  // The level is still 5 at this point, but with species, class and subclass all empty the prompt
  // replaces the whole line.
  EXPECT_EQ(classLine(r), "Choose a species and class below");
}

TEST(CrewId, FieldsFollowTheClassAndRecordTextStaysText) {
  Page p;
  p.sh.rec["name"] = "<img src=x onerror=alert(1)>";
  p.sh.rec["background"] = "Spacer";
  std::string html = p.page();
  EXPECT_FALSE(has(html, "<img src=x"));
  EXPECT_TRUE(has(html, "&lt;img src=x onerror=alert(1)&gt;"));
  for (auto part : {"Sacred Oath", "data-bind=\"oath\"", "aria-label=\"Add portrait\"", ">Add portrait<",
                    "<b>Spacer</b> (VK p.69) Ability Scores: Str, Dex, Wis. Origin feat: <b>Alert</b>.",
                    "Skill proficiencies: Perception, Piloting.", ">Other (manual tracking)<"})
    EXPECT_TRUE(has(html, part)) << part;
  // The default character is level 1.
  EXPECT_FALSE(has(html, "choose at level 3"));

  p.sh.input("className", "select", "Gadgeteer", true);
  html = p.page();
  EXPECT_TRUE(has(html, "data-bind=\"gadg.sub\""));
  EXPECT_FALSE(has(html, "Sacred Oath"));
  p.sh.input("className", "select", "Other", true);
  EXPECT_TRUE(has(p.page(), "data-bind=\"subclass\""));
  // A value from another build stays selectable.
  p.sh.input("species", "select", "Dragonborn", true);
  EXPECT_TRUE(has(p.page(), ">Dragonborn (from your file)<"));
}

// A portrait takes three requests in a fixed order: choose, decode, encode. The sheet sends each
// one after the answer to the one before, so the answers here must follow that order.
TEST(Portrait, AChosenPictureIsKeptOrShrunkAndStoredAsPortrait) {
  Page p;
  p.sh.click("portrait", "{}");
  p.answer("picture-choose", true, R"({"type":"image/png","size":122880})");
  p.answer("picture-decode", true, R"({"width":300,"height":300})");
  // This refers to the entry inside the host's list, so it is read before another click can add
  // requests.
  const Json& enc = p.host.requests.back().args;
  // A picture of 120 KiB and 300 x 300 is small enough to keep as it is, while the 6 MiB photo
  // further down is not.
  EXPECT_EQ(enc["keep"], true);
  p.answer("picture-encode", true, R"({"url":"data:image/png;base64,iVBORw0KGgo="})");
  EXPECT_EQ(p.sh.rec["portrait"], "data:image/png;base64,iVBORw0KGgo=");
  std::string html = p.page();
  EXPECT_TRUE(has(html, "aria-label=\"Change portrait\""));
  EXPECT_TRUE(has(html, "<img class=\"\" data-pic=\"portrait\""));  // the page fills it from its picture cache
  // The stored data stays out of the markup, which carries only the data-pic name.
  EXPECT_FALSE(has(html, "iVBORw0KGgo="));
  EXPECT_TRUE(has(html, "data-act=\"portrait-clear\""));

  // A phone photo is drawn at 640 x 480 and encoded as WebP at 0.88.
  p.sh.click("portrait", "{}");
  p.answer("picture-choose", true, R"({"type":"image/jpeg","size":6291456})");
  p.answer("picture-decode", true, R"({"width":4000,"height":3000})");
  const Json& big = p.host.requests.back().args;
  EXPECT_EQ(big["keep"], false);
  // Both sides shrink by the same factor: 4000 x 0.16 = 640 and 3000 x 0.16 = 480, so the 4:3
  // shape is kept.
  EXPECT_EQ(big["width"], 640);
  EXPECT_EQ(big["height"], 480);
  EXPECT_EQ(big["type"], "image/webp");
  EXPECT_DOUBLE_EQ(big["quality"].get<double>(), 0.88);
  p.answer("picture-encode", true, R"({"url":"data:image/webp;base64,UklGR"})");
  EXPECT_EQ(p.sh.rec["portrait"], "data:image/webp;base64,UklGR");

  // Choosing a picture is one undo step although it took three requests, so a single undo brings
  // back the first picture.
  p.sh.click("undo", "{}");
  EXPECT_EQ(p.host.lastToast(), "Undone: portrait");
  EXPECT_EQ(p.sh.rec["portrait"], "data:image/png;base64,iVBORw0KGgo=");
  p.sh.click("portrait-clear", "{}");
  // A cleared portrait is stored as null, not as an empty text.
  EXPECT_TRUE(p.sh.rec["portrait"].is_null());
  EXPECT_TRUE(has(p.page(), "aria-label=\"Add portrait\""));
}

// Each row stops the chain at a different request. The old portrait must survive, no further
// request may go out and no undo step may be left behind.
TEST(Portrait, RefusalsAndFailuresChangeNothing) {
  struct Case {
    const char* chosen;   // the chooser's answer
    const char* decoded;  // nullptr: never asked to decode
    const char* encoded;  // nullptr: never asked to encode
    const char* toast;
  } cases[] = {
      {"", nullptr, nullptr, ""},  // nothing chosen
      {R"({"type":"text/plain","size":10})", nullptr, nullptr, "That is not an image"},
      {R"({"type":"image/jpeg","size":31457280})", nullptr, nullptr,
       "Image is larger than 25 MB \u2014 pick a smaller one"},
      {R"({"type":"image/png","size":100})", "!", nullptr, "Could not read that image"},  // a truncated PNG
      {R"({"type":"image/png","size":100})", R"({"width":0,"height":0})", nullptr, "Could not read that image"},
      {R"({"type":"image/png","size":100})", R"({"width":10,"height":10})", R"j({"url":"javascript:alert(1)"})j",
       "Could not read that image"},
      {R"({"type":"image/png","size":100})", R"({"width":10,"height":10})", "!", "Could not read that image"},
  };
  // A new page for each row starts with no requests, toasts or undo steps, so the counts below
  // belong to that row alone.
  for (const auto& c : cases) {
    Page p;
    p.sh.rec["portrait"] = "data:image/png;base64,OLD";
    p.sh.click("portrait", "{}");
    // The chooser reports success even in the row with empty text: choosing nothing is not an
    // error and shows no toast. The type and the size, such as 30 MiB against the limit of 25 MB,
    // are checked before any decoding is asked for.
    p.answer("picture-choose", true, c.chosen);
    // An exclamation mark in the table stands for a request that failed. The row with a size of 0
    // x 0 is a successful answer that is refused all the same.
    if (c.decoded) p.answer("picture-decode", std::string(c.decoded) != "!", c.decoded);
    // A successful encode is checked too: its url has to be a picture, so the script url ends in
    // the same toast as a failed encode.
    if (c.encoded) p.answer("picture-encode", std::string(c.encoded) != "!", c.encoded);
    EXPECT_EQ(p.host.requests.size(), p.answered) << c.chosen;  // nothing further was asked
    EXPECT_EQ(p.host.lastToast(), c.toast) << c.chosen;
    EXPECT_EQ(p.sh.rec["portrait"], "data:image/png;base64,OLD") << c.chosen;
    EXPECT_TRUE(p.sh.undoStack.empty());
  }
}

TEST(Portrait, AnSvgIsOnlyEverDrawnAsAnImageAndOtherTextNotAtAll) {
  Page p;
  p.sh.rec["portrait"] = "data:image/svg+xml;base64,PHN2ZyBvbmxvYWQ9ImFsZXJ0KDEpIi8+";
  std::string html = p.page();
  EXPECT_TRUE(has(html, "<img class=\"\" data-pic=\"portrait\""));  // drawn only as an image
  EXPECT_FALSE(has(html, "<svg"));
  // The stored text is handed back unchanged.
  EXPECT_EQ(storedPicture(p.sh.rec, "portrait"), "data:image/svg+xml;base64,PHN2ZyBvbmxvYWQ9ImFsZXJ0KDEpIi8+");
  // A stored text that is not a picture is never given to the page as a source.
  p.sh.rec["portrait"] = "https://tracker.test/p.png\" onerror=\"x";
  html = p.page();
  EXPECT_FALSE(has(html, "tracker.test"));
  // A refused text counts as no portrait at all, so the button offers to add one.
  EXPECT_TRUE(has(html, "aria-label=\"Add portrait\""));
}

// Typed text becomes a whole number before the modifier, half of score minus 10 rounded down, is
// worked out. Empty text and letters read as 0, giving -5. 15.7 is cut to 15, giving +2. 1e9 is
// held to 99, and 89 / 2 rounds down to +44.
TEST(AbilityScores, TypedScoresAreReadAsWholeNumbers) {
  Page p;
  struct Case {
    const char* typed;
    const char* mod;
  } cases[] = {{"", "\u22125"}, {"abc", "\u22125"},    {"0", "\u22125"},
               {"31", "+10"},   {"1e9", "+44"},        {"15.7", "+2"}};
  for (const auto& c : cases) {
    p.sh.input("abilities.str", "number", c.typed, true);
    const std::string html = p.page();
    const auto at = html.find("data-bind=\"abilities.str\"");
    ASSERT_NE(at, std::string::npos);
    // Only the 400 characters after the Strength field are searched, to tie the modifier to that
    // card. Negative modifiers are written with the true minus sign U+2212, not a hyphen.
    EXPECT_TRUE(has(html.substr(at, 400), std::string("<div class=\"abil-mod\">") + c.mod + "</div>")) << c.typed;
  }
}

// Stored scores are held to 0 to 99, which is wider than the 1 to 30 the dialog's field suggests.
TEST(AbilityScores, AnOutOfRangeTypedNumberIsKeptAsASavedFileReadsIt) {
  Page p;
  struct Case {
    const char* typed;
    long long kept;
  } cases[] = {{"99999999999999999", 99}, {"-1e30", 0}, {"12", 12}};
  for (const auto& c : cases) {
    p.sh.input("abilities.cha", "number", c.typed, true);
    EXPECT_EQ(p.sh.rec["abilities"]["cha"], c.kept) << c.typed;
    // Writing the record to file text and reading it back must give the same score, so a typed
    // value does not change when the file is next opened.
    EXPECT_EQ(readRecordText(toFileText(p.sh.rec)).record["abilities"]["cha"], c.kept) << c.typed;
  }
}

TEST(AbilityScores, TheDialogFollowsEditsAndIgnoresUnknownKeys) {
  Page p;
  p.sh.click("abil-edit", R"({"k":"luck"})");
  // An ability key the sheet does not know opens no dialog.
  EXPECT_FALSE(p.sh.dlgOpen);
  p.sh.click("abil-edit", R"({"k":"dex"})");
  ASSERT_TRUE(p.sh.dlgOpen);
  EXPECT_EQ(p.sh.dlgTitle, "Dexterity");
  for (auto part : {"aria-label=\"Dexterity score\"", "min=\"1\" max=\"30\"", "Proficient in Dexterity saving throws",
                    "Skills using Dexterity", "data-act=\"skill-cycle\" data-name=\"Acrobatics\"",
                    "title=\"Not proficient \u2014 click to change\"", "A filled dot is proficiency"})
    EXPECT_TRUE(has(p.dialog(), part)) << part;
  EXPECT_LT(p.dialog().find("Acrobatics"), p.dialog().find("Stealth"));

  // The dialog is still open here, and its body has to be drawn again after each edit. A score of
  // 16 gives (16 - 10) / 2 = +3.
  p.sh.input("abilities.dex", "number", "16", true);
  EXPECT_TRUE(has(p.dialog(), "<div class=\"tv\">+3</div><div class=\"tl\">Modifier</div>"));
  // Each click moves the skill one step round: not proficient, proficient, expertise, then back to
  // not proficient.
  p.sh.click("skill-cycle", R"({"name":"Stealth"})");
  EXPECT_TRUE(has(p.dialog(), "title=\"Proficient \u2014 click to change\""));
  p.sh.click("skill-cycle", R"({"name":"Stealth"})");
  EXPECT_EQ(p.sh.rec["skillExp"]["Stealth"], true);
  p.sh.click("skill-cycle", R"({"name":"Stealth"})");
  // The last step of the round clears both flags. They are stored as false, so the entries stay in
  // the record.
  EXPECT_EQ(p.sh.rec["skillProf"]["Stealth"], false);
  EXPECT_EQ(p.sh.rec["skillExp"]["Stealth"], false);
  p.sh.click("undo", "{}");
  EXPECT_EQ(p.host.lastToast(), "Undone: skill proficiency");
}

// The swap is stored as a pair of ability keys beside the scores, and reverting it means setting
// that pair to null.
TEST(VectSwap, TwoDifferentAbilitiesSwapAndRevert) {
  Page p;
  p.sh.rec["species"] = "Vect";
  p.sh.rec["abilities"]["str"] = 8;
  p.sh.rec["abilities"]["int"] = 16;
  std::string html = p.page();
  EXPECT_TRUE(has(html, "Vect: swap two ability scores after a Long Rest (VK p.55)."));
  p.sh.click("swap-open", "{}");
  EXPECT_EQ(p.sh.dlgTitle, "Reconfigure ability scores");
  EXPECT_TRUE(has(p.dialog(), ">Strength (8)<"));
  EXPECT_TRUE(has(p.dialog(), "data-from-first=\"swap-a\""));

  // The same ability twice is refused with a toast, and the dialog stays open for another choice.
  p.sh.click("swap-apply", R"({"first":"str","second":"str"})");
  EXPECT_EQ(p.host.lastToast(), "Choose two different abilities");
  EXPECT_TRUE(p.sh.rec["abilitySwap"].is_null());
  EXPECT_TRUE(p.sh.dlgOpen);

  p.sh.click("swap-apply", R"({"first":"str","second":"int"})");
  EXPECT_FALSE(p.sh.dlgOpen);
  EXPECT_EQ(p.sh.rec["abilitySwap"], Json::array({"str", "int"}));
  EXPECT_EQ(p.sh.rec["abilities"]["str"], 8);  // base scores never change
  html = p.page();
  EXPECT_TRUE(has(html, "Reconfigured: STR \u21c4 INT (Vect trait)."));
  // Exactly the two swapped cards are marked and carry the hint to revert before editing.
  EXPECT_EQ(count(html, "title=\"Revert the Vect swap to edit the base score\""), 2u);
  EXPECT_EQ(count(html, "abil-card swapped"), 2u);
  p.sh.click("abil-edit", R"({"k":"int"})");
  EXPECT_TRUE(has(p.dialog(), "This score is part of the Vect Reconfigure swap."));

  p.sh.click("swap-clear", "{}");
  EXPECT_TRUE(p.sh.rec["abilitySwap"].is_null());
  p.sh.click("undo", "{}");
  EXPECT_EQ(p.host.lastToast(), "Undone: ability swap");
}

TEST(SkillsAndSaves, BadgesHintsAndTheClassSaves) {
  Page p;  // a Paladin: Wisdom and Charisma saves ticked by default
  p.sh.rec["skillProf"]["Athletics"] = true;
  p.sh.rec["skillProf"]["Stealth"] = true;
  std::string html = p.page();
  EXPECT_TRUE(has(html, "aria-label=\"Sleight of Hand proficiency\""));
  EXPECT_TRUE(has(html, "aria-label=\"Sleight of Hand expertise\""));
  EXPECT_EQ(count(html, ">VK</span>"), 3u);
  EXPECT_EQ(count(html, "title=\"On your class skill list\""), 6u);
  // Two skills are ticked, but the count says 1 because only ticks on the class list use up the
  // class choices.
  EXPECT_TRUE(has(
      html, "Paladin: choose 2 of the skills marked \u201cclass\u201d (you have 1); your background adds two more."));
  EXPECT_TRUE(has(html, "Paladin: proficient in Wisdom and Charisma saves."));
  EXPECT_FALSE(has(html, "Your ticks don't match."));
  EXPECT_EQ(count(html, ">PROF<"), 2u);
  // A Strength save on top of the two class saves no longer matches the Paladin, which brings up
  // the warning. The tick itself is not blocked.
  p.sh.input("saveProf.str", "check", "true", false);
  EXPECT_TRUE(has(p.page(), "<b>Your ticks don't match.</b>"));

  // A save rider shows beside every save and in the note.
  p.sh.rec["effects"] = Json::array({Json{{"name", "Bless"}, {"active", true}, {"saveDice", "1d4"}}});
  html = p.page();
  EXPECT_TRUE(has(html, "<b><bdi>Bless</bdi> 1d4</b> adds +1d4 to every saving throw. Roll it alongside the d20."));
}

TEST(ChipLists, AddTrimmedRemoveAndUndoUnderTheListKey) {
  Page p;
  // One empty note for each of the three chip lists.
  EXPECT_EQ(count(p.page(), "None yet"), 3u);
  p.sh.click("chip-add", R"({"key":"languages","value":"  Common "})");
  // Text that is blank after trimming adds no chip, whereas a repeated value is kept as a second
  // entry.
  p.sh.click("chip-add", R"({"key":"languages","value":"   "})");
  p.sh.click("chip-add", R"({"key":"languages","value":"Common"})");
  p.sh.click("chip-add", R"({"key":"name","value":"x"})");  // not a chip list
  EXPECT_EQ(p.sh.rec["languages"], Json::array({"Common", "Common"}));
  EXPECT_EQ(p.sh.rec["name"], "");
  p.sh.click("chip-add", R"({"key":"resists","value":"<b>Fire</b>"})");
  const std::string html = p.page();
  EXPECT_TRUE(has(html, "aria-label=\"Remove &lt;b&gt;Fire&lt;/b&gt;\""));
  EXPECT_TRUE(has(html, "aria-label=\"Add to languages\""));
  // Index 5 is past the end of the two entries and removes nothing. Index 0 then removes one,
  // leaving a single entry.
  p.sh.click("chip-del", R"({"key":"languages","i":"5"})");
  p.sh.click("chip-del", R"({"key":"languages","i":"0"})");
  EXPECT_EQ(p.sh.rec["languages"].size(), 1u);
  p.sh.click("undo", "{}");
  EXPECT_EQ(p.host.lastToast(), "Undone: languages");
}

TEST(Masteries, TwoAtMostAndTheirRules) {
  Page p;
  EXPECT_TRUE(has(p.page(), "None chosen"));
  p.sh.click("mastery-pick", "{}");
  EXPECT_EQ(p.sh.dlgTitle, "Choose a mastery weapon");
  EXPECT_TRUE(has(p.dialog(), ">Antimatter Dagger \u2014 Nick<"));
  // A weapon that is not in the list stores nothing and leaves the dialog open, whereas a known
  // one closes it.
  p.sh.click("mastery-set", R"({"v":"Plasma Banana"})");
  EXPECT_TRUE(p.sh.dlgOpen);
  EXPECT_TRUE(p.sh.rec["masteries"].empty());
  p.sh.click("mastery-set", R"({"v":"Antimatter Dagger"})");
  EXPECT_FALSE(p.sh.dlgOpen);
  EXPECT_TRUE(has(p.page(), "Choose mastery weapon"));
  // The set action works without the dialog being opened again. What is stored is the weapon's
  // name with its mastery property in brackets.
  p.sh.click("mastery-set", R"({"v":"Utility Axe"})");
  EXPECT_EQ(p.sh.rec["masteries"], Json::array({"Antimatter Dagger (Nick)", "Utility Axe (Vex)"}));
  // A third is impossible: the button is gone, and a stray set keeps the first two.
  EXPECT_FALSE(has(p.page(), "Choose mastery weapon"));
  p.sh.click("mastery-set", R"({"v":"Star Hammer"})");
  EXPECT_EQ(p.sh.rec["masteries"].size(), 2u);
  p.sh.click("mastery-del", R"({"i":"0"})");
  EXPECT_EQ(p.sh.rec["masteries"], Json::array({"Utility Axe (Vex)"}));
  p.sh.click("undo", "{}");
  EXPECT_EQ(p.host.lastToast(), "Undone: mastery");

  // The title names the property alone, whatever tail the weapon's mastery text carries.
  for (const char* name : {"Vex", "Vex (Repeater)"}) {
    // Both spellings lead to the same rule, as the bracketed tail is dropped before the property
    // is looked up.
    p.sh.click("mastery-info", Json{{"name", name}}.dump());
    EXPECT_EQ(p.sh.dlgTitle, "Vex (mastery)") << name;
    EXPECT_TRUE(has(p.dialog(), "Advantage")) << name;
  }
  // An unknown property still opens the dialog, with a message in place of the rule.
  p.sh.click("mastery-info", R"({"name":"Wobble"})");
  EXPECT_TRUE(has(p.dialog(), "Not found."));
}

// The section shows for a Paladin even at level 1, with the level it starts at in the heading.
// Another class gets it only once a style is stored, and then the heading has no level and a note
// follows.
TEST(CombatOptions, FightingStyleForAPaladinOrWhenSet) {
  Page p;
  EXPECT_TRUE(has(p.page(), "Fighting Style (level 2)"));
  p.sh.input("className", "select", "Other", true);
  EXPECT_FALSE(has(p.page(), "Fighting Style"));
  p.sh.input("fightingStyle", "select", "Defense", true);
  const std::string html = p.page();
  EXPECT_TRUE(has(html, ">Fighting Style<"));
  EXPECT_TRUE(has(html, "<p class=\"note\">"));
}
