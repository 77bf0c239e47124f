/*
 * Turns the guide's choices into a finished character. Small rule functions work out scores,
 * background increases and hit points from the choices alone, and makeCharacter writes their
 * results to the record, adding a row of text for what it wrote. Its order matters: class and
 * level go in first, because the limits on prepared spells, AI skills and gadgets are read back
 * from the record, and hit points go in last, because they need the final Constitution. A choice
 * that is blank, unknown or over a limit is passed over and does not stop the rest. draftCharacter
 * runs the same steps on a copy.
 */
#include "rules/engine/new_character.hpp"

#include "common/join.hpp"
#include "common/num.hpp"
#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/character_making.hpp"
#include "rules/data/classes.hpp"
#include "rules/data/feats.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/gadgets.hpp"
#include "rules/data/paladin.hpp"
#include "rules/data/weapons.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/class_setup.hpp"
#include "rules/engine/gadget_ops.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "record/record.hpp"

#include <algorithm>

namespace vk {

namespace {

std::string n(long long v) { return std::to_string(v); }

// The key must be one of the six ability keys, since the result is used as an index unchecked;
// callers pass a literal or a key already found among the background's abilities.
std::size_t place(std::string_view key) { return static_cast<std::size_t>(abilIndex(key)); }

bool has(const std::vector<std::string>& list, std::string_view v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Gives a writable object under the key, creating it when absent. A value of another type (null,
// text, a list) is replaced by an empty object, so its old content is lost.
Json& objectAt(Json& rec, const char* key) {
  Json& o = rec[key];
  if (!o.is_object()) o = Json::object();
  return o;
}

// The catalogue feat an origin feat's text names: the exact name, else the name before a bracketed
// choice ("Magic Initiate (Wizard)").
const Feat* originFeat(std::string_view feat) {
  if (const Feat* f = findFeat(feat)) return f;
  if (const std::size_t open = feat.find(" ("); open != std::string_view::npos) return findFeat(feat.substr(0, open));
  return nullptr;
}

// "+2 STR, +1 WIS" for the increases given.
std::string increaseText(const Scores& inc) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < ABILS.size(); ++i)
    if (inc[i] != 0) parts.push_back("+" + n(inc[i]) + " " + uppered(ABILS[i]));
  return joinText(parts, ", ");
}

// Only sets ticks and clears none, so background and class skills add up with those the record
// already had.
void tickSkills(Json& rec, const std::vector<std::string>& skills) {
  Json& prof = objectAt(rec, "skillProf");
  for (const std::string& s : skills) prof[s] = true;
}

}  // namespace

// ---- ability scores ----

std::optional<long long> pointBuyCost(long long score) {
  if (score < POINT_BUY_MIN || score > POINT_BUY_MAX) return std::nullopt;
  // The table starts at the lowest score, so a score of 8 reads entry 0 and 15 reads entry 7; the
  // range test above keeps the index inside it.
  return POINT_BUY_COST[static_cast<std::size_t>(score - POINT_BUY_MIN)];
}

long long pointBuyLeft(const Scores& scores) {
  long long spent = 0;
  // A score outside the range is priced as the nearest end of it, so an odd value can't drop out
  // of the sum.
  for (long long s : scores) spent += pointBuyCost(std::clamp<long long>(s, POINT_BUY_MIN, POINT_BUY_MAX)).value_or(0);
  return POINT_BUY_BUDGET - spent;
}

bool pointBuyCanRaise(const Scores& scores, std::size_t i) {
  if (i >= scores.size() || scores[i] >= POINT_BUY_MAX) return false;
  // Tries the raise on a copy and prices the whole set again, because the cost of one step depends
  // on the score it starts from.
  Scores up = scores;
  ++up[i];
  return pointBuyLeft(up) >= 0;
}

std::optional<long long> rolledScore(std::string_view typed) {
  const std::string_view t = trimmed(typed);
  // Only plain digits pass: "12a", "-3" and "+5" are refused here and not read as the number they
  // contain.
  if (t.empty() || leadingDigits(t).size() != t.size()) return std::nullopt;
  const long long v = whole(t);
  if (v < ROLLED_MIN || v > ROLLED_MAX) return std::nullopt;
  return v;
}

Scores methodScores(const NewCharacter& nc, const Scores& current) {
  Scores out = current;
  for (std::size_t i = 0; i < out.size(); ++i) {
    switch (nc.method) {
      case ScoreMethod::Standard:
        if (nc.standard[i] != 0) out[i] = nc.standard[i];
        break;
      // Point buy has no open state, so it replaces the current score every time, where the other
      // two methods can leave it alone.
      case ScoreMethod::PointBuy: out[i] = std::clamp<long long>(nc.bought[i], POINT_BUY_MIN, POINT_BUY_MAX); break;
      case ScoreMethod::Rolled:
        if (nc.rolled[i] >= ROLLED_MIN && nc.rolled[i] <= ROLLED_MAX) out[i] = nc.rolled[i];
        break;
    }
  }
  return out;
}

// ---- backgrounds ----

std::vector<std::string> backgroundAbilities(const Background& bg) {
  std::vector<std::string> out;
  for (std::string_view part : commaParts(bg.abilities))
    if (const std::string k = lowered(part); isAbil(k)) out.push_back(k);
  // Text that names no ability, such as a roll or a free choice, opens all six. That also makes
  // offersOneEach false for it, as six is not three.
  if (out.empty())
    for (std::string_view k : ABILS) out.emplace_back(k);
  return out;
}

bool offersOneEach(const Background& bg) { return backgroundAbilities(bg).size() == 3; }

Scores backgroundIncreases(const NewCharacter& nc) {
  Scores inc{};
  const Background* bg = findBackground(nc.background);
  if (!bg) return inc;
  const std::vector<std::string> allowed = backgroundAbilities(*bg);
  if (nc.split == BackgroundSplit::OneEach) {
    if (allowed.size() != 3) return inc;
    for (const std::string& k : allowed) inc[place(k)] = 1;
    return inc;
  }
  // The first test also catches a choice not made yet, when both keys are still empty. Nothing is
  // given for half a choice: a valid +2 with a missing +1 yields no increase at all.
  if (nc.plus2 == nc.plus1 || !has(allowed, nc.plus2) || !has(allowed, nc.plus1)) return inc;
  inc[place(nc.plus2)] = 2;
  inc[place(nc.plus1)] = 1;
  return inc;
}

Scores withIncreases(const Scores& scores, const Scores& increases) {
  Scores out = scores;
  // A 19 with +2 becomes 20, not 21. The test against the cap comes first so that a score already
  // at 22 stays 22 and is not pulled down by the min.
  for (std::size_t i = 0; i < out.size(); ++i)
    if (increases[i] > 0 && out[i] < BACKGROUND_CAP) out[i] = std::min<long long>(out[i] + increases[i], BACKGROUND_CAP);
  return out;
}

std::vector<std::string> backgroundSkills(const Background& bg) {
  std::vector<std::string> out;
  for (std::string_view part : commaParts(bg.skills))
    if (findRow(SKILLS, &Skill::name, part)) out.emplace_back(part);
  return out;
}

bool backgroundFeatKnown(const Background& bg) { return originFeat(bg.feat) != nullptr; }

// ---- hit points ----

long long fixedHp(long long hitDie) {
  const HitDieRow* r = findHitDie(static_cast<int>(hitDie));
  return r ? r->fixed : 0;
}

long long levelHp(long long hitDie, long long conMod, long long level, std::optional<long long> roll) {
  long long die = fixedHp(hitDie);
  // Level 1 takes the full die and ignores a roll. Later a roll of 0 means not typed and leaves
  // the fixed value, while a 12 on a d10 counts as 10.
  if (level <= 1) die = hitDie;
  else if (roll && *roll > 0) die = std::clamp(*roll, 1LL, std::max(1LL, hitDie));
  // The floor holds for each level on its own, not for the sum: a d6 at its fixed 4 with a
  // modifier of -5 would be -1 and gives 1.
  return std::max(1LL, die + conMod);
}

long long chosenHitDie(const NewCharacter& nc) {
  // A class in the table decides its own die, and whatever was picked in hitDie is ignored. For
  // the player's own class a die not in the table reads as 0, which callers take as not chosen.
  if (const ClassInfo* c = findClassInfo(nc.className)) return c->hitDie;
  return findHitDie(static_cast<int>(nc.hitDie)) ? nc.hitDie : 0;
}

long long startingHp(const NewCharacter& nc, long long conMod) {
  const long long die = chosenHitDie(nc), level = std::clamp(nc.level, 1LL, 20LL);
  if (die == 0) return 0;
  long long total = 0;
  // With a d10, Constitution +2 and level 3 on fixed values this adds 12, 8 and 8, so 28.
  for (long long l = 1; l <= level; ++l) {
    std::optional<long long> roll;
    // The first roll belongs to level 2, hence the offset of two. At level 1 the subtraction wraps
    // to a huge index, so the l >= 2 test below must stay.
    const std::size_t at = static_cast<std::size_t>(l - 2);
    if (nc.rolledHp && l >= 2 && at < nc.hpRolls.size()) roll = nc.hpRolls[at];
    total += levelHp(die, conMod, l, roll);
  }
  return total;
}

// ---- the whole ----

std::vector<std::string> guideProblems(const NewCharacter& nc) {
  std::vector<std::string> out;
  if (trimmed(nc.className).empty()) out.push_back("Name your class, or choose Paladin or Gadgeteer");
  else if (chosenHitDie(nc) == 0)
    out.push_back("Choose the Hit Die of your class");
  return out;
}

std::vector<RestRow> makeCharacter(Json& rec, const NewCharacter& nc) {
  std::vector<RestRow> rows;
  auto row = [&](std::string label, std::string text) { rows.push_back({std::move(label), std::move(text)}); };

  if (const std::string_view name = trimmed(nc.name); !name.empty()) {
    rec["name"] = std::string(name);
    row("Name", std::string(name));
  }
  if (const std::string_view player = trimmed(nc.player); !player.empty()) {
    rec["player"] = std::string(player);
    row("Player", std::string(player));
  }
  if (!nc.species.empty()) {
    rec["species"] = nc.species;
    row("Species", nc.species);
  }

  // Class and level, then what the class sets up.
  const long long level = std::clamp(nc.level, 1LL, 20LL);
  const ClassInfo* cls = findClassInfo(nc.className);
  const std::string className(trimmed(nc.className));
  if (!className.empty()) rec["className"] = className;
  // Written before the class parts below, whose limits read the level from the record; moved
  // further down, they would be worked out for the old level.
  rec["level"] = level;
  row("Class", className.empty() ? text(rec, "className") : className);
  row("Level", n(level));
  // An oath needs level 3 and a known key; otherwise the record keeps the oath it had.
  if (cls && cls->key == "paladin" && level >= 3 && findOath(nc.oath)) {
    rec["oath"] = nc.oath;
    row("Sacred Oath", std::string(findOath(nc.oath)->name));
  }
  if (cls && cls->key == "gadgeteer" && level >= 3 && findGadgeteerSubclass(nc.subclass)) {
    objectAt(rec, "gadg")["sub"] = nc.subclass;
    row("Subclass", std::string(findGadgeteerSubclass(nc.subclass)->name));
  }
  const long long die = chosenHitDie(nc);
  if (cls) {
    // Has to be read before applyClassBasics, so that the row names what the record lacked and not
    // what it holds afterwards.
    const std::vector<std::string> missing = missingProfs(rec, *cls);
    applyClassBasics(rec, *cls);
    row("Saving throws", uppered(cls->saves[0]) + ", " + uppered(cls->saves[1]));
    row("Proficiencies added", missing.empty() ? std::string("none needed") : joinText(missing, ", "));
  }
  // With no known die both the Hit Dice here and the hit points at the end are left as they were.
  if (die > 0) {
    Json& hd = objectAt(rec, "hd");
    hd["size"] = die;
    hd["total"] = level;
    hd["left"] = level;  // a new character has all its Hit Dice
    row("Hit Dice", n(level) + "d" + n(die) + ", all left");
  }

  // Ability scores: the method's, then the background's increases.
  const Scores current = effAbBase(rec);
  const Scores inc = backgroundIncreases(nc);
  // The increases go on top of the method's scores: a 15 from the array with +2 is stored as 17.
  const Scores scores = withIncreases(methodScores(nc, current), inc);
  Json& abil = objectAt(rec, "abilities");
  std::vector<std::string> scoreText;
  for (std::size_t i = 0; i < ABILS.size(); ++i) {
    abil[std::string(ABILS[i])] = scores[i];
    scoreText.push_back(uppered(ABILS[i]) + " " + n(scores[i]) + " (" + sMod(mod(scores[i])) + ")");
  }
  row("Ability scores", joinText(scoreText, ", "));

  if (!nc.background.empty()) {
    rec["background"] = nc.background;
    const Background* bg = findBackground(nc.background);
    row("Background", nc.background);
    if (const std::string incText = increaseText(inc); !incText.empty()) row("Background increases", incText);
    if (bg) {
      const std::vector<std::string> skills = backgroundSkills(*bg);
      tickSkills(rec, skills);
      row("Background skills", skills.empty() ? std::string(bg->skills) + " \u2014 tick them on the Character page"
                                              : joinText(skills, ", "));
      if (const Feat* f = originFeat(bg->feat)) {
        // Compares the whole text with its bracketed choice, so "Magic Initiate (Wizard)" is not
        // taken for the same feat with another choice.
        bool taken = false;
        for (const Json& e : listOf(rec, "feats"))
          if (text(e, "name") == bg->feat) taken = true;
        if (taken && !f->repeatable) {
          row("Origin feat", std::string(bg->feat) + " (already in your feats)");
        } else {
          Json& feats = rec["feats"];
          if (!feats.is_array()) feats = Json::array();
          feats.push_back(Json{{"id", uid()},
                               {"name", std::string(bg->feat)},
                               {"category", "Origin"},
                               {"notes", ""},
                               {"active", true},
                               {"src", f->page > 0 ? "VK p." + n(f->page) : std::string("2024 PHB")}});
          row("Origin feat", std::string(bg->feat));
        }
      } else {
        row("Origin feat", std::string(bg->feat) + " \u2014 yours to choose: add it from the feat catalogue");
      }
    }
  }

  if (cls) {
    std::vector<std::string> skills;
    // Skills outside the class list are dropped, and the first ones in order win once the class's
    // number is reached.
    for (const std::string& s : nc.skills)
      if (std::find(cls->skills.begin(), cls->skills.end(), s) != cls->skills.end() &&
          skills.size() < static_cast<std::size_t>(cls->skillChoices))
        skills.push_back(s);
    if (!skills.empty()) {
      tickSkills(rec, skills);
      row("Class skills", joinText(skills, ", "));
    }
    std::vector<std::string> masteries;
    for (const std::string& w : nc.masteries)
      if (const WeaponRow* wr = findWeapon(w); wr && masteries.size() < MAX_MASTERIES)
        masteries.push_back(std::string(wr->name) + " (" + std::string(wr->mastery) + ")");
    if (!masteries.empty()) {
      // Replaces the whole list, unlike the skill ticks; with no valid pick the old list stays.
      rec["masteries"] = masteries;
      row("Weapon Mastery", joinText(masteries, ", "));
    }
  }
  if (cls && cls->key == "paladin") {
    if (level >= 2 && findRow(FIGHTING_STYLES, &FightingStyle::name, nc.fightingStyle)) {
      rec["fightingStyle"] = nc.fightingStyle;
      row("Fighting Style", nc.fightingStyle);
    }
    std::vector<std::string> prepared;
    // The limit is asked of the record, so it follows the level and class written above; repeats
    // don't use up a place.
    for (const std::string& s : nc.prepared)
      if (static_cast<long long>(prepared.size()) < preparedMax(rec) && !has(prepared, s)) prepared.push_back(s);
    if (!prepared.empty()) {
      rec["prepared"] = prepared;
      row("Prepared spells", joinText(prepared, ", "));
    }
  }
  if (cls && cls->key == "gadgeteer") {
    Json& gadg = objectAt(rec, "gadg");
    if (const GadProto* p = findAlphaPrototype(nc.prototype)) {
      gadg["proto"] = nc.prototype;
      gadg["frameOn"] = false;
      gadg["macHp"] = nullptr;
      row("Alpha Prototype", std::string(p->name));
    }
    std::vector<std::string> ai;
    for (const std::string& s : nc.aiSkills)
      if (std::find(AI_SKILLS.begin(), AI_SKILLS.end(), s) != AI_SKILLS.end() && !has(ai, s) &&
          static_cast<long long>(ai.size()) < aiSkillMax(rec))
        ai.push_back(s);
    if (!ai.empty()) {
      gadg["aiSkills"] = ai;
      row("AI Companion skills", joinText(ai, ", "));
    }
    std::vector<std::string> added;
    // Each gadget is added before the next is tested, so a refusal takes the earlier picks into
    // account and the order of the choices can decide which ones get in.
    for (const std::string& k : nc.gadgets)
      if (const Gadget* g = findGadget(k); g && gadgetAddRefusal(rec, *g).empty()) {
        addGadget(rec, *g);
        added.emplace_back(g->name);
      }
    if (!added.empty()) row("Gadgets", joinText(added, ", "));
  }
  if (cls && (nc.kit == "A" || nc.kit == "B")) {
    takeKit(rec, *cls, nc.kit == "A");
    row("Starting equipment", nc.kit == "A" ? std::string(cls->kitText)
                                            : n(cls->creditsInsteadOfKit) + " CR instead of the kit");
  }

  // Hit points last: they follow the Constitution the scores above gave.
  if (die > 0) {
    const long long con = mod(scores[place("con")]);
    const long long max = startingHp(nc, con);
    Json& hp = objectAt(rec, "hp");
    // The maximum goes in first because hpMax(rec) reads the record: current hit points are then
    // set to the full maximum as the rest of the program counts it, and the row shows that number
    // too.
    hp["max"] = max;
    hp["temp"] = 0;
    hp["bonusApplied"] = hpBonus(rec);
    hp["cur"] = hpMax(rec);
    rec["death"] = Json{{"s", 0}, {"f", 0}};
    std::string how = "level 1: " + n(die) + " " + (con < 0 ? "\u2212 " + n(-con) : "+ " + n(con));
    if (level > 1) {
      if (nc.rolledHp) how += "; later levels: your rolls " + plus(con) + " each";
      else how += "; each later level: " + n(fixedHp(die)) + " " + (con < 0 ? "\u2212 " + n(-con) : "+ " + n(con));
      how += ", at least 1 a level";
    }
    row("Hit points", n(hpMax(rec)) + " (" + how + ")");
  }
  return rows;
}

// Uses makeCharacter itself on a copy, so the draft can't differ in its rules from the real thing
// and the caller's record stays untouched.
Json draftCharacter(const Json& rec, const NewCharacter& nc) {
  Json draft = rec;
  makeCharacter(draft, nc);
  return draft;
}

}  // namespace vk
