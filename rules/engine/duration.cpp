#include "rules/engine/duration.hpp"

#include "common/text.hpp"

#include <string>

namespace vk {

namespace {


// Minutes per unit for a word starting at w, or 0 when the word is no time unit.
double unitMinutes(std::string_view w) {
  if (w.starts_with("round")) return 0.1;
  if (w.starts_with("min")) return 1;  // "min", "mins", "minute(s)"
  if (w.starts_with("hour") || w.starts_with("hr")) return 60;
  if (w.starts_with("day")) return 1440;
  return 0;
}

}  // namespace

std::optional<double> durationMinutes(std::string_view text) {
  const std::string t = lowered(trimmed(text));
  if (t.empty()) return std::nullopt;
  if (t.find("instantaneous") != std::string::npos) return 0.0;
  for (std::string_view open : {"dispelled", "permanent", "special"})
    if (t.find(open) != std::string::npos) return std::nullopt;

  std::size_t i = 0;
  while (i < t.size()) {
    if (!isDigitChar(t[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    double value = 0;
    while (j < t.size() && isDigitChar(t[j])) value = value * 10 + (t[j++] - '0');
    if (j + 1 < t.size() && t[j] == '.' && isDigitChar(t[j + 1])) {
      double scale = 0.1;
      for (++j; j < t.size() && isDigitChar(t[j]); ++j, scale /= 10) value += (t[j] - '0') * scale;
    }
    std::size_t k = j;
    while (k < t.size() && isSpaceChar(t[k])) ++k;
    if (const double per = unitMinutes(std::string_view(t).substr(k)); per > 0) return value * per;
    i = j;
  }
  return std::nullopt;
}

}  // namespace vk
