#pragma once
// Going up or down one level: the hit points and Hit Dice the level adds or takes, the features it
// brings or takes away, the class numbers that change with it, and the choices it owes. One
// computation gives the preview's rows and, applied, the change, so a row never promises what the
// step does not do. The caller keeps the undo step and commits.
#include "common/json.hpp"
#include "rules/engine/rests.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

enum class LevelStep { Up, Down };

struct LevelChange {
  long long from = 1, to = 1;
  long long hitDie = 0;               // the Hit Die's faces the hit points follow; 0 when none is known
  long long hp = 0;                   // hit point maximum added (up) or taken away (down)
  std::vector<std::string> features;  // brought by the new level (up), or lost with the old one (down)
  bool featOwed = false;              // up: the new level earns a level feat that is not taken yet
  bool subclassOwed = false;          // up: the subclass arrives at the new level and none is chosen
  std::vector<RestRow> rows;          // what the step does, in the order the preview lists it
};

// Why the step can't be taken ("Level 20 is the highest", "Level 1 is the lowest"); empty when it can.
std::string levelRefusal(const Json& rec, LevelStep step);

// The Hit Die a level follows: the class's for the automated classes, else `hd.size` when it is a die
// of the table (d6, d8, d10, d12), else 0 (the player has to name one).
long long levelHitDie(const Json& rec);

// A rolled Hit Die as typed, held to 1..faces ("", "0" and text count as 1).
long long heldRoll(std::string_view typed, long long faces);

// The subclass a record has chosen: a Paladin's `oath`, a Gadgeteer's known `gadg.sub`, another class's
// `subclass` text. Empty when none is.
std::string chosenSubclass(const Json& rec);

// What the step does. Up: the Hit Die's fixed value, or `roll` (held to 1..faces), plus the
// Constitution modifier, at least 1, on the maximum and on current hit points; the Hit Dice total
// follows the level and the dice it gains are left unspent. Down: the maximum loses the fixed value
// plus the Constitution modifier (at least 1), current hit points are held to the new maximum, the
// Hit Dice total follows the level and those left are held to it; feats, increases and choices stay.
// `die` names the Hit Die when the record has none (a class tracked by hand); it is then written.
LevelChange levelChange(const Json& rec, LevelStep step, std::optional<long long> roll = {}, long long die = 0);
LevelChange applyLevelChange(Json& rec, LevelStep step, std::optional<long long> roll = {}, long long die = 0);

// The hit point maximum's change when the Constitution modifier goes from `before` to `after` at
// this level: the difference times the level.
long long conHpChange(const Json& rec, long long before, long long after);
// Moves the maximum by `change` (never below 0) and current hit points with it, held to 0..maximum.
void applyConHpChange(Json& rec, long long change);

// What the level's maximum and Hit Dice should be against what the record holds: the Hit Dice total
// against the level, and the maximum against the range the Hit Die can give at this level (each
// level after the first 1..faces, plus the Constitution modifier, at least 1; a maximum of 0 is one
// not entered yet). The lines name what Level up would have given ("Hit Dice total is 3, your level
// is 4"); empty when both fit.
std::vector<std::string> levelMismatch(const Json& rec);
// The maximum with the fixed value for every level after the first (what Level up gives), the Hit Dice
// total at the level with the dice it gains left unspent. Nothing else changes.
void fixLevelMismatch(Json& rec);
// The fixed-value maximum at the record's level; 0 when no Hit Die is known.
long long fixedMaxHp(const Json& rec);

}  // namespace vk
