#include "ui/parts/pips.hpp"

#include "common/num.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <algorithm>

namespace vk {

namespace {

bool leftMode(PipOpts o) { return o.invert && !o.spentIsUsed; }

long long remainingOf(const Json& rec, std::string_view key, long long max, bool left) {
  const Json* v = getPath(rec, key);
  const long long raw = v ? whole(*v) : 0;
  return left ? raw : max - raw;
}

void pipClick(Sheet& sh, const Json& a) {
  const std::string key = argText(a, "key");
  const long long max = std::max(0LL, whole(argText(a, "max")));
  if (key.empty() || max == 0) return;
  const bool left = argText(a, "mode") == "left";
  const long long i = whole(argText(a, "i"));
  const long long now = remainingOf(sh.rec, key, max, left);
  const long long next = clamp(i < now ? now - 1 : now + 1, 0LL, max);
  sh.remember("resource");
  if (!setPath(sh.rec, key, left ? next : max - next)) {
    sh.undoStack.pop_back();  // a path that can't be written changes nothing
    return;
  }
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"pip", pipClick},
};

}  // namespace

std::string pips(const Json& rec, std::string_view key, long long max, PipOpts opts) {
  max = std::max(0LL, max);
  if (max == 0) return "<span class=\"pips none\">\u2014</span>";
  const bool left = leftMode(opts);
  const long long remaining = remainingOf(rec, key, max, left);
  const std::string common = arg("key", key) + arg("max", max) + arg("mode", left ? "left" : "used");
  auto pip = [&](long long i) {
    const bool on = i < remaining;
    const std::string n = std::to_string(i + 1) + " of " + std::to_string(max);
    return "<button type=\"button\" class=\"pip" + std::string(on ? " on" : "") + "\" data-act=\"pip\"" + common +
           arg("i", i) + " aria-label=\"" + (on ? "Available " : "Spent ") + n + "\" title=\"" +
           (on ? "Spend this charge" : "Restore this charge") + "\"></button>";
  };
  std::string html = std::string("<span class=\"pips") + (opts.magenta ? " mag" : "") + "\">";
  if (max <= MAX_PIPS) {
    for (long long i = 0; i < max; ++i) html += pip(i);
  } else {
    // More uses than a row can show: the last available pip and the first spent one, which spend
    // and restore one as any pip of the row would, so the row costs the same for any maximum.
    const long long on = clamp(remaining, 0LL, max);
    if (on > 0) html += pip(on - 1);
    if (on < max) html += pip(on);
  }
  return html + "</span>";
}

ActionTable pipActions() { return ACTIONS; }

}  // namespace vk
