// The guide's class steps: the choices the level reaches (skills, Fighting Style, Weapon Mastery,
// the oath or subclass, prepared spells or gadgets) and the starting equipment.
#include "common/join.hpp"
#include "common/num.hpp"
#include "rules/data/classes.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/gadgets.hpp"
#include "rules/data/paladin.hpp"
#include "rules/data/weapons.hpp"
#include "rules/engine/gadget_ops.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/spell_prep.hpp"
#include "ui/parts/guide_state.hpp"

#include <algorithm>

namespace vk {

namespace {

std::string n(long long v) { return std::to_string(v); }

// Exact, case-sensitive match. The lists hold a handful of choices, so a linear search is enough.
bool has(const std::vector<std::string>& list, std::string_view v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Only the title is escaped here. The body goes in as finished HTML, so callers must escape any
// plain text before they pass it.
std::string group(std::string_view title, std::string_view body) {
  return "<fieldset class=\"guide-group\"><legend>" + esc(title) + "</legend>" + std::string(body) + "</fieldset>";
}

// Draws one button per class skill. Skills from the background are looked up afresh on each draw,
// so a change of background shows here without touching nc.skills.
std::string skills(const NewCharacter& nc, const ClassInfo& c) {
  std::vector<std::string> fromBackground;
  if (const Background* bg = findBackground(nc.background)) fromBackground = backgroundSkills(*bg);
  // Compares with >= rather than ==, so a list longer than the allowance still counts as full.
  const bool full = nc.skills.size() >= static_cast<std::size_t>(c.skillChoices);
  std::string row = "<div class=\"row\">";
  for (std::string_view s : c.skills) {
    if (has(fromBackground, s)) {
      // Pressed and disabled: the player sees the skill as held but cannot spend one of the class
      // choices on it.
      row += guideButton(s, "skill", s, true, true, "From your background");
      continue;
    }
    const bool on = has(nc.skills, s);
    // When the list is full only the unchosen buttons are disabled. With 2 choices and 2 chosen, a
    // third skill cannot be pressed, but pressing a chosen one again gives it up and frees the
    // others.
    row += guideButton(s, "skill", s, on, !on && full);
  }
  row += "</div>";
  return group("Skills: choose " + n(c.skillChoices) + " (" + n(static_cast<long long>(nc.skills.size())) +
                   " chosen)",
               row);
}

std::string masteries(const NewCharacter& nc) {
  std::vector<Opt> o{{"", "\u2014 choose \u2014"}};
  for (const WeaponRow& w : WEAPONS)
    o.emplace_back(std::string(w.name), std::string(w.name) + " \u2014 " + std::string(w.mastery));
  // nc.masteries may hold fewer than two entries. A missing one reads as "", which is the value of
  // the "choose" option, so the select shows that instead of reading past the end.
  auto at = [&](std::size_t i) { return i < nc.masteries.size() ? nc.masteries[i] : std::string(); };
  return group("Weapon Mastery (" + n(MAX_MASTERIES) + " weapons)",
               "<div class=\"fgrid\">" + guideSelect("First weapon", "mastery1", at(0), o) +
                   guideSelect("Second weapon", "mastery2", at(1), o) +
                   "</div><p class=\"hint\">You may change them after each Long Rest.</p>");
}

// Pressed states come from nc, the limits and counts from draft. The draft must therefore be made
// from the same choices, or the figures and the buttons disagree.
std::string paladin(const NewCharacter& nc, const Json& draft) {
  std::string body;
  if (nc.level >= 2) {
    std::vector<Opt> o{{"", "\u2014 none chosen \u2014"}};
    for (const FightingStyle& f : FIGHTING_STYLES) o.emplace_back(std::string(f.name));
    std::string style = guideSelect("Fighting Style", "style", nc.fightingStyle, o);
    // With no style chosen, or a name that is not in the table, there is no row and the summary is
    // left out.
    if (const FightingStyle* f = findRow(FIGHTING_STYLES, &FightingStyle::name, std::string_view(nc.fightingStyle)))
      style += "<p class=\"hint\">" + esc(f->summary) + "</p>";
    body += group("Fighting Style", style);
  }
  body += masteries(nc);
  if (nc.level >= 3) {
    std::vector<Opt> o;
    for (const Oath& oath : OATHS) o.emplace_back(std::string(oath.key), std::string(oath.name));
    // This list has no empty option, so an empty oath is shown as "gamma"; otherwise guideSelect
    // would add a blank entry marked as coming from the file. Only the drawing is affected:
    // nc.oath stays empty until the player picks.
    body += group("Sacred Oath", guideSelect("Oath", "oath", nc.oath.empty() ? "gamma" : nc.oath, o));
  }
  const long long max = preparedMax(draft), chosen = preparedCount(draft);
  std::string spells = "<div class=\"row guide-spells\">";
  for (const Spell* s : listedSpells(draft, "", "all")) {
    // Leaves out spells of a level the draft has no slots for, and granted spells, which are named
    // in the hint below and do not use up a choice.
    if (slotMax(draft, s->level) <= 0 || isGranted(draft, s->name)) continue;
    const bool on = has(nc.prepared, s->name);
    spells += guideButton(std::string(s->name) + " (" + ord(s->level) + ")", "spell", s->name, on,
                          !on && chosen >= max, std::string(s->summary));
  }
  spells += "</div>";
  if (const std::vector<std::string_view> granted = grantedNames(draft); !granted.empty())
    spells += "<p class=\"hint\">" + esc("Always prepared, free of the limit: " + joinText(granted, ", ") + ".") +
              "</p>";
  body += group("Prepared spells: " + n(chosen) + " of " + n(max), spells);
  return body;
}

// Same split as in paladin(): nc says what is pressed, draft says how much is allowed.
std::string gadgeteer(const NewCharacter& nc, const Json& draft) {
  std::vector<Opt> protos{{"", "\u2014 choose \u2014"}};
  for (const GadProto& p : GAD_PROTOS) protos.emplace_back(std::string(p.key), std::string(p.name));
  std::string proto = guideSelect("Prototype", "proto", nc.prototype, protos);
  if (const GadProto* p = findAlphaPrototype(nc.prototype)) proto += "<p class=\"hint\">" + esc(p->text) + "</p>";
  std::string body = group("Alpha Prototype", proto);
  const long long aiMax = aiSkillMax(draft);
  std::string ai = "<div class=\"row\">";
  for (std::string_view s : AI_SKILLS) {
    const bool on = has(nc.aiSkills, s);
    // The size is cast to signed before the comparison because aiMax is a long long; mixing signs
    // would turn a negative limit into a huge one.
    ai += guideButton(s, "ai", s, on, !on && static_cast<long long>(nc.aiSkills.size()) >= aiMax);
  }
  body += group("AI Companion skills: choose " + n(aiMax), ai + "</div>");
  body += masteries(nc);
  if (nc.level >= 3) {
    std::vector<Opt> o{{"", "\u2014 choose \u2014"}};
    for (const GadSub& s : GAD_SUBS) o.emplace_back(std::string(s.key), std::string(s.name) + " \u2014 " + std::string(s.blurb));
    body += group("Gadgeteer subclass", guideSelect("Subclass", "sub", nc.subclass, o));
  }
  // Takes off the gadgets that count in the overall total but not in gadgetsOwned, so the rest is
  // what can be picked here. With an overall limit of 5, 4 owned in all and 3 of those counted by
  // gadgetsOwned, the limit is 5 - (4 - 3) = 4.
  const long long limit = gadgetLimitAll(draft) - (gadgetsOwnedAll(draft) - gadgetsOwned(draft));
  // Returns before the gadget list is built, so the "of" figure below is at least 1.
  if (limit <= 0) return body + "<p class=\"hint\">Gadgets come at level 2.</p>";
  const long long chosen = static_cast<long long>(nc.gadgets.size());
  std::string row = "<div class=\"row\">";
  for (const Gadget& g : GADGETS) {
    // Gadgets above the chosen level are hidden, not disabled. "magic" is skipped because it needs
    // an item named, which this row of buttons cannot ask for.
    if (g.level > nc.level || g.key == "magic") continue;
    const bool on = has(nc.gadgets, g.key);
    row += guideButton(g.name, "gadget", g.key, on, !on && chosen >= limit, std::string(g.summary));
  }
  row += "</div><p class=\"hint\">Magic Item gadgets are chosen on the Gadgets page, where each names its item.</p>";
  return body + group("Gadgets: " + n(chosen) + " of " + n(limit), row);
}

}  // namespace

// The class row is checked before it is used, because the skills block reads its list and its
// number of choices.
std::string choicesStep(const Guide& g, const Json& draft) {
  const ClassInfo* c = findClassInfo(g.nc.className);
  if (!c) return "<p class=\"hint\">Nothing to choose for this class here.</p>";
  std::string body = skills(g.nc, *c);
  // Anything that is not "paladin" is drawn as a gadgeteer, so a further row in the class table
  // would need its own branch here.
  body += c->key == "paladin" ? paladin(g.nc, draft) : gadgeteer(g.nc, draft);
  return body;
}

// The kit is stored as "A", "B" or an empty string. Exactly these three values are compared, so at
// most one button shows as pressed.
std::string kitStep(const Guide& g) {
  const ClassInfo* c = findClassInfo(g.nc.className);
  if (!c) return "";
  std::string body = "<div class=\"kit-opt\"><b>(A)</b> " + esc(c->kitText) + "<div class=\"row\">" +
                     guideButton("Take kit A", "kit", "A", g.nc.kit == "A") + "</div></div>";
  body += "<div class=\"kit-opt\"><b>(B)</b> " + esc(n(c->creditsInsteadOfKit) + " CR instead") +
          "<div class=\"row\">" + guideButton("Take option B", "kit", "B", g.nc.kit == "B") + "</div></div>";
  // The empty value is a real choice here: it is what "No starting equipment" sends, and also what
  // makes that button look pressed.
  body += "<div class=\"row\">" + guideButton("No starting equipment", "kit", "", g.nc.kit.empty()) + "</div>";
  return body + "<p class=\"hint\">" +
         esc("VK p." + n(c->kitPage) + ". Kit A's armour is worn and its weapons are in hand, each with its attack.") +
         "</p>";
}

}  // namespace vk
