/*
 * Lays out the defensive numbers of a character as tiles, followed by the notes that explain or
 * limit them. defencePanel takes finished figures from ctx.derived and asks the rules functions,
 * through the basis and its item index, for armour problems and senses. classTiles fills the two
 * places that vary by class, and senseLine turns the sense lists into one note. Notes with nothing
 * to say are left out, while the tiles are always present.
 */
#include "ui/pages/play/defence_panel.hpp"

#include "common/num.hpp"
#include "rules/data/conditions.hpp"
#include "rules/engine/armour_class.hpp"
#include "ui/frame/html.hpp"
#include "ui/parts/conditions.hpp"

namespace vk {

namespace {

// The result is plain text, so the caller has to escape it.
std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += (out.empty() ? "" : " \u00b7 ") + s;
  return out;
}

// Each path returns exactly two tiles, which with the six fixed ones keeps the grid at eight.
std::string classTiles(const Derived& d) {
  TileOpts acc;
  acc.acc = true;
  if (d.cls == ClassKey::Paladin && d.spellDC && d.spellAtk)
    return tile(std::to_string(*d.spellDC), "Spell save DC", acc) + tile(sMod(*d.spellAtk), "Spell attack", acc);
  // This tests for gadgets, not for the class, so another class with gadgets also gets a save DC;
  // its Overcharge tile then shows a dash, as it does when overcharge is 0.
  if (d.gadgets && d.gadDC)
    return tile(std::to_string(*d.gadDC), "Gadget save DC", acc) +
           tile(d.cls == ClassKey::Gadgeteer && d.overcharge > 0 ? "+" + std::to_string(d.overcharge) : "\u2014",
                "Overcharge", acc);
  // Also reached by a Paladin who lacks a spell save DC or spell attack. Index 2 of the saves is
  // Constitution.
  return tile(std::to_string(d.passiveInsight), "Passive Insight") + tile(sMod(d.saves[2]), "Con save");
}

}  // namespace

std::string senseLine(const SenseInfo& s) {
  std::string lines;
  auto add = [&lines](std::string_view head, const std::vector<std::string>& list) {
    // The heads are literals and go in as they are; the joined list is escaped here.
    if (!list.empty()) lines += "<div><b>" + std::string(head) + "</b> " + esc(joined(list)) + "</div>";
  };
  add("Senses:", s.senses);
  add("Resist / immune:", s.resists);
  add("Saves:", s.saves);
  return lines.empty() ? lines : "<div class=\"note senses\">" + lines + "</div>";
}

Panel defencePanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Derived& d = ctx.derived;
  const Basis& b = d.basis();
  std::string body = "<div class=\"tiles t4\">" + tile(std::to_string(d.ac), "Armour Class") +
                     tile(sMod(d.initiative), "Initiative") + tile(std::to_string(d.speed) + " ft", "Speed") +
                     tile(sMod(d.pb), "Proficiency") + classTiles(d) +
                     tile(std::to_string(d.passivePerception), "Passive Perception") +
                     tile(std::to_string(d.passiveInvestigation), "Passive Investigation") + "</div>";
  body += "<div class=\"row\">" + btn("Why this AC?", "ac-why", "", "sm") +
          nField(rec, "Exhaustion 0\u20136", "exhaustion", 0, 6) + "</div>";
  // A positive result is the Strength score the armour asks for and is printed as such; 0 means
  // there is nothing to report.
  if (const long long need = strReqFail(rec, b, *b.items); need > 0)
    body += "<p class=\"note bad\">" +
            esc("This armour needs Strength " + std::to_string(need) + "; your Strength is " +
                std::to_string(scoreOf(b.scores, "str")) + ". Your Speed is reduced by 10 feet (2024 rules).") +
            "</p>";
  if (const std::string armour = stealthPenalty(rec, b, *b.items); !armour.empty())
    body += "<p class=\"note warn\">" + esc(armour + " imposes Disadvantage on Dexterity (Stealth) checks.") + "</p>";
  for (const std::string& w : armourWarnings(*b.items)) body += "<p class=\"note warn\">" + esc(w) + "</p>";
  body += speedLine(d.cond, true) + saveLines(d.cond, true) + checkDisLine(d.cond, true);
  body += senseLine(senseInfo(rec, b));
  // The penalty is read from d.exhPen, but the Speed loss is worked out here: Exhaustion 3 prints
  // 5 * 3 = 15 ft. At 0 the note is left out.
  if (const long long n = exhaustion(rec); n > 0)
    body += "<p class=\"note bad\">" +
            esc("Exhaustion " + std::to_string(n) + " \u2014 " + sMod(d.exhPen) + " to all D20 Tests and \u2212" +
                std::to_string(5 * n) + " ft Speed. " + std::string(EXHAUSTION_2024)) +
            "</p>";
  PanelOpts o;
  o.w = 6;
  o.id = "defence-senses";
  o.sum = "AC " + std::to_string(d.ac) + " \u00b7 init " + sMod(d.initiative) + " \u00b7 " + std::to_string(d.speed) +
          " ft";
  return panel(rec, "play", "Defence & senses", body, o);
}

}  // namespace vk
