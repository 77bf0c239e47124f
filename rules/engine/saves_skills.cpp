/*
 * Adds up a character's save, skill, initiative and speed numbers from ability modifiers,
 * proficiency, live bonuses and penalties. The totals that take only a record build a Basis with
 * basisOf and pass it to the form that does the sum. That form reads both arguments, so the Basis
 * has to come from the same record in its present state. saveAbSum and skillsSum collect bonuses
 * tied to one save or skill from the live entries, while effSum supplies the general ones.
 */
#include "rules/engine/saves_skills.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/conditions.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/item_state.hpp"

#include <algorithm>

namespace vk {

namespace {

long long bounded(long long v) { return clamp(v, -MAX_WHOLE, MAX_WHOLE); }

// Entries of kind Effect are passed over by the two sums that use this, so `saveAb` or `skills` on
// an effect adds nothing.
bool isSource(const LiveEntry& e) { return e.kind != SourceKind::Effect; }

long long saveAbSum(const std::vector<LiveEntry>& live, std::string_view abil) {
  long long sum = 0;
  for (const LiveEntry& e : live) {
    if (!isSource(e)) continue;
    // Bounding after each addition brings the running total back in range before the next value is
    // added.
    if (const Json* sa = e.field("saveAb")) sum = bounded(sum + wholeOf(*sa, {abil}));
  }
  return sum;
}

// A skill list names the skill: its comma-separated names, trimmed, compared without regard to case;
// a blank list names every skill.
bool listNames(std::string_view list, std::string_view skill) {
  if (trimmed(list).empty()) return true;
  for (std::string_view name : commaParts(list))
    if (equalsNoCase(name, skill)) return true;
  return false;
}

bool flagIn(const Json& rec, std::string_view map, std::string_view key) {
  const Json* m = get(rec, map);
  return m && flagOf(*m, {key});
}

long long profPart(const Json& rec, long long pb, std::string_view skill) {
  // Expertise is tested first and replaces plain proficiency: with a bonus of 3 the result is 6,
  // not 9, when both are ticked.
  if (flagIn(rec, "skillExp", skill)) return 2 * pb;
  if (flagIn(rec, "skillProf", skill) || classSkillProf(rec, skill)) return pb;
  return 0;
}

long long skillsSum(const Json& rec, const std::vector<LiveEntry>& live, long long pb, std::string_view skill) {
  long long sum = 0;
  const bool skilled = profPart(rec, pb, skill) != 0;
  for (const LiveEntry& e : live) {
    if (!isSource(e)) continue;
    const Json* sk = e.field("skills");
    if (!sk || !sk->is_object()) continue;
    // `half` takes precedence over `n`, and the integer division rounds down: a proficiency bonus
    // of 5 gives 2.
    const long long v = flagOf(*sk, {"half"}) ? pb / 2 : wholeOf(*sk, {"n"});
    if (v == 0 || !listNames(firstText(*sk, {"list"}), skill)) continue;
    if (skilled && flagOf(*sk, {"unskilledOnly"})) continue;
    sum = bounded(sum + v);
  }
  return sum;
}

// Worn armour whose Strength requirement is above the effective Strength costs 10 ft.
long long armourSpeedPenalty(const Json& rec, const Basis& b) {
  return strReqFail(rec, b, *b.items) > 0 ? ARMOUR_STRENGTH_SPEED_PENALTY : 0;
}

}  // namespace

long long auraBonus(const Json& rec, const Basis& b) {
  if (classKey(rec) != ClassKey::Paladin || b.level < 6 || isIncapacitated(rec)) return 0;
  // Past the guard the result is at least 1, even with a Charisma modifier of -1, so 0 can only
  // mean that no aura is at work; senseInfo relies on that.
  return std::max(1LL, am(b.scores, "cha"));
}
long long auraBonus(const Json& rec) { return auraBonus(rec, basisOf(rec)); }

long long itemSaveBonus(const Json& rec, std::string_view abil) { return saveAbSum(bonusSources(rec), abil); }
long long itemSaveBonus(const Json& /*rec*/, const Basis& b, std::string_view abil) { return saveAbSum(b.live, abil); }

long long saveBonus(const Json& rec, const Basis& b, std::string_view abil) {
  const Json* prof = get(rec, "saveProf");
  const bool proficient = prof && flagOf(*prof, {abil});
  // `exhPen` is added, so it has to carry its own minus sign. A modifier of 2, proficiency of 3,
  // an aura of 3 and a penalty of -2 make 6.
  return bounded(am(b.scores, abil) + (proficient ? b.pb : 0) + effSum(b.live, "save") + itemSaveBonus(rec, b, abil) +
                 auraBonus(rec, b) + b.exhPen);
}
long long saveBonus(const Json& rec, std::string_view abil) { return saveBonus(rec, basisOf(rec), abil); }

bool classSkillProf(const Json& rec, std::string_view skill) {
  if (skill != "Medicine" || charLevel(rec) < 3) return false;
  const GadSub* sub = gadSub(rec);
  return sub && sub->key == "surgeon";
}

long long classSkillBonus(const Json& rec, const Basis& b, std::string_view skill) {
  return classSkillProf(rec, skill) ? std::max(1LL, am(b.scores, "int")) : 0;
}
long long classSkillBonus(const Json& rec, std::string_view skill) {
  return classSkillProf(rec, skill) ? std::max(1LL, am(rec, "int")) : 0;
}

long long skillProfPart(const Json& rec, const Basis& b, std::string_view skill) { return profPart(rec, b.pb, skill); }

long long itemSkillBonus(const Json& rec, const Basis& b, std::string_view skill) {
  return skillsSum(rec, b.live, b.pb, skill);
}
long long itemSkillBonus(const Json& rec, std::string_view skill) {
  return skillsSum(rec, bonusSources(rec), pb(rec), skill);
}

long long skillBonus(const Json& rec, const Basis& b, std::string_view skill) {
  // The surgeon's Medicine gains in two places: with a proficiency bonus of 3 and an Intelligence
  // modifier of 4, profPart gives 3 and classSkillBonus 4, on top of the skill's own ability
  // modifier.
  return bounded(am(b.scores, skillAbility(skill)) + profPart(rec, b.pb, skill) + classSkillBonus(rec, b, skill) +
                 itemSkillBonus(rec, b, skill) + effSum(b.live, "check") + b.exhPen);
}
long long skillBonus(const Json& rec, std::string_view skill) { return skillBonus(rec, basisOf(rec), skill); }

bool aiAdv(const Json& rec, std::string_view skill) {
  if (classKey(rec) != ClassKey::Gadgeteer || skillAbility(skill) != "int") return false;
  const Json* gadg = get(rec, "gadg");
  const Json* picked = gadg ? get(*gadg, "aiSkills") : nullptr;
  if (!picked || !picked->is_array()) return false;
  for (const Json& s : *picked)
    if (s.is_string() && s.get_ref<const std::string&>() == skill) return true;
  return false;
}

long long passive(const Json& rec, const Basis& b, std::string_view skill) {
  return bounded(10 + skillBonus(rec, b, skill));
}
long long passive(const Json& rec, std::string_view skill) { return passive(rec, basisOf(rec), skill); }

long long initiative(const Json& rec, const Basis& b) {
  return bounded(am(b.scores, "dex") + wholeOf(rec, {"initMisc"}) + effSum(b.live, "init") + effSum(b.live, "check") +
                 b.exhPen);
}
long long initiative(const Json& rec) { return initiative(rec, basisOf(rec)); }

long long speed(const Json& rec, const Basis& b) {
  // Decided before the sum, so no bonus can lift a speed held at 0.
  if (speedHeldAtZero(rec) || (deadMagic(rec) && isConstruct(text(rec, "species")))) return 0;
  // A base of 30 with a bonus of 10, two levels of Exhaustion and an unmet Strength requirement
  // gives 30 + 10 - 10 - 10 = 20 feet; a sum below 0 becomes 0.
  const long long feet = wholeOf(rec, {"speedBase"}) + wholeOf(rec, {"speedMisc"}) + effSum(b.live, "speed") -
                         5 * exhaustion(rec) - armourSpeedPenalty(rec, b);
  return clamp(feet, 0LL, MAX_WHOLE);
}
long long speed(const Json& rec) { return speed(rec, basisOf(rec)); }

}  // namespace vk
