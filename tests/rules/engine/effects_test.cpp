/*
 * Pins how active effects and feats turn into sheet numbers, dice riders, durations and summary
 * texts. Most tests build a record with sheet(), let liveFx pick the entries that count at the
 * moment, and then check what effSum and the rider functions read from them. Paused or
 * switched-off entries drop out at that first step, so the sums never see them. The later tests
 * work on a single effect or bonus object and need no record: its duration, whether a rest ends
 * it, and its one-line summary.
 */
#include "rules/engine/effects.hpp"

#include "record/record.hpp"
#include "rules/engine/item_state.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace vk;

namespace {

// An effect as a stored record holds it: every number 0, every text empty, switched on.
Json effect(std::string name, Json fields = Json::object()) {
  Json e = {{"id", "e-" + name}, {"name", name},   {"source", "Manual"}, {"active", true}, {"ac", 0},   {"atk", 0},
            {"atkDice", ""},     {"dmgFlat", 0},   {"dmgDice", ""},      {"dmgType", ""},  {"dc", 0},   {"init", 0},
            {"save", 0},         {"saveDice", ""}, {"oneShot", false},   {"conc", false},  {"note", ""}};
  // Laid over the defaults last, so a test can switch an effect off or add a field the base lacks,
  // such as dur.
  for (const auto& [k, v] : fields.items()) e[k] = v;
  return e;
}

// Unlike an effect, whose numbers lie at its top level, a feat keeps them in a nested bonus
// object. Top-level fields such as active therefore go through extra.
Json feat(std::string name, Json bonus, Json extra = Json::object()) {
  Json f = {{"id", "f-" + name}, {"name", name}, {"category", ""},           {"notes", ""},
            {"active", true},    {"src", ""},    {"bonus", std::move(bonus)}};
  for (const auto& [k, v] : extra.items()) f[k] = v;
  return f;
}

Json sheet(std::vector<Json> effects, std::vector<Json> feats = {}) {
  // Starts from defaults(), so the effects and feats given here are added to a complete record.
  Json r = defaults();
  for (Json& e : effects) r["effects"].push_back(std::move(e));
  for (Json& f : feats) r["feats"].push_back(std::move(f));
  return r;
}

// Keeps the order of the list, so comparing names checks both which entries are live and how they
// are sorted.
std::vector<std::string> names(const std::vector<LiveEntry>& live) {
  std::vector<std::string> out;
  for (const LiveEntry& e : live) out.push_back(e.name);
  return out;
}

}  // namespace

TEST(Effects, HasBonusByField) {
  const struct {
    const char* why;
    Json bonus;
    bool does;
  } cases[] = {
      {"empty", Json::object(), false},
      {"not an object", Json::array({1}), false},
      {"ac", {{"ac", 1}}, true},
      {"a penalty", {{"save", -1}}, true},
      {"every number 0", {{"ac", 0}, {"atk", "0"}, {"check", "abc"}}, false},
      {"check as text", {{"check", "2"}}, true},
      {"hpMax", {{"hpMax", 5}}, true},
      {"a damage type alone", {{"dmgType", "fire"}}, false},
      {"damage dice", {{"dmgDice", "1d6"}}, true},
      {"save dice", {{"saveDice", "1d4"}}, true},
      {"resistance", {{"resist", "cold"}}, true},
      {"senses", {{"senses", "Darkvision 60 ft"}}, true},
      {"an ability change of 0", {{"abil", {{{"k", "str"}, {"mode", "add"}, {"v", 0}}}}}, false},
      {"an ability set", {{"abil", {{{"k", "str"}, {"mode", "set"}, {"v", 19}}}}}, true},
      {"a save bonus of 0", {{"saveAb", {{"dex", 0}}}}, false},
      {"a single-save bonus", {{"saveAb", {{"dex", 1}}}}, true},
      {"a skill bonus of 0", {{"skills", {{"n", 0}, {"list", "Stealth"}}}}, false},
      {"a skill bonus", {{"skills", {{"n", 5}, {"list", "Sleight of Hand"}}}}, true},
      {"half proficiency", {{"skills", {{"n", 0}, {"half", true}, {"list", ""}}}}, true},
      // A skill penalty is as real as a save penalty: the skill sums apply it.
      {"a skill penalty", {{"skills", {{"n", -2}, {"list", ""}}}}, true},
  };
  // Numbers count when they read as non-zero, so the text "2" does and "0" or "abc" does not. A
  // damage type needs dice or a number beside it, while half proficiency counts even with n at 0.
  for (const auto& c : cases) EXPECT_EQ(hasBonus(c.bonus), c.does) << c.why;
}

