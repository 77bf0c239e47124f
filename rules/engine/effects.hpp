#pragma once
// The effects engine: active effects (the record's `effects`), and the bonus records of active feats
// and live items, which behave like permanent effects. Every sum and dice rider of the sheet reads
// the same live set, so a +1 from a ring, a feat or a spell reaches the same numbers the same way.
#include "common/read.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class ItemIndex;

// Whether a bonus record does something: a numeric field not 0, a text field other than dmgType
// not empty, an ability change with a value, a single-save bonus, or a skill bonus (a number not 0,
// a penalty too, since the skill sums apply it; or half proficiency).
bool hasBonus(const Json& bonus);

enum class SourceKind { Effect, Feat, Item };

// One entry of the live set: an active effect, or the bonus record of an active feat or live item.
// It points into the record, so it lives no longer than the record is left unchanged.
struct LiveEntry {
  const Json* fields = nullptr;  // the effect itself, or the feat's or item's bonus record
  std::string name;              // the effect's, feat's or item's name ("Feat", "Item" when empty)
  SourceKind kind = SourceKind::Effect;
  // A weapon, graft or blaster mod: its atk, dmgFlat, dmgDice and dmgType reach only its own attacks,
  // so they read as absent here.
  bool ownAttacksOnly = false;

  // The field by name, or nullptr when absent or dropped.
  const Json* field(std::string_view key) const;
};

// Active feats (not switched off) whose bonus does something, then live items whose magic works and
// whose bonus does something, in record order.
std::vector<LiveEntry> bonusSources(const Json& rec);
// The same with the inventory already indexed (a render indexes it once).
std::vector<LiveEntry> bonusSources(const Json& rec, const ItemIndex& items);
// Switched-on effects, except spell effects while a Dead Magic Zone is on (they pause).
std::vector<LiveEntry> activeFx(const Json& rec);
// activeFx followed by bonusSources.
std::vector<LiveEntry> liveFx(const Json& rec);
std::vector<LiveEntry> liveFx(const Json& rec, const ItemIndex& items);

// The sum over the live set of a field read as a whole number (absent or not a number: 0).
long long effSum(const std::vector<LiveEntry>& live, std::string_view field);
long long effSum(const Json& rec, std::string_view field);

// A dice rider: dice added to a roll beside its modifier (Bless: 1d4 on saves).
struct Rider {
  std::string source;  // the entry's name
  std::string dice;    // as written ("1d4")
  std::string type;    // the entry's dmgType, or empty
};
// Every live entry whose field is not empty, in live-set order.
std::vector<Rider> effDice(const std::vector<LiveEntry>& live, std::string_view field);
std::vector<Rider> effDice(const Json& rec, std::string_view field);
std::vector<Rider> atkRiders(const Json& rec);   // effDice of atkDice
std::vector<Rider> saveRiders(const Json& rec);  // effDice of saveDice
// " +1d4 +1d6": each rider as a blank, a plus sign and its dice.
std::string riderText(const std::vector<Rider>& riders);
// "Bless 1d4 · Ring 1d6": each rider as its source, a blank and its dice, joined by " · ".
std::string riderNames(const std::vector<Rider>& riders);

// An effect's duration as text: its trimmed `dur`, else (files from before `dur`) the trimmed text
// after the first "—" of its source, else empty.
std::string fxDurText(const Json& effect);
// The duration in minutes; nullopt when it lasts until removed (or the text names no duration).
std::optional<double> fxMinutes(const Json& effect);
// Whether a rest ends the effect by its duration alone: known and shorter than the rest (a Long Rest
// counts 480 minutes, a Short Rest 60). One-shot and concentration effects are the rest's own rule.
bool fxEnded(const Json& effect, bool longRest);

// A new effect in its normal form, switched on, with a fresh id, every number 0 and every text empty
// but its name and source.
Json blankEffect(std::string_view name, std::string_view source);

// The one-line summary of an effect or a bonus record: its parts joined by " · ", signed numbers
// with a true minus sign; "no numeric effect" when it has none.
std::string fxSummary(const Json& effectOrBonus);

}  // namespace vk
