// Attacks: the ability an attack uses, its to-hit and its lines, its damage dice, parts and text.
#include "rules/engine/attacks.hpp"

#include "derived_fixtures.hpp"
#include "rules/engine/item_attacks.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// A custom attack as the sheet makes one, with the given fields laid over it.
Json attack(const Json& over = Json::object()) {
  Json a{{"id", "a1"},         {"name", "Sword"}, {"weaponKey", ""}, {"abil", "auto"},     {"dice", "1d8"},
         {"type", ""},         {"props", ""},     {"mastery", ""},   {"misc", 0},          {"dmgMisc", 0},
         {"twoHanded", false}, {"gwf", false},    {"ranged", false}, {"proficient", true}, {"addMod", true},
         {"ammoKey", ""},      {"notes", ""}};
  // Keys already in the attack are replaced; others, such as "itemId" or "mmod", are added, so a
  // case states just what makes it differ.
  for (const auto& [k, v] : over.items()) a[k] = v;
  return a;
}

// Takes the record by value, so the caller's record keeps its own style and can be used again in
// the same table.
Json withStyle(Json rec, std::string_view style) {
  rec["fightingStyle"] = style;
  return rec;
}

// The oath key is a parameter because it decides the size of the Radiant Strikes die from level
// 15.
Json paladin(long long level, std::string_view oathKey) {
  Json r = character("Paladin", level);
  r["oath"] = oathKey;
  return r;
}

std::vector<std::string> labels(const std::vector<DmgPart>& parts) {
  std::vector<std::string> out;
  for (const DmgPart& p : parts) out.push_back(p.label);
  return out;
}

// Adds the shown lines up independently, to be held against the number that atkToHit gives.
long long sum(const std::vector<AtkLine>& lines) {
  long long s = 0;
  for (const AtkLine& l : lines) s += l.value;
  return s;
}

}  // namespace

// The rules apply in this order: a known choice, then Finesse, then range, then Strength. Finesse
// takes the better of Strength and Dexterity, and Strength on a tie, even for a ranged attack: 16
// against 12 stays "str". An attack is ranged by its flag or by "Blaster" or "Ammunition" in its
// properties. Keys and properties are matched in any letter case, and blanks around a chosen key
// are dropped.
TEST(Attacks, AbilityFollowsFinesseRangeAndChoice) {
  const struct {
    const char* why;
    std::array<Json, 6> scores;
    Json over;
    std::string_view abil;
  } cases[] = {
      {"finesse, a tie goes to Strength", {14, 14, 10, 10, 10, 10}, {{"props", "Finesse, Light"}}, "str"},
      {"finesse, better Dexterity", {14, 16, 10, 10, 10, 10}, {{"props", "Finesse, Light"}}, "dex"},
      {"finesse in any letter case", {8, 16, 10, 10, 10, 10}, {{"props", "fINESSE"}}, "dex"},
      {"finesse before range", {16, 12, 10, 10, 10, 10}, {{"props", "Finesse, Thrown"}, {"ranged", true}}, "str"},
      {"ranged", {16, 12, 10, 10, 10, 10}, {{"ranged", true}}, "dex"},
      {"a blaster", {16, 12, 10, 10, 10, 10}, {{"props", "BLASTER (30/120), Firearm"}}, "dex"},
      {"ammunition", {16, 12, 10, 10, 10, 10}, {{"props", "Ammunition (80/320)"}}, "dex"},
      {"melee", {8, 18, 10, 10, 10, 10}, Json::object(), "str"},
      {"chosen", {18, 18, 10, 10, 10, 8}, {{"abil", "cha"}, {"props", "Finesse"}}, "cha"},
      {"chosen in capitals", {18, 8, 10, 10, 10, 10}, {{"abil", " DEX "}}, "dex"},
      {"an unknown choice is automatic", {8, 18, 10, 10, 10, 10}, {{"abil", "luck"}, {"ranged", true}}, "dex"},
  };
  for (const auto& c : cases) {
    const Json rec = character("Fighter", 1, c.scores);
    EXPECT_EQ(atkAbility(rec, attack(c.over)), c.abil) << c.why;
  }
}

