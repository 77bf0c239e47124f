// Page one of the printed sheet: who the character is, the abilities, saves and skills, the numbers
// of a fight, senses and resistances, the attacks, and what is on the character right now.
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/attacks.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/item_attacks.hpp"
#include "rules/engine/saves_skills.hpp"
#include "rules/engine/senses.hpp"
#include "ui/app/print_parts.hpp"
#include "ui/frame/html.hpp"
#include "ui/pages/character/crew_id.hpp"
#include "ui/parts/skill_cycle.hpp"
#include "ui/rail/rail.hpp"

namespace vk::print {

namespace {

// Plain digits without a plus sign, for totals and counts. Modifiers go through sMod instead.
std::string n(long long v) { return std::to_string(v); }

// The value is escaped but the label goes in as it is, so a label must be fixed text from the code
// and never something the player typed.
std::string stat(std::string_view label, const std::string& value) {
  return "<div class=\"ps-stat\"><b>" + esc(value) + "</b><span>" + std::string(label) + "</span></div>";
}

// Proficiency marks: a filled dot is proficient, a ringed dot expertise, a hollow dot neither.
std::string mark(bool prof, bool expertise = false) {
  // Expertise is tested first, so it wins when both flags are set. That is the usual case, since
  // the skills list passes both as true for an expert skill.
  const char* sign = expertise ? "\u25c9" : prof ? "\u25cf" : "\u25cb";
  const char* title = expertise ? "expertise" : prof ? "proficient" : "not proficient";
  return "<i class=\"ps-mark\" title=\"" + std::string(title) + "\">" + sign + "</i>";
}

std::string stats(const Json& rec, const Derived& d) {
  // The total decides two things: without any Hit Dice the sheet prints a dash and leaves out the
  // boxes.
  const long long dice = hitDiceTotal(rec);
  std::string hd = dice > 0 ? n(dice) + "d" + n(hitDieSize(rec)) : "\u2014";
  // The second number given to boxes is the dice already spent: with 5 dice and 3 left it is 2.
  // The hit points printed here are the maximum alone, and the current ones get an empty space in
  // the track below.
  std::string html = "<div class=\"ps-stats\">" + stat("Armour Class", n(d.ac)) + stat("Initiative", sMod(d.initiative)) +
                     stat("Speed", n(d.speed) + " ft") + stat("Hit point maximum", n(d.hpMax)) +
                     stat("Proficiency bonus", sMod(d.pb)) +
                     "<div class=\"ps-stat\"><b>" + esc(hd) + "</b><span>Hit Dice</span>" +
                     (dice > 0 ? boxes(dice, dice - hitDiceLeft(rec)) : "") + "</div>" +
                     stat("Passive Perception", n(d.passivePerception)) +
                     stat("Passive Insight", n(d.passiveInsight)) +
                     stat("Passive Investigation", n(d.passiveInvestigation)) + "</div>";
  // Room to keep the count at the table.
  html += "<div class=\"ps-track\"><span>Current hit points</span><span>Temporary hit points</span><span>Death "
          "saves \u2713 \u25a1\u25a1\u25a1 \u2715 \u25a1\u25a1\u25a1</span></div>";
  return html;
}

std::string abilities(const Json& rec, const Derived& d) {
  // The record may have no such entry. Each save then shows the hollow mark, while its number
  // still comes from the derived values.
  const Json* saveProf = get(rec, "saveProf");
  std::string rows;
  // One index serves the ability list and the derived scores, modifiers and saves, so all four
  // must keep the same order.
  for (std::size_t i = 0; i < ABILS.size(); ++i) {
    const bool prof = saveProf && flag(*saveProf, ABILS[i]);
    rows += "<tr><th>" + std::string(abilName(ABILS[i])) + "</th><td class=\"ps-num\">" + n(d.scores[i]) +
            "</td><td class=\"ps-num ps-big\">" + esc(sMod(d.mods[i])) + "</td><td class=\"ps-num\">" + mark(prof) +
            " " + esc(sMod(d.saves[i])) + "</td></tr>";
  }
  std::string body = "<table class=\"ps-table ps-abil\"><thead><tr><th>Ability</th><th>Score</th><th>Mod</th><th>"
                     "Save</th></tr></thead><tbody>" +
                     rows + "</tbody></table>";
  // The extra line is left out when nothing adds to saves. It is put together as plain text and
  // escaped once as a whole, so the names in it cannot break the markup.
  if (const std::vector<Rider> riders = saveRiders(rec); !riders.empty())
    body += "<p class=\"ps-note\">" + esc("Saves " + riderText(riders) + " (" + riderNames(riders) + ")") + "</p>";
  return block("Abilities & saves", body, "ps-abilities");
}

// Prints each skill of the rules, trained or not. The state picks the mark and the bonus is worked
// out separately from the same record, so the two agree as long as both read it the same way.
std::string skills(const Json& rec, const Derived& d) {
  const Basis& b = d.basis();
  std::string rows;
  for (const Skill& s : SKILLS) {
    const std::string_view state = skillState(rec, s.name);
    // The state is compared by its exact words. Anything other than "Not proficient" gets at least
    // the filled dot, so rewording a state means changing this line too.
    rows += "<div class=\"ps-skill\">" + mark(state != "Not proficient", state == "Expertise") + "<span>" +
            esc(s.name) + " <small>" + uppered(s.ability) + "</small></span><b>" + esc(sMod(skillBonus(rec, b, s.name))) +
            "</b></div>";
  }
  return block("Skills", "<div class=\"ps-skills\">" + rows + "</div>", "ps-skills-block");
}

// Returns plain text, so the caller has to escape the result before it goes into the page.
std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += (out.empty() ? "" : "; ") + s;
  return out;
}

// Each line is added only when it has something to say, and with no lines at all the result is
// empty and the heading is not printed either.
std::string senses(const Json& rec, const Derived& d) {
  const SenseInfo s = senseInfo(rec, d.basis());
  std::string body;
  if (!s.senses.empty()) body += pair("Senses", esc(joined(s.senses)));
  if (!s.resists.empty()) body += pair("Resistances & immunities", esc(joined(s.resists)));
  if (!s.saves.empty()) body += pair("Saves", esc(joined(s.saves)));
  // The Speed loss is 5 feet for each level, so exhaustion 3 prints 15 ft. Its minus sign is
  // written in the text because n gives the bare number.
  if (const long long x = exhaustion(rec); x > 0)
    body += pair("Exhaustion", esc(n(x) + " (" + sMod(d.exhPen) + " every D20 Test, \u2212" + n(5 * x) + " ft)"));
  return body.empty() ? body : block("Senses & resistances", body, "ps-senses");
}

// Lists each attack of the record, including those that cannot be used at the moment. The rail
// hides such attacks, but on paper the row stays and its notes give the reason.
std::string attacks(const Json& rec, const Derived& d) {
  const Json& list = listOf(rec, "attacks");
  // This return comes before d.atk is read, so a character without attacks never reaches that
  // line.
  if (list.empty()) return {};
  // A reference to the values held by the derived numbers, not a copy. The same basis serves each
  // row and must not outlive d.
  const AttackBasis& ab = *d.atk;
  std::string rows;
  for (const Json& a : list) {
    const std::string name(trimmed(text(a, "name")));
    const AttackLive live = attackLive(*ab.basis.items, a);
    const std::vector<DmgPart> parts = dmgParts(ab, a);
    std::string notes;  // markup
    // Adds markup and puts "; " between notes, so each caller has to escape or isolate its own
    // text first. Escaping here instead would show the tags of isolated text as letters.
    auto note = [&notes](const std::string& part) { notes += (notes.empty() ? "" : "; ") + part; };
    if (!live.live) note(esc("Not usable now: " + live.why));
    if (const std::string props(trimmed(text(a, "props"))); !props.empty()) note(isolated(props));
    if (const std::string m(trimmed(text(a, "mastery"))); !m.empty()) note("Mastery: " + isolated(m));
    // An attack that does nothing special on a critical hit gives an empty text and gets no note.
    if (const std::string crit = critString(parts); !crit.empty()) note(esc("crit " + crit));
    const std::string type(trimmed(text(a, "type")));
    rows += "<tr><th>" + esc(name.empty() ? "Unnamed attack" : name) + "</th><td class=\"ps-num\">" +
            esc(sMod(atkToHit(ab, a))) + "</td><td>" + esc(dmgString(parts)) + (type.empty() ? "" : " " + isolated(type)) +
            "</td><td class=\"ps-quiet\">" + notes + "</td></tr>";
  }
  std::string body;
  // A single attack per action is the normal case and needs no line; from two upward the number is
  // spelled out.
  if (const long long k = attacksPerAction(d); k > 1)
    body += "<p class=\"ps-note\">Extra Attack: " + n(k) + " attacks each time you take the Attack action.</p>";
  body += "<table class=\"ps-table ps-attacks\"><thead><tr><th>Attack</th><th>To hit</th><th>Damage</th><th>Notes"
          "</th></tr></thead><tbody>" +
          rows + "</tbody></table>";
  if (const std::vector<Rider> riders = atkRiders(rec); !riders.empty())
    body += "<p class=\"ps-note\">" + esc("To hit " + riderText(riders) + " (" + riderNames(riders) + ")") + "</p>";
  return block("Attacks", body, "ps-attacks-block");
}

// Gathers three things from different places in the record: active effects, marked conditions and
// the spell being concentrated on. The heading is dropped when all three are empty.
std::string effects(const Json& rec) {
  std::string body;
  std::string fx;
  for (const LiveEntry& e : activeFx(rec)) {
    // An effect with nothing to sum up still prints its name, without an empty span after it.
    const std::string sum = fxSummary(*e.fields);
    fx += "<li><b>" + esc(e.name) + "</b>" + (sum.empty() ? "" : " <span class=\"ps-quiet\">" + esc(sum) + "</span>") +
          "</li>";
  }
  if (!fx.empty()) body += "<ul class=\"ps-list ps-fx\">" + fx + "</ul>";
  // Conditions: the names the record lists as on the character now.
  std::string conditions;
  // The entries are taken as they stand in the record, so a condition from the player's own file
  // is printed as well. Blank entries are skipped and leave no stray comma.
  for (const Json& c : listOf(rec, "activeConditions")) {
    const std::string name(trimmed(textOf(c)));
    if (!name.empty()) conditions += (conditions.empty() ? "" : ", ") + isolated(name);
  }
  if (!conditions.empty()) body += pair("Conditions", conditions);
  // The null test has to come first, because the spell is read through the pointer. A spell name
  // of spaces alone counts as not concentrating.
  if (const Json* conc = get(rec, "conc"); conc && !trimmed(text(*conc, "spell")).empty())
    body += pair("Concentrating on", isolated(trimmed(text(*conc, "spell"))));
  return body.empty() ? body : block("Active effects & conditions", body, "ps-effects");
}

}  // namespace

