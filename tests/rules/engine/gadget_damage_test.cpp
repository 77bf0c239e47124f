/*
 * Pins how many dice a gadget's damage has at a given character level, and which gadgets deal
 * damage at all. One table checks the dice count alone, the other the whole result for a gadget,
 * the item chosen for it and the level, where an empty optional means no damage.
 */
#include "rules/engine/gadget_damage.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;

TEST(GadgetDamage, DiceGrowAtElevenAndSeventeen) {
  struct Case {
    int base, level, dice;
  };
  // The steps at 11 and 17 each add one die to the base and do not multiply it: base 0 at level 17
  // gives 2, and base 2 goes 2, 3, 4. Level 0 adds nothing.
  const Case cases[] = {{2, 1, 2}, {2, 10, 2}, {2, 11, 3}, {2, 16, 3}, {2, 17, 4}, {2, 20, 4}, {4, 0, 4}, {0, 17, 2}};
  for (const auto& c : cases) EXPECT_EQ(gadDice(c.base, c.level), c.dice) << c.base << " at " << c.level;
}

TEST(GadgetDamage, ByGadgetAndLevel) {
  struct Case {
    std::string_view k, item;
    int level;
    std::string_view dice, type, save;  // dice empty: no damage
    bool half;
  };
  // The item matters only for "magic": an "autohacker" with a Flamethrower gives no damage.
  // "v1812" and the Flamethrower stay at the same dice at level 20, while "omni" shows 4 + 2 = 6
  // dice at 17.
  const Case cases[] = {
      {"missiles", "", 10, "2d4", "Force", "Dexterity", true},
      {"missiles", "", 11, "3d4", "Force", "Dexterity", true},
      {"missiles", "", 17, "4d4", "Force", "Dexterity", true},
      {"flux", "", 1, "2d8", "Cold (Freeze) or Fire (Heat)", "Constitution", true},
      {"flux", "", 11, "3d8", "Cold (Freeze) or Fire (Heat)", "Constitution", true},
      {"omni", "", 17, "6d8", "Fire, Cold (Ice) or Lightning", "Dexterity", true},
      {"v1812", "", 11, "12d6", "Fire", "Dexterity", true},
      {"v1812", "", 20, "12d6", "Fire", "Dexterity", true},
      {"magic", "Flamethrower", 20, "3d6", "Fire", "Dexterity", true},
      {"magic", "Shoulder Cannon", 11, "3d8", "Force", "", false},
      {"magic", "Gravity Gun", 5, "", "", "", false},
      {"magic", "", 5, "", "", "", false},
      {"magic", "No Such Item", 5, "", "", "", false},
      {"turret", "", 20, "", "", "", false},
      {"autohacker", "Flamethrower", 5, "", "", "", false},
      {"laser", "", 5, "", "", "", false},
  };
  for (const auto& c : cases) {
    auto d = gadgetDamage(c.k, c.item, c.level);
    SCOPED_TRACE(std::string(c.k) + " " + std::string(c.item) + " at " + std::to_string(c.level));
    if (c.dice.empty()) {
      EXPECT_FALSE(d.has_value());
      continue;
    }
    // Stops the test here, since reading through an empty optional below is undefined.
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->dice, c.dice);
    EXPECT_EQ(d->type, c.type);
    EXPECT_EQ(d->save, c.save);
    EXPECT_EQ(d->half, c.half);
  }
}
