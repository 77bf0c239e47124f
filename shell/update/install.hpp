#pragma once
// Installing on Linux: the verified package is the new program file. It is written beside the
// running program to a new temporary ("{program}.{random}.update"), made executable and moved over
// the program in one step, so the program file is always whole, old or new, and nothing is left
// beside it when that fails. The caller then restarts the program.
#include "shell/update/updater.hpp"

#include <string>

namespace vk::shell {

class ReplaceProgramFile : public Installer {
 public:
  explicit ReplaceProgramFile(std::string programPath) : program_(std::move(programPath)) {}
  std::optional<std::string> install(const std::string& package) override;

 private:
  std::string program_;
};

// The running program's own file (from /proc/self/exe), or "" when it cannot be had.
std::string runningProgramPath();

}  // namespace vk::shell
