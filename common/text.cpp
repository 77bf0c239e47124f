/*
 * Shortens a text to its first sentence, or to 150 characters and an ellipsis, with white space
 * runs folded to one space.
 */
#include "common/text.hpp"

namespace vk {

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string teaser(std::string_view text) {
  std::string flat;
  flat.reserve(text.size());
  for (char c : trimmed(text)) {
    // Trimmed text starts with a non-space, so flat is never empty when back() is read.
    if (!isSpaceChar(c)) flat += c;
    else if (flat.back() != ' ') flat += ' ';
  }
  constexpr std::size_t LIMIT = 150;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    if (continuation(flat[i])) continue;
    if (++chars > LIMIT + 1) break;
    const char c = flat[i];
    if ((c == '.' || c == '!' || c == '?') && (i + 1 == flat.size() || flat[i + 1] == ' '))
      return flat.substr(0, i + 1);
  }
  chars = 0;
  for (std::size_t i = 0; i < flat.size(); ++i) {
    if (continuation(flat[i])) continue;
    // Cutting where a character starts keeps UTF-8 sequences whole.
    if (chars++ == LIMIT) return flat.substr(0, i) + "\u2026";
  }
  return flat;
}

}  // namespace vk
