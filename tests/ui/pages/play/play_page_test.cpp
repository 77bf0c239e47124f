// The At the table page: the ring, skills and their cycle, defence and senses, grafts and the digest.
#include "common/text.hpp"
#include "rules/engine/derived_fixtures.hpp"
#include "rules/engine/senses.hpp"
#include "support/sheet_fixture.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/play/ability_ring.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {

// The play page for a given record, with a way to look at a single panel so that a check cannot be
// met by text in another one.
struct Table : test::SheetAt {
  using SheetAt::SheetAt;
  // The markup of one panel of the page, empty when it is not drawn.
  std::string panel(std::string_view id) {
    // The cut runs from the panel's own attribute to the next panel's, or to the end of the page
    // for the last one. The second search starts one character later, or it would find the same
    // panel again. Tests that expect a panel to be absent rely on the empty result.
    const std::string p = page();
    const std::size_t at = p.find("data-panel=\"" + std::string(id) + "\"");
    if (at == std::string::npos) return {};
    const std::size_t end = p.find("data-panel=\"", at + 1);
    return p.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }
};

// An inventory item of category Graft, named after its id; the last argument sets whether it is
// equipped, which the panel counts as active.
Json graft(std::string_view id, std::string_view slot, bool on = true) {
  return test::item(id,
                    {{"name", std::string("Graft ") + std::string(id)}, {"cat", "Graft"}, {"slot", slot}, {"eq", on}});
}

}  // namespace

TEST(AbilityRing, CardsShowScoreModifierAndSave) {
  // Scores are padded to two digits, so 8 reads 08 and 0 reads 00.
  EXPECT_EQ(scoreLine("str", 8), "STR \u00b7 08");
  EXPECT_EQ(scoreLine("dex", 15), "DEX \u00b7 15");
  EXPECT_EQ(scoreLine("int", 0), "INT \u00b7 00");
  EXPECT_EQ(scoreLine("cha", 30), "CHA \u00b7 30");

  Table t(test::character("Fighter", 1, {8, 15, 10, 10, 10, 10}));
  const std::string ring = t.panel("abilities");
  EXPECT_TRUE(has(ring, "aria-label=\"Strength, STR \u00b7 08 \u22121, save \u22121\""));
  EXPECT_TRUE(has(ring, "<span class=\"ab-k\">DEX \u00b7 15</span> <b class=\"ab-m\">+2</b>"));
  EXPECT_EQ(count(ring, "data-act=\"abil-edit\""), 6u);
  // The summary uses first letters, so C appears twice: for Constitution and, at the end, for
  // Charisma.
  EXPECT_TRUE(has(ring, "S \u22121 D +2 C +0 I +0 W +0 C +0"));  // the header summary
}