TEST(Effects, SwitchedOffAddsNothing) {
  const Json rec = sheet({effect("Shield of Faith", {{"ac", 2}}), effect("Off", {{"ac", 5}, {"active", false}})},
                         {feat("Defender", {{"ac", 1}}), feat("Dormant", {{"ac", 4}}, {{"active", false}}),
                          feat("Plain", Json::object())});
  // "Plain" is switched on but has an empty bonus, so it is left out along with the two inactive
  // entries. The AC sum is 2 + 1 = 3, without the 5 and the 4.
  EXPECT_EQ(names(liveFx(rec)), (std::vector<std::string>{"Shield of Faith", "Defender"}));
  EXPECT_EQ(effSum(rec, "ac"), 3);
}

TEST(Effects, SpellEffectsPauseInDeadMagic) {
  // The save values 1, 4, 10 and 100 differ in size so that a total shows which entries counted:
  // all give 115, and without Bless 114. Haste adds only AC, so its pause shows in the names
  // alone. "Spellguard Shield" merely starts with the same letters as a spell source and must keep
  // working.
  Json rec = sheet({effect("Bless", {{"source", "Spell \u2014 Conc., 1 min"}, {"save", 1}}),
                    effect("Haste", {{"source", "Spell"}, {"ac", 2}}),
                    effect("Spellguard", {{"source", "Spellguard Shield"}, {"save", 4}}),
                    effect("Overcharge", {{"source", "Gadgeteer"}, {"save", 10}})},
                   {feat("Resilient", {{"save", 100}})});
  const struct {
    Json env;
    std::vector<std::string> live;
    long long save;
  } cases[] = {
      {nullptr, {"Bless", "Haste", "Spellguard", "Overcharge", "Resilient"}, 115},
      {{{"deadMagic", true}}, {"Spellguard", "Overcharge", "Resilient"}, 114},
      {{{"deadMagic", false}}, {"Bless", "Haste", "Spellguard", "Overcharge", "Resilient"}, 115},
  };
  for (const auto& c : cases) {
    // A null row removes the field altogether, which must act the same as deadMagic set to false.
    if (c.env.is_null()) rec.erase("env");
    else rec["env"] = c.env;
    EXPECT_EQ(names(liveFx(rec)), c.live) << c.env.dump();
    EXPECT_EQ(effSum(rec, "save"), c.save) << c.env.dump();
  }
  // Paused, not ended: the effects themselves are untouched.
  EXPECT_TRUE(rec["effects"][0]["active"].get<bool>());
}

// Fractions are cut toward zero, so 1.9 adds 1 and -1.9 takes away 1. Text gives its leading
// number, making "-2 ft" count as -2, and values that are no number, true included, add 0.
TEST(Effects, SumsReadLeniently) {
  const struct {
    Json value;
    long long sum;  // with a feat adding 10
  } cases[] = {
      {2, 12},   {"3", 13},    {"abc", 10},         {"", 10},   {nullptr, 10}, {1.9, 11},
      {-1.9, 9}, {"-2 ft", 8}, {Json::array(), 10}, {true, 10},
  };
  for (const auto& c : cases) {
    const Json rec = sheet({effect("Odd", {{"init", c.value}})}, {feat("Alert", {{"init", 10}})});
    EXPECT_EQ(effSum(rec, "init"), c.sum) << c.value.dump();
    // The overload that takes a ready list must agree with the one that starts from the record.
    EXPECT_EQ(effSum(liveFx(rec), "init"), c.sum) << c.value.dump();
  }
  // Sums stay within the whole-number range however large the parts.
  const Json huge = sheet({effect("A", {{"ac", 9e15}}), effect("B", {{"ac", 9e15}})});
  EXPECT_EQ(effSum(huge, "ac"), MAX_WHOLE);
}

