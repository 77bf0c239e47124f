/*
 * Moves a skill one step through its proficiency marks and names the resulting state. The marks
 * lie in two maps in the record, `skillProf` and `skillExp`, and expertise is tested first in both
 * the cycle and the label because a skill with expertise keeps its proficiency mark as well.
 */
#include "ui/parts/skill_cycle.hpp"

#include "rules/data/abilities.hpp"
#include "rules/engine/saves_skills.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

// A missing map or a missing skill counts as unmarked.
bool marked(const Json& rec, std::string_view map, std::string_view skill) {
  const Json* m = get(rec, map);
  const Json* v = m ? get(*m, skill) : nullptr;
  return v && truthy(*v);
}

// A proficiency a class feature grants is not stored, so the cycle moves only the stored marks.
void skillCycle(Sheet& sh, const Json& args) {
  const std::string skill = argText(args, "name");
  // An unknown name stops here, before an undo step or a new key is made.
  if (!findSkill(skill)) return;
  sh.remember("skill proficiency");
  Json& rec = sh.rec;
  if (!rec["skillProf"].is_object()) rec["skillProf"] = Json::object();
  if (!rec["skillExp"].is_object()) rec["skillExp"] = Json::object();
  // The last step clears both marks; clearing expertise alone would fall back to proficient
  // instead of none.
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

constexpr Action ACTIONS[] = {{"skill-cycle", skillCycle}};

}  // namespace

std::string_view skillState(const Json& rec, std::string_view skill) {
  if (marked(rec, "skillExp", skill)) return "Expertise";
  // A skill granted by the class reads as proficient even with no mark stored.
  if (marked(rec, "skillProf", skill) || classSkillProf(rec, skill)) return "Proficient";
  return "Not proficient";
}

ActionTable skillCycleActions() { return ACTIONS; }

}  // namespace vk
