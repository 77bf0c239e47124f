/*
 * Checks the dice a smite rolls from a given slot level, first for catalogue spells looked up by
 * name and then for two built by hand with bases the table doesn't cover. Each slot level above
 * the spell's own adds dice, so Divine Smite goes from 2d8 at level 1 to 6d8 at level 5.
 */
#include "rules/data/spells.hpp"
#include "rules/engine/smite.hpp"

#include <gtest/gtest.h>

#include <string_view>

using namespace vk;

TEST(Spells, SmiteDiceAtASlotLevel) {
  const struct {
    std::string_view spell;
    int slot;
    std::string_view dice;
  } cases[] = {
      {"Divine Smite", 1, "2d8"},     {"Divine Smite", 2, "3d8"},
      {"Divine Smite", 3, "4d8"},     {"Divine Smite", 5, "6d8"},
      {"Searing Smite", 4, "4d6"},    {"Ballistic Smite", 2, "3d6"},
      {"Shining Smite", 2, "2d6"},    {"Shining Smite", 1, "2d6"},  // a slot below the spell's level adds nothing
      {"Blinding Smite", 5, "5d8"},   {"Staggering Smite", 5, "5d6"},
      {"Banishing Smite", 5, "5d10"}, {"Bless", 3, ""},  // no smite
  };
  for (const auto& c : cases) {
    const Spell* s = findSpell(c.spell);
    // Must stop the test here, as the next line dereferences the spell.
    ASSERT_TRUE(s) << c.spell;
    EXPECT_EQ(smiteDice(*s, c.slot), c.dice) << c.spell << " at " << c.slot;
  }
  // Only the first dice term of the base counts.
  const Smite odd{.base = "d6+2", .type = "Fire", .perLevel = 2};
  const Spell probe{.name = "Probe",
                    .level = 1,
                    .school = "Evocation",
                    .castTime = "Action",
                    .range = "Self",
                    .duration = "Instantaneous",
                    .summary = "test",
                    .smite = &odd};
  // Two levels above the spell at 2 dice each: 1 + 4 = 5d6, and the +2 is dropped.
  EXPECT_EQ(smiteDice(probe, 3), "5d6");
  const Smite flat{.base = "5", .type = "Fire", .perLevel = 1};
  const Spell flatProbe{.name = "Flat",
                        .level = 1,
                        .school = "Evocation",
                        .castTime = "Action",
                        .range = "Self",
                        .duration = "Instantaneous",
                        .summary = "test",
                        .smite = &flat};
  // A base without dice has nothing to scale and comes back unchanged.
  EXPECT_EQ(smiteDice(flatProbe, 3), "5");
}
