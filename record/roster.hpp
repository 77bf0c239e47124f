#pragma once
// The roster: further characters kept on this device, as one JSON object in the local store from
// record id to entry {name, cls, saved, data}.
#include "record/host.hpp"
#include "common/read.hpp"

#include <string>
#include <string_view>

namespace vk {

inline constexpr std::string_view ROSTER_FULL = "Browser storage is full \u2014 export characters to .json instead";

// The stored roster; an empty one when the store is unavailable or its text can't be read.
Json rosterGet(Host& host, bool storeOk);
// Writes the roster; false when it does not fit (the stored roster then stays as it was). A stored
// roster that can't be read is set aside first (KEY_ROSTER_DAMAGED), so no write loses it.
bool writeRoster(Host& host, const Json& roster);
// The same, telling the player when it failed.
bool rosterPut(Host& host, const Json& roster);
// The record's id, first giving it a new one when it has none.
std::string rosterKey(Json& rec);
// A roster entry for the record: its name ("Unnamed" when empty), class and level ("Paladin 5"), the
// time of storing as given, and the whole record.
Json rosterEntry(const Json& rec, const std::string& saved);

}  // namespace vk
