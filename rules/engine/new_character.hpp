#pragma once
// Making a character in one go: the choices the guide collects, the rules they follow (point buy,
// the standard array, a background's increases, hit points per level) and the record they make.
// Nothing here touches the record until makeCharacter; the caller keeps the undo step and commits.
#include "common/json.hpp"
#include "rules/data/backgrounds.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/rests.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// How the ability scores are made.
enum class ScoreMethod { Standard, PointBuy, Rolled };
// A background's increases: +2 to one of its abilities and +1 to another, or +1 to all three.
enum class BackgroundSplit { TwoOne, OneEach };

struct NewCharacter {
  std::string name, player, species, background;
  BackgroundSplit split = BackgroundSplit::TwoOne;
  std::string plus2, plus1;  // ability keys for +2 and +1 (TwoOne)

  std::string className = "Paladin";  // "Paladin", "Gadgeteer" or the player's own class
  long long hitDie = 0;               // the player's own class: its Hit Die faces (0 = not chosen)

  ScoreMethod method = ScoreMethod::Standard;
  Scores standard{};                 // the array value given to each ability, 0 when none yet
  Scores bought{8, 8, 8, 8, 8, 8};   // point buy
  Scores rolled{};                   // typed in, 0 when not typed

  long long level = 1;
  bool rolledHp = false;
  std::vector<long long> hpRolls;  // the player's roll for level 2, 3, ... (0 = not typed: the fixed value)

  std::vector<std::string> skills;      // class skills chosen
  std::string fightingStyle;            // Paladin, from level 2
  std::vector<std::string> masteries;   // weapon names, at most two
  std::string oath;                     // Paladin, from level 3 ("gamma", "sun")
  std::string subclass;                 // Gadgeteer subclass key from level 3
  std::string prototype;                // Gadgeteer Alpha Prototype key
  std::vector<std::string> aiSkills;    // Gadgeteer AI Companion skills
  std::vector<std::string> prepared;    // Paladin spells
  std::vector<std::string> gadgets;     // Gadgeteer gadget keys
  std::string kit;                      // "A", "B" or "" for none
};

// ---- ability scores ----
// The cost of one score in point buy; nullopt outside 8..15.
std::optional<long long> pointBuyCost(long long score);
// What is left of the 27 points (negative when overspent).
long long pointBuyLeft(const Scores& scores);
// Whether the score at index i may go one up: within 15 and with points enough left.
bool pointBuyCanRaise(const Scores& scores, std::size_t i);
// A typed score held to 1..30; nullopt for text, or a number outside that range.
std::optional<long long> rolledScore(std::string_view typed);
// The scores the method gives; an ability the method leaves open (a standard-array value not given, a
// score not typed) keeps `current`.
Scores methodScores(const NewCharacter& nc, const Scores& current);

// ---- backgrounds ----
// The ability keys a background may raise: its three, or all six when it names none (a roll or a choice).
std::vector<std::string> backgroundAbilities(const Background& bg);
// Whether the background offers +1 to all three.
bool offersOneEach(const Background& bg);
// The increases the choice gives, per ability; none for a background not in the table or an
// incomplete choice (+2 and +1 on one ability, or on one it cannot raise).
Scores backgroundIncreases(const NewCharacter& nc);
// The scores after the background: each increase stops at 20 (a score already above stays).
Scores withIncreases(const Scores& scores, const Scores& increases);
// The background's skills that are skill names (none for a roll).
std::vector<std::string> backgroundSkills(const Background& bg);
// The catalogue feat a background's origin feat names ("Magic Initiate (Wizard)" is Magic Initiate);
// false for a roll or a choice.
bool backgroundFeatKnown(const Background& bg);

// ---- hit points ----
// The fixed hit points of a Hit Die for a level after the first (d6 4, d8 5, d10 6, d12 7); 0 for
// any other die.
long long fixedHp(long long hitDie);
// The hit points a level adds: level 1 the Hit Die's maximum, later levels the roll (when given,
// held to 1..faces) or the fixed value; plus the Constitution modifier; at least 1.
long long levelHp(long long hitDie, long long conMod, long long level, std::optional<long long> roll = {});
// The Hit Die faces of the chosen class (the class's own for the automated classes).
long long chosenHitDie(const NewCharacter& nc);
// The hit point maximum the choices give before Tough or bonuses: levelHp for every level.
long long startingHp(const NewCharacter& nc, long long conMod);

// ---- the whole ----
// What still needs a choice before the character can be made ("Choose the Hit Die of your class").
std::vector<std::string> guideProblems(const NewCharacter& nc);
// Makes the character on the record and returns what changed, row by row, in the order the review
// lists it. Only the fields the choices name change (a step skipped changes nothing).
std::vector<RestRow> makeCharacter(Json& rec, const NewCharacter& nc);
// The record as makeCharacter would leave it (the draft the guide reads its limits from).
Json draftCharacter(const Json& rec, const NewCharacter& nc);

}  // namespace vk