// An active effect rides before every feat or item, whatever the record order.
TEST(Effects, RiderOrderEffectsFirst) {
  // "Quiet" has empty dice texts and must yield no rider, which the size check below relies on.
  const Json rec = sheet({effect("Bless", {{"saveDice", "1d4"}, {"atkDice", "1d4"}}), effect("Quiet")},
                         {feat("Lucky Charm", {{"saveDice", "1d4"}, {"dmgType", "radiant"}})});
  const std::vector<Rider> save = saveRiders(rec);
  ASSERT_EQ(save.size(), 2u);
  EXPECT_EQ(save[0].source, "Bless");
  EXPECT_EQ(save[1].source, "Lucky Charm");
  // The feat's damage type travels with its dice, though neither text below shows it.
  EXPECT_EQ(save[1].type, "radiant");
  // Each term starts with a space and a plus sign, so the text can be put straight after another
  // roll.
  EXPECT_EQ(riderText(save), " +1d4 +1d4");
  EXPECT_EQ(riderNames(save), "Bless 1d4 \u00b7 Lucky Charm 1d4");
  EXPECT_EQ(riderNames(atkRiders(rec)), "Bless 1d4");
  // The feat's dmgType has no dmgDice beside it, and a type alone makes no rider.
  EXPECT_TRUE(effDice(rec, "dmgDice").empty());
}

TEST(Effects, RiderTexts) {
  const struct {
    std::vector<Rider> riders;
    std::string text, names;
  } cases[] = {
      {{}, "", ""},
      {{{"Bless", "1d4", ""}}, " +1d4", "Bless 1d4"},
      {{{"Bless", "1d4", ""}, {"Ring", "1d6", "fire"}}, " +1d4 +1d6", "Bless 1d4 \u00b7 Ring 1d6"},
  };
  // No riders must give two empty texts, with no stray space or separator.
  for (const auto& c : cases) {
    EXPECT_EQ(riderText(c.riders), c.text);
    EXPECT_EQ(riderNames(c.riders), c.names);
  }
}

// A weapon's own attack bonuses stay with its attacks; everything else it carries reaches the sheet.
TEST(Effects, OwnAttackFieldsReadAsAbsent) {
  const Json bonus = {{"atk", 1}, {"dmgFlat", 2}, {"dmgDice", "1d6"}, {"dmgType", "fire"}, {"ac", 1}};
  // The last value is what differs between the two entries: true hides the attack fields from
  // field(). Both entries point at the same bonus object, which has to outlive them.
  const LiveEntry sword{&bonus, "Flame Sword", SourceKind::Item, true};
  const LiveEntry ring{&bonus, "Ring", SourceKind::Item, false};
  for (std::string_view key : {"atk", "dmgFlat", "dmgDice", "dmgType"}) {
    EXPECT_EQ(sword.field(key), nullptr) << key;
    EXPECT_NE(ring.field(key), nullptr) << key;
  }
  EXPECT_NE(sword.field("ac"), nullptr);
  // Only the ring's 1 counts here, while AC below takes 1 from each and reaches 2.
  EXPECT_EQ(effSum(std::vector<LiveEntry>{sword, ring}, "atk"), 1);
  EXPECT_EQ(effSum(std::vector<LiveEntry>{sword, ring}, "ac"), 2);
  EXPECT_EQ(riderNames(effDice(std::vector<LiveEntry>{sword, ring}, "dmgDice")), "Ring 1d6");
}

