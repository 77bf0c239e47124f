/*
 * Decides whether a spell can be cast and then writes the cast into the record. The caller asks
 * castRefusal first, because applyCast repeats none of its checks. Both get the slot from
 * castLevel, so the slot tested is the slot spent. A cast is paid for by a slot, by a free-cast
 * flag under `used`, or by nothing for a ritual; only then do concentration and the effect follow.
 */
#include "rules/engine/casting.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "rules/data/spells.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/smite.hpp"
#include "rules/engine/tracked_uses.hpp"

namespace vk {

namespace {

constexpr std::string_view DIVINE_SMITE = "Divine Smite";
constexpr std::string_view FIND_STEED = "Find Steed";

// The `used` flag of a free cast, or empty for a spell that has none.
std::string_view freeFlag(std::string_view name) {
  // freeCastOffered and applyCast look the key up here, while castRefusal spells the same keys
  // out, so a changed key must change in both places.
  if (name == DIVINE_SMITE) return "palSmite";
  if (name == FIND_STEED) return "steed";
  return {};
}

bool freeUsed(const Json& rec, std::string_view flag) {
  const Json* used = get(rec, "used");
  return used && spentCount(get(*used, flag)) > 0;
}

// Starts from a blank effect and overwrites only the fields the spell sets, so zeros and empty
// texts keep the blank's values. The spell's summary serves as the note unless its effect has a
// note of its own.
Json spellEffect(const Spell& s) {
  Json e = blankEffect(s.name, "Spell \u2014 " + std::string(s.duration));
  e["dur"] = s.duration;
  e["conc"] = s.concentration;
  e["note"] = s.summary;
  if (const SpellEffect* f = s.effect) {
    if (f->ac) e["ac"] = f->ac;
    if (f->atk) e["atk"] = f->atk;
    if (!f->atkDice.empty()) e["atkDice"] = f->atkDice;
    if (!f->saveDice.empty()) e["saveDice"] = f->saveDice;
    if (f->dmgFlat) e["dmgFlat"] = f->dmgFlat;
    if (!f->dmgDice.empty()) e["dmgDice"] = f->dmgDice;
    if (!f->dmgType.empty()) e["dmgType"] = f->dmgType;
    if (!f->note.empty()) e["note"] = f->note;
  }
  return e;
}

}  // namespace

int castLevel(std::string_view name, int level) {
  // A level of 0 or less means none was given. For a level 2 spell, 0 gives 2; a given 7 is cut to
  // 5, and a name without a row gives 1.
  if (level <= 0) {
    const Spell* s = findSpell(name);
    level = s ? s->level : 1;
  }
  return static_cast<int>(clamp<long long>(level, 1, 5));
}

bool freeCastOffered(const Json& rec, std::string_view name) {
  const std::string_view flag = freeFlag(name);
  if (flag.empty() || freeUsed(rec, flag)) return false;
  return charLevel(rec) >= (name == DIVINE_SMITE ? 2 : 5);
}

std::string castRefusal(const Json& rec, std::string_view name, int level, CastMode mode) {
  // The zone is checked first, so it also stops free casts and rituals, which need no slot.
  if (std::string zone = castBlocked(rec); !zone.empty()) return zone;
  const int lvl = castLevel(name, level);
  if (mode.free) {
    if (name == DIVINE_SMITE && freeUsed(rec, "palSmite"))
      return "Paladin's Smite free cast is already used \u2014 take a Long Rest";
    if (name == FIND_STEED && freeUsed(rec, "steed"))
      return "Faithful Steed free cast is already used \u2014 take a Long Rest";
    return {};
  }
  if (!mode.ritual && slotLeft(rec, lvl) <= 0) return "No level " + std::to_string(lvl) + " spell slots remaining";
  return {};
}

void applyCast(Json& rec, std::string_view name, int level, CastMode mode) {
  const int lvl = castLevel(name, level);
  const Spell* spell = findSpell(name);
  if (mode.free) {
    if (std::string_view flag = freeFlag(name); !flag.empty()) objectAt(rec, "used")[std::string(flag)] = 1;
  } else if (!mode.ritual) {
    Json& slots = objectAt(rec, "slots");
    const std::string key = std::to_string(lvl);
    // `slots` counts slots spent, not slots left, so casting adds one: "2": 1 becomes "2": 2.
    slots[key] = spentCount(get(slots, key)) + 1;
  }
  if (!spell) return;
  if (spell->concentration && !mode.ritual) startConcentration(rec, std::string(spell->name));
  Json& effects = rec["effects"];
  if (!effects.is_array()) effects = Json::array();
  // The smite comes first: a spell with both a smite and an effect leaves just the smite. Its dice
  // follow the slot level actually used.
  if (const Smite* smite = spell->smite) {
    const std::string dice = smiteDice(*spell, lvl);
    Json e = blankEffect(std::string(spell->name) + " (" + dice + ")",
                         "Hit-triggered smite \u2014 clear after you resolve the hit");
    e["dmgDice"] = dice;
    // A smite whose type is chosen has no fixed type to store, so the field is left empty.
    e["dmgType"] = smite->type == SMITE_CHOSEN ? std::string_view() : smite->type;
    e["oneShot"] = true;
    e["note"] = spell->summary;
    effects.push_back(std::move(e));
  } else if (spell->effect) {
    effects.push_back(spellEffect(*spell));
  }
}

Json overchargeEffect(long long n) {
  Json e = blankEffect("Overcharge (+" + std::to_string(n) + " Lightning)", "Once per turn \u2014 clear after the hit");
  // Stored as a flat number, so it becomes a damage part without dice, and critString doesn't
  // double it.
  e["dmgFlat"] = n;
  e["dmgType"] = "Lightning";
  e["oneShot"] = true;
  e["note"] = "Gadgeteer Overcharge, VK p.73";
  return e;
}

}  // namespace vk
