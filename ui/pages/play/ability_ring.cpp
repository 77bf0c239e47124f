#include "ui/pages/play/ability_ring.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/class_key.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/picture.hpp"

namespace vk {

namespace {

// The two ability keys of the Vect swap, lower-case; empty when no swap is set.
std::pair<std::string, std::string> swapKeys(const Json& rec) {
  const Json* swap = get(rec, "abilitySwap");
  if (!swap || !swap->is_array() || swap->size() != 2 || !(*swap)[0].is_string() || !(*swap)[1].is_string()) return {};
  std::string a = lowered((*swap)[0].get<std::string>()), b = lowered((*swap)[1].get<std::string>());
  if (abilIndex(a) < 0 || abilIndex(b) < 0) return {};
  return {a, b};
}

std::string card(const Derived& d, std::size_t i, bool swapped) {
  const std::string key(ABILS[i]);
  // A Strength or Dexterity save that a condition makes fail has no number to add.
  const bool fails = !d.cond.autoFail.empty() && (key == "str" || key == "dex");
  const std::string mod = sMod(d.mods[i]), save = fails ? "fails" : sMod(d.saves[i]);
  const std::string line = scoreLine(key, d.scores[i]);
  // The name reads the card as it is seen, led by the ability's full name: a player who steers by
  // voice says what the card shows.
  const std::string name = std::string(abilName(key)) + ", " + line + " " + mod + ", save " + save;
  return "<button type=\"button\" class=\"ab-card ab-" + key + (swapped ? " swapped" : "") +
         "\" data-act=\"abil-edit\"" + arg("k", key) + " aria-label=\"" + esc(name) + "\"><span class=\"ab-k\">" +
         esc(line) + "</span> <b class=\"ab-m\">" + esc(mod) + "</b> <span class=\"ab-s\">save " + esc(save) +
         "</span></button>";
}

std::string hub(const Json& rec) {
  const std::string img = pictureImg(rec, "portrait", "hub-pic");
  const bool has = !img.empty();
  std::string inner = img;
  std::string shownName;
  if (!has) {
    const std::string name(trimmed(text(rec, "name")));
    std::string initial = "?";
    if (!name.empty()) {
      std::size_t len = 1;  // the whole first character, however many bytes it takes
      while (len < name.size() && (static_cast<unsigned char>(name[len]) & 0xC0) == 0x80) ++len;
      initial = uppered(name.substr(0, len));
    }
    shownName = name.empty() ? "Unnamed" : name;
    // The letter is drawn (from data-mono) in place of a picture; the name under it is the
    // button's text, so the accessible name carries it too.
    inner = "<span class=\"hub-mono\" aria-hidden=\"true\" data-mono=\"" + esc(initial) +
            "\"></span><span class=\"hub-name\">" + esc(shownName) + "</span>";
  }
  inner += std::string("<span class=\"hub-over\" aria-hidden=\"true\">") + (has ? "Change picture" : "Add picture") +
           "</span>";
  return std::string("<button type=\"button\" class=\"hub") + (has ? " has-pic" : "") +
         "\" data-act=\"portrait\" title=\"" +
         (has ? "Change your token or character picture" : "Add your token or character picture") + "\" aria-label=\"" +
         (has ? "Change the character picture" : "Add the character picture for " + esc(shownName)) + "\">" + inner +
         "</button>";
}

}  // namespace

std::string scoreLine(std::string_view key, long long score) {
  const std::string digits = std::to_string(score);
  return uppered(key) + " \u00b7 " + (score >= 0 && score < 10 ? "0" + digits : digits);
}

Panel abilitiesPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Derived& d = ctx.derived;
  const auto [swapA, swapB] = swapKeys(rec);
  std::string ring = "<div class=\"ring\">";
  for (std::size_t i = 0; i < ABILS.size(); ++i) ring += card(d, i, ABILS[i] == swapA || ABILS[i] == swapB);
  ring += hub(rec) + "</div>";

  auto orQ = [](std::string_view s) { return s.empty() ? std::string("?") : std::string(s); };
  std::string line = orQ(trimmed(text(rec, "species"))) + " \u00b7 " + orQ(trimmed(text(rec, "className"))) + " " +
                     std::to_string(d.level);
  if (const std::string sub = subclassLabel(rec); !sub.empty()) line += " \u00b7 " + sub;
  std::string body = ring + "<div class=\"ring-line\">" + esc(line) + "</div><div class=\"row ring-row\">" +
                     checkField(rec, "Heroic Inspiration", "inspiration");
  if (!storedPicture(rec, "portrait").empty()) body += btn("Remove picture", "portrait-clear", "", "sm ghost");
  body += "</div>";
  if (!swapA.empty())
    body += "<div class=\"note\">" +
            esc("Reconfigured: " + uppered(swapA) + " \u21c4 " + uppered(swapB) + " (Vect trait).") + " " +
            btn("Revert", "swap-clear", "", "sm") + "</div>";

  std::string sum;
  for (std::size_t i = 0; i < ABILS.size(); ++i)
    sum += (i ? " " : "") + uppered(ABILS[i].substr(0, 1)) + " " + sMod(d.mods[i]);
  PanelOpts o;
  o.w = 5;
  o.id = "abilities";
  o.sum = sum;
  return panel(rec, "play", "Abilities", body, o);
}

}  // namespace vk
