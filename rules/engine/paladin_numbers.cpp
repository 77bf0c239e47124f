/*
 * Derives a Paladin's numbers from the record: spell save DC and attack, slots, Channel Divinity,
 * Lay on Hands, spells and features. Most follow the character level, through the class table or
 * the oath's lists, and what is left of a resource is its maximum less the uses the record counts.
 * Nothing here checks the class, so a caller that may hold another class must do so first.
 */
#include "rules/engine/paladin_numbers.hpp"

#include "common/num.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/tracked_uses.hpp"

#include <algorithm>

namespace vk {

namespace {

// Stops at 0 when more uses are recorded than the maximum allows, as after a level is lost.
long long remaining(long long max, const Json* used) { return std::max(0LL, max - spentCount(used)); }

template <class List, class Name>
void addOnce(List& list, const Name& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

// With a proficiency bonus of 3, Charisma +4 and no live effect this is 8 + 3 + 4 = 15.
long long spellDC(const Json& /*rec*/, const Basis& b) { return 8 + b.pb + am(b.scores, "cha") + effSum(b.live, "dc"); }
long long spellDC(const Json& rec) { return spellDC(rec, basisOf(rec)); }

long long spellAtk(const Json& /*rec*/, const Basis& b) {
  return b.pb + am(b.scores, "cha") + effSum(b.live, "spellAtk");
}
long long spellAtk(const Json& rec) { return spellAtk(rec, basisOf(rec)); }

// Level 1 is row 0, so this relies on charLevel never giving less than 1 or more than the table
// has rows.
const PalRow& palRow(const Json& rec) { return PAL_TABLE[static_cast<std::size_t>(charLevel(rec) - 1)]; }

long long preparedMax(const Json& rec) { return palRow(rec).prepared; }

long long cdMax(const Json& rec) { return palRow(rec).channelDivinity; }

long long cdLeft(const Json& rec) {
  const Json* used = get(rec, "used");
  return remaining(cdMax(rec), used ? get(*used, "cd") : nullptr);
}

long long slotMax(const Json& rec, int slotLevel) {
  if (slotLevel < 1 || slotLevel > 5) return 0;
  return palRow(rec).slots[static_cast<std::size_t>(slotLevel - 1)];
}

long long slotLeft(const Json& rec, int slotLevel) {
  if (slotLevel < 1 || slotLevel > 5) return 0;
  const Json* slots = get(rec, "slots");
  // The record keys spent slots by the level as text, "1" to "5".
  return remaining(slotMax(rec, slotLevel), slots ? get(*slots, std::to_string(slotLevel)) : nullptr);
}

long long lohMax(const Json& rec) { return 5 * charLevel(rec); }

long long lohLeft(const Json& rec) {
  const Json* used = get(rec, "used");
  return remaining(lohMax(rec), used ? get(*used, "loh") : nullptr);
}

const Oath& oath(const Json& rec) {
  const Oath* o = findOath(text(rec, "oath"));
  return o ? *o : OATHS[0];
}

std::vector<OathSpell> oathSpells(const Json& rec) {
  const long long level = charLevel(rec);
  std::vector<OathSpell> out;
  for (const OathSpells& row : oath(rec).spells) {
    // Skips the row and goes on, so the rows need not be sorted by level.
    if (row.level > level) continue;
    for (std::string_view name : row.names) out.push_back({name, row.level});
  }
  return out;
}

// Names are added once, since an oath may list a spell that the class grants as well.
std::vector<std::string_view> grantedNames(const Json& rec) {
  std::vector<std::string_view> out;
  for (const OathSpell& s : oathSpells(rec)) addOnce(out, s.name);
  const long long level = charLevel(rec);
  if (level >= 2) addOnce(out, std::string_view("Divine Smite"));
  if (level >= 5) addOnce(out, std::string_view("Find Steed"));
  return out;
}

// The player's own choices come first and granted spells follow; a granted spell that was also
// prepared keeps its earlier place and is not listed twice.
std::vector<std::string> preparedAll(const Json& rec) {
  std::vector<std::string> out;
  if (const Json* prepared = get(rec, "prepared"); prepared && prepared->is_array()) {
    for (const Json& p : *prepared) {
      std::string name = textOf(p);
      if (!name.empty()) addOnce(out, name);
    }
  }
  for (std::string_view name : grantedNames(rec)) addOnce(out, std::string(name));
  return out;
}

std::vector<Feature> classFeatures(const Json& rec) { return featuresUpTo(PAL_FEATURES, charLevel(rec)); }

std::vector<Feature> oathFeatures(const Json& rec) { return featuresUpTo(oath(rec).features, charLevel(rec)); }

}  // namespace vk
