/*
 * Moves a character one level up or down, describes the move in rows for the player, and repairs
 * hit points and Hit Dice that don't fit the level. Preview and application both run through step,
 * which builds the changed record as a copy, compares old with new, and hands the copy over only
 * when asked to apply. The helpers above it supply the features, the level-dependent numbers and
 * the limits exceeded. The functions after it stand apart from a level step: they carry a
 * Constitution change into the hit points, and find and mend mismatches using the same levelHp
 * values.
 */
#include "rules/engine/level_change.hpp"

#include "common/join.hpp"
#include "common/num.hpp"
#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/character_making.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/paladin.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/feat_slots.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/new_character.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"

#include <algorithm>
#include <utility>

namespace vk {

namespace {

constexpr long long TOP = 20;
constexpr int SUBCLASS_LEVEL = 3;  // every class chooses its subclass at level 3
const std::string ARROW = " \u2192 ";

std::string n(long long v) { return std::to_string(v); }
// "1 spell", "2 spells".
std::string count(long long v, std::string_view what) { return n(v) + " " + std::string(what) + (v == 1 ? "" : "s"); }

// Gives the object at that key for writing. A missing or non-object value is replaced by an empty
// object, so the call itself can change the record.
Json& objectAt(Json& rec, const char* key) {
  Json& o = rec[key];
  if (!o.is_object()) o = Json::object();
  return o;
}

// A whole number inside one of the record's objects ("hd", "total"); 0 when missing.
long long wholeIn(const Json& rec, std::string_view object, std::string_view key) {
  const Json* o = get(rec, object);
  return o ? wholeOf(*o, {key}) : 0;
}

// The maximum as stored, which level steps and repairs rewrite. What hpBonus reports is never
// written into it; hpMax is the ceiling for current hit points.
long long hpEntered(const Json& rec) { return wholeIn(rec, "hp", "max"); }

// The class's and the subclass's features that arrive at exactly this level, in table order.
std::vector<std::string> featuresAt(const Json& rec, long long level) {
  std::vector<std::string> out;
  auto take = [&](std::span<const Feature> list) {
    for (const Feature& f : list)
      if (f.level == level) out.emplace_back(f.name);
  };
  switch (classKey(rec)) {
    case ClassKey::Paladin:
      take(PAL_FEATURES);
      take(oath(rec).features);
      break;
    case ClassKey::Gadgeteer:
      take(GAD_FEATURES);
      if (const GadSub* s = gadSub(rec)) take(s->features);
      break;
    case ClassKey::Other:
      break;
  }
  return out;
}

// The numbers that follow the level, each with the label its row carries; the same list for any level
// of a class, so two levels compare entry by entry.
std::vector<std::pair<std::string, std::string>> levelNumbers(const Json& rec) {
  std::vector<std::pair<std::string, std::string>> out;
  out.emplace_back("Proficiency Bonus", sMod(pb(rec)));
  switch (classKey(rec)) {
    case ClassKey::Paladin:
      // All five slot levels are listed even when the character has none of them, so a newly
      // opened one is compared under the same label on both sides.
      for (int s = 1; s <= 5; ++s) out.emplace_back("Level " + n(s) + " spell slots", n(slotMax(rec, s)));
      out.emplace_back("Prepared spells", n(preparedMax(rec)));
      out.emplace_back("Spell save DC", n(spellDC(rec)));
      out.emplace_back("Channel Divinity uses", n(cdMax(rec)));
      out.emplace_back("Lay On Hands pool", n(lohMax(rec)));
      break;
    case ClassKey::Gadgeteer:
      out.emplace_back("Gadgets", n(gadgetMax(rec)));
      out.emplace_back("AI skills", n(aiSkillMax(rec)));
      out.emplace_back("Overcharge", overcharge(rec) > 0 ? sMod(overcharge(rec)) : std::string("\u2014"));
      out.emplace_back("Gadget save DC", n(gadDC(rec)));
      out.emplace_back("Extra gadget damage dice", "+" + n(gadDice(0, static_cast<int>(charLevel(rec)))));
      if (const Json* g = get(rec, "gadg"); g && text(*g, "proto") == "mac")
        out.emplace_back("M.A.C. hit points", n(macMax(rec)));
      out.emplace_back("Drones", n(droneCount(rec)));
      for (const TrackedUse& u : classResDefs(rec)) out.emplace_back(u.name, n(u.max));
      break;
    case ClassKey::Other:
      break;
  }
  return out;
}

// A row for each number that differs between the two records; a number one side lacks counts as "—".
void numberRows(const Json& before, const Json& after, std::vector<RestRow>& rows) {
  // The label is the key between the two lists and must be unique in each, as valueIn takes the
  // first match. Old labels come first and those found only in the new list follow, so a tracked
  // use that appears or vanishes with the level still gets its row.
  const auto a = levelNumbers(before), b = levelNumbers(after);
  auto valueIn = [](const auto& list, const std::string& label) {
    for (const auto& [l, v] : list)
      if (l == label) return v;
    return std::string("\u2014");
  };
  std::vector<std::string> labels;
  for (const auto& [l, v] : a) labels.push_back(l);
  for (const auto& [l, v] : b)
    if (std::find(labels.begin(), labels.end(), l) == labels.end()) labels.push_back(l);
  for (const std::string& l : labels) {
    const std::string was = valueIn(a, l), now = valueIn(b, l);
    if (was != now) rows.push_back({l, was + ARROW + now});
  }
}

// What the lower level no longer allows, as the player has it: feats beyond those owed, more prepared
// spells, gadgets or AI skills than the limit, a subclass chosen before its level.
std::vector<std::string> overLimits(const Json& rec) {
  // Expects the record as it is after the step down. Only entries of the expected type count,
  // strings for spells and AI skills and objects for gadgets, so a stray null raises no warning.
  std::vector<std::string> out;
  const long long level = charLevel(rec);
  const FeatSlots s = featSlots(rec);
  if (s.taken > s.owed)
    out.push_back(count(s.taken, "level feat") + " taken, " + n(s.owed) + " owed at level " + n(level));
  if (classKey(rec) == ClassKey::Paladin) {
    long long prepared = 0;
    for (const Json& p : listOf(rec, "prepared"))
      if (p.is_string()) ++prepared;
    if (prepared > preparedMax(rec))
      out.push_back(count(prepared, "spell") + " prepared, " + n(preparedMax(rec)) + " allowed at level " + n(level));
  }
  if (classKey(rec) == ClassKey::Gadgeteer) {
    long long gadgets = 0, skills = 0;
    if (const Json* g = get(rec, "gadg")) {
      for (const Json& x : listOf(*g, "gadgets"))
        if (x.is_object()) ++gadgets;
      for (const Json& x : listOf(*g, "aiSkills"))
        if (x.is_string()) ++skills;
    }
    if (gadgets > gadgetMax(rec))
      out.push_back(count(gadgets, "gadget") + " chosen, " + n(gadgetMax(rec)) + " allowed at level " + n(level));
    if (skills > aiSkillMax(rec))
      out.push_back(count(skills, "AI skill") + " chosen, " + n(aiSkillMax(rec)) + " allowed at level " + n(level));
  }
  // Paladins are left out here, and step announces their oath at level 3 even when one is already
  // set; the two conditions belong together.
  if (level < SUBCLASS_LEVEL && classKey(rec) != ClassKey::Paladin) {
    if (const std::string sub = chosenSubclass(rec); !sub.empty())
      out.push_back(sub + " chosen before level " + n(SUBCLASS_LEVEL));
  }
  return out;
}

std::string hpSource(long long die, std::optional<long long> roll, long long con) {
  const std::string value = roll ? "rolled " + n(*roll) : n(fixedHp(die)) + " fixed";
  return value + " on the d" + n(die) + ", Constitution " + sMod(con);
}

// With apply false the record is only read. A refused step returns `to` equal to `from`, with no
// rows and the record untouched, so a caller can tell it by the levels.
LevelChange step(Json& rec, LevelStep dir, std::optional<long long> roll, long long die, bool apply) {
  LevelChange c;
  c.from = charLevel(rec);
  c.to = dir == LevelStep::Up ? c.from + 1 : c.from - 1;
  if (!levelRefusal(rec, dir).empty()) {
    c.to = c.from;
    return c;
  }
  c.hitDie = levelHitDie(rec);
  // The caller's die is a last resort, used only when neither class nor sheet supplies one and
  // only if it is a known die. If there is still none, c.hp is 0 and the maximum keeps its value.
  if (c.hitDie == 0 && findHitDie(static_cast<int>(die))) c.hitDie = die;
  const long long con = am(rec, "con");
  // The test for a die is needed because std::clamp requires ordered bounds, and a die of 0 would
  // give it 1 and 0.
  if (roll && c.hitDie > 0) roll = std::clamp(*roll, 1LL, c.hitDie);
  // A step down takes off the fixed value of the level being left, whatever was rolled for it. If
  // that roll was 8 and the fixed value is 5, the maximum ends 3 higher than before the level was
  // gained.
  if (dir == LevelStep::Down) roll.reset();
  c.hp = c.hitDie > 0 ? levelHp(c.hitDie, con, dir == LevelStep::Up ? c.to : c.from, roll) : 0;

  Json after = rec;
  after["level"] = c.to;
  const long long oldMax = hpEntered(rec), oldCur = hpCur(rec);
  const long long newMax = dir == LevelStep::Up ? oldMax + c.hp : std::max(0LL, oldMax - c.hp);
  Json& hp = objectAt(after, "hp");
  hp["max"] = newMax;
  // The new level and maximum are already in the copy, so hpMax(after) is the new ceiling. Going
  // up adds the gain to the current points; going down only cuts the excess: with a ceiling of 24,
  // 20 stays 20 and 28 becomes 24.
  const long long curNow =
      dir == LevelStep::Up ? std::clamp(oldCur + c.hp, 0LL, hpMax(after)) : std::min(oldCur, hpMax(after));
  hp["cur"] = curNow;

  const Json* hdWas = get(rec, "hd");
  const long long total = hdWas ? wholeOf(*hdWas, {"total"}) : 0, left = hdWas ? wholeOf(*hdWas, {"left"}) : 0;
  const long long size = hdWas ? wholeOf(*hdWas, {"size"}) : 0;
  Json& hd = objectAt(after, "hd");
  // The total follows the level; dice it gains arrive unspent.
  const long long gained = std::max(0LL, c.to - std::max(0LL, total));
  const long long leftNow = std::clamp(std::clamp(left, 0LL, std::max(0LL, total)) + gained, 0LL, c.to);
  hd["total"] = c.to;
  hd["left"] = leftNow;
  // A known die already on the sheet stays, even if the class uses another; only a missing or
  // unknown size is filled in.
  if (c.hitDie > 0 && !findHitDie(static_cast<int>(size))) hd["size"] = c.hitDie;
  const long long sizeNow = wholeOf(hd, {"size"});

  // Going down, the features listed are those of the level being left, not of the one reached.
  c.features = featuresAt(rec, dir == LevelStep::Up ? c.to : c.from);
  if (dir == LevelStep::Up) {
    // Asked of the copy, so that the new level's slot is included. The feat is announced only when
    // the last slot level is the one just reached; an older unfilled slot alone doesn't raise it.
    const FeatSlots s = featSlots(after);
    c.featOwed = !s.levels.empty() && s.levels.back() == c.to && s.taken < s.owed;
    c.subclassOwed = c.to == SUBCLASS_LEVEL && (classKey(rec) == ClassKey::Paladin || chosenSubclass(rec).empty());
  }

  auto row = [&](std::string label, std::string text) { c.rows.push_back({std::move(label), std::move(text)}); };
  row("Level", n(c.from) + ARROW + n(c.to));
  if (c.hitDie > 0) {
    const std::string sign = dir == LevelStep::Up ? "+" : "\u2212";
    row("Hit point maximum",
        n(oldMax) + ARROW + n(newMax) + " (" + sign + n(c.hp) + ": " + hpSource(c.hitDie, roll, con) + ")");
  } else {
    row("Hit point maximum", dir == LevelStep::Up ? "unchanged \u2014 choose your Hit Die"
                                                  : "unchanged \u2014 the sheet has no Hit Die for your class");
  }
  if (curNow != oldCur) row("Current hit points", n(oldCur) + ARROW + n(curNow));
  if (const long long tough = hpBonus(after) - hpBonus(rec); tough != 0)
    row("Tough", sMod(tough) + " to the maximum (the sheet counts it)");
  row("Hit Dice", "d" + n(size) + " \u00d7 " + n(total) + ARROW + "d" + n(sizeNow) + " \u00d7 " + n(c.to) + " \u00b7 " +
                      n(left) + ARROW + n(leftNow) + " left");
  numberRows(rec, after, c.rows);
  if (dir == LevelStep::Up) {
    if (!c.features.empty()) row("Features", joinText(c.features, ", "));
    if (classKey(rec) == ClassKey::Paladin) {
      std::vector<std::string_view> spells;
      for (const OathSpell& s : oathSpells(after))
        if (s.level == c.to) spells.push_back(s.name);
      if (!spells.empty()) row("Oath spells", joinText(spells, ", "));
    }
    if (c.featOwed)
      row("Level feat", std::string(c.to == 19 ? "an Epic Boon" : "an Ability Score Improvement or a General feat") +
                            " \u2014 its choice opens once the level is applied");
    if (c.subclassOwed)
      row("Subclass", std::string(classKey(rec) == ClassKey::Paladin ? "your Sacred Oath" : "your subclass") +
                          " \u2014 its choice opens once the level is applied");
  } else {
    if (!c.features.empty()) row("Features lost", joinText(c.features, ", "));
    if (const std::vector<std::string> over = overLimits(after); !over.empty())
      row("No longer allowed", joinText(over, " \u00b7 ") + " \u2014 nothing is removed; change them yourself");
  }
  // Must stay last: the rows above compare rec with `after`, and the move leaves `after` without
  // its contents.
  if (apply) rec = std::move(after);
  return c;
}

}  // namespace

std::string levelRefusal(const Json& rec, LevelStep dir) {
  const long long level = charLevel(rec);
  if (dir == LevelStep::Up && level >= TOP) return "Level 20 is the highest";
  if (dir == LevelStep::Down && level <= 1) return "Level 1 is the lowest";
  return {};
}

long long levelHitDie(const Json& rec) {
  // The class's own die outranks the one on the sheet. 0 means no usable die, and callers test for
  // it before working out hit points.
  if (const ClassInfo* c = classInfo(rec)) return c->hitDie;
  const long long size = wholeIn(rec, "hd", "size");
  return findHitDie(static_cast<int>(size)) ? size : 0;
}

long long heldRoll(std::string_view typed, long long faces) {
  // On a d8, 30 becomes 8 and 0 becomes 1. The inner max keeps the bounds in order when faces is 0
  // or less.
  return std::clamp(whole(typed), 1LL, std::max(1LL, faces));
}

std::string chosenSubclass(const Json& rec) {
  switch (classKey(rec)) {
    case ClassKey::Paladin:
      // The field is tested first because oath() offers no null to check, unlike gadSub() below.
      return text(rec, "oath").empty() ? std::string() : std::string(oath(rec).name);
    case ClassKey::Gadgeteer: {
      const GadSub* s = gadSub(rec);
      return s ? std::string(s->name) : std::string();
    }
    case ClassKey::Other:
      break;
  }
  return std::string(trimmed(text(rec, "subclass")));
}

LevelChange levelChange(const Json& rec, LevelStep dir, std::optional<long long> roll, long long die) {
  Json copy = rec;
  return step(copy, dir, roll, die, false);
}

LevelChange applyLevelChange(Json& rec, LevelStep dir, std::optional<long long> roll, long long die) {
  return step(rec, dir, roll, die, true);
}

// Each level counts the difference once: from 1 to 3 at level 5 gives 10, and the reverse gives
// -10.
long long conHpChange(const Json& rec, long long before, long long after) { return (after - before) * charLevel(rec); }

void applyConHpChange(Json& rec, long long change) {
  Json& hp = objectAt(rec, "hp");
  // Written before the current points, so that hpMax(rec) below measures them against the new
  // maximum. The floor of 0 applies to each separately.
  hp["max"] = std::max(0LL, hpEntered(rec) + change);
  hp["cur"] = std::clamp(hpCur(rec) + change, 0LL, hpMax(rec));
}

long long fixedMaxHp(const Json& rec) {
  const long long die = levelHitDie(rec), con = am(rec, "con"), level = charLevel(rec);
  if (die == 0) return 0;
  long long total = 0;
  // Summed level by level because levelHp depends on the level; with no roll given, each level
  // counts its fixed value.
  for (long long l = 1; l <= level; ++l) total += levelHp(die, con, l);
  return total;
}

std::vector<std::string> levelMismatch(const Json& rec) {
  std::vector<std::string> out;
  const long long level = charLevel(rec), total = wholeIn(rec, "hd", "total");
  if (total != level) out.push_back("Hit Dice total is " + n(total) + ", your level is " + n(level));
  const long long die = levelHitDie(rec), con = am(rec, "con"), max = hpEntered(rec);
  if (die > 0 && max > 0) {  // a maximum nobody has entered yet is not a mismatch
    const long long first = levelHp(die, con, 1);
    // The range a real character could have reached: level 1 has one value, and each later level
    // lies between a roll of 1 and a roll of the full die. Level 2 stands in for all later levels.
    // A maximum inside the range passes even if it differs from fixedMaxHp.
    const long long low = first + (level - 1) * levelHp(die, con, 2, 1LL);
    const long long high = first + (level - 1) * levelHp(die, con, 2, die);
    if (max < low || max > high)
      out.push_back("Hit point maximum is " + n(max) + ", Level up would have given " + n(fixedMaxHp(rec)));
  }
  return out;
}

// Settles the Hit Dice first, by the same sums as step, and does so even without a known die. The
// hit points are touched only when a die is known and the stored maximum is out of range.
void fixLevelMismatch(Json& rec) {
  const long long level = charLevel(rec);
  Json& hd = objectAt(rec, "hd");
  const long long total = std::max(0LL, wholeOf(hd, {"total"})), gained = std::max(0LL, level - total);
  hd["left"] = std::clamp(std::clamp(wholeOf(hd, {"left"}), 0LL, total) + gained, 0LL, level);
  hd["total"] = level;
  const long long die = levelHitDie(rec);
  if (die == 0) return;
  if (!findHitDie(static_cast<int>(wholeOf(hd, {"size"})))) hd["size"] = die;
  const std::vector<std::string> lines = levelMismatch(rec);
  // Depends on the wording in levelMismatch: the hit point line must begin with "Hit point" and
  // the other must not. A change of text there has to be matched here.
  const bool hpOff =
      std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Hit point"); });
  if (!hpOff) return;
  const long long was = hpEntered(rec), now = fixedMaxHp(rec);
  Json& hp = objectAt(rec, "hp");
  hp["max"] = now;
  // Current points move by as much as the maximum, so damage taken is kept: from 30 to 44, a
  // current 12 becomes 26.
  hp["cur"] = std::clamp(hpCur(rec) + (now - was), 0LL, hpMax(rec));
}

}  // namespace vk
