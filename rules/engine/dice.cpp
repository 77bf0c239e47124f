#include "rules/engine/dice.hpp"

#include "common/text.hpp"

#include <string>

namespace vk {

namespace {

constexpr long long DIGITS_CAP = 1'000'000'000;  // a longer run of digits reads as this

// Reads a run of digits at i (saturating); returns how many characters it took.
std::size_t readNumber(const std::string& s, std::size_t i, long long& out) {
  std::size_t j = i;
  out = 0;
  while (j < s.size() && isDigitChar(s[j])) {
    out = out >= DIGITS_CAP / 10 ? DIGITS_CAP : out * 10 + (s[j] - '0');
    ++j;
  }
  return j - i;
}

}  // namespace

ParsedDice parseDice(std::string_view text) {
  std::string s;
  for (char c : text)
    if (!isSpaceChar(c)) s += c;

  ParsedDice out;
  auto write = [&out](int sign, const std::string& term) {
    if (sign < 0) out.terms += '-';
    else if (!out.terms.empty()) out.terms += '+';
    out.terms += term;
  };
  std::size_t i = 0;
  while (i < s.size()) {
    int sign = 1;
    std::size_t j = i;
    if (s[j] == '+' || s[j] == '-') {
      sign = s[j] == '-' ? -1 : 1;
      ++j;
    }
    long long count = 0;
    const std::size_t countLen = readNumber(s, j, count);
    const std::size_t k = j + countLen;
    if (k + 1 < s.size() && (s[k] == 'd' || s[k] == 'D') && isDigitChar(s[k + 1])) {
      long long faces = 0;
      const std::size_t facesLen = readNumber(s, k + 1, faces);
      out.dice.push_back({countLen ? count : 1, faces, sign});
      write(sign, std::to_string(out.dice.back().n) + "d" + std::to_string(faces));
      i = k + 1 + facesLen;
    } else if (countLen) {
      out.flat += sign * count;
      write(sign, std::to_string(count));
      i = k;
    } else {
      ++i;  // not a term: skip one character
    }
  }
  return out;
}

std::string critDice(std::string_view text) {
  const ParsedDice p = parseDice(text);
  std::string out;
  std::size_t die = 0;
  for (std::size_t i = 0; i < p.terms.size();) {
    std::size_t end = p.terms.find_first_of("+-", i + 1);
    if (end == std::string::npos) end = p.terms.size();
    const std::string term = p.terms.substr(i, end - i);
    if (term.find('d') == std::string::npos) {
      out += term;
    } else {
      const DiceTerm& t = p.dice[die++];
      out += (t.sign < 0 ? "-" : i == 0 ? "" : "+") + std::to_string(2 * t.n) + "d" + std::to_string(t.f);
    }
    i = end;
  }
  return out;
}

std::string diceText(const std::vector<DiceTerm>& dice) {
  std::string out;
  for (const DiceTerm& d : dice) {
    if (d.sign < 0) out += '-';
    else if (!out.empty()) out += '+';
    out += std::to_string(d.n) + "d" + std::to_string(d.f);
  }
  return out;
}

}  // namespace vk
