/*
 * Checks which limited uses a character record yields, in what order and with which maximum and
 * recovery, and how many are left once some are spent. The list tests walk a table: a case builds
 * its record, the class or gadget list is derived from it, and expectUses compares the two lists
 * entry by entry. Both overloads, with and without a basis from basisOf, must give the same list.
 * The last test derives no list and reads spent counts from gadg.used.
 */
#include "rules/engine/tracked_uses.hpp"

#include "rules/engine/derived_fixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vk;
using vk::test::character;
using vk::test::feat;
using vk::test::gadgeteer;

namespace {

// regain is only a view, so its text must outlive the case; the tables give it string literals.
struct Want {
  std::string id, name;
  long long max;
  Recovery recovery;
  std::string_view regain;
};

// Order counts: entry i of one list is held against entry i of the other.
void expectUses(const std::vector<TrackedUse>& got, const std::vector<Want>& want) {
  // A fatal failure leaves this helper before the loop can index past the shorter list; the
  // calling test still goes on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(want[i].id);
    EXPECT_EQ(got[i].id, want[i].id);
    EXPECT_EQ(got[i].name, want[i].name);
    EXPECT_EQ(got[i].max, want[i].max);
    EXPECT_EQ(got[i].recovery, want[i].recovery);
    EXPECT_EQ(got[i].regain, want[i].regain);
  }
}

// Of these four gadgets only a1 and a2 appear in expected lists, a2 under its item's name. a3 and
// a4, a magic gadget without an item, must add no entry.
Json withGadgets(Json r) {
  r["gadg"]["gadgets"] = {Json{{"id", "a1"}, {"k", "emp"}}, Json{{"id", "a2"}, {"k", "magic"}, {"item", "Jetpack"}},
                          Json{{"id", "a3"}, {"k", "boots"}}, Json{{"id", "a4"}, {"k", "magic"}}};
  return r;
}

}  // namespace

