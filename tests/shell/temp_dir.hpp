#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and helpers to fill it
// and say what it holds.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vk::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-shell-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // Restore write access that a test took away, so the folder can go.
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      if (e.is_directory(ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder's entries, by path relative to it, each described as "file:{bytes}", "readonly:{bytes}"
// (a file without write permission), "link:{where it points}", "fifo", "device" or "dir".
using Entries = std::map<std::string, std::string>;

inline void makeEntries(const std::filesystem::path& dir, const Entries& entries) {
  namespace fs = std::filesystem;
  for (const auto& [name, what] : entries) {  // in name order: a folder before what it holds
    fs::path p = dir / name;
    std::string kind = what.substr(0, what.find(':'));
    std::string rest = what.find(':') == std::string::npos ? "" : what.substr(what.find(':') + 1);
    bool made = true;
    if (kind == "file" || kind == "readonly") {
      writeFile(p.string(), rest);
      if (kind == "readonly") ::chmod(p.c_str(), 0444);
    } else if (kind == "link") {
      fs::create_symlink(rest, p);
    } else if (kind == "fifo") {
      made = ::mkfifo(p.c_str(), 0644) == 0;
    } else if (kind == "device") {
      made = ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;  // a second /dev/null
    } else if (kind == "dir") {
      fs::create_directory(p);
    } else {
      made = false;
    }
    if (!made) throw std::runtime_error("cannot make " + name + " as " + what);
  }
}

inline Entries listEntries(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  Entries out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::string name = e.path().lexically_relative(dir).string();
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    if (S_ISLNK(st.st_mode)) out[name] = "link:" + fs::read_symlink(e.path()).string();
    else if (S_ISREG(st.st_mode)) out[name] = ((st.st_mode & 0222) ? "file:" : "readonly:") + readFile(e.path());
    else if (S_ISFIFO(st.st_mode)) out[name] = "fifo";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) out[name] = "device";
    else if (S_ISDIR(st.st_mode)) out[name] = "dir";
    else out[name] = "other";
  }
  return out;
}

// call's result, or nullopt when it has not returned within a second; it is then left running
// (blocked, say, on a pipe) with what it holds, and the test goes on.
template <class Call>
auto returnsWithinASecond(Call call) -> std::optional<decltype(call())> {
  auto task = std::make_shared<std::packaged_task<decltype(call())()>>(std::move(call));
  auto result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(std::chrono::seconds(1)) != std::future_status::ready) return std::nullopt;
  return result.get();
}

// A full disk while it lives: writing past bytes fails with EFBIG instead of stopping the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) throw std::runtime_error("setrlimit failed");
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace vk::testing
