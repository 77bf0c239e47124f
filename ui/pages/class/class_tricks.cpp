/*
 * Handles the button presses that spend, restore or choose a class's limited features. Each press
 * is checked against the record first, and a refusal ends there, with a toast or silently, before
 * anything is changed. An accepted press calls remember, edits the record and then commits, in
 * that order, so several edits form one step. Spent counts live under gadg.used by use id, and
 * what is left is worked out from them and the character's current class uses.
 */
#include "ui/pages/class/class_tricks.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/sheet.hpp"

#include <algorithm>
#include <optional>

namespace vk {

namespace {

// An absent key or a value of the wrong type is replaced by an empty object, so callers can index
// the result directly. The reference points into j, so edits through it change the record itself.
Json& objectAt(Json& j, const char* key) {
  Json& o = j[key];
  if (!o.is_object()) o = Json::object();
  return o;
}

// The class use of that id this character has now.
std::optional<TrackedUse> classUse(const Json& rec, std::string_view id) {
  for (const TrackedUse& u : classResDefs(rec))
    if (u.id == id) return u;
  return std::nullopt;
}
// A use the character does not hold counts as 0 left, so callers refuse it with the same test that
// catches an empty pool.
long long leftOf(const Json& rec, std::string_view id) {
  const auto u = classUse(rec, id);
  return u ? resLeft(rec, *u) : 0;
}
// A spent use that is there to restore: the use is held and at least one is spent.
bool spentUse(const Json& rec, std::string_view id) { return classUse(rec, id) && usedOf(rec, id) > 0; }
// A positive delta spends and a negative one gives back. The count stops at 0 but has no upper
// limit here, so callers must check leftOf before spending.
void addUsed(Json& rec, std::string_view id, long long delta) {
  Json& used = objectAt(objectAt(rec, "gadg"), "used");
  used[std::string(id)] = std::max(0LL, usedOf(rec, id) + delta);
}

// Toggles one skill: a chosen one is taken off, another is added.
void aiSkill(Sheet& sh, const Json& a) {
  const std::string skill = argText(a, "skill");
  const long long max = aiSkillMax(sh.rec);
  std::vector<std::string> chosen;
  if (const Json* g = get(sh.rec, "gadg"))
    for (const Json& s : listOf(*g, "aiSkills"))
      if (s.is_string()) chosen.push_back(s.get<std::string>());
  const auto at = std::find(chosen.begin(), chosen.end(), skill);
  // A name the AI can't back is only ever taken off (a file may hold one).
  if (at == chosen.end() && std::find(AI_SKILLS.begin(), AI_SKILLS.end(), skill) == AI_SKILLS.end()) return;
  // The limit applies to adding alone. With a maximum of 2 and 3 chosen, an addition is refused
  // but any of the three can still be taken off.
  if (at == chosen.end() && static_cast<long long>(chosen.size()) >= max)
    return sh.toast("AI Companion limit is " + std::to_string(max));
  sh.remember("AI skills");
  // Erases every copy of the name, so a duplicated entry goes in one press.
  if (at != chosen.end()) chosen.erase(std::remove(chosen.begin(), chosen.end(), skill), chosen.end());
  else chosen.push_back(skill);
  Json list = Json::array();
  for (const std::string& s : chosen) list.push_back(s);
  objectAt(sh.rec, "gadg")["aiSkills"] = std::move(list);
  sh.commit();
}

void serum(Sheet& sh, bool self) {
  if (leftOf(sh.rec, "serum") <= 0) return sh.toast("No Bio-Serum uses left");
  sh.remember("Bio-Serum");
  addUsed(sh.rec, "serum", 1);
  const long long level = charLevel(sh.rec);
  if (self) applyHeal(sh.rec, level);
  sh.commit();
  // The Hit Die is left to the player, so this only points to it, and says nothing when none
  // remain.
  if (self && hitDiceLeft(sh.rec) > 0)
    sh.toast("Healed " + std::to_string(level) +
             ". You may also spend one Hit Die \u2014 use Spend a Hit Die on the At the table page.");
}

// Trades two serum uses for one spent bolt. Both tests come before any edit, so the trade happens
// whole or not at all: spent counts of serum 1 and lazarus 1 become 3 and 0.
void lazarusRestore(Sheet& sh) {
  if (!spentUse(sh.rec, "lazarus")) return sh.toast("Lazarus Bolt is already available");
  if (leftOf(sh.rec, "serum") < 2) return sh.toast("Needs two Bio-Serum uses");
  sh.remember("Lazarus Bolt");
  addUsed(sh.rec, "serum", 2);
  addUsed(sh.rec, "lazarus", -1);
  sh.commit();
}

void decoyRestore(Sheet& sh) {
  if (!spentUse(sh.rec, "decoy")) return sh.toast("Illusory Decoy is already available");
  if (leftOf(sh.rec, "holo") < 2) return sh.toast("Needs 2 Hologram points");
  sh.remember("Illusory Decoy");
  addUsed(sh.rec, "holo", 2);
  addUsed(sh.rec, "decoy", -1);
  sh.commit();
}

// Lacking the hologram pool or being below level 10 is a silent no-op; only a shortage of points
// is explained.
void holoBurst(Sheet& sh) {
  if (!classUse(sh.rec, "holo") || charLevel(sh.rec) < 10) return;
  if (leftOf(sh.rec, "holo") < 2) return sh.toast("Needs 2 Hologram points");
  sh.remember("Holographic Burst");
  addUsed(sh.rec, "holo", 2);
  sh.commit();
  sh.toast("Roll 2d8 Radiant");
}

// The spell's cost comes from the hologram table; a spell the table doesn't hold at this level does
// nothing.
void holoCast(Sheet& sh, const Json& a) {
  const std::string spell = argText(a, "spell");
  const long long level = charLevel(sh.rec);
  // No break in the loop: if reached rows repeat a spell, the last one sets the cost.
  std::optional<long long> cost;
  for (const HoloRow& r : HOLO_TABLE)
    if (r.level <= level && (r.spells[0] == spell || r.spells[1] == spell)) cost = r.points;
  if (!cost || !classUse(sh.rec, "holo")) return;
  if (std::string zone = castBlocked(sh.rec); !zone.empty()) return sh.toast(zone);
  if (leftOf(sh.rec, "holo") < *cost)
    return sh.toast("Needs " + std::to_string(*cost) + " Hologram point" + (*cost > 1 ? "s" : ""));
  sh.remember("cast " + spell);
  addUsed(sh.rec, "holo", *cost);
  // Concentration starts before the commit, so it belongs to the same step as the points spent.
  if (const GadSpell* s = findGadgeteerSpell(spell); s && s->concentration) startConcentration(sh.rec, spell);
  sh.commit();
}

void schroRoll(Sheet& sh) {
  if (!classUse(sh.rec, "schro")) return;
  if (leftOf(sh.rec, "schro") <= 0)
    return sh.toast("Schr\u00f6dinger\u2019s Defense is used \u2014 Short or Long Rest");
  RollOpts o;
  o.note = "Roll a d20. On 10 or higher you take no damage and the use is expended.";
  o.min = 1;
  o.max = 20;
  askRoll(
      sh, "Schr\u00f6dinger\u2019s Defense", "d20 result",
      [](Sheet& s, const std::string& typed) {
        // Out-of-range numbers are pulled to the nearest die face, so 25 counts as 20 and
        // succeeds. A result below 10 returns before remember, leaving the use unspent.
        const long long roll = std::clamp(int_(std::string_view(typed)), 1LL, 20LL);
        if (roll < 10) return s.toast("9 or lower: you take the damage, but the use is not expended");
        s.remember("Schr\u00f6dinger\u2019s Defense");
        addUsed(s.rec, "schro", 1);
        s.commit();
        s.toast("You take no damage");
      },
      o);
}

// Captureless lambdas give the handlers that need no arguments the signature the table expects.
constexpr Action ACTIONS[] = {
    {"ai-skill", aiSkill},
    {"serum-self", [](Sheet& sh, const Json&) { serum(sh, true); }},
    {"serum-ally", [](Sheet& sh, const Json&) { serum(sh, false); }},
    {"lazarus-restore", [](Sheet& sh, const Json&) { lazarusRestore(sh); }},
    {"decoy-restore", [](Sheet& sh, const Json&) { decoyRestore(sh); }},
    {"holo-burst", [](Sheet& sh, const Json&) { holoBurst(sh); }},
    {"holo-cast", holoCast},
    {"schro-roll", [](Sheet& sh, const Json&) { schroRoll(sh); }},
};

}  // namespace

ActionTable classTrickActions() { return ACTIONS; }

}  // namespace vk
