#pragma once
// Hit points, temporary hit points, death saves, concentration and Hit Dice. The functions here
// change the record and nothing else: the interface remembers the step for undo, commits and tells
// the player.
#include "common/read.hpp"
#include "rules/engine/abilities.hpp"

#include <string>
#include <string_view>

namespace vk {

// Tough adds 2 HP per level while the feat list holds an active feat named "Tough" (trimmed, any
// case). The bonus is worked out, never written into hp.max.
long long hpBonus(const Json& rec);
long long hpBonus(const Json& rec, long long level);
// The hit point maximum: hp.max as the player entered it, the Tough bonus and every live hpMax bonus
// (effects, feats, items); never below 0.
long long hpMax(const Json& rec);
long long hpMax(const Json& rec, const Basis& basis);
// A sheet nobody has made yet: no hit point maximum (`max`, as hpMax gives it) and no name. Such a
// sheet is waiting to be set up, not dying.
bool notSetUp(const Json& rec, long long max);

// The record's numbers as the rules read them: current and temporary hit points (0 or more), a
// death-save counter ("s" or "f", 0-3) and the Hit Dice owned.
long long hpCur(const Json& rec);
long long hpTemp(const Json& rec);
long long deathCount(const Json& rec, std::string_view field);
long long hitDiceTotal(const Json& rec);

// An amount typed by the player: a whole number, fractions cut, at least 0 ("", "abc", "-5" are 0).
long long amountOf(std::string_view typed);

// Carries a changed Tough bonus into current hit points (gaining the feat, or a level with it,
// raises them by as much; losing it lowers them), kept within 0 and the maximum. Returns whether
// the record changed.
bool syncHpBonus(Json& rec);

// Temporary hit points soak damage first. Damage at 0 HP that gets past them is a death-save
// failure (a stable character starts counting again); otherwise reaching 0 HP ends concentration and
// its spell with it, and a character with a hit point maximum falls Unconscious.
void applyDamage(Json& rec, long long amount);
// Healing never passes the maximum (and brings hit points down to it when above). Getting up from
// 0 HP clears both death-save counters and ends Unconscious (so do a natural 20 and a Hit Die).
void applyHeal(Json& rec, long long amount);
// Temporary hit points don't stack: the higher amount stays.
void setTemp(Json& rec, long long amount);

// Whether a field names a death-save counter: "s" successes, "f" failures.
bool isDeathCounter(std::string_view field);
// That counter moved by step, kept within 0-3. Any other field name changes nothing. The third
// success makes the character stable: both counters go back to 0 and `death.stable` is set until
// healed or hurt again. The third failure is death.
void deathAdjust(Json& rec, std::string_view field, long long step);
// Both counters to 0, and not stable any more.
void deathReset(Json& rec);
// Stable at 0 hit points after three successes; dead at 0 hit points with three failures.
bool isStable(const Json& rec);
bool isDead(const Json& rec);
// A natural 20 on a death save: back up with 1 hit point, both counters cleared.
void naturalTwenty(Json& rec);

// The whole concentration record: the spell (empty for none) and the note.
void setConc(Json& rec, std::string spell, std::string note = "");
bool concentrating(const Json& rec);
// The Constitution save that keeps concentration after damage: DC 10 or half the damage (rounded
// down), whichever is higher, at most 30.
long long concentrationDc(long long damage);
// Ending concentration ends its spell: every effect that needs concentration and carries the
// spell's name (trimmed, any case) goes with it. An effect under another name stays.
void endConcentration(Json& rec);
// Concentrating on a spell ends the concentration held before, with its spell.
void startConcentration(Json& rec, std::string spell);

// The Hit Die: faces (at least 1), how many are left, and why one can't be spent now (empty when
// it can).
long long hitDieSize(const Json& rec);
long long hitDiceLeft(const Json& rec);
std::string hitDieRefusal(const Json& rec);
// Spends one Hit Die rolled as `roll` (held to 1..size) with the Constitution modifier `con`: one
// die fewer, and max(0, roll + con) healed up to the maximum. Death saves stay as they are. Returns
// the hit points healed by the roll.
long long spendHitDie(Json& rec, long long roll, long long con);

}  // namespace vk
