// Spending a tracked use: one more spent, one undo step, and a refusal that changes nothing.
#include "support/fake_host.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/spend.hpp"

#include <gtest/gtest.h>

using namespace vk;

TEST(SpendRes, SpendsUntilNoneLeftThenRefusesWithoutChange) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  struct Case {
    Json stored;  // gadg.used.bsp before the click (null: absent)
    long long max;
    bool spends;
    Json after;
  };
  // A stored value that is missing, negative or not a number counts as nothing spent, so -3 and
  // "abc" both become 1. Text holding a number is read as that number and stored back as one: "1"
  // becomes 2. A maximum of 0 refuses at once.
  const Case cases[] = {
      {nullptr, 2, true, 1},
      {1, 2, true, 2},
      {2, 2, false, 2},
      {"1", 2, true, 2},
      {-3, 1, true, 1},
      {"abc", 1, true, 1},
      {nullptr, 0, false, nullptr},
  };
  for (const auto& c : cases) {
    // The used counts start afresh for each case, but the undo stack goes on growing, so the check
    // below compares it with the size taken here.
    sh.rec["gadg"]["used"] = Json::object();
    if (!c.stored.is_null()) sh.rec["gadg"]["used"]["bsp"] = c.stored;
    const std::size_t steps = sh.undoStack.size();
    host.toasts.clear();
    EXPECT_EQ(spendRes(sh, "bsp", c.max, "Bluescreen Protocol"), c.spends) << c.stored << " of " << c.max;
    // A refused spend must not even create the key: for an absent value, get gives null and the
    // comparison is null against null.
    const Json* now = get(sh.rec["gadg"]["used"], "bsp");
    EXPECT_EQ(now ? *now : Json(), c.spends ? c.after : c.stored) << c.stored << " of " << c.max;
    EXPECT_EQ(sh.undoStack.size(), steps + (c.spends ? 1 : 0));
    EXPECT_EQ(host.lastToast(), c.spends ? "" : "Bluescreen Protocol: none left");
  }
  // The last case was refused and left no step, so this undo takes back the "abc" case before it.
  sh.click("undo", "{}");
  EXPECT_EQ(host.lastToast(), "Undone: Bluescreen Protocol");
}
