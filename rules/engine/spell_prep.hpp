#pragma once
// The Paladin's prepared list and the spell list as the Spells page shows it: which spells are
// listed, which match a search, what counts toward the prepared limit, and the changes preparing
// makes. Granted spells (oath spells, Divine Smite, Find Steed) never enter the list.
#include "common/read.hpp"
#include "rules/data/spells.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

// Whether a spell name is always prepared at this character's level.
bool isGranted(const Json& rec, std::string_view name);
// The player's chosen names: each text entry of `prepared` once, in list order, granted ones left out.
// Names of no spell (custom entries) count like any other.
std::vector<std::string> preparedChosen(const Json& rec);
long long preparedCount(const Json& rec);
bool isPrepared(const Json& rec, std::string_view name);
// The chosen names have reached the class table's limit.
bool atPrepLimit(const Json& rec);

// Adds a name to the end of `prepared` (making the list when missing or malformed).
void prepareName(Json& rec, std::string name);
// Removes every entry equal to the name.
void unprepareName(Json& rec, std::string_view name);

// The level filter of the list: "1" to "5" keep that level; anything else ("all") keeps every level.
int levelFilter(std::string_view filter);
// The spells of the Paladin list for this character, in table order: an oath-only spell only while
// the oath grants it, of the filtered level, whose "{name} {school} {rules text}" holds the trimmed
// search text without regard to letter case.
std::vector<const Spell*> listedSpells(const Json& rec, std::string_view query, std::string_view filter);

}  // namespace vk
