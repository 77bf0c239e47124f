#pragma once
// The small dice-notation reader the engine uses where a rule must look inside a dice text.
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct DiceTerm {
  long long n;  // count
  long long f;  // faces
  int sign;     // +1 or -1
};

struct ParsedDice {
  std::vector<DiceTerm> dice;
  long long flat = 0;
  // Every term in the order typed, plain numbers included, written as diceText writes dice:
  // "2 d6 + -1" gives "2d6-1", "D8+3" gives "1d8+3"; empty when there is no term.
  std::string terms;
};

// Reads every term of a dice text left to right, ignoring white space: an optional sign followed
// by count-d-faces (count optional, "d" in either case) or by a plain number; anything else is
// skipped. "2d6+1d4-1" gives 2d6 and 1d4 with flat -1; "d8" gives one d8.
ParsedDice parseDice(std::string_view text);

// A critical hit's dice: every dice term of the text with its count doubled in place, plain numbers
// kept once, written as ParsedDice::terms writes them ("1d8+1d4-5" gives "2d8+2d4-5").
std::string critDice(std::string_view text);

// The dice terms written out for a dice roller: "2d6+1d4", a negative term with "-" ("1d8-1d4"),
// the first term unsigned unless negative; empty for none. Plain numbers are not written.
std::string diceText(const std::vector<DiceTerm>& dice);

}  // namespace vk
