#pragma once
// What the sheet does with the device and with files: the roster, the backup, a new blank sheet,
// Save / Save as / Load in their three variants (desktop shell, writable file handles, plain
// downloads) and importing a character's text.
#include "common/read.hpp"
#include "ui/frame/action.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace vk {

class Sheet;

// Stores the live character in the roster (giving it an id first when it has none). False when the
// store is unavailable or the roster did not fit. announce: tell the player it was stored.
bool rosterSave(Sheet& sh, bool announce);
// Switches to a stored character; the one being left is stored first.
void rosterLoad(Sheet& sh, const std::string& id);
// Deletes a stored copy after asking; the live character is not touched.
void rosterDel(Sheet& sh, const std::string& id);
void restoreBackup(Sheet& sh);
void newSheet(Sheet& sh);

// Save (fresh: Save as) and Load, in the variant the platform offers (host.fileMode()). done runs
// once the file is written.
void saveJson(Sheet& sh, bool fresh, std::function<void()> done = {});
void loadJson(Sheet& sh);
// Desktop: reads the file at path and loads it as Load does (the same questions, backup and messages);
// the path is remembered for the loaded character.
void loadPath(Sheet& sh, const std::string& path);
// Replaces the live character by the one in a file's text; true when it did at once. When a stored
// copy of the same character differs from the file, or the character being replaced could be kept
// nowhere, it asks first and holds the Load (Sheet::pendingLoad) until the answer; then runs when
// the file's character has become live, now or after the answer.
bool importFile(Sheet& sh, const std::string& fileName, std::string_view text, std::function<void()> then = {});

// The path Save writes to for the live character (desktop); empty when none is remembered.
std::string savePathOf(Sheet& sh);

// The pre-1.2 copy of the live character, and a stored text that could not be read, kept aside: the
// live record's (what ""), the roster's ("roster") or the backup's ("backup").
void preconvertDownload(Sheet& sh);
void preconvertDrop(Sheet& sh);
void unreadableDownload(Sheet& sh, std::string_view what = "");
void unreadableDrop(Sheet& sh, std::string_view what = "");

// export, export-as, import, the roster's, the backup's, new-sheet and the kept copies' actions.
ActionTable dataActions();

}  // namespace vk
