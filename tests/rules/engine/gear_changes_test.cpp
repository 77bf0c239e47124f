/*
 * Checks the lines that tell a player what the worn items change, by comparing their exact text,
 * source and order. Records are put together from items and feats and handed to gearChanges, whose
 * result is flattened to plain strings so that a failure prints readably. The cases go from one
 * item alone to the order across several items, and then to what a Dead Magic Zone silences. The
 * last test covers bonusHolders and itemSenses, which count feats as well as items, while
 * gearChanges leaves feats out.
 */
#include "rules/engine/gear_changes.hpp"

#include "derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// Each line as "{text} | {source}", AC lines marked "[AC]".
std::vector<std::string> shown(const std::vector<GearLine>& lines) {
  std::vector<std::string> out;
  // The mark puts the isAc flag into the compared text, so a line with the right words but the
  // wrong flag still fails.
  for (const GearLine& l : lines) out.push_back((l.isAc ? "[AC] " : "") + l.text + " | " + l.source);
  return out;
}

// Builds an item that is switched on. The extra fields are written last, so they can add "plus",
// "upgraded" or "magic" beside the bonus object and would also replace a field set here.
Json worn(std::string_view id, std::string_view name, std::string_view cat, Json bonus, Json extra = Json::object()) {
  Json f = {{"name", name}, {"cat", cat}, {"eq", true}, {"bonus", std::move(bonus)}};
  for (const auto& [k, v] : extra.items()) f[k] = v;
  return item(id, f);
}

}  // namespace

// The Logic Unit gives half the proficiency bonus to seven Intelligence skills the character is not
// proficient in; its line follows the level.
TEST(GearChanges, LogicUnitLineFollowsTheProficiencyBonus) {
  // Half the bonus is rounded down: +2 at level 1 and +3 at level 5 both give 1, +4 at level 9
  // gives 2 and +6 at level 17 gives 3.
  const struct {
    int level;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"7 skills +1 (unskilled) | Logic Unit"}},
      {5, {"7 skills +1 (unskilled) | Logic Unit"}},
      {9, {"7 skills +2 (unskilled) | Logic Unit"}},
      {17, {"7 skills +3 (unskilled) | Logic Unit"}},
  };
  for (const auto& c : cases) {
    const Json rec = withItems(character("Paladin", c.level), {catItem("VK:logic-unit", "lu", Json{{"eq", true}})});
    EXPECT_EQ(shown(gearChanges(rec)), c.lines) << "level " << c.level;
  }
}

