/*
 * Builds the skill and saving throw panels and the editable chip lists, and handles adding and
 * removing chips. Ticks are checkboxes bound to a path in the record, so they need no action here;
 * chips go through two handlers that find their list by key. Bonuses come from the rules engine,
 * and the panels add badges and hints by comparing the ticks with the class's registry row. That
 * row exists only for the two automated classes, and the class hints are left out without it.
 */
#include "ui/pages/character/proficiencies.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/classes.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/saves_skills.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/rider_names.hpp"

#include <algorithm>

namespace vk {

namespace {

// The list key arrives as an action argument and is used to index the record, so only these keys
// are accepted. A new chip list must be added here, or its buttons do nothing.
constexpr std::string_view CHIP_LISTS[] = {"profs", "languages", "resists"};

// A missing map, a missing key and a falsy value all count as not ticked.
bool ticked(const Json& rec, std::string_view map, std::string_view key) {
  const Json* m = get(rec, map);
  const Json* v = m ? get(*m, key) : nullptr;
  return v && truthy(*v);
}

// The automated class's registry row; nullptr for any other class.
const ClassInfo* automatedClass(const Json& rec) {
  switch (classKey(rec)) {
    case ClassKey::Paladin:
      return findClassInfo("paladin");
    case ClassKey::Gadgeteer:
      return findClassInfo("gadgeteer");
    default:
      return nullptr;
  }
}

// A null row, meaning a class that is not automated, has no class skills.
bool onClassList(const ClassInfo* info, std::string_view skill) {
  return info && std::find(info->skills.begin(), info->skills.end(), skill) != info->skills.end();
}

// The binding is a dotted path, map then skill, such as "skillProf." followed by the skill's name.
// The map and tip are inserted as they stand, so they must be fixed text that is valid inside an
// attribute; the skill and the label are escaped.
std::string tick(const Json& rec, std::string_view map, std::string_view skill, std::string_view aria,
                 std::string_view tip) {
  return "<input type=\"checkbox\" data-bind=\"" + std::string(map) + "." + esc(skill) + "\" aria-label=\"" +
         esc(std::string(skill) + " " + std::string(aria)) + "\" title=\"" + std::string(tip) + "\"" +
         (ticked(rec, map, skill) ? " checked" : "") + ">";
}

std::string badge(std::string_view label, std::string_view tip = "") {
  return "<span class=\"badge\"" + (tip.empty() ? std::string() : " title=\"" + esc(tip) + "\"") + ">" + esc(label) +
         "</span>";
}

bool isChipList(std::string_view key) {
  return std::find(std::begin(CHIP_LISTS), std::end(CHIP_LISTS), key) != std::end(CHIP_LISTS);
}

// The text is trimmed before the empty check, so an entry of spaces adds nothing. Equal entries
// are not merged: adding the same text twice gives two chips.
void chipAdd(Sheet& sh, const Json& args) {
  const std::string key = argText(args, "key");
  if (!isChipList(key)) return;
  const std::string entry(trimmed(argText(args, "value")));
  if (entry.empty()) return;
  sh.remember(key);
  Json& list = sh.rec[key];
  // A value that is missing or not an array is replaced by an empty list, so there is something to
  // append to.
  if (!list.is_array()) list = Json::array();
  list.push_back(entry);
  sh.commit(key);
}

void chipDel(Sheet& sh, const Json& args) {
  const std::string key = argText(args, "key");
  if (!isChipList(key)) return;
  // The key is checked first, then the index against that key's current list; failing either
  // leaves the record untouched.
  auto i = argIndex(args, get(sh.rec, key));
  if (!i) return;
  sh.remember(key);
  sh.rec[key].erase(*i);
  sh.commit(key);
}

constexpr Action ACTIONS[] = {{"chip-add", chipAdd}, {"chip-del", chipDel}};

}  // namespace

Panel skillsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const ClassInfo* info = automatedClass(rec);
  // Computed once here and shared by the skill rows, because it does not depend on the skill.
  const Basis b = basisOf(rec);
  std::string rows = "<div class=\"skill-cols\">";
  int chosen = 0;
  for (const Skill& s : SKILLS) {  // the table is in alphabetical order
    const bool classSkill = onClassList(info, s.name);
    // Counts ticked skills on the class list, whatever gave the proficiency. With three skills
    // ticked and two of them on the list, the hint says 2; a background skill that is also on the
    // list counts too.
    if (classSkill && ticked(rec, "skillProf", s.name)) ++chosen;
    rows += "<div class=\"sk-tick-row" + std::string(s.setting ? " vk" : "") + "\" data-key=\"sk-" + esc(s.name) + "\">" +
            tick(rec, "skillProf", s.name, "proficiency", "Proficient") +
            tick(rec, "skillExp", s.name, "expertise", "Expertise") + "<span class=\"sk-name\">" + esc(s.name);
    if (s.setting) rows += badge("VK");
    if (classSkill) rows += badge("class", "On your class skill list");
    if (aiAdv(rec, s.name)) rows += badge("AI adv", "AI Companion: Advantage on Intelligence checks");
    if (classSkillProf(rec, s.name)) rows += badge("surgeon", "Skilled Surgeon: proficiency + Int bonus");
    rows += "</span><span class=\"sk-ab\">" + uppered(s.ability) + "</span><b class=\"sk-val\">" +
            esc(sMod(skillBonus(rec, b, s.name))) + "</b></div>";
  }
  rows += "</div>";
  // Other classes have no known list or number of choices, so they get no hint.
  if (info) {
    std::string hint = std::string(info->name) + ": choose " + std::to_string(info->skillChoices) +
                       " of the skills marked \u201cclass\u201d (you have " + std::to_string(chosen) +
                       "); your background adds two more.";
    if (classKey(rec) == ClassKey::Gadgeteer)
      hint += " Skills marked \u201cAI adv\u201d roll Intelligence checks with Advantage automatically.";
    rows += "<p class=\"hint\">" + esc(hint) + "</p>";
  }
  PanelOpts o;
  o.w = 8;
  o.sub = "2nd box = expertise";
  return panel(rec, "character", "Skills", rows, o);
}

