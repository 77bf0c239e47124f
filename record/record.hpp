#pragma once
// The character record: one tree of named fields that is at the same time the save format.
// Key order matters: it is the order of the keys in every file the sheet writes.
#include "common/read.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

inline constexpr int SCHEMA = 4;
inline constexpr std::string_view APP_TAG = "vk-crew-cadrex";

// A new record with every field at its default, in record order.
Json defaults();

// The item record the sheet writes, built from any item-like value (fifteen fixed keys, then the
// optional ones under their rules). A value that is not an object gives an empty item.
Json normItem(const Json& src);
// The sparse bonus record: only what does something, in a fixed order; an empty bonus is {}.
Json cleanBonus(const Json& src);
// The ability-increase record of a feat: non-zero whole numbers only, in ability order.
Json cleanAsi(const Json& src);

// Top-level names the sheet knows: every field of defaults() and the four trailing ones, written only
// when present.
// clang-format off
inline constexpr std::array<std::string_view, 63> KNOWN_TOP{
    "schema",    "app",         "_rid",       "name",       "player",      "species",   "background",
    "className", "subclass",    "oath",       "level",      "alignment",   "crewRole",  "xp",
    "inspiration", "abilities", "abilitySwap", "swapPick",  "saveProf",    "skillProf", "skillExp",
    "profs",     "languages",   "resists",    "fightingStyle", "masteries", "armour",   "initMisc",
    "speedBase", "speedMisc",   "hp",         "hd",         "death",       "exhaustion", "conc",
    "attacks",   "effects",     "feats",      "used",       "slots",       "prepared",  "resources",
    "inventory", "containers",  "currency",   "capBonus",   "powerfulBuild", "gadg",    "ship",
    "factions",  "npcs",        "locations",  "sessions",   "bio",         "portrait",  "log",
    "custom",    "settings",    "_extra",     "grafts",     "convertNotes", "env",      "activeConditions"};
// clang-format on
bool isKnownTop(std::string_view name);
// Sets a top-level field and keeps record order: a trailing field that comes later in KNOWN_TOP is
// moved back behind it (a record is an ordered object, and a new key would otherwise go last).
void putTop(Json& rec, std::string_view key, Json value);

// The per-page notes lists of `custom`, in record order.
inline constexpr std::array<std::string_view, 8> CUSTOM_PAGES{"play",   "character", "class", "feats",
                                                              "spells", "gear",      "ship",  "journal"};
// The text fields of `bio`, in record order.
// clang-format off
inline constexpr std::array<std::string_view, 15> BIO_FIELDS{
    "age",    "height", "weight", "eyes",  "skin",     "marks",  "appearance", "traits",
    "ideals", "bonds",  "flaws",  "backstory", "allies", "notes", "treasure"};
// clang-format on

// A new random id: up to 8 characters of 0-9a-z (see record.cpp for the random source).
std::string uid();
// Restarts the ids from `seed`: the same seed gives the same ids after it, so two sheets (or two
// runs) taking the same steps make the same entries.
void reseedIds(std::uint64_t seed);

}  // namespace vk