TEST(Effects, ScopedItems) {
  const struct {
    Json cat;
    bool scoped;
  } cases[] = {{"Weapon", true},  {"Graft", true},   {"Blaster Mod", true}, {"Wondrous", false},
               {"Armour", false}, {"weapon", false}, {nullptr, false},      {3, false}};
  // The category must match exactly: lower-case "weapon" is not scoped, and neither is a null or a
  // number.
  for (const auto& c : cases) EXPECT_EQ(itemScoped(Json{{"cat", c.cat}}), c.scoped) << c.cat.dump();
}

// The dur field wins when it has text, trimmed of outer blanks. When it is blank or absent, the
// text after "Spell" and the first long dash in the source stands in, and any later dash stays in
// it. Other sources give no duration.
TEST(Effects, DurationTextAndMinutes) {
  const struct {
    Json dur;  // null: no dur field, as in files from before it
    const char* source;
    std::string text;
    std::optional<double> minutes;
  } cases[] = {
      {"Concentration, up to 1 minute", "Spell \u2014 Conc., 1 min", "Concentration, up to 1 minute", 1},
      {"8 hours", "Manual", "8 hours", 480},
      {"1 hour", "Manual", "1 hour", 60},
      {"2 rounds", "Manual", "2 rounds", 0.2},
      {"1.5 hours", "Manual", "1.5 hours", 90},
      {"Instantaneous", "Manual", "Instantaneous", 0},
      {"Until dispelled", "Manual", "Until dispelled", std::nullopt},
      {"", "Manual", "", std::nullopt},
      {"special", "Manual", "special", std::nullopt},
      {"  10 minutes ", "Manual", "10 minutes", 10},
      {"", "Spell \u2014 Conc., 1 min", "Conc., 1 min", 1},
      {nullptr, "Spell \u2014 Conc., 1 min", "Conc., 1 min", 1},
      {"  ", "Spell \u2014 1 hour \u2014 Bless", "1 hour \u2014 Bless", 60},
      {nullptr, "Spell", "", std::nullopt},
      {nullptr, "Manual - 1 min", "", std::nullopt},  // a hyphen is no dash
  };
  for (const auto& c : cases) {
    Json e = effect("E", {{"source", c.source}});
    // effect() sets no dur of its own, so skipping this line leaves the field out instead of
    // storing null.
    if (!c.dur.is_null()) e["dur"] = c.dur;
    EXPECT_EQ(fxDurText(e), c.text) << c.dur.dump() << " / " << c.source;
    const std::optional<double> m = fxMinutes(e);
    ASSERT_EQ(m.has_value(), c.minutes.has_value()) << c.dur.dump() << " / " << c.source;
    // Compared with a tolerance because values such as 0.2, for 2 rounds, have no exact binary
    // form.
    if (m) EXPECT_DOUBLE_EQ(*m, *c.minutes) << c.dur.dump() << " / " << c.source;
  }
}

