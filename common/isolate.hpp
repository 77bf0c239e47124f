#pragma once
// Keeping a text from the record apart from the sheet's own words around it, whatever right-to-left
// marks or letters it holds.
#include <string>
#include <string_view>

namespace vk {

// The text with a POP DIRECTIONAL ISOLATE (U+2069) added for each isolate it opens (U+2066-U+2068)
// and never closes: such an isolate would otherwise take the close meant for the one around the
// text, and run on over the words after it. For shown text only: a field keeps the record's text.
inline std::string closedIsolates(std::string_view s) {
  std::string out(s);
  int open = 0;
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) != 0xE2 || static_cast<unsigned char>(s[i + 1]) != 0x81) continue;
    const auto c = static_cast<unsigned char>(s[i + 2]);
    if (c >= 0xA6 && c <= 0xA8) ++open;      // U+2066 LRI, U+2067 RLI, U+2068 FSI
    else if (c == 0xA9 && open > 0) --open;  // U+2069 PDI
  }
  for (; open > 0; --open) out += "\u2069";
  return out;
}

// A name from the record set into a plain-text sentence of the sheet's own ("Axe is unequipped"),
// between FIRST STRONG ISOLATE (U+2068) and POP DIRECTIONAL ISOLATE (U+2069). Markup gives a name an
// element of its own instead (isolated() in ui/frame/html.hpp).
inline std::string isolatedName(std::string_view name) { return "\u2068" + closedIsolates(name) + "\u2069"; }

}  // namespace vk
