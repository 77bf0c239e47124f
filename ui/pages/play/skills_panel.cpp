/*
 * Builds the skill list as one HTML string and wraps it in a panel. A single pass over the skill
 * table asks the rules engine for each skill's state and bonus, and the same pass counts the rows
 * for the panel's summary line. Nothing here changes the record: a row only carries an action name
 * and the skill's name for the click. The passive scores come ready from the derived values, and
 * the class hint closes the body when the class is known.
 */
#include "ui/pages/play/skills_panel.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/classes.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/saves_skills.hpp"
#include "ui/frame/html.hpp"
#include "ui/parts/conditions.hpp"
#include "ui/parts/skill_cycle.hpp"

#include <algorithm>

namespace vk {

namespace {

bool vkSkill(std::string_view skill) { return std::find(VK_SKILLS.begin(), VK_SKILLS.end(), skill) != VK_SKILLS.end(); }

// Gives an empty string when the record's class isn't found, so the panel then ends with the
// passives row.
std::string classHint(const Json& rec) {
  const ClassInfo* info = classInfo(rec);
  if (!info) return {};
  std::string list;
  for (std::string_view s : info->skills) list += (list.empty() ? "" : ", ") + std::string(s);
  return "<p class=\"hint\">" +
         esc(std::string(info->name) + " chooses " + std::to_string(info->skillChoices) + " skills from " + list +
             "; your background adds two more. A hollow dot is not proficient, a filled dot is proficient (by "
             "your choice or a class feature), a ringed dot is expertise.") +
         "</p>";
}

}  // namespace

Panel playSkillsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Basis& b = ctx.derived.basis();
  std::string rows = checkDisLine(ctx.derived.cond, true) + "<div class=\"sk-list\">";
  int prof = 0, exp = 0;
  for (const Skill& s : SKILLS) {  // the table is in alphabetical order
    const std::string_view state = skillState(rec, s.name);
    // Expertise sets both flags, because isProf is true for every state but "Not proficient". The
    // row class must therefore test isExp first, and four proficient skills of which one is
    // expertise are summed up as "4 proficient · 1 expertise", not as three and one.
    const bool isExp = state == "Expertise", isProf = state != "Not proficient";
    prof += isProf;
    exp += isExp;
    const std::string ab(s.ability);
    rows += "<div class=\"sk-row" +
            std::string(isExp    ? " exp"
                        : isProf ? " prof"
                                 : "") +
            "\" data-key=\"sk-" + esc(s.name) + "\" role=\"button\" tabindex=\"0\" data-act=\"skill-cycle\"" +
            arg("name", s.name) + " title=\"" +
            std::string(state) + " \u2014 click to change\"><i class=\"dot ab-" + ab +
            "\" aria-hidden=\"true\"></i><span class=\"sk-name\">" + esc(s.name) + "</span>";
    if (vkSkill(s.name)) rows += "<span class=\"badge vk\">VK</span>";
    if (aiAdv(rec, s.name))
      rows += "<span class=\"adv\" title=\"AI Companion: Advantage on Intelligence checks\">adv</span>";
    rows += "<span class=\"sk-ab ab-" + ab + "\">" + uppered(ab) + "</span><b class=\"sk-val\">" +
            esc(sMod(skillBonus(rec, b, s.name))) + "</b></div>";
  }
  rows += "</div>";
  const Derived& d = ctx.derived;
  std::string body = rows + "<div class=\"row passives\"><span>Passive Perception " +
                     std::to_string(d.passivePerception) + "</span><span>Passive Insight " +
                     std::to_string(d.passiveInsight) + "</span><span>Passive Investigation " +
                     std::to_string(d.passiveInvestigation) + "</span>" +
                     btn("Full editor", "tab", arg("page", "character"), "sm") + "</div>" + classHint(rec);
  PanelOpts o;
  o.w = 7;
  o.id = "skills";
  o.sum = std::to_string(prof) + " proficient" + (exp > 0 ? " \u00b7 " + std::to_string(exp) + " expertise" : "");
  return panel(rec, "play", "Skills", body, o);
}

}  // namespace vk
