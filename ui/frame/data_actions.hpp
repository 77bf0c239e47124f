#pragma once
// What the sheet does with the device and with files: the roster, the backup, a new blank sheet,
// Save / Save as / Load in their three variants (desktop shell, writable file handles, plain
// downloads) and importing a character's text.
#include "common/read.hpp"
#include "ui/frame/action.hpp"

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

// Save (fresh: Save as) and Load, in the variant the platform offers (host.fileMode()).
void saveJson(Sheet& sh, bool fresh);
void loadJson(Sheet& sh);
// Replaces the live character by the one in a file's text; true when it did.
bool importFile(Sheet& sh, const std::string& fileName, std::string_view text);

// The path Save writes to for the live character (desktop); empty when none is remembered.
std::string savePathOf(Sheet& sh);

// The pre-1.2 copy of the live character, and the stored text that could not be read at start-up.
void preconvertDownload(Sheet& sh);
void preconvertDrop(Sheet& sh);
void unreadableDownload(Sheet& sh);
void unreadableDrop(Sheet& sh);

// export, export-as, import, the roster's, the backup's, new-sheet and the kept copies' actions.
ActionTable dataActions();

}  // namespace vk
