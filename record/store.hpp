#pragma once
// The local store: its keys, the start-up probe, the autosave of the live record, the owner key that
// ties device data (remembered paths, a file handle, the pre-1.2 copy) to one character, and the
// pre-1.2 copy itself.
#include "record/host.hpp"
#include "record/migrate.hpp"
#include "common/read.hpp"

#include <string>
#include <string_view>

namespace vk {

inline constexpr std::string_view KEY_LIVE = "vk_cadrex_v3";
inline constexpr std::string_view KEY_LEGACY = "vk_cadrex_draft_v1";
inline constexpr std::string_view KEY_BACKUP = "vk_cadrex_migration_backup";
inline constexpr std::string_view KEY_ROSTER = "vk_cadrex_roster";
inline constexpr std::string_view KEY_PATHS = "vk_file_paths_v1";
inline constexpr std::string_view KEY_PRECONVERT_PREFIX = "vk_preconvert_";
// The live key's text when it could not be read at start-up, set aside before the first change
// replaces it.
inline constexpr std::string_view KEY_UNREADABLE = "vk_cadrex_unreadable_v1";
// A roster or backup text that could not be read, set aside before a write replaces it.
inline constexpr std::string_view KEY_ROSTER_DAMAGED = "vk_cadrex_roster_damaged_v1";
inline constexpr std::string_view KEY_BACKUP_DAMAGED = "vk_cadrex_backup_damaged_v1";

// Writes "__t" = "1" and removes it again; false when either step fails.
bool probeStore(Host& host);

enum class SaveResult { NoStorage, Written, Failed };
// Writes the whole record, compact, under the live key (nothing when the store is unavailable).
// written, when given, receives the text the record was written as (left alone without a store).
SaveResult saveLocal(Host& host, bool storeOk, const Json& rec, std::string* written = nullptr);

// The key that device data of a character is filed under: its record id, or "name:" and its name
// when it has none.
std::string ownerKey(const Json& rec);
// Where the pre-1.2 copy of this character's save is kept.
std::string preconvertKey(const Json& rec);

// Keeps the text of a save from before 1.2, exactly as read, under the pre-1.2 key of the record it
// loaded as (loaded is readRecordText(text): it says whether the text was such a save, so the text is
// not parsed again) unless a copy is already there. True when the text is such a save and a copy is
// now kept (also when one already was); false for any other text or when the store can't take it.
bool keepPreconvert(Host& host, bool storeOk, std::string_view text, const LoadResult& loaded);

// Sets an unreadable live text aside under KEY_UNREADABLE, leaving the live key as it is. When the
// store is too full for a second copy the text moves instead (live key removed). False when it
// could be kept in neither way; the live key then still holds it.
bool keepUnreadable(Host& host, const std::string& text);
// The same for any key: sets key's text aside under asideKey, moving it when the store is too full for
// a second copy. False when it could be kept in neither way (key then still holds it).
bool keepAside(Host& host, std::string_view key, std::string_view asideKey, const std::string& text);

// A stored text that should hold a JSON object and does not (a damaged roster or backup). An empty
// or missing text is not damaged.
bool damagedObjectText(const std::string& text);
// Before key's text is replaced: a damaged text is set aside under asideKey first. False when it is
// damaged and could not be kept (the caller then leaves key alone).
bool guardDamaged(Host& host, std::string_view key, std::string_view asideKey);

}  // namespace vk
