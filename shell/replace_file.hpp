#pragma once
// Replacing a whole file in one step, for the file commands and the update installer.
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace vk::shell {

// Replaces the file at target with bytes. The bytes go to a temporary created new beside target
// ("{target}.{random}{suffix}", never an existing file or link), which is synced, given its
// permissions and then moved onto target; the folder is synced after the move. The new file gets
// mode, or when mode is nullopt the old file's permissions and owner (a new file: 0666 less the
// umask). target must be the file itself, not a link to it.
// 0 on success, else the errno of the step that failed; then the temporary is removed and
// target is as it was.
int replaceFile(const std::string& target, std::string_view bytes, const char* suffix,
                std::optional<mode_t> mode = std::nullopt);

}  // namespace vk::shell
