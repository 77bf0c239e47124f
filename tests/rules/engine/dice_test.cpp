#include "rules/engine/dice.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;

namespace {

// "+2d6 -1d4 flat -1" style text of a reading, for compact expectations.
std::string show(const ParsedDice& p) {
  std::string out;
  for (const auto& d : p.dice) out += (d.sign < 0 ? "-" : "+") + std::to_string(d.n) + "d" + std::to_string(d.f) + " ";
  return out + "flat " + std::to_string(p.flat);
}

}  // namespace

TEST(Dice, ParseDice) {
  const struct {
    std::string_view text, reading;
  } cases[] = {
      {"2d6+1d4-1", "+2d6 +1d4 flat -1"},
      {"d8", "+1d8 flat 0"},
      {" 1 D 10 + 2 ", "+1d10 flat 2"},
      {"-1d4", "-1d4 flat 0"},
      {"1d8-1", "+1d8 flat -1"},
      {"3", "flat 3"},
      {"2d", "flat 2"},  // no faces: the count reads as a number
      {"5d10 Force", "+5d10 flat 0"},
      {"1d6+1d6+1d6", "+1d6 +1d6 +1d6 flat 0"},
      {"+4-2+1", "flat 3"},
      {"", "flat 0"},
      {"abc", "flat 0"},
      {"1d8 − 1", "+1d8 flat 1"},  // the true minus sign is no operator in a dice text
  };
  for (const auto& c : cases) EXPECT_EQ(show(parseDice(c.text)), c.reading) << '"' << c.text << '"';

  // A run of digits far past any real die neither overflows nor throws.
  const ParsedDice big = parseDice("99999999999999999999999d99999999999999999999+99999999999999999999");
  ASSERT_EQ(big.dice.size(), 1u);
  EXPECT_GT(big.dice[0].n, 0);
  EXPECT_GT(big.dice[0].f, 0);
  EXPECT_GT(big.flat, 0);
}

// Dice terms written back for a dice roller: blanks gone, counts written, signs kept, numbers left out.
TEST(Dice, DiceText) {
  const struct {
    std::string_view text, written;
  } cases[] = {
      {"2 d6 + -1", "2d6"},
      {"d8", "1d8"},
      {"1D10+1d4", "1d10+1d4"},
      {"1d8-1d4+2", "1d8-1d4"},
      {"-1d4", "-1d4"},
      {"+2d6", "2d6"},
      {"3", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(diceText(parseDice(c.text).dice), c.written) << '"' << c.text << '"';
}

// Every term written back in the order typed, plain numbers kept where they stand.
TEST(Dice, TermsAsTyped) {
  const struct {
    std::string_view text, terms;
  } cases[] = {
      {"1d8+1d4-5", "1d8+1d4-5"}, {"2 d6 + -1", "2d6-1"}, {"D8+3", "1d8+3"}, {"-2+1d6", "-2+1d6"},
      {"4", "4"},                 {"see notes", ""},      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDice(c.text).terms, c.terms) << '"' << c.text << '"';
}

// A critical hit doubles every die where it stands and keeps plain numbers once.
TEST(Dice, CritDice) {
  const struct {
    std::string_view text, crit;
  } cases[] = {
      {"1d8+1d4-5", "2d8+2d4-5"}, {"D8+3", "2d8+3"},   {"-2+1d6", "-2+2d6"}, {"2 d6 + -1", "4d6-1"},
      {"1d8-1d4", "2d8-2d4"},     {"4", "4"},           {"see notes", ""},    {"10d12", "20d12"},
  };
  for (const auto& c : cases) EXPECT_EQ(critDice(c.text), c.crit) << '"' << c.text << '"';
}