// Every kind of line one item can give, in the order an item's lines are written.
TEST(GearChanges, LineForms) {
  // Some rules the cases hold. On a weapon or graft the attack and damage lines are marked as its
  // own, but its save bonus is not, as that reaches the character. An ability that is set shows
  // the bare score, one that is added shows a sign and any maximum; the unknown ability "luck" and
  // the unknown mode "double" give no line. Blank entries in a skill list are dropped before
  // counting, so "Sleight of Hand, ,Stealth" is two skills and is written by name.
  const struct {
    const char* why;
    Json item;
    // Negative numbers are written with the minus sign U+2212, not the ASCII hyphen, so expected
    // texts must use the escape. A number stored as text is read from its start: "5 ft" gives 5,
    // while "two" gives no line.
    std::vector<std::string> lines;
  } cases[] = {
      {"a +1 armour",
       worn("a", "Monoplate Suit +1", "Armour", Json::object(), {{"plus", 1}}),
       {"[AC] AC +1 | Monoplate Suit +1"}},
      {"a +2 shield", worn("s", "Shield +2", "Shield", Json::object(), {{"plus", 2}}), {"[AC] AC +2 | Shield +2"}},
      {"a weapon keeps its numbers to itself",
       worn("w", "Flame Tongue", "Weapon",
            {{"atk", 1}, {"dmgFlat", -1}, {"dmgDice", "2d6"}, {"dmgType", "Fire"}, {"save", 1}}, {{"plus", 1}}),
       {"Attacks and damage +1 (its own attacks) | Flame Tongue", "Attacks +1 (its weapon only) | Flame Tongue",
        "Damage \u22121 (its weapon only) | Flame Tongue", "Damage +2d6 Fire (its weapon only) | Flame Tongue",
        "Saves +1 | Flame Tongue"}},
      {"so does a graft, dice without a type",
       worn("g", "Arm Blade", "Graft", {{"dmgDice", "1d4"}}),
       {"Damage +1d4 (its weapon only) | Arm Blade"}},
      {"a ring reaches every attack",
       worn("r", "Ring", "Wondrous", {{"atk", 2}, {"dmgFlat", 1}, {"dmgDice", "1d6"}, {"dmgType", "Cold"}}),
       {"Attacks +2 | Ring", "Damage +1 | Ring", "Damage +1d6 Cold | Ring"}},
      {"ability changes",
       worn("b", "Belt", "Wondrous",
            {{"abil",
              {{{"k", "str"}, {"mode", "set"}, {"v", 19}},
               {{"k", "dex"}, {"mode", "add"}, {"v", 2}, {"max", 20}},
               {{"k", "con"}, {"mode", "add"}, {"v", -1}},
               {{"k", "luck"}, {"mode", "add"}, {"v", 1}},
               {{"k", "wis"}, {"mode", "double"}, {"v", 1}}}}}),
       {"Strength 19 | Belt", "Dexterity +2 (max 20) | Belt", "Constitution \u22121 | Belt"}},
      {"saves and checks",
       worn("l", "Luckstone", "Wondrous", {{"save", 1}, {"saveAb", {{"wis", 2}, {"str", -1}}}, {"check", 1}}),
       {"Saves +1 | Luckstone", "Strength saves \u22121 | Luckstone", "Wisdom saves +2 | Luckstone",
        "Ability checks +1 | Luckstone"}},
      {"three skills or fewer by name",
       worn("k", "Gloves", "Wondrous", {{"skills", {{"n", 5}, {"list", "Sleight of Hand, ,Stealth"}}}}),
       {"Sleight of Hand, Stealth +5 | Gloves"}},
      {"more by count",
       worn("k", "Cap", "Wondrous", {{"skills", {{"n", 1}, {"list", "Arcana, Data, History, Nature"}}}}),
       {"4 skills +1 | Cap"}},
      {"a blank list is every skill",
       worn("k", "Charm", "Wondrous", {{"skills", {{"n", -1}, {"list", " "}}}}),
       {"Skills \u22121 | Charm"}},
      {"a zero skill bonus says nothing",
       worn("k", "Dud", "Wondrous", {{"skills", {{"n", 0}, {"list", "Arcana"}}}}),
       {}},
      {"the other numbers",
       worn("o", "Boots", "Wondrous", {{"speed", 10}, {"hpMax", 5}, {"init", 2}, {"spellAtk", 1}, {"dc", -1}}),
       {"Speed +10 ft | Boots", "HP maximum +5 | Boots", "Initiative +2 | Boots", "Spell attack +1 | Boots",
        "Spell save DC \u22121 | Boots"}},
      {"senses and resistances",
       worn("e", "Goggles", "Wondrous", {{"senses", "Darkvision 60 ft"}, {"resist", "Fire"}}),
       {"Darkvision 60 ft | Goggles", "Resistance: Fire | Goggles"}},
      {"an unnamed item", worn("u", "", "Wondrous", {{"init", 1}}), {"Initiative +1 | Item"}},
      {"an item that is off", item("x", {{"name", "Cloak"}, {"cat", "Wondrous"}, {"bonus", {{"ac", 1}}}}), {}},
      {"numbers written as text",
       worn("t", "Charm", "Wondrous", {{"speed", "5 ft"}, {"init", "two"}}),
       {"Speed +5 ft | Charm"}},
  };
  for (const auto& c : cases) {
    // Each item is alone in its record, so every line in the result must come from it.
    const Json rec = withItems(character("Paladin", 1), {c.item});
    EXPECT_EQ(shown(gearChanges(rec)), c.lines) << c.why;
  }
}