TEST(TrackedUses, ClassFeatureUses) {
  struct Case {
    std::string what;
    // Called inside the loop, after the case's trace is set, so a failure while building is
    // reported under its name.
    std::function<Json()> rec;
    std::vector<Want> want;
  };
  const Case cases[] = {
      {"a Paladin tracks none here",
       [] {
         return character("Paladin", 20, {10, 10, 10, 18, 10, 10});
       },
       {}},
      {"Cyber Surgeon 2",
       [] {
         return gadgeteer("surgeon", 2, {10, 10, 10, 16, 10, 10});
       },
       {}},
      {"Cyber Surgeon 14 with Intelligence 8: at least one Bio-Serum",
       [] {
         // Intelligence is the fourth score. 8 gives a modifier of -1, yet the Bio-Serum maximum
         // stays at 1.
         return gadgeteer("surgeon", 14, {10, 10, 10, 8, 10, 10});
       },
       {{"serum", "Bio-Serum", 1, Recovery::Short1, ""},
        {"lazarus", "Lazarus Bolt", 1, Recovery::Long, ""},
        {"biotech", "Biotech Field", 1, Recovery::Long, ""}}},
      {"Cyber Surgeon 18: core uses first",
       [] {
         // Intelligence 16 gives +3, hence three Bio-Serums; the other maximums stay at 1.
         return gadgeteer("surgeon", 18, {10, 10, 10, 16, 10, 10});
       },
       {{"bluescreen", "Bluescreen Protocol", 1, Recovery::Short, ""},
        {"trouble", "Troubleshooter", 1, Recovery::Short, ""},
        {"serum", "Bio-Serum", 3, Recovery::Short1, ""},
        {"lazarus", "Lazarus Bolt", 1, Recovery::Long, ""},
        {"biotech", "Biotech Field", 1, Recovery::Long, ""}}},
      {"Hologram points are the level",
       [] { return gadgeteer("holo", 7); },
       {{"holo", "Hologram points", 7, Recovery::Long, ""}, {"decoy", "Illusory Decoy", 1, Recovery::Short, ""}}},
      {"Quantum Mechanic 10",
       [] {
         // Intelligence 14 gives +2, the maximum of Quantum Tunneling.
         return gadgeteer("quantum", 10, {10, 10, 10, 14, 10, 10});
       },
       {{"tunnel", "Quantum Tunneling", 2, Recovery::Long, ""},
        {"schro", "Schrödinger's Defense", 1, Recovery::Short, ""}}},
      {"the effective Intelligence counts",
       [] {
         Json r = gadgeteer("ai", 14);
         // The feat sets Intelligence to 18, and its modifier of +4 is the maximum expected below.
         r["feats"].push_back(feat("Headband", {{"abil", {{{"k", "int"}, {"mode", "set"}, {"v", 18}}}}}));
         return r;
       },
       {{"hyper", "Hyperintelligence", 4, Recovery::Long, ""}}},
      {"an unknown subclass: the core uses only",
       [] { return gadgeteer("wizard", 20); },
       {{"bluescreen", "Bluescreen Protocol", 1, Recovery::Short, ""},
        {"trouble", "Troubleshooter", 1, Recovery::Short, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json r = c.rec();
    expectUses(classResDefs(r), c.want);
    expectUses(classResDefs(r, basisOf(r)), c.want);
  }
}

TEST(TrackedUses, GadgetUses) {
  struct Case {
    std::string what;
    std::function<Json()> rec;
    std::vector<Want> want;
  };
  const Case cases[] = {
      {"Hologrammer 6: own gadgets with uses, then the free ones",
       [] { return withGadgets(gadgeteer("holo", 6)); },
       {{"g_a1", "EMP", 1, Recovery::Short, ""},
        {"g_a2", "Jetpack", 4, Recovery::Long, "1d4"},
        {"g_free-flash", "Flashbang", 1, Recovery::Long, ""},
        {"g_free-invis", "Invisibomb", 1, Recovery::Long, ""}}},
      {"a Paladin without Inventor uses no gadgets", [] { return withGadgets(character("Paladin", 6)); }, {}},
      {"a Paladin with Inventor, ticked off",
       [] {
         Json r = withGadgets(character("Paladin", 6));
         // The feat counts even when ticked off: without it the same Paladin gets an empty list.
         // The free gadgets of the Hologrammer case do not come with it.
         r["feats"].push_back(feat("Inventor", Json::object(), false));
         return r;
       },
       {{"g_a1", "EMP", 1, Recovery::Short, ""}, {"g_a2", "Jetpack", 4, Recovery::Long, "1d4"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json r = c.rec();
    expectUses(gadgetResDefs(r), c.want);
    expectUses(gadgetResDefs(r, basisOf(r)), c.want);
  }
}

TEST(TrackedUses, UsedAndLeft) {
  struct Case {
    Json used;  // gadg.used.serum; null: absent
    long long usedOf, left;
  };
  // Built by hand, so the maximum of 3 does not depend on the record's level or Intelligence.
  const TrackedUse serum{"serum", "Bio-Serum", 3, Recovery::Short1, ""};
  const Case cases[] = {
      {Json(), 0, 3}, {1, 1, 2},        {"2", 2, 1}, {5, 5, 0},
      {"abc", 0, 3},  {2.9, 2, 1},      {-3, 0, 3},  // a count below 0 is none spent
      {true, 0, 3},   {"1 used", 1, 2},
  };
  for (const Case& c : cases) {
    Json r = gadgeteer("surgeon", 3);
    // Null has to skip the assignment, since storing it would create the key instead of leaving it
    // absent.
    if (!c.used.is_null()) r["gadg"]["used"]["serum"] = c.used;
    EXPECT_EQ(usedOf(r, "serum"), c.usedOf) << c.used.dump();
    // What is left is the maximum less the spent count, but not below 0: 3 - 1 = 2, while 5 spent
    // leaves 0 although usedOf still says 5.
    EXPECT_EQ(resLeft(r, serum), c.left) << c.used.dump();
  }
  Json r = gadgeteer("surgeon", 3);
  // Text where the object of counts belongs, and then no gadg at all, both read as nothing spent.
  r["gadg"]["used"] = "serum";
  EXPECT_EQ(resLeft(r, serum), 3);
  r.erase("gadg");
  EXPECT_EQ(resLeft(r, serum), 3);
}