// Builds the header with the name and one line below it. It is separate from front, so the caller
// places it above the rest of the page.
std::string identity(const Json& rec, const Derived& d) {
  const std::string name(trimmed(text(rec, "name")));
  // The pieces are escaped or isolated as they are added, which is why they are joined further
  // down without another esc.
  std::vector<std::string> parts;  // markup
  if (std::string s(trimmed(text(rec, "species"))); !s.empty()) parts.push_back(isolated(s));
  // The level is printed with the class, so a character without a class name shows no level here.
  if (std::string c(trimmed(text(rec, "className"))); !c.empty()) parts.push_back(isolated(c) + " " + n(d.level));
  if (std::string sub = subclassName(rec); !sub.empty()) parts.push_back(isolated(sub));
  if (std::string bg(trimmed(text(rec, "background"))); !bg.empty()) parts.push_back(isolated(bg) + " background");
  std::string line;
  // Only the pieces that exist are in the list, so a dot never stands at either end of the line or
  // next to another dot.
  for (const std::string& p : parts) line += (line.empty() ? "" : " \u00b7 ") + p;
  return "<header class=\"ps-id\"><h1>" + esc(name.empty() ? "Unnamed" : name) + "</h1>" +
         (line.empty() ? "" : "<p>" + line + "</p>") + "</header>";
}

// Puts page one together in its printed order. Stats, abilities and skills are printed for any
// character, and the last two share one wrapper. The senses, attacks and effects blocks return
// empty text when they have nothing, so they leave no gap or bare heading.
std::string front(const Json& rec, const Derived& d) {
  return stats(rec, d) + "<div class=\"ps-front\">" + abilities(rec, d) + skills(rec, d) + "</div>" + senses(rec, d) +
         attacks(rec, d) + effects(rec);
}

}  // namespace vk::print
