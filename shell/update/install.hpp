#pragma once
// Installing on Linux: the verified package is the new program file. It is written beside the
// running program to a new temporary ("{program}.{random}.update"), made executable and moved over
// the program in one step, so the program file is always whole, old or new, and nothing is left
// beside it when that fails. The caller then restarts the program.
#include "shell/update/updater.hpp"

#include <string>

namespace vk::shell {

// Whether an update may replace the program file at path in place: not when it is unknown, not when
// a package installed it (it lies under /usr/, which the package manager owns whoever runs the
// program), and not when the running user may not write the file and its folder.
bool mayReplaceProgram(const std::string& path);

class ReplaceProgramFile : public Installer {
 public:
  explicit ReplaceProgramFile(std::string programPath) : program_(std::move(programPath)) {}
  std::optional<std::string> install(const std::string& package) override;
  bool replaceable() const override { return mayReplaceProgram(program_); }

 private:
  std::string program_;
};

// The running program's own file (from /proc/self/exe), or "" when it cannot be had.
std::string runningProgramPath();

}  // namespace vk::shell
