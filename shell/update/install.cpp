#include "shell/update/install.hpp"

#include "shell/replace_file.hpp"

#include <system_error>
#include <unistd.h>

namespace vk::shell {

std::optional<std::string> ReplaceProgramFile::install(const std::string& package) {
  if (program_.empty()) return "the program's own file could not be found";
  if (int err = replaceFile(program_, package, ".update", 0755))
    return program_ + ": " + std::generic_category().message(err);
  return std::nullopt;
}

bool mayReplaceProgram(const std::string& path) {
  if (path.empty() || path.front() != '/' || path.rfind("/usr/", 0) == 0) return false;
  std::string folder = path.substr(0, path.find_last_of('/'));
  if (folder.empty()) folder = "/";
  return ::access(path.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

std::string runningProgramPath() {
  std::string buf(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
  buf.resize(static_cast<std::size_t>(n));
  return buf;
}

}  // namespace vk::shell
