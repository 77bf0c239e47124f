#include "shell/file_commands.hpp"

#include "shell/replace_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vk::shell {

namespace {

FileError pathError(const std::string& path, int err) { return {path + ": " + std::generic_category().message(err)}; }

FileError notRegular(const std::string& path) { return {path + ": not a regular file"}; }

}  // namespace

std::optional<FileError> writeTextFile(const std::string& path, const std::string& contents) {
  std::string target = path;
  struct stat st {};
  bool exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return pathError(path, errno);
  // Saving through a link replaces the file it leads to and keeps the link.
  if (exists && S_ISLNK(st.st_mode)) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
      if (errno == ENOENT) return FileError{path + ": the link points to a file that does not exist"};
      return pathError(path, errno);
    }
    target = real;
    std::free(real);
    if (::stat(target.c_str(), &st) != 0) return pathError(path, errno);
  }
  if (exists) {
    // Only a file is replaced: a folder, pipe or device stays what it is.
    if (S_ISDIR(st.st_mode)) return pathError(path, EISDIR);
    if (!S_ISREG(st.st_mode)) return notRegular(path);
    // A file nobody may write, or this user may not, is the player's choice to keep; the folder's
    // permissions alone would let the move replace it. The mode decides for root too.
    if ((st.st_mode & 0222) == 0 || (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES))
      return FileError{path + ": the file is read-only"};
  }
  if (int err = replaceFile(target, contents, ".tmp")) return pathError(path, err);
  return std::nullopt;
}

std::variant<std::string, FileError> readTextFile(const std::string& path) {
  // Open without waiting (a pipe with no writer would hold the window forever), then ask the open
  // file what it is and its size: a file replaced in between cannot mix two files' answers.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return pathError(path, errno);
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return pathError(path, errno);
  if (S_ISDIR(st.st_mode)) return pathError(path, EISDIR);
  if (!S_ISREG(st.st_mode)) return notRegular(path);
  if (static_cast<unsigned long long>(st.st_size) > READ_LIMIT) return FileError{TOO_LARGE};

  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return pathError(path, errno);
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // A file that grew after its size was taken is held to the same limit.
    if (text.size() > READ_LIMIT) return FileError{TOO_LARGE};
  }
  if (!isValidUtf8(text)) return FileError{path + ": the file is not valid UTF-8 text"};
  return text;
}

bool isValidUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) lo = 0xA0;  // no overlongs
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) lo = 0x90;  // no overlongs
      if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
      return false;
    }
    if (end - p <= extra) return false;
    if (p[1] < lo || p[1] > hi) return false;
    for (int i = 2; i <= extra; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += extra + 1;
  }
  return true;
}

}  // namespace vk::shell