// The die in brackets after "Versatile" replaces the weapon's own die only while twoHanded is set.
// Blanks inside the brackets are dropped; when the brackets are missing, empty or not closed, the
// weapon's 1d8 stays.
TEST(Attacks, VersatileDiceInTwoHands) {
  const struct {
    Json over;
    std::string dice;
  } cases[] = {
      {{{"props", "Finesse, Versatile (1d10)"}, {"twoHanded", true}}, "1d10"},
      {{{"props", "Finesse, Versatile (1d10)"}}, "1d8"},
      {{{"props", "versatile( 2d6 )"}, {"twoHanded", true}}, "2d6"},
      {{{"props", "Versatile"}, {"twoHanded", true}}, "1d8"},
      {{{"props", "Versatile ()"}, {"twoHanded", true}}, "1d8"},
      {{{"props", "Versatile (1d10"}, {"twoHanded", true}}, "1d8"},
  };
  for (const auto& c : cases) EXPECT_EQ(atkDamageDice(attack(c.over)), c.dice) << c.over.dump();
}

// The damage text over the rules that decide it: the modifier, Dueling, Radiant Strikes, Mastery Mods.
TEST(Attacks, DamageText) {
  // Strength 16 is +3 and Dexterity 18 is +4. As the two differ, the text also shows which ability
  // was used.
  const Json str16 = character("Fighter", 1, {16, 10, 10, 10, 10, 10});
  const Json dex18 = character("Fighter", 1, {10, 18, 10, 10, 10, 10});
  // Dueling adds 2, so one-handed melee reads 3 + 2 = +5. The ranged case loses both numbers: it
  // uses Dexterity 10, which adds 0, and the style does not apply.
  const Json dueling = withStyle(str16, "Dueling");
  // Numbers typed into the dice stay there and are not merged with the modifier: "2 d6 + -1" is
  // tidied to "2d6-1" and the +3 follows it. Mastery Mods give one extra die from level 11 and two
  // from 17, of the weapon's own size but no larger than d8: a d6 gives 2d6, a d12 gives 2d8. With
  // neither dice nor a modifier to show, the text is a dash, not an empty string.
  const struct {
    const char* why;
    Json rec;
    Json over;
    std::string text;
  } cases[] = {
      {"the modifier joins the dice", str16, Json::object(), "1d8+3"},
      {"a firearm adds no modifier", dex18, {{"dice", "2d6"}, {"props", "Blaster (30/120), Firearm"}}, "2d6"},
      {"a blaster that is no firearm does", dex18, {{"dice", "2d6"}, {"props", "Blaster (30/120)"}}, "2d6+4"},
      {"no dice, no modifier", character("Fighter"), {{"dice", ""}}, "\u2014"},
      {"no dice: the modifier alone", str16, {{"dice", ""}}, "+3"},
      {"no dice, a firearm", str16, {{"dice", ""}, {"props", "firearm"}}, "\u2014"},
      {"addMod off", str16, {{"addMod", false}}, "1d8"},
      {"a penalty with an ASCII sign", character("Fighter", 1, {6, 10, 10, 10, 10, 10}), Json::object(), "1d8-2"},
      {"the weapon bonus", str16, {{"dmgMisc", 2}}, "1d8+5"},
      {"Dueling, one-handed melee", dueling, Json::object(), "1d8+5"},
      {"Dueling: not in two hands", dueling, {{"props", "Versatile (1d10)"}, {"twoHanded", true}}, "1d10+3"},
      {"Dueling: not ranged", dueling, {{"ranged", true}}, "1d8"},
      {"Dueling: not a two-handed weapon", dueling, {{"props", "Heavy, TWO-HANDED"}}, "1d8+3"},
      {"another style adds nothing", withStyle(str16, "Defense"), Json::object(), "1d8+3"},
      {"Radiant Strikes from 11, ranged too", paladin(11, "gamma"), {{"ranged", true}}, "1d8+1d8"},
      {"no Radiant Strikes before 11", paladin(10, "sun"), Json::object(), "1d8"},
      {"the Sun's 1d10 from 15", paladin(15, "sun"), Json::object(), "1d8+1d10"},
      {"the Sun's 1d8 before 15", paladin(14, "sun"), Json::object(), "1d8+1d8"},
      {"the Gamma Knight keeps 1d8", paladin(20, "gamma"), Json::object(), "1d8+1d8"},
      {"Mastery Mods at 17 on a d12", gadgeteer("maker", 17), {{"dice", "1d12"}, {"mmod", true}}, "1d12+2d8"},
      {"Mastery Mods at 17 on a d6", gadgeteer("maker", 17), {{"dice", "1d6"}, {"mmod", true}}, "1d6+2d6"},
      {"Mastery Mods at 11: one die", gadgeteer("maker", 11), {{"dice", "1d10"}, {"mmod", true}}, "1d10+1d8"},
      {"no Mastery Mods before 11", gadgeteer("maker", 10), {{"dice", "1d12"}, {"mmod", true}}, "1d12"},
      {"Mastery Mods only when ticked", gadgeteer("maker", 17), {{"dice", "1d12"}}, "1d12"},
      {"Mastery Mods on the Versatile die",
       gadgeteer("maker", 17),
       {{"props", "Versatile (1d10)"}, {"twoHanded", true}, {"mmod", true}},
       "1d10+2d8"},
      {"Mastery Mods need a die", gadgeteer("maker", 17), {{"dice", "4"}, {"mmod", true}}, "4"},
      {"Mastery Mods are the Gadgeteer's", paladin(17, "gamma"), {{"dice", "1d12"}, {"mmod", true}}, "1d12+1d8"},
      {"dice text with blanks and a sign pair", str16, {{"dice", "2 d6 + -1"}}, "2d6-1+3"},
      {"a typed number stays in the dice", character("Fighter", 1, {14, 10, 10, 10, 10, 10}),
       {{"dice", "1d8+1d4-5"}}, "1d8+1d4-5+2"},
      {"a typed number with addMod off", str16, {{"dice", "1d8+1"}, {"addMod", false}}, "1d8+1"},
      {"a number alone is the dice", str16, {{"dice", "4"}}, "4+3"},
      {"no dice and addMod off", str16, {{"dice", ""}, {"addMod", false}}, "\u2014"},
      {"its number alone", character("Fighter"), {{"dice", "2 d6 + -1"}}, "2d6-1"},
      {"a die without a count", character("Fighter"), {{"dice", "D8"}}, "1d8"},
      {"a negative die", character("Fighter"), {{"dice", "1d8-1d4"}}, "1d8-1d4"},
      {"text that is no dice", str16, {{"dice", "see notes"}}, "+3"},
  };
  for (const auto& c : cases) {
    const Json a = attack(c.over);
    EXPECT_EQ(dmgString(c.rec, a), c.text) << c.why;
    // The same text must come from a basis prepared beforehand, so the two overloads cannot drift
    // apart.
    EXPECT_EQ(dmgString(attackBasis(c.rec, basisOf(c.rec)), a), c.text) << c.why;
  }
}

