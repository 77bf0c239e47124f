// Level feats owed and taken, and the written form of an applied increase.
#include "rules/engine/feat_slots.hpp"

#include "record/record.hpp"

#include <gtest/gtest.h>

using namespace vk;

namespace {

Json withFeats(long long level, std::initializer_list<const char*> categories) {
  Json r = defaults();
  r["level"] = level;
  for (const char* c : categories) r["feats"].push_back(Json{{"name", "F"}, {"category", c}, {"active", false}});
  return r;
}

}  // namespace

TEST(FeatSlots, CountsTheLevelsReachedAndTheGeneralAndEpicBoonFeats) {
  struct Case {
    long long level;
    std::initializer_list<const char*> cats;
    std::vector<int> levels;
    int owed, taken;
  } cases[] = {
      {3, {"General"}, {}, 0, 1},
      {4, {}, {4}, 1, 0},
      {8, {"General", "Origin", "Ship", ""}, {4, 8}, 2, 1},
      // Compared trimmed and in any case; a switched-off feat still counts.
      {19, {"General", " general ", "GENERAL", "Epic Boon", "epic boon", "Other"}, {4, 8, 12, 16, 19}, 5, 5},
      {20, {}, {4, 8, 12, 16, 19}, 5, 0},
      // Texts too long to sit inside the string itself: the trimmed view must read a text that is
      // still alive.
      {8,
       {"Epic Boon                              ", "General                                ", "Origin      "},
       {4, 8},
       2,
       2},
  };
  for (const auto& c : cases) {
    const FeatSlots s = featSlots(withFeats(c.level, c.cats));
    EXPECT_EQ(s.levels, c.levels) << c.level;
    EXPECT_EQ(s.owed, c.owed) << c.level;
    EXPECT_EQ(s.taken, c.taken) << c.level;
  }
  // A level outside 1-20 is read within it.
  Json r = defaults();
  r["level"] = "99";
  EXPECT_EQ(featSlots(r).owed, 5);
}

TEST(FeatSlots, IncreasesAreWrittenInAbilityOrder) {
  EXPECT_EQ(asiText(Json{{"dex", 1}, {"str", 1}}), "+1 STR, +1 DEX");
  EXPECT_EQ(asiText(Json{{"cha", 2}}), "+2 CHA");
  EXPECT_EQ(asiText(Json{{"con", "1"}, {"wis", 0}, {"bogus", 3}}), "+1 CON");
  EXPECT_EQ(asiText(Json::object()), "");
  EXPECT_EQ(asiText(Json("junk")), "");
}
