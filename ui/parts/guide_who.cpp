// The guide's first steps: who the character is (name and player, species, background, class).
#include "common/join.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/character_making.hpp"
#include "rules/data/classes.hpp"
#include "rules/data/peoples.hpp"
#include "ui/parts/guide_state.hpp"
#include "ui/parts/identity_options.hpp"

namespace vk {

namespace {

// Escapes both parts, so callers pass plain text. Text that is already escaped or marked up would
// show its entities and tags on screen.
std::string line(std::string_view label, std::string_view text) {
  return "<li><b>" + esc(label) + "</b> " + esc(text) + "</li>";
}

// Each option's value is the ability key, which the character stores, and its label the ability's
// name, so a saved choice doesn't depend on the wording shown.
std::vector<Opt> abilityOptions(const std::vector<std::string>& keys) {
  std::vector<Opt> o;
  for (const std::string& k : keys) o.emplace_back(k, std::string(abilName(k)));
  return o;
}

}  // namespace

std::string whoStep(const Guide& g) {
  return "<div class=\"fgrid\">" + guideText("Character name", "name", g.nc.name) +
         guideText("Player", "player", g.nc.player) + "</div>";
}

// Ends in one of three ways: no species yet gives the hint to choose or skip, a name findSpecies
// doesn't know gives a note that the text is kept without rules, and a known one gives the list of
// what it brings. The lines after the null check rely on sp being set.
std::string speciesStep(const Guide& g) {
  std::string body = guideSelect("Species", "species", g.nc.species, speciesOptions());
  if (g.nc.species.empty()) return body + "<p class=\"hint\">Choose one, or skip: you can set it later.</p>";
  const Species* sp = findSpecies(g.nc.species);
  if (!sp)
    return body + "<p class=\"hint\">The sheet keeps " + isolated(g.nc.species) +
           " as your text and works out no species rules for it: note its traits on the Class page.</p>";
  body += "<ul class=\"guide-gives\">";
  // Suit armour and the Construct line are looked up by the species name and appear just for the
  // species they apply to, while Size, Speed and Traits show for each known species.
  if (const auto suit = suitArmour(g.nc.species))
    body += line("Suit armour:", std::string(suit->label) + ", Armour Class 13 + Dexterity, under any worn armour (VK p." +
                                     std::to_string(suit->page) + ")");
  if (isConstruct(g.nc.species)) body += line("Construct:", "your speed is 0 in a Dead Magic Zone");
  body += line("Size:", sp->size);
  body += line("Speed:", sp->speed);
  // Trait names that begin with a bullet are left out of the joined line. The vector holds views
  // into the species table, so it copies no text and must not outlive that data.
  std::vector<std::string_view> traits;
  for (const Trait& t : sp->traits)
    if (!t.name.starts_with("\u2022")) traits.push_back(t.name);
  body += line("Traits:", joinText(traits, ", ") + " (on the Class page)");
  return body + "</ul>";
}

// Works down from the choice: the select alone while nothing is chosen, a note for a name that
// isn't in the table, and otherwise the summary, the split of the increases, their cap, and what
// is still left to the player. Everything below the null check reads bg.
std::string backgroundStep(const Guide& g) {
  const NewCharacter& nc = g.nc;
  std::string body = guideSelect("Background", "background", nc.background, backgroundOptions());
  if (nc.background.empty()) return body;
  const Background* bg = findBackground(nc.background);
  if (!bg)
    return body + "<p class=\"hint\">" + isolated(nc.background) +
           " is not one of the sheet's backgrounds, so it offers no increases, skills or feat: it is kept as you "
           "wrote it.</p>";
  const std::vector<std::string> abil = backgroundAbilities(*bg);
  // Decides two things below: whether the +1 to all three button is offered, and whether the two
  // ability selects are shown regardless of the stored split.
  const bool three = offersOneEach(*bg);
  body += "<p>" + esc("Ability scores: " + std::string(bg->abilities) + " \u00b7 Skills: " + std::string(bg->skills) +
                      " \u00b7 Origin feat: " + std::string(bg->feat) + " (VK p." + std::to_string(bg->page) + ")") +
          "</p>";
  body += "<div class=\"row\">" +
          guideButton("+2 to one, +1 to another", "split", "21", nc.split == BackgroundSplit::TwoOne);
  if (three) body += guideButton("+1 to all three", "split", "111", nc.split == BackgroundSplit::OneEach);
  body += "</div>";
  // A background that doesn't offer one each shows the +2 and +1 selects even when nc.split holds
  // OneEach, since its button for that split isn't drawn and the player would otherwise have
  // nothing to choose from.
  if (nc.split == BackgroundSplit::TwoOne || !three) {
    body += "<div class=\"fgrid\">" + guideSelect("+2 to", "plus2", nc.plus2, abilityOptions(abil)) +
            guideSelect("+1 to", "plus1", nc.plus1, abilityOptions(abil)) + "</div>";
    // Both selects list the same abilities, so the same one can be picked twice; that is answered
    // with a warning, not prevented. Two values that are both still empty count as equal too.
    if (nc.plus2 == nc.plus1)
      body += "<p class=\"note warn\">Choose two different abilities: the same one twice gives no increase.</p>";
  }
  body += "<p class=\"hint\">" +
          esc("The increases go into your ability scores (none above " + std::to_string(BACKGROUND_CAP) +
              "); you see them on top of your scores in the next steps.") +
          "</p>";
  const std::vector<std::string> skills = backgroundSkills(*bg);
  // One gap is enough for the warning. With skills listed but the feat unknown, the inner choice
  // falls through to "the feat"; with both open it names both. Only a background with its skills
  // and its feat known gets the hint that they are ticked and added.
  if (skills.empty() || !backgroundFeatKnown(*bg))
    body += "<p class=\"note warn\">" +
            esc(nc.background + ": roll or choose " +
                std::string(skills.empty() && !backgroundFeatKnown(*bg) ? "the skills and the feat"
                            : skills.empty()                             ? "the skills"
                                                                         : "the feat") +
                " yourself (VK p." + std::to_string(bg->page) +
                "); tick the skills on the Character page and add the feat from the feat catalogue on the Class page.") +
            "</p>";
  else
    body += "<p class=\"hint\">" +
            esc("Ticks " + joinText(skills, " and ") + " and adds " + std::string(bg->feat) + " to My feats.") +
            "</p>";
  return body;
}

// A class found by findClassInfo shows its numbers and returns early, so the fields for a name and
// a Hit Die, and the problems from guideProblems, appear only for a class the table doesn't have.
std::string classStep(const Guide& g) {
  const NewCharacter& nc = g.nc;
  std::vector<Opt> classes;
  for (const ClassInfo& c : CLASS_INFO) classes.emplace_back(std::string(c.name));
  classes.emplace_back("own", "Another class (manual tracking)");
  // The value "own" belongs to the select alone: g.ownClass decides whether it is shown as chosen,
  // while nc.className keeps the name the player typed.
  std::string body = guideSelect("Class", "class", g.ownClass ? "own" : nc.className, classes);
  if (const ClassInfo* c = findClassInfo(nc.className)) {
    body += "<ul class=\"guide-gives\">" + line("Hit Die:", "d" + std::to_string(c->hitDie)) +
            line("Saving throws:", std::string(abilName(c->saves[0])) + " and " + std::string(abilName(c->saves[1]))) +
            line("Proficiencies:", joinText(c->proficiencies, ", ")) +
            line("Skills:", "choose " + std::to_string(c->skillChoices) + " of " + joinText(c->skills, ", ")) + "</ul>";
    return body + "<p class=\"hint\">The sheet works out this class's numbers for you.</p>";
  }
  // The value "0" matches a hitDie of 0, so the select rests on the choose entry until a die is
  // picked; a d8 is stored and matched as "8".
  std::vector<Opt> dice{{"0", "\u2014 choose \u2014"}};
  for (const HitDieRow& d : HIT_DICE) dice.emplace_back(std::to_string(d.faces), "d" + std::to_string(d.faces));
  body += "<div class=\"fgrid\">" + guideText("Class name", "className", nc.className, "Fighter, Wizard\u2026") +
          guideSelect("Hit Die", "hitDie", std::to_string(nc.hitDie), dice) + "</div>";
  // The full stop is added here, so the problem texts must come without one.
  for (const std::string& p : guideProblems(nc)) body += "<p class=\"note warn\">" + esc(p) + ".</p>";
  return body +
         "<p class=\"hint\">The sheet tracks another class by hand: its features as resources at the table and its "
         "bonuses as effects.</p>";
}

}  // namespace vk
