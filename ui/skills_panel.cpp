#include "ui/skills_panel.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/classes.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/saves_skills.hpp"
#include "ui/action.hpp"
#include "ui/html.hpp"
#include "ui/sheet.hpp"

#include <algorithm>

namespace vk {

namespace {

bool marked(const Json& rec, std::string_view map, std::string_view skill) {
  const Json* m = get(rec, map);
  const Json* v = m ? get(*m, skill) : nullptr;
  return v && truthy(*v);
}

bool vkSkill(std::string_view skill) { return std::find(VK_SKILLS.begin(), VK_SKILLS.end(), skill) != VK_SKILLS.end(); }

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

void skillCycle(Sheet& sh, const Json& args) {
  const std::string skill = argText(args, "name");
  if (!findSkill(skill)) return;
  sh.remember("skill proficiency");
  Json& rec = sh.rec;
  if (!rec["skillProf"].is_object()) rec["skillProf"] = Json::object();
  if (!rec["skillExp"].is_object()) rec["skillExp"] = Json::object();
  if (marked(rec, "skillExp", skill)) {
    rec["skillProf"][skill] = false;
    rec["skillExp"][skill] = false;
  } else if (marked(rec, "skillProf", skill)) {
    rec["skillExp"][skill] = true;
  } else {
    rec["skillProf"][skill] = true;
  }
  sh.commit();
}

Panel skillsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Basis& b = ctx.derived.basis();
  std::string rows = "<div class=\"sk-list\">";
  int prof = 0, exp = 0;
  for (const Skill& s : SKILLS) {  // the table is in alphabetical order
    const bool isExp = marked(rec, "skillExp", s.name);
    const bool isProf = isExp || marked(rec, "skillProf", s.name) || classSkillProf(rec, s.name);
    prof += isProf;
    exp += isExp;
    const std::string ab(s.ability);
    const char* state = isExp ? "Expertise" : isProf ? "Proficient" : "Not proficient";
    rows += "<div class=\"sk-row" +
            std::string(isExp    ? " exp"
                        : isProf ? " prof"
                                 : "") +
            "\" role=\"button\" tabindex=\"0\" data-act=\"skill-cycle\"" + arg("name", s.name) + " title=\"" + state +
            " \u2014 click to change\"><i class=\"dot ab-" + ab +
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