// AC lines of every item come first, then the rest, each in inventory order.
TEST(GearChanges, AcLinesFirst) {
  // The cloak's two lines are split: its AC line goes to the front and its save line waits for the
  // second group. Golem Skin is last in the inventory, yet its AC line comes before the
  // Repeater's. Upgraded counts as +2 at level 11.
  const Json rec =
      withItems(character("Paladin", 11), {worn("c", "Cloak of Protection", "Wondrous", {{"ac", 1}, {"save", 1}}),
                                           worn("w", "Brass Repeater", "Weapon", Json::object(), {{"upgraded", true}}),
                                           worn("a", "Golem Skin", "Armour", {{"resist", "Poison"}}, {{"plus", 1}})});
  EXPECT_EQ(shown(gearChanges(rec)),
            (std::vector<std::string>{
                "[AC] AC +1 | Cloak of Protection", "[AC] AC +1 | Golem Skin", "Saves +1 | Cloak of Protection",
                "Attacks and damage +2 (its own attacks) | Brass Repeater", "Resistance: Poison | Golem Skin"}));
}

// In a Dead Magic Zone a magic armour is still worn but adds nothing; Magical Technology stops.
TEST(GearChanges, DeadMagicZoneSilencesMagic) {
  // One item for each value of "magic" used here, each with a bonus that gives a line outside the
  // zone, so a line absent from the second result was stopped by the zone.
  const std::vector<Json> items = {
      worn("a", "Armor +1", "Armour", {{"speed", 5}}, {{"plus", 1}, {"magic", "magic"}}),
      worn("v", "Visor", "Tech", {{"senses", "Darkvision 60 ft"}}, {{"magic", "tech"}}),
      worn("g", "Gnomish Lens", "Tech", {{"senses", "Truesight 10 ft"}}, {{"magic", "gnomish"}})};
  EXPECT_EQ(shown(gearChanges(withItems(character("Paladin", 1), items))),
            (std::vector<std::string>{"[AC] AC +1 | Armor +1", "Speed +5 ft | Armor +1", "Darkvision 60 ft | Visor",
                                      "Truesight 10 ft | Gnomish Lens"}));
  // The last argument turns the zone on. The armour loses its plain speed bonus along with its +1,
  // the "tech" visor goes quiet too, and only the "gnomish" item keeps its line.
  EXPECT_EQ(shown(gearChanges(withItems(character("Paladin", 1), items, true))),
            (std::vector<std::string>{"Truesight 10 ft | Gnomish Lens"}));
}

// Items hold before feats; senses and resistances name their holder; switched-off feats and dead
// items hold nothing.
TEST(GearChanges, HoldersSensesAndResistances) {
  // Spare Eyes has a real sense but no "eq" flag, so it must appear in none of the results below.
  Json rec = withItems(character("Paladin", 1),
                       {worn("e", "Thermalsight Eyes", "Graft", {{"senses", "Thermalsight 60 ft"}}),
                        item("off", {{"name", "Spare Eyes"}, {"cat", "Graft"}, {"bonus", {{"senses", "Blindsight"}}}}),
                        worn("p", "Resistance Plating", "Graft", {{"resist", "Acid"}})});
  // Dormant is switched off by the last argument. Tough carries only hit points, which shows that
  // bonusHolders lists a feat whatever kind of bonus it has.
  rec["feats"] = Json::array({feat("Keen Mind", {{"senses", "Perfect recall"}}),
                              feat("Dormant", {{"resist", "Cold"}}, false), feat("Tough", {{"hpMax", 2}})});
  std::vector<std::string> holders;
  for (const LiveEntry& e : bonusHolders(rec)) holders.push_back(e.name);
  EXPECT_EQ(holders, (std::vector<std::string>{"Thermalsight Eyes", "Resistance Plating", "Keen Mind", "Tough"}));

  const ItemSenses s = itemSenses(rec);
  // Turns each entry into a pair so that text and holder are compared together and in order.
  auto pairs = [](const std::vector<SourcedText>& list) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const SourcedText& t : list) out.emplace_back(t.text, t.source);
    return out;
  };
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(pairs(s.senses), (Pairs{{"Thermalsight 60 ft", "Thermalsight Eyes"}, {"Perfect recall", "Keen Mind"}}));
  // Cold is missing because Dormant is off, which leaves the plating as the only source.
  EXPECT_EQ(pairs(s.resistances), (Pairs{{"Acid", "Resistance Plating"}}));
  // Feats are not gear.
  EXPECT_EQ(shown(gearChanges(rec)), (std::vector<std::string>{"Thermalsight 60 ft | Thermalsight Eyes",
                                                               "Resistance: Acid | Resistance Plating"}));
}