TEST(AbilityRing, HubWithAndWithoutAPortrait) {
  Table t;
  t.sh.rec["name"] = "";
  t.sh.rec["className"] = "";
  std::string ring = t.panel("abilities");
  EXPECT_TRUE(has(ring, "data-mono=\"?\"></span><span class=\"hub-name\">Unnamed</span>"));
  EXPECT_TRUE(has(ring, "aria-label=\"Add the character picture for Unnamed\""));
  EXPECT_FALSE(has(ring, "portrait-clear"));
  EXPECT_TRUE(has(ring, "? \u00b7 ? 1"));  // no species, no class

  // The circle takes the first whole character and capitalises it. The accented letter is two
  // bytes in UTF-8, so taking one byte would break it, and an ASCII-only conversion would leave it
  // small.
  t.sh.rec["name"] = "\u00e9lan <b>";
  ring = t.panel("abilities");
  EXPECT_TRUE(has(ring, "data-mono=\"\u00c9\"></span><span class=\"hub-name\">\u00e9lan &lt;b&gt;</span>"));
  EXPECT_TRUE(has(ring, "aria-label=\"Add the character picture for \u00e9lan &lt;b&gt;\""));

  // A picture of megabytes never travels in the page: only its short key does, and the key follows it.
  const std::string big = "data:image/png;base64," + std::string(3'000'000, 'A');
  t.sh.rec["portrait"] = big;
  const std::string page = t.page();
  // The picture is 3,000,000 characters long, so a page under 200,000 cannot contain it.
  EXPECT_LT(page.size(), 200'000u);
  EXPECT_TRUE(has(page, "aria-label=\"Change the character picture\""));
  EXPECT_TRUE(has(page, "data-act=\"portrait-clear\""));
  const std::size_t at = page.find("data-pic-key=\"");
  ASSERT_NE(at, std::string::npos);
  // A slice of 40 characters from the start of the attribute, 14 of them its name and opening
  // quote; the rest begins with the key itself and is enough to tell two keys apart.
  const std::string key = page.substr(at, 40);
  EXPECT_TRUE(has(t.page(), key));  // unchanged picture, same key
  // Only the last character is new, so a key made from the start of the picture alone would miss
  // the change.
  t.sh.rec["portrait"] = big + "B";
  EXPECT_FALSE(has(t.page(), key));
}

TEST(AbilityRing, SwapNoteAndDashedCards) {
  Table t(test::character("Fighter"));
  t.sh.rec["species"] = "Vect";
  // The names are stored in mixed case on purpose: both must be recognised and come out as
  // capitals in the note.
  t.sh.rec["abilitySwap"] = Json::array({"STR", "wis"});
  const std::string ring = t.panel("abilities");
  EXPECT_TRUE(has(ring, "Reconfigured: STR \u21c4 WIS (Vect trait)."));
  EXPECT_TRUE(has(ring, "data-act=\"swap-clear\""));
  // The leading space and the closing quote tie the match to the end of a class attribute, so
  // exactly the two exchanged cards are counted.
  EXPECT_EQ(count(ring, " swapped\""), 2u);
  // One unknown name cancels the whole note, although the other name is valid.
  t.sh.rec["abilitySwap"] = Json::array({"str", "luck"});
  EXPECT_FALSE(has(t.panel("abilities"), "Reconfigured"));
}

TEST(SkillCycle, MovesThroughTheStoredMarksAndKeepsClassProficiency) {
  Table t(test::gadgeteer("surgeon", 3));
  // Reads a skill's state word from its tooltip: it finds the skill by name, moves past the 7
  // characters of the title attribute's opening, and stops at the dash that follows the word.
  auto title = [&t](std::string_view skill) {
    const std::string p = t.panel("skills");
    const std::size_t at = p.find("data-name=\"" + std::string(skill) + "\"");
    const std::size_t from = p.find("title=\"", at) + 7;
    return p.substr(from, p.find(" \u2014", from) - from);
  };
  const Json cycle{{"name", "Medicine"}};
  EXPECT_EQ(title("Medicine"), "Proficient");  // the class grants it; nothing is stored
  EXPECT_EQ(title("Stealth"), "Not proficient");
  // The class already grants Medicine with nothing stored. The first click stores a proficiency
  // that looks the same, the second raises it to expertise, and the third clears both marks, after
  // which the class grant shows through again as "Proficient".
  const char* states[] = {"Proficient", "Expertise", "Proficient"};
  for (const char* want : states) {
    t.sh.click("skill-cycle", cycle.dump());
    EXPECT_EQ(title("Medicine"), want);
  }
  // Clearing leaves the keys in place with the value false.
  EXPECT_EQ(t.sh.rec["skillProf"]["Medicine"], false);
  EXPECT_EQ(t.sh.rec["skillExp"]["Medicine"], false);
  EXPECT_EQ(t.sh.undoStack.back().label, "skill proficiency");

  // No class grant here, so two clicks go from nothing through proficient to expertise.
  for (int i = 0; i < 2; ++i) t.sh.click("skill-cycle", R"({"name":"Stealth"})");
  EXPECT_EQ(title("Stealth"), "Expertise");
  // Medicine by class and Stealth by its mark make 2 proficient; Stealth alone has expertise.
  EXPECT_TRUE(has(t.page(), "2 proficient \u00b7 1 expertise"));

  const std::size_t steps = t.sh.undoStack.size();
  // A name that is no skill must be refused before an undo step is recorded.
  t.sh.click("skill-cycle", R"({"name":"Bogus"})");
  EXPECT_EQ(t.sh.undoStack.size(), steps);
}

TEST(DefencePanel, TilesByClassAndTheNotes) {
  // At level 1 the Overcharge tile is still drawn, with a dash in place of a value.
  Table gad(test::gadgeteer("maker", 1));
  std::string p = gad.panel("defence-senses");
  EXPECT_TRUE(has(p, "<div class=\"tv\">\u2014</div><div class=\"tl\">Overcharge</div>"));
  EXPECT_TRUE(has(p, "Gadget save DC"));

  // Charisma 14 gives the aura its +2. The oath adds Cold and Fire to the immunities, which share
  // one line with the class's own, each followed by its source.
  Table pal(test::character("Paladin", 10, {10, 10, 10, 10, 10, 14}));
  pal.sh.rec["oath"] = "sun";
  p = pal.panel("defence-senses");
  EXPECT_TRUE(has(p, "Spell save DC"));
  EXPECT_TRUE(has(p, "Aura of Protection +2 (included above)"));
  EXPECT_TRUE(has(p, "Immune: Frightened (Aura of Courage) \u00b7 Cold, Fire (Aura of Warmth)"));

  Table other(test::character("Bard"));
  p = other.panel("defence-senses");
  EXPECT_TRUE(has(p, "Con save"));
  EXPECT_FALSE(has(p, "Senses:"));  // nothing to say: no sense note

  // The typed 9 is limited to 6 and stored as a number. The note follows from that: 6 times 2 is
  // 12 off D20 Tests, and 6 times 5 is 30 ft off Speed.
  other.sh.input("exhaustion", "number", "9", true);
  EXPECT_EQ(other.sh.rec["exhaustion"], 6);
  EXPECT_TRUE(
      has(other.panel("defence-senses"), "Exhaustion 6 \u2014 \u221212 to all D20 Tests and \u221230 ft Speed."));
}

TEST(Senses, SpeciesFeatsAndGear) {
  Json vect = test::character("Fighter");
  vect["species"] = "Vect";
  // The blank entry must be dropped, so one resistance remains.
  vect["resists"] = Json::array({"Cold", " "});
  // The feat extends the text of the species' own sense and adds no second entry, which is why one
  // sense is expected.
  vect["feats"] = Json::array({test::feat("Vect: Upgraded", Json::object())});
  SenseInfo s = senseInfo(vect);
  ASSERT_EQ(s.senses.size(), 1u);
  EXPECT_EQ(s.senses[0], "Thermalsight 60 ft (Improved Optics: can swap to Blindsight 10 ft or Darkvision 120 ft)");
  EXPECT_EQ(s.resists, std::vector<std::string>{"Cold"});
  EXPECT_EQ(s.saves.size(), 1u);

  Json naut = test::character("Fighter");
  naut["species"] = "Nautilid";
  EXPECT_EQ(senseInfo(naut).resists, std::vector<std::string>{"Fire (Aqua Suit)"});
  // The resistance belongs to the embedded suit and not to the species as such, so it goes when
  // the suit is not in use.
  naut["armour"]["useEmbedded"] = false;
  EXPECT_TRUE(senseInfo(naut).resists.empty());

  Json gear = test::withItems(
      test::character("Fighter"),
      {test::item(
          "g", {{"name", "Goggles"}, {"cat", "Wondrous"}, {"eq", true}, {"bonus", {{"senses", "Darkvision 60 ft"}}}})});
  // A sense from equipped gear is followed by the item's name, so the reader can tell where it
  // comes from.
  EXPECT_EQ(senseInfo(gear).senses, std::vector<std::string>{"Darkvision 60 ft (Goggles)"});
}

TEST(GraftsPanel, SwitchesSlotsAndClashes) {
  Table none(test::character("Fighter"));
  // Without grafts the panel is left out altogether, not drawn empty.
  EXPECT_TRUE(none.panel("grafts").empty());

  // Seven real grafts, of which a to f are active and g is not: 6 of 7. The "(Empty)" entry has a
  // slot but is neither counted nor drawn. Head, Arms and Legs each hold two active ones.
  Table t(test::withItems(test::character("Fighter"),
                          {graft("a", "Head"), graft("b", "Head"), graft("c", "Arms"), graft("d", "Arms"),
                           graft("e", "Legs"), graft("f", "Legs"), graft("g", "Internal", false),
                           test::item("p", {{"name", "(Empty)"}, {"cat", "Graft"}, {"slot", "Head"}})}));
  const std::string p = t.panel("grafts");
  EXPECT_TRUE(has(p, "6 of 7 active"));
  // The slots come out as Arms, Head, Legs although Head was added first, so the order of the
  // inventory does not decide the order of the note.
  EXPECT_TRUE(has(p, "Two active grafts in Arms and Head and Legs."));
  // Index 6 is g's place in the inventory. The tag closing straight after the label shows that the
  // box is not ticked.
  EXPECT_TRUE(has(p, "data-bind=\"inventory.6.eq\" aria-label=\"Installed and active\">"));
  EXPECT_FALSE(has(p, "(Empty)"));
}

TEST(Teaser, FirstSentenceOrTheFirst150Characters) {
  const std::string long200(200, 'x');
  const struct {
    // A sentence ends at its mark followed by a space or a line break, or at the end of the text,
    // and outer blanks are trimmed. Exactly 150 characters stay whole, while 200 are cut to 150
    // and gain an ellipsis.
    std::string in, want;
  } cases[] = {
      {"  Hits hard.  Then more.", "Hits hard."},
      {"Wait!\nThen go", "Wait!"},
      {"v1.2 is out", "v1.2 is out"},  // a dot inside a word ends nothing
      {long200, std::string(150, 'x') + "\u2026"},
      {std::string(150, 'x'), std::string(150, 'x')},
      {std::string(150, 'x') + ". More", std::string(150, 'x') + "."},  // the end falls on the 151st character
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(teaser(c.in), c.want) << c.in;
  // Characters are counted whole: 200 two-byte letters cut after 150 of them.
  std::string accents;
  // The string is 400 bytes long; a limit counted in bytes would keep only 75 letters.
  for (int i = 0; i < 200; ++i) accents += "\u00e9";
  std::string want;
  for (int i = 0; i < 150; ++i) want += "\u00e9";
  EXPECT_EQ(teaser(accents), want + "\u2026");
}

TEST(FeaturesDigest, GroupsWhatIsSwitchedOn) {
  // Nothing is switched on for this character, so the panel is not drawn at all.
  Table blank(test::character("Bard"));
  EXPECT_TRUE(blank.panel("active-features-bonuses").empty());

  Json rec = test::character("Paladin", 3);
  rec["species"] = "Vect";
  // The third argument switches Alert off. The feat stays in the record but must not show up in
  // the digest.
  rec["feats"] = Json::array({test::feat("Tough", Json::object()), test::feat("Alert", Json::object(), false)});
  Table t(rec);
  const std::string p = t.panel("active-features-bonuses");
  EXPECT_TRUE(has(p, "Class &amp; subclass"));
  EXPECT_TRUE(has(p, "Vect traits"));
  EXPECT_TRUE(has(p, ">Tough<"));
  EXPECT_FALSE(has(p, ">Alert<"));  // switched off
  EXPECT_FALSE(has(p, ">Spellcasting<"));
  EXPECT_TRUE(has(p, "lv 1"));
}

// Conditions x what At the table shows: the same chips, and each effect in the panel that holds the
// number it touches (Attacks, Skills, Defence & senses, the ability ring).
TEST(PlayPage, ConditionsWhereTheyApply) {
  // For each condition, texts the page must show and texts it must not. The second list catches an
  // effect that spreads too far, such as a failed save for a Poisoned character or an ability
  // check penalty for a Grappled one.
  const struct {
    const char* marked;
    std::vector<std::string> shows, hides;
  } cases[] = {
      {"Poisoned",
       {"<span class=\"badge warn\">Disadvantage</span>", "<b>Disadvantage</b> on attack rolls (Poisoned)",
        "<b>Disadvantage</b> on ability checks, Initiative included (Poisoned)", "30 ft"},
       {"save fails", "no actions or reactions"}},
      {"Frightened",
       {"on ability checks, Initiative included (Frightened (while the source of your fear is in sight))",
        "willingly move closer to the source"},
       {}},
      {"Grappled", {"<b>Speed 0</b> (Grappled)", "0 ft"}, {"on ability checks"}},
      {"Paralyzed",
       {"save fails", "<b>Strength and Dexterity saves</b> automatically fail (Paralyzed)",
        "<b>Incapacitated</b>: no actions or reactions (Paralyzed)", "a hit from within 5 feet is a Critical Hit",
        "Aura of Protection off while you are Incapacitated"},
       {"Aura of Protection +3"}},
      {"Charmed", {"attack the charmer or target it", "Aura of Protection +3"}, {"cond-fx", "badge warn\">Disadvantage"}},
      {"Deafened", {"Checks that rely on hearing fail."}, {"cond-fx"}},
  };
  for (const auto& c : cases) {
    Json rec = defaults();
    rec["name"] = "Kira";
    rec["className"] = "Paladin";
    rec["level"] = 6;
    // Charisma 16 gives the level 6 Paladin an aura of +3. Charmed has to leave it standing and
    // Paralyzed has to switch it off, so the aura tells conditions that incapacitate from those
    // that don't.
    rec["abilities"]["cha"] = 16;
    rec["hp"] = Json{{"max", 40}, {"cur", 30}};
    // One attack is needed so that the attacks panel has a card on which a condition can leave its
    // mark.
    rec["attacks"] = Json::array({Json{{"id", "a"}, {"name", "Sword"}, {"dice", "1d8"}}});
    // The braces make a list with this one condition in it, not a plain string.
    rec["activeConditions"] = Json{c.marked};
    test::SheetAt at(rec);
    const std::string h = at.page();
    // The closing tag ties the name to the end of a button, so a mention of the condition in an
    // effect's text doesn't pass for the chip.
    EXPECT_TRUE(has(h, std::string(c.marked) + "</button>")) << c.marked << ": the chip";
    EXPECT_TRUE(has(h, "data-act=\"cond-pick\"")) << c.marked;
    for (const std::string& part : c.shows) EXPECT_TRUE(has(h, part)) << c.marked << ": " << part;
    for (const std::string& part : c.hides) EXPECT_FALSE(has(h, part)) << c.marked << ": " << part;
  }
}
