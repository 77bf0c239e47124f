#include "shell/replace_file.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk::shell {

namespace {

constexpr std::size_t RANDOM_LENGTH = 8;
constexpr std::size_t NAME_LIMIT = 255;  // bytes in one name on Linux file systems

// Letters and digits that name no existing file with high likelihood; O_EXCL makes it certain.
std::string randomPart() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits))
    bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15u);
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string s;
  for (std::size_t i = 0; i < RANDOM_LENGTH; ++i) {
    s.push_back(alphabet[bits % 62]);
    bits /= 62;
  }
  return s;
}

// target's own name, cut (at a character boundary) so that the temporary's name still fits.
std::string stemOf(const std::string& name, std::size_t room) {
  if (name.size() <= room) return name;
  std::size_t n = room;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

int writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int replaceFile(const std::string& target, std::string_view bytes, const char* suffix, std::optional<mode_t> mode) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string stem = target.substr(0, slash == std::string::npos ? 0 : slash + 1) +
                           stemOf(name, NAME_LIMIT - 1 - RANDOM_LENGTH - std::strlen(suffix));

  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tmp = stem + "." + randomPart() + suffix;
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;

  int err = 0;
  struct stat old {};
  if (mode) {
    if (::fchmod(fd, *mode) != 0) err = errno;
  } else if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // The owner first: changing it clears set-id bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only a privileged writer can give the file to someone else; otherwise it is the writer's.
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
  }
  if (err == 0) err = writeAll(fd, bytes.data(), bytes.size());
  // The data must be on disk before the move makes it the file: a crash then leaves either the
  // old file or the new one, never an empty one.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    return err;
  }
  // Make the move itself durable. The file already is the new one for every reader, so a folder
  // that cannot be synced is not a failure of the save.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return 0;
}

}  // namespace vk::shell
