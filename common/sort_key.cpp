/*
 * Turns UTF-8 names into keys that plain comparison puts in order. sortKey decodes the code
 * points, weigh gives each one three weights, and the key holds the primary weights, a zero, the
 * secondary ones, a zero, then the tertiary ones. An accent or a capital therefore counts only
 * when everything earlier in the key ties.
 */
#include "common/sort_key.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vk {

namespace {

struct Weights {
  std::uint16_t primary, secondary, tertiary;
};

constexpr std::string_view PUNCT_ORDER = "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

std::uint16_t punctWeight(char32_t c) {
  if (c == U'\u2018' || c == U'\u2019') c = U'\'';
  if (c == U'\u201C' || c == U'\u201D') c = U'"';
  if (c == U'\u2013' || c == U'\u2014') c = U'-';
  if (c < 0x80) {
    std::size_t at = PUNCT_ORDER.find(static_cast<char>(c));
    if (at != std::string_view::npos) return static_cast<std::uint16_t>(10 + at);
  }
  return 60;  // any other symbol: after the listed punctuation, before digits
}

// Base letter and accent of the Latin-1 letters with marks (à-ÿ, À-Þ).
char latinBase(char32_t c, bool& accent) {
  static constexpr std::string_view BASE = "aaaaaaaceeeeiiiidnooooo/ouuuuyty";  // U+00E0..U+00FF
  char32_t lower = (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
  if (lower >= 0xE0 && lower <= 0xFF && lower != 0xF7) {
    accent = true;
    return BASE[lower - 0xE0];
  }
  return 0;
}

Weights weigh(char32_t c) {
  if (c == ' ' || c == '\t' || c == 0xA0) return {1, 0, 0};
  if (c >= '0' && c <= '9') return {static_cast<std::uint16_t>(100 + (c - '0')), 0, 0};
  if (c >= 'a' && c <= 'z') return {static_cast<std::uint16_t>(200 + (c - 'a')), 0, 0};
  if (c >= 'A' && c <= 'Z') return {static_cast<std::uint16_t>(200 + (c - 'A')), 0, 1};
  bool accent = false;
  if (char b = latinBase(c, accent); b && b >= 'a' && b <= 'z') {
    bool upper = c >= 0xC0 && c <= 0xDE;
    // Masking to five bits gives both cases one accent weight: U+00E9 and U+00C9 both get 204 and
    // 10, and differ only in the third weight.
    return {static_cast<std::uint16_t>(200 + (b - 'a')), static_cast<std::uint16_t>(1 + (c & 0x1F)),
            static_cast<std::uint16_t>(upper ? 1 : 0)};
  }
  // Code points of one 256-wide block share a weight: U+0416 gets 304, and everything from U+FF00
  // up gets 555.
  if (c >= 0x80 && c != 0x2018 && c != 0x2019 && c != 0x201C && c != 0x201D && c != 0x2013 && c != 0x2014)
    return {static_cast<std::uint16_t>(300 + std::min<char32_t>(c, 0xFFFF) / 256), 0, 0};  // other scripts last
  return {punctWeight(c), 0, 0};
}

}  // namespace

std::u16string sortKey(std::string_view utf8) {
  std::vector<Weights> ws;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = c;
    std::size_t len = 1;
    if (c >= 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      len = 2;
    }
    // A sequence cut off by the end of the text counts as its lead byte alone, so the loop below
    // stays inside the view.
    if (i + len > utf8.size()) len = 1, cp = c;
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    ws.push_back(weigh(cp));
    i += len;
  }
  std::u16string key;
  for (const auto& w : ws) key += static_cast<char16_t>(w.primary);
  // Zero sorts below any weight, as primaries start at 1 and the rest are raised by one, so "Ann"
  // comes before "Anna".
  key += u'\0';
  for (const auto& w : ws) key += static_cast<char16_t>(w.secondary + 1);
  key += u'\0';
  for (const auto& w : ws) key += static_cast<char16_t>(w.tertiary + 1);
  return key;
}

}  // namespace vk