// The critical hit's text: every part's dice doubled in place, riders too, the flats once.
TEST(Attacks, CritText) {
  const Json str16 = character("Fighter", 1, {16, 10, 10, 10, 10, 10});
  // A copy of the record, so that the rider is seen in its own case alone. Json::array keeps the
  // single effect a list; bare braces around one value could be taken for the value itself.
  Json favoured = str16;
  favoured["effects"] = Json::array({effect("Divine Favor", {{"dmgDice", "1d4"}, {"dmgFlat", 1}})});
  // Only the dice are doubled: 1d8 with Divine Favor's 1d4 + 1 becomes 2d8+2d4, then 3 + 1 = +4
  // once. The typed -5 is not doubled either, although it stands among the dice. Damage with no
  // die at all gives an empty text, since a critical hit would change nothing.
  const struct {
    const char* why;
    Json rec;
    Json over;
    std::string crit;
  } cases[] = {
      {"the weapon's die, the modifier once", str16, Json::object(), "2d8+3"},
      {"Radiant Strikes", paladin(11, "gamma"), Json::object(), "2d8+2d8"},
      {"a rider's dice and flat", favoured, Json::object(), "2d8+2d4+4"},
      {"a typed number stays once", character("Fighter", 1, {14, 10, 10, 10, 10, 10}), {{"dice", "1d8+1d4-5"}},
       "2d8+2d4-5+2"},
      {"a negative die", character("Fighter"), {{"dice", "1d8-1d4"}}, "2d8-2d4"},
      {"no dice: no crit text", str16, {{"dice", "4"}}, ""},
      {"nothing at all", character("Fighter"), {{"dice", ""}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(critString(dmgParts(c.rec, attack(c.over))), c.crit) << c.why;
}

TEST(Attacks, DuelingAndTheWeaponPartInTheParts) {
  // Strength +3, a weapon bonus of -1 and Dueling's 2 must stay three parts in this order, not one
  // flat of 4, so that each can be shown under its own label.
  const Json rec = withStyle(character("Fighter", 1, {16, 10, 10, 10, 10, 10}), "Dueling");
  const std::vector<DmgPart> parts = dmgParts(rec, attack({{"type", "Slashing"}, {"dmgMisc", -1}}));
  ASSERT_EQ(labels(parts), (std::vector<std::string>{"Sword", "Weapon bonus", "Dueling"}));
  // The weapon flag marks the part that carries the attack's own dice.
  EXPECT_TRUE(parts[0].weapon);
  EXPECT_EQ(parts[0].dice, "1d8");
  EXPECT_EQ(parts[0].flat, 3);
  EXPECT_EQ(parts[1].flat, -1);
  EXPECT_EQ(parts[2].flat, 2);
  // The bonus and the style have no damage type of their own and take the attack's.
  for (const DmgPart& p : parts) EXPECT_EQ(p.type, "Slashing") << p.label;
  // An attack with an empty name still needs a label for its first part.
  EXPECT_EQ(dmgParts(rec, attack({{"name", ""}}))[0].label, "Weapon");
  // The weapon part keeps its typed number in its dice; its flat is the modifier alone.
  const DmgPart typed = dmgParts(rec, attack({{"dice", "1d8+1d4-5"}}))[0];
  EXPECT_EQ(typed.dice, "1d8+1d4-5");
  EXPECT_EQ(typed.flat, 3);
  // Without dice and with the modifier off, the modifier's part stays at 0.
  const std::vector<DmgPart> off = dmgParts(rec, attack({{"dice", ""}, {"addMod", false}}));
  // Stops the test here if the list is empty, because the next lines read its first element.
  ASSERT_FALSE(off.empty());
  EXPECT_EQ(off[0].label, "Ability modifier");
  EXPECT_EQ(off[0].flat, 0);
}

// A ring's damage reaches every attack; a weapon's own bonus only the attacks linked to it.
TEST(Attacks, ItemDamageReachesItsAttacks) {
  // The ring has a damage type and the axe has none, which shows both the kept type and the
  // inherited one.
  const Json ring = item("r", {{"name", "Ring of Harm"},
                               {"cat", "Wondrous"},
                               {"eq", true},
                               {"bonus", {{"dmgFlat", 1}, {"dmgType", "Necrotic"}}}});
  // A flat bonus and bonus dice on one item become two parts with the same label, the flat one
  // first.
  const Json axe = item(
      "w", {{"name", "Hungry Axe"}, {"cat", "Weapon"}, {"eq", true}, {"bonus", {{"dmgFlat", 1}, {"dmgDice", "1d4"}}}});
  const Json rec = withItems(character("Fighter"), {ring, axe});
  const Json linked = attack({{"itemId", "w"}, {"type", "Slashing"}});
  const Json custom = attack({{"type", "Piercing"}});

  const std::vector<DmgPart> own = dmgParts(rec, linked);
  EXPECT_EQ(labels(own), (std::vector<std::string>{"Sword", "Hungry Axe", "Hungry Axe", "Ring of Harm"}));
  EXPECT_EQ(own[1].flat, 1);
  EXPECT_EQ(own[2].dice, "1d4");
  EXPECT_EQ(own[2].type, "Slashing");  // no type of its own: the attack's
  EXPECT_EQ(own[3].type, "Necrotic");
  // The text joins flats of different types: the axe's 1 Slashing and the ring's 1 Necrotic read
  // as +2. The types can be told apart in the parts alone.
  EXPECT_EQ(dmgString(own), "1d8+1d4+2");

  EXPECT_EQ(labels(dmgParts(rec, custom)), (std::vector<std::string>{"Sword", "Ring of Harm"}));
  EXPECT_EQ(dmgString(rec, custom), "1d8+1");

  // The weapon deleted: the attack is a custom one again.
  const Json bare = withItems(character("Fighter"), {ring});
  // The attack still names item "w", which is no longer in the inventory. It stays usable and
  // merely loses the axe's parts.
  EXPECT_TRUE(attackLive(bare, linked).live);
  EXPECT_EQ(labels(dmgParts(bare, linked)), (std::vector<std::string>{"Sword", "Ring of Harm"}));
  // What is left is the proficiency bonus of 2 and a Strength modifier of 0.
  EXPECT_EQ(atkToHit(bare, linked), 2);
}

TEST(Attacks, PlusOneLongswordUnderDivineFavor) {
  // The sword's bonus counts for damage and to-hit alike. Damage is 1d8, the effect's 1d4 and 3 +
  // 1 = 4; the Versatile 1d10 stays out because the attack is not in two hands.
  Json rec = withItems(
      character("Paladin", 3, {16, 10, 10, 10, 10, 10}),
      {item("ls", {{"name", "Longsword +1"}, {"cat", "Weapon"}, {"magic", "magic"}, {"plus", 1}, {"eq", true}})});
  rec["effects"].push_back(effect("Divine Favor", {{"dmgDice", "1d4"}, {"dmgType", "Radiant"}}));
  const Json a = attack({{"name", "Longsword"}, {"itemId", "ls"}, {"props", "Versatile (1d10)"}, {"type", "Slashing"}});
  EXPECT_EQ(dmgString(rec, a), "1d8+1d4+4");
  EXPECT_EQ(atkToHit(rec, a), 2 + 3 + 1);
  const std::vector<DmgPart> parts = dmgParts(rec, a);
  // The first label is the attack's name, the second the item's: the +1 is a part of its own,
  // credited to the sword that gives it.
  EXPECT_EQ(labels(parts), (std::vector<std::string>{"Longsword", "Longsword +1", "Divine Favor"}));
  EXPECT_EQ(parts[2].type, "Radiant");
}

TEST(Attacks, ToHitLines) {
  // The blaster has no "eq" of its own but sits in an equipped graft, and its +2 still counts. The
  // graft's own +1 gets a separate line.
  Json rec = withItems(
      character("Fighter", 5, {10, 17, 10, 10, 10, 10}),
      {item("g", {{"name", "Gun Graft"}, {"cat", "Graft"}, {"eq", true}, {"bonus", {{"atk", 1}}}}),
       item("w", {{"name", "Arm Blaster"}, {"cat", "Weapon"}, {"in", "g"}, {"plus", 2}, {"magic", "magic"}})});
  rec["exhaustion"] = 1;
  rec["effects"].push_back(effect("Bless", {{"atkDice", "1d4"}}));
  rec["effects"].push_back(effect("Guidance", {{"atk", 1}}));
  const Json a = attack({{"itemId", "w"}, {"ranged", true}, {"misc", -1}});
  const std::vector<AtkLine> lines = atkBreakdown(rec, a);
  // "Weapon bonus" is the attack's misc field, while the item's plus appears under the item's
  // name. Bless adds a die and no flat number, so the effects line holds Guidance's 1 alone. In
  // all, 3 + 3 - 1 + 2 + 1 + 1 - 2 = 7.
  const std::vector<std::pair<std::string, long long>> want{
      {"Proficiency bonus", 3}, {"Dexterity modifier", 3},     {"Weapon bonus", -1}, {"Arm Blaster", 2},
      {"Gun Graft", 1},         {"Effects, feats & items", 1}, {"Exhaustion", -2}};
  // The sizes must match before the loop, which reads both lists by the same index.
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(lines[i].label, want[i].first);
    EXPECT_EQ(lines[i].value, want[i].second) << want[i].first;
  }
  EXPECT_EQ(atkToHit(rec, a), 7);

  // Not proficient: the line stays at 0; the lines that are 0 otherwise go.
  const std::vector<AtkLine> plain = atkBreakdown(character("Fighter"), attack({{"proficient", false}}));
  // Two lines are kept even at 0, proficiency and the ability modifier, so the reader can see that
  // both were considered.
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].label, "Proficiency bonus");
  EXPECT_EQ(plain[0].value, 0);
  EXPECT_EQ(plain[1].label, "Strength modifier");
}