// A short rest ends what lasts under 60 minutes and a long rest what lasts under 480. The limits
// themselves survive: 60 minutes outlasts a short rest and 480 a long one. Instantaneous reads as
// 0 and ends with either, while a text without a readable length is ended by neither.
TEST(Effects, EndedByRest) {
  const struct {
    const char* dur;
    bool shortRest, longRest;
  } cases[] = {
      {"Concentration, up to 1 minute", true, true},
      {"59 minutes", true, true},
      {"60 minutes", false, true},
      {"1 hour", false, true},
      {"479 minutes", false, true},
      {"480 minutes", false, false},
      {"8 hours", false, false},
      {"1 day", false, false},
      {"Instantaneous", true, true},
      {"Until dispelled", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    const Json e = effect("E", {{"dur", c.dur}});
    EXPECT_EQ(fxEnded(e, false), c.shortRest) << c.dur << " (short)";
    EXPECT_EQ(fxEnded(e, true), c.longRest) << c.dur << " (long)";
  }
  // With dur empty, the minute named in the source decides, and 1 is below 60.
  const Json old = effect("Old", {{"dur", ""}, {"source", "Spell \u2014 Conc., 1 min"}});
  EXPECT_TRUE(fxEnded(old, false));
}

TEST(Effects, SummaryPartsInOrder) {
  // Nearly the reverse of the expected order, and wis stands before dex, so the summary has to
  // impose its own order instead of following the fields.
  const Json all = {
      {"hpMax", 5},
      {"senses", "Darkvision 60 ft"},
      {"resist", "cold"},
      {"skills", {{"n", 2}, {"list", ""}}},
      {"saveAb", {{"wis", 2}, {"dex", -1}}},
      {"abil", {{{"k", "str"}, {"mode", "set"}, {"v", 19}}, {{"k", "con"}, {"mode", "add"}, {"v", -2}}}},
      {"speed", 10},
      {"check", 1},
      {"spellAtk", 2},
      {"save", -1},
      {"init", 3},
      {"dc", 1},
      {"dmgType", "fire"},
      {"dmgDice", "1d6"},
      {"dmgFlat", -2},
      {"saveDice", "1d4"},
      {"atkDice", "1d4"},
      {"atk", 1},
      {"ac", -1},
  };
  // A set ability prints its score, "Strength 19", while an added one prints a signed change. The
  // damage type is folded into the dice part, and negative numbers use the true minus sign rather
  // than a hyphen.
  EXPECT_EQ(fxSummary(all),
            "\u22121 AC \u00b7 +1 to hit \u00b7 +1d4 to hit \u00b7 +1d4 saves \u00b7 \u22122 dmg \u00b7 "
            "+1d6 fire dmg \u00b7 +1 spell DC \u00b7 +3 initiative \u00b7 \u22121 saves \u00b7 +2 spell attack \u00b7 "
            "+1 ability checks \u00b7 +10 ft Speed \u00b7 +5 HP max \u00b7 Strength 19 \u00b7 \u22122 Constitution "
            "\u00b7 \u22121 DEX saves \u00b7 +2 WIS saves \u00b7 +2 skills \u00b7 resist cold \u00b7 Darkvision 60 ft");

  // Zero, unreadable and unknown parts, such as the ability "xyz" or the save "luck", leave no
  // trace. If nothing remains, the fixed phrase stands in for an empty text. A non-empty skill
  // list only turns the wording into "some skills"; its names are not shown.
  const struct {
    Json fx;
    std::string summary;
  } cases[] = {
      {effect("Nothing"), "no numeric effect"},
      {Json::object(), "no numeric effect"},
      {{{"dmgType", "fire"}}, "no numeric effect"},
      {{{"ac", "abc"}, {"atk", 0}}, "no numeric effect"},
      {effect("Shield of Faith", {{"ac", 2}}), "+2 AC"},
      {effect("Bless", {{"atkDice", "1d4"}, {"saveDice", "1d4"}}), "+1d4 to hit \u00b7 +1d4 saves"},
      {{{"dmgDice", "2d6"}}, "+2d6 dmg"},
      {{{"skills", {{"n", 0}, {"half", true}, {"list", "Stealth, Data"}}}}, "+\u00bd PB to some skills"},
      {{{"skills", {{"n", 0}, {"half", true}, {"list", ""}}}}, "+\u00bd PB skills"},
      {{{"skills", {{"n", -1}, {"list", "Stealth"}}}}, "\u22121 to some skills"},
      {{{"abil", {{{"k", "xyz"}, {"mode", "add"}, {"v", 2}}, {{"k", "dex"}, {"mode", "add"}, {"v", 0}}}}},
       "no numeric effect"},
      {{{"saveAb", {{"luck", 3}}}}, "no numeric effect"},
  };
  for (const auto& c : cases) EXPECT_EQ(fxSummary(c.fx), c.summary) << c.fx.dump();
}
