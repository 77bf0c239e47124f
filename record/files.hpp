#pragma once
// Character files: the proposed file name, paths as the desktop dialogs give them, the remembered
// path of each character, and the texts of a Load.
#include "record/host.hpp"
#include "common/read.hpp"

#include <string>
#include <string_view>

namespace vk {

inline constexpr std::string_view SAVE_SUFFIX = "_Velkar.json";
inline constexpr std::string_view PRECONVERT_SUFFIX = "_before_1.2.json";
inline constexpr std::string_view FILTER_NAME = "Character (.json)";
inline constexpr std::string_view FILTER_EXT = "json";

// The character's name without anything but a-z, A-Z, 0-9, "_", "-" and space, trimmed ("character"
// when nothing is left), then the suffix: "Zoë Null!" gives "Zo Null_Velkar.json".
std::string proposedFileName(const Json& rec, std::string_view suffix = SAVE_SUFFIX);
// The path with ".json" appended unless it already ends so, in any letter case.
std::string withJsonExt(std::string_view path);
// The last component of a path (after the last "/" or "\").
std::string baseName(std::string_view path);
// The dialogs' filter: [{"name": "Character (.json)", "extensions": ["json"]}].
Json fileFilters();

// Remembered paths (desktop): the local store's JSON object from owner key to absolute path.
// An unreadable map reads as empty; a failed write is ignored.
Json filePaths(Host& host);
std::string rememberedPath(Host& host, std::string_view owner);
void rememberPath(Host& host, std::string_view owner, std::string_view path);

// "Loaded {file name}", with " (kept n unrecognised field(s))" when the record kept n fields in _extra.
std::string loadedMessage(std::string_view fileName, const Json& rec);

}  // namespace vk
