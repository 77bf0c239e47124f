#pragma once
// The two file commands the sheet asks of the desktop program. Errors are plain text: the path as
// given, a colon, a space and the system's description of the failure, unless a fixed message is
// named below.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace vk::shell {

// The largest file read_text_file accepts: 25 MiB.
inline constexpr std::size_t READ_LIMIT = 26'214'400;
inline constexpr const char* TOO_LARGE = "File is larger than 25 MB.";

struct FileError {
  std::string message;
};

// Replaces the file at path with contents (UTF-8 as given, line ends untouched) through a new
// temporary beside it that is moved onto path in one step (see replaceFile), so the old file is
// whole until the new one is, and two saves at once leave one of them whole. A link is followed:
// the file it leads to is replaced and the link stays. Refused with a fixed reason after the path:
// a dangling link ("the link points to a file that does not exist"), a file without write
// permission ("the file is read-only"), a pipe or device ("not a regular file"). On any failure
// nothing is left behind and the old file is untouched. nullopt on success.
std::optional<FileError> writeTextFile(const std::string& path, const std::string& contents);

// The whole file as text. Files over READ_LIMIT bytes, files that are not valid UTF-8 and anything
// that is not a regular file ("not a regular file", decided without waiting on a pipe) are refused.
std::variant<std::string, FileError> readTextFile(const std::string& path);

// True when text is well-formed UTF-8 (no overlongs, no surrogates, nothing past U+10FFFF).
bool isValidUtf8(const std::string& text);

}  // namespace vk::shell