Panel savesPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const auto riders = saveRiders(rec);
  // This text is joined directly to "adds" in the note below, so it must bring its own leading
  // space.
  const std::string riderDice = riderText(riders);
  std::string body = "<div class=\"save-rows\">";
  // One index serves three tables: the ability keys, their names and the derived saves. They must
  // stay in the same order.
  for (std::size_t i = 0; i < ABILS.size(); ++i) {
    const std::string key(ABILS[i]);
    const bool prof = ticked(rec, "saveProf", key);
    body += "<div class=\"save-row\">" + checkField(rec, ABIL_NAME[i].name, "saveProf." + key) +
            (prof ? "<span class=\"badge\">PROF</span>" : "") + "<b class=\"save-val\">" +
            esc(sMod(ctx.derived.saves[i])) +
            (riderDice.empty() ? "" : "<span class=\"acc\">" + esc(riderDice) + "</span>") + "</b></div>";
  }
  body += "</div>";
  if (!riders.empty())
    body += "<p class=\"note\"><b>" + isolatedRiderNames(riders) + "</b> " +
            esc("adds" + riderDice + " to every saving throw. Roll it alongside the d20.") + "</p>";
  if (const ClassInfo* info = automatedClass(rec)) {
    body += "<p class=\"hint\">" +
            esc(std::string(info->name) + ": proficient in " + std::string(abilName(info->saves[0])) + " and " +
                std::string(abilName(info->saves[1])) + " saves.");
    // The ticks match only when they are exactly the class's two saves.
    bool match = true;
    for (std::string_view k : ABILS) {
      const bool classSave = k == info->saves[0] || k == info->saves[1];
      // Comparing the two booleans catches errors both ways. If the class has saves A and B but A
      // and C are ticked, B fails as missing and C fails as extra.
      match = match && ticked(rec, "saveProf", k) == classSave;
    }
    if (!match)
      body +=
          " <b>Your ticks don't match.</b> Use \u201cApply class basics\u201d on the Class page, or tick them here.";
    body += "</p>";
  }
  PanelOpts o;
  o.w = 4;
  return panel(rec, "character", "Saving throws", body, o);
}

// Each remove button sends the list's key and the chip's position, which is valid for the list as
// drawn.
std::string chipList(const Json& rec, std::string_view key, std::string_view placeholder) {
  const Json& list = listOf(rec, key);
  std::string html = "<div class=\"chips\">";
  if (list.empty()) html += "<span class=\"hint\">None yet</span>";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string entry = textOf(list[i]);
    html +=
        "<span class=\"chip\">" + esc(entry) +
        btn("\u2715", "chip-del",
            arg("key", key) + arg("i", static_cast<long long>(i)) + " aria-label=\"Remove " + esc(entry) + "\"", "x") +
        "</span>";
  }
  // The id ties the text box to its Add button: for "languages" it is "chip-languages", and
  // fromField uses it to supply the typed text. Ids must be unique on a page, so a key should be
  // drawn only once.
  const std::string id = "chip-" + std::string(key);
  html += "</div><div class=\"row chip-add\"><input type=\"text\" id=\"" + id + "\" placeholder=\"" + esc(placeholder) +
          "\" aria-label=\"Add to " + std::string(key) + "\">" +
          btn("Add", "chip-add", arg("key", key) + fromField(id), "sm") + "</div>";
  return html;
}

// The key must be one of CHIP_LISTS for the chip buttons to take effect.
Panel chipPanel(const Json& rec, std::string_view title, std::string_view key, std::string_view placeholder,
                std::string_view sub) {
  PanelOpts o;
  o.w = 4;
  o.sub = std::string(sub);
  return panel(rec, "character", title, chipList(rec, key, placeholder), o);
}

ActionTable chipActions() { return ACTIONS; }

}  // namespace vk
