#pragma once
// The loader: every record enters the sheet through migrate, whatever version wrote it (the
// previous tool's flat fields, the second layout's lists, the third layout's counts, the current
// layout). It rebuilds a clean current record from defaults(), reads every older name, keeps what
// it does not understand in _extra, and converts a record from before 1.2 as its last step.
//
// Errors are values, not exceptions: migrate and readRecordText return a LoadResult that holds
// either the record or the one sentence that tells the player why the text was refused. Neither
// function throws for any input.
#include "common/read.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// The refusals, word for word as the player sees them after "Could not load: ".
inline constexpr std::string_view NOT_A_CHARACTER = "File does not contain a character object.";
inline constexpr std::string_view FILE_TOO_LARGE = "File is larger than 25 MB.";
inline constexpr std::string_view NOT_JSON = "That file is not valid JSON.";
// A file of 256 levels can be refused too: an unknown top-level field is kept one level further down.
inline constexpr std::string_view NESTED_TOO_DEEP =
    "That file nests its data too deeply \u2014 the sheet keeps at most 256 levels.";
static_assert(MAX_JSON_DEPTH == 256, "NESTED_TOO_DEEP names the limit");

// Largest character file that is read at all: 25 MiB.
inline constexpr std::size_t MAX_FILE_BYTES = 26214400;

struct LoadResult {
  Json record;             // the rebuilt record; null when refused
  std::string error;       // empty on success, else one of the refusals above
  bool converted = false;  // the source was saved before 1.2 (schema below 4, or none) and was converted
  bool ok() const { return error.empty(); }
};

// Rebuilds a record of the current layout from any value. Refused only when raw is not an object
// (a missing value is null): NOT_A_CHARACTER. raw is never changed. raw is expected as parseJson
// gives it (at most MAX_JSON_DEPTH levels); since migrate moves unknown top-level fields one level
// down into _extra, a record that would then nest deeper than MAX_JSON_DEPTH is refused with
// NESTED_TOO_DEEP, so that everything the sheet writes can be read back.
LoadResult migrate(const Json& raw);

// How the loader reads the part of a current record that holds the top-level field key: the
// loader's own reader of that part, run over rec alone. record holds defaults() with the part (and
// the identity, which later parts read) as the loader reads it; keys names the top-level fields
// that part holds. Nothing for a field no part reads (a name kept in _extra).
struct ReadPart {
  Json record;
  std::vector<std::string_view> keys;
};
std::optional<ReadPart> readPart(const Json& rec, std::string_view key);

// The import path for a character's text (a file, a stored record, a roster entry): refuses a text
// over MAX_FILE_BYTES (FILE_TOO_LARGE), text that is not JSON (NOT_JSON), text nested deeper than
// MAX_JSON_DEPTH (NESTED_TOO_DEEP), then migrates. Linear time in the text's length.
LoadResult readRecordText(std::string_view text);

// Older top-level names that migrate reads into the record and does not keep. hdSize, shield and cr
// are read as well (Hit Die size, the shield tick, credits of the flat layouts), so they are
// consumed too rather than also kept in _extra.
// clang-format off
inline constexpr std::array<std::string_view, 63> CONSUMED_NAMES{
    "race",     "classLevelText", "items",      "attune",     "trackers",  "hpMax",         "hpCur",
    "hpTemp",   "hdTotal",        "hdLeft",     "acBase",     "acMisc",    "acNotes",       "shieldEquipped",
    "ds1",      "ds2",            "ds3",        "df1",        "df2",       "df3",           "ds",
    "df",       "preparedSpells", "slotsUsed",  "credits",    "pp",        "gp",            "ep",
    "sp",       "cp",             "poolName",   "poolCur",    "poolMax",   "castClass",     "castAbility",
    "castMode", "age",            "height",     "weight",     "eyes",      "skin",          "marks",
    "appearance", "traits",       "ideals",     "bonds",      "flaws",     "backstory",     "allies",
    "notes",    "treasure",       "feats",      "spells",     "speed",     "saves",         "skills",
    "concentration", "temp",      "hp",         "hd",         "hdSize",    "shield",        "cr"};
// clang-format on
bool isConsumedName(std::string_view name);

// A feat with no name and nothing written in it (no notes, no increase, no bonus) is dropped on
// load. One with notes or numbers but no name is kept: dropping it would lose what the player wrote.
bool isBlankFeat(const Json& feat);

// Sections that the 1.2.5-1.2.6 page redesign replaced: their folds, order and pins are forgotten
// on load so that they do not carry over to the sections that took their place.
struct RetiredSection {
  std::string_view page;
  std::string_view id;
};
inline constexpr std::array<RetiredSection, 10> RETIRED_SECTIONS{{{"ship", "vessel"},
                                                                  {"ship", "condition"},
                                                                  {"ship", "weapons"},
                                                                  {"ship", "systems"},
                                                                  {"ship", "upgrades"},
                                                                  {"ship", "crew-role-actions"},
                                                                  {"ship", "ship-combat"},
                                                                  {"ship", "mecha-battleframes"},
                                                                  {"ship", "explosion-saving-throws"},
                                                                  {"character", "identification"}}};

}  // namespace vk
