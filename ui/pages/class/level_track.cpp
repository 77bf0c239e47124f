/*
 * Turns a list of features into the level track: a row of cells, a line on what comes next and a
 * foldable list of all levels that bring something. These three read the same names sorted by
 * level, so they agree with each other. The feature cards are drawn separately, from whatever list
 * the caller passes.
 */
#include "ui/pages/class/level_track.hpp"

#include "common/join.hpp"
#include "ui/frame/html.hpp"

#include <array>

namespace vk {

namespace {

constexpr int LEVELS = 20;

// The feature names of each level 1-20, in the list's order.
std::array<std::vector<std::string_view>, LEVELS + 1> byLevel(const std::vector<Feature>& features) {
  // One slot more than there are levels, so the level itself is the index and slot 0 stays empty.
  // The names are views, not copies, and must not outlive what they point to.
  std::array<std::vector<std::string_view>, LEVELS + 1> out;
  // A level outside 1 to 20 would index past the array, so such a feature is left out of the
  // track.
  for (const Feature& f : features)
    if (f.level >= 1 && f.level <= LEVELS) out[static_cast<std::size_t>(f.level)].push_back(f.name);
  return out;
}

}  // namespace

std::string levelTrack(const std::vector<Feature>& features, long long level) {
  const auto names = byLevel(features);
  const std::string lv = std::to_string(level);
  std::string html = "<div class=\"ltrack\" role=\"group\" aria-label=\"Level " + lv + " of 20\">";
  for (int n = 1; n <= LEVELS; ++n) {
    const auto& here = names[static_cast<std::size_t>(n)];
    std::string tip = "Level " + std::to_string(n);
    if (!here.empty()) tip += ": " + joinText(here, ", ");
    std::string cls = "lcell";
    // At level 3, cells 1 to 3 are lit and cell 3 is also marked as the current one.
    if (n <= level) cls += " lit";
    if (n == level) cls += " cur";
    if (!here.empty()) cls += " has";
    html += "<span class=\"" + cls + "\" title=\"" + esc(tip) + "\">" + std::to_string(n) + "</span>";
  }
  html += "</div>";
  std::string next = "Every feature is unlocked.";
  // Looks for the nearest later level with a feature: at level 3 with nothing at 4, the line names
  // level 5. If none is found, as at level 20, the text above stands. The test for n >= 1 keeps a
  // negative level from indexing before the array.
  for (long long n = level + 1; n <= LEVELS; ++n)
    if (n >= 1 && !names[static_cast<std::size_t>(n)].empty()) {
      next = "Next: level " + std::to_string(n) + ", " + joinText(names[static_cast<std::size_t>(n)], ", ");
      break;
    }
  html += "<p class=\"lnext\">" + esc(next) + "</p>";
  std::string lines;
  for (int n = 1; n <= LEVELS; ++n) {
    const auto& here = names[static_cast<std::size_t>(n)];
    if (here.empty()) continue;
    lines += "<div class=\"lline" + std::string(n > level ? " faint" : "") + "\"><b>Level " + std::to_string(n) +
             "</b> " + esc(joinText(here, ", ")) + "</div>";
  }
  html += card("level-brings", "What each level brings", lines);
  return html;
}

// The prefix keeps cards of different lists apart; two features of the same name under one prefix
// would get the same id.
std::string featureCards(std::span<const Feature> features, std::string_view idPrefix) {
  std::string html;
  for (const Feature& f : features)
    html += card(std::string(idPrefix) + std::string(f.name),
                 "<b>" + esc(f.name) + "</b> <span class=\"hint\">Level " + std::to_string(f.level) + "</span>",
                 "<p>" + esc(f.text) + "</p>");
  return html;
}

}  // namespace vk
