#include "rules/engine/effects.hpp"

#include "record/record.hpp"

#include <gtest/gtest.h>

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
  for (const auto& [k, v] : fields.items()) e[k] = v;
  return e;
}

Json feat(std::string name, Json bonus, Json extra = Json::object()) {
  Json f = {{"id", "f-" + name}, {"name", name}, {"category", ""},           {"notes", ""},
            {"active", true},    {"src", ""},    {"bonus", std::move(bonus)}};
  for (const auto& [k, v] : extra.items()) f[k] = v;
  return f;
}

Json sheet(std::vector<Json> effects, std::vector<Json> feats = {}) {
  Json r = defaults();
  for (Json& e : effects) r["effects"].push_back(std::move(e));
  for (Json& f : feats) r["feats"].push_back(std::move(f));
  return r;
}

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
  for (const auto& c : cases) EXPECT_EQ(hasBonus(c.bonus), c.does) << c.why;
}

TEST(Effects, SwitchedOffAddsNothing) {
  const Json rec = sheet({effect("Shield of Faith", {{"ac", 2}}), effect("Off", {{"ac", 5}, {"active", false}})},
                         {feat("Defender", {{"ac", 1}}), feat("Dormant", {{"ac", 4}}, {{"active", false}}),
                          feat("Plain", Json::object())});
  EXPECT_EQ(names(liveFx(rec)), (std::vector<std::string>{"Shield of Faith", "Defender"}));
  EXPECT_EQ(effSum(rec, "ac"), 3);
}