// For any attack and character the to-hit lines add up to the to-hit number, and the forms over a
// AttackBasis answer as the record-only forms do.
TEST(Attacks, LinesAddUpToTheToHit) {
  // The fixed seed makes runs repeatable with one standard library. Another library may draw
  // different numbers, because the standard fixes the generator's output but not the
  // distribution's.
  std::mt19937 rng(20261215);
  // Both ends are included, so a list is indexed with pick(0, size - 1).
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // The samples mix letter case and cover finesse, range and neither, so the ability choice takes
  // its different paths.
  const std::vector<std::string> props{"",           "Finesse",    "Versatile (1d10)", "Blaster (30/120), Firearm",
                                       "Two-Handed", "AMMUNITION", "finesse, thrown"};
  // Besides real keys there are capitals, an unknown word and an empty choice.
  const std::vector<std::string> abils{"auto", "str", "dex", "CHA", "int", "nonsense", ""};
  for (int round = 0; round < 300; ++round) {
    Json rec = character(pick(0, 1) ? "Paladin" : "Gadgeteer", pick(1, 20),
                         {pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30), pick(1, 30)});
    rec["exhaustion"] = pick(0, 6);
    for (int e = pick(0, 3); e > 0; --e)
      rec["effects"].push_back(effect("E" + std::to_string(e), {{"atk", pick(-3, 3)}, {"active", pick(0, 1) == 1}}));
    // The feat reaches the to-hit in two ways: directly through "atk", and through Dexterity,
    // which may move the modifier when the attack uses it.
    rec["feats"].push_back(feat(
        "Sharp", {{"atk", pick(-2, 2)}, {"abil", Json::array({{{"k", "dex"}, {"mode", "add"}, {"v", pick(0, 4)}}})}}));
    for (int i = 0; i < 3; ++i)
      rec["inventory"].push_back(item("w" + std::to_string(i), {{"name", "W" + std::to_string(i)},
                                                                {"cat", "Weapon"},
                                                                {"eq", pick(0, 1) == 1},
                                                                {"magic", "magic"},
                                                                {"plus", pick(0, 3)},
                                                                {"bonus", {{"atk", pick(-2, 2)}}}}));
    // The item id runs from w0 to w4 but just w0 to w2 exist, so some attacks point at no item.
    // Others point at a weapon that is not equipped; the sums must agree there as well.
    const Json a = attack({{"abil", abils[pick(0, abils.size() - 1)]},
                           {"props", props[pick(0, props.size() - 1)]},
                           {"ranged", pick(0, 1) == 1},
                           {"proficient", pick(0, 1) == 1},
                           {"misc", pick(-5, 5)},
                           {"itemId", "w" + std::to_string(pick(0, 4))}});
    // Built after the last change to the record, so that both forms answer for the same state.
    const AttackBasis ab = attackBasis(rec);
    const long long toHit = atkToHit(rec, a);
    // On a failure the message prints the whole record and attack, enough to replay the round
    // without the random numbers.
    EXPECT_EQ(sum(atkBreakdown(rec, a)), toHit) << rec.dump() << a.dump();
    EXPECT_EQ(atkToHit(ab, a), toHit);
    EXPECT_EQ(sum(atkBreakdown(ab, a)), toHit);
    EXPECT_EQ(dmgString(ab, a), dmgString(rec, a));
  }
}
