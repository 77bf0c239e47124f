#pragma once
// The text helpers every layer uses: white space, digits, lower-casing, comparing names the way the
// sheet compares them (trimmed, and where a rule says so without regard to letter case:
// equalsNoCase and containsNoCase fold ASCII letters only; other characters compare as they are),
// slugs and colour texts.
#include <string>
#include <string_view>
#include <vector>

namespace vk {

constexpr bool isSpaceChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr bool isDigitChar(char c) { return c >= '0' && c <= '9'; }
constexpr bool isHexDigit(char c) { return isDigitChar(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The text without white space at either end.
constexpr std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpaceChar(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpaceChar(s.back())) s.remove_suffix(1);
  return s;
}

constexpr char lowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The text in lower case the way the page's script lowers the letters our names use: ASCII and
// the Latin-1 capitals (U+00C0-U+00DE except U+00D7, bytes C3 80-9E in UTF-8).
inline std::string lowered(std::string_view s) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c == 0xC3 && i + 1 < out.size()) {
      const unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    } else {
      out[i] = lowerChar(out[i]);
    }
  }
  return out;
}

// The text with its ASCII letters in upper case (ability keys, tags).
inline std::string uppered(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

constexpr bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerChar(a[i]) != lowerChar(b[i])) return false;
  return true;
}

constexpr bool containsNoCase(std::string_view hay, std::string_view needle) {
  if (needle.size() > hay.size()) return false;
  for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i)
    if (equalsNoCase(hay.substr(i, needle.size()), needle)) return true;
  return false;
}

constexpr bool startsWithNoCase(std::string_view s, std::string_view head) {
  return s.size() >= head.size() && equalsNoCase(s.substr(0, head.size()), head);
}

// The comma-separated parts of a list, each trimmed, empty parts left out: "Arcana, , Data" gives
// Arcana and Data.
inline std::vector<std::string_view> commaParts(std::string_view list) {
  std::vector<std::string_view> out;
  while (true) {
    const std::size_t comma = list.find(',');
    if (std::string_view part = trimmed(list.substr(0, comma)); !part.empty()) out.push_back(part);
    if (comma == std::string_view::npos) return out;
    list.remove_prefix(comma + 1);
  }
}

// The longest run of digits at the start of s.
constexpr std::string_view leadingDigits(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && isDigitChar(s[n])) ++n;
  return s.substr(0, n);
}

// A colour written "#rrggbb".
constexpr bool isHexColour(std::string_view s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i)
    if (!isHexDigit(s[i])) return false;
  return true;
}

// Lower-case ASCII letters and digits, every run of anything else one "-", none at either end:
// "Hit Points & Dice!!" is "hit-points-dice". Empty when s has no letter or digit.
inline std::string slug(std::string_view s) {
  std::string out;
  bool gap = false;
  for (char c : s) {
    char l = lowerChar(c);
    if ((l >= 'a' && l <= 'z') || isDigitChar(l)) {
      if (gap && !out.empty()) out += '-';
      gap = false;
      out += l;
    } else {
      gap = true;
    }
  }
  return out;
}

}  // namespace vk
