// The guide's numbers: the ability scores (standard array, point buy or the player's rolls, with the
// background's increases on top) and the level with its hit points.
#include "common/num.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/character_making.hpp"
#include "rules/engine/hit_points.hpp"
#include "ui/parts/guide_state.hpp"

#include <algorithm>

namespace vk {

namespace {

std::string n(long long v) { return std::to_string(v); }

// "str" -> "Str".
std::string capital(std::string_view k) {
  std::string out(k);
  // Plain ASCII arithmetic that expects a lower-case first letter: 's' is 115, and 115 - 97 + 65 =
  // 83, which is 'S'. A capital passed in would come out as some other character.
  if (!out.empty()) out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// Who holds a standard-array value: "(STR)" beside a value another ability has.
std::string holder(const NewCharacter& nc, long long value, std::size_t self) {
  // The ability being drawn is skipped, so its own value carries no mark. The first match is
  // enough, because setChoice lets a standard value sit with one ability at a time.
  for (std::size_t i = 0; i < ABILS.size(); ++i)
    if (i != self && nc.standard[i] == value) return " (" + uppered(ABILS[i]) + ")";
  return "";
}

// Draws the input for ability i under the current method. Each method has its own array in nc, so
// switching between methods keeps what was entered under the others.
std::string control(const NewCharacter& nc, std::size_t i) {
  const std::string k(ABILS[i]);
  const std::string name(abilName(k));
  switch (nc.method) {
    case ScoreMethod::Standard: {
      // "0" stands for no value given. Picking it clears this ability and takes nothing from
      // another.
      std::vector<Opt> o{{"0", "\u2014"}};
      for (int v : STANDARD_ARRAY) o.emplace_back(n(v), n(v) + holder(nc, v, i));
      return guideSelect(name, "std." + k, n(nc.standard[i]), o);
    }
    case ScoreMethod::PointBuy: {
      // These tests match the ones setChoice makes before it changes a bought score, so a button
      // is enabled just when its click would have an effect.
      const bool down = nc.bought[i] > POINT_BUY_MIN, up = pointBuyCanRaise(nc.bought, i);
      return "<div class=\"fld\"><span class=\"flabel\">" + esc(name) + "</span><span class=\"row\">" +
             btn("\u2212", "guide-set",
                 arg("k", "buy." + k) + arg("value", "down") + " aria-label=\"Lower " + name + "\"" +
                     (down ? "" : " disabled"),
                 "sm") +
             "<b class=\"guide-buy\">" + n(nc.bought[i]) + "</b>" +
             btn("+", "guide-set",
                 arg("k", "buy." + k) + arg("value", "up") + " aria-label=\"Raise " + name + "\"" +
                     (up ? "" : " disabled"),
                 "sm") +
             "</span></div>";
    }
    case ScoreMethod::Rolled:
      // A stored 0 means nothing typed and shows as an empty field. The key, such as "rollStr",
      // must stay the same as the one typedFields builds, or Back and Next would not find the
      // text.
      return guideNumber(name, "roll" + capital(k), nc.rolled[i] ? n(nc.rolled[i]) : "", ROLLED_MIN, ROLLED_MAX);
  }
  return "";
}

// Puts the sign apart from the digits for the Constitution column: -1 gives a minus sign, a space
// and 1, while 0 gives "+ 0".
std::string signed_(long long v) { return v < 0 ? "\u2212 " + n(-v) : "+ " + n(v); }

}  // namespace

// The inputs show the raw choices in nc. The Score and Modifier columns come from draft, so they
// show the result as the record would hold it.
std::string scoresStep(const Guide& g, const Json& draft) {
  const NewCharacter& nc = g.nc;
  std::string body = "<div class=\"row\">" +
                     guideButton("Standard array", "method", "standard", nc.method == ScoreMethod::Standard) +
                     guideButton("Point buy", "method", "buy", nc.method == ScoreMethod::PointBuy) +
                     guideButton("My own rolls", "method", "rolled", nc.method == ScoreMethod::Rolled) + "</div>";
  switch (nc.method) {
    case ScoreMethod::Standard:
      body += "<p class=\"hint\">Give each of 15, 14, 13, 12, 10 and 8 to one ability. A value given again moves "
              "there.</p>";
      break;
    case ScoreMethod::PointBuy: {
      const long long left = pointBuyLeft(nc.bought);
      body += "<p><b>" + esc("Points left: " + n(left) + " of " + n(POINT_BUY_BUDGET)) +
              "</b> <span class=\"hint\">Scores 8 to 15; 9 to 13 cost one point a step, 14 costs 7 and 15 costs 9 "
              "in all.</span></p>";
      break;
    }
    case ScoreMethod::Rolled:
      body += "<p class=\"hint\">" +
              esc("Type the scores you rolled (" + n(ROLLED_MIN) + " to " + n(ROLLED_MAX) +
                  "); an ability left empty keeps its score.") +
              "</p>";
      break;
  }
  const Scores inc = backgroundIncreases(nc);
  body += "<table class=\"guide-scores\"><thead><tr><th scope=\"col\">Ability</th><th scope=\"col\">Background"
          "</th><th scope=\"col\">Score</th><th scope=\"col\">Modifier</th></tr></thead><tbody>";
  const Json& abil = draft["abilities"];
  for (std::size_t i = 0; i < ABILS.size(); ++i) {
    // An ability the draft does not hold counts as 10.
    const long long score = whole(abil.value(std::string(ABILS[i]), Json(10)));
    body += "<tr class=\"ab-" + std::string(ABILS[i]) + "\"><td>" + control(nc, i) + "</td><td>" +
            (inc[i] ? "+" + n(inc[i]) : std::string()) + "</td><td><b>" + n(score) + "</b></td><td>" +
            esc(sMod(mod(score))) + "</td></tr>";
  }
  return body + "</tbody></table>";
}

std::string levelStep(const Guide& g, const Json& draft) {
  const NewCharacter& nc = g.nc;
  std::vector<Opt> levels;
  for (int l = 1; l <= 20; ++l) levels.emplace_back(n(l));
  std::string body = guideSelect("Level", "level", n(nc.level), levels);
  const long long die = chosenHitDie(nc);
  // Without a Hit Die none of the figures below can be worked out, so the step ends with the level
  // select and a note.
  if (die == 0)
    return body + "<p class=\"note warn\">Choose your class's Hit Die on the Class step: the hit points follow "
                  "from it.</p>";
  // Read from the draft, not the saved record, so a Constitution set on the scores step already
  // counts here.
  const long long con = mod(whole(draft["abilities"].value("con", Json(10))));
  body += "<div class=\"row\">" + guideButton("Fixed hit points", "hpMode", "fixed", !nc.rolledHp) +
          guideButton("My own rolls", "hpMode", "rolled", nc.rolledHp) + "</div>";
  body += "<table class=\"guide-hp\"><thead><tr><th scope=\"col\">Level</th><th scope=\"col\">Hit Die</th>"
          "<th scope=\"col\">Constitution</th><th scope=\"col\">Hit points</th></tr></thead><tbody>";
  for (long long l = 1; l <= nc.level; ++l) {
    std::optional<long long> roll;
    // hpRolls starts at level 2, so level 2 is index 0 and level 5 is index 3. At level 1 the cast
    // wraps to a huge number, but the l >= 2 test comes first and the index is not used.
    const auto at = static_cast<std::size_t>(l - 2);
    // The roll stays empty under fixed hit points, when the list is too short, or when the entry
    // is 0. Rolls typed earlier survive a switch to fixed; they are just not read.
    if (l >= 2 && nc.rolledHp && at < nc.hpRolls.size() && nc.hpRolls[at] > 0) roll = nc.hpRolls[at];
    std::string dieCell = l == 1 ? n(die) + " (the maximum)" : n(roll.value_or(fixedHp(die)));
    // Level 1 keeps its plain cell in both modes. An empty field falls back to the fixed value,
    // which is why the label names it.
    if (l >= 2 && nc.rolledHp)
      dieCell = guideNumber("Roll of 1d" + n(die) + " (empty: " + n(fixedHp(die)) + ")", "hp" + n(l),
                            roll ? n(*roll) : "", 1, die);
    body += "<tr><td>" + n(l) + "</td><td>" + dieCell + "</td><td>" + esc(signed_(con)) + "</td><td><b>" +
            n(levelHp(die, con, l, roll)) + "</b></td></tr>";
  }
  body += "</tbody></table>";
  // The stored maximum without the bonus, needed only to show the sum. With 44 stored and a bonus
  // of 8 the line reads (44 + 8 Tough).
  const long long max = whole(draft["hp"].value("max", Json(0)));
  std::string total = "Hit point maximum " + n(hpMax(draft)) + " \u00b7 Hit Dice " + n(nc.level) + "d" + n(die) +
                      ", all left";
  // Replaces the whole line instead of adding to it, because the sum belongs in the middle, before
  // the Hit Dice.
  if (const long long tough = hpBonus(draft); tough > 0)
    total = "Hit point maximum " + n(hpMax(draft)) + " (" + n(max) + " + " + n(tough) + " Tough) \u00b7 Hit Dice " +
            n(nc.level) + "d" + n(die) + ", all left";
  body += "<p><b>" + esc(total) + "</b></p>";
  return body +
         "<p class=\"hint\">" +
         esc("Level 1 takes the Hit Die's maximum; each level after adds " + n(fixedHp(die)) +
             " (or your roll) plus your Constitution modifier, at least 1 a level.") +
         "</p>";
}

}  // namespace vk
