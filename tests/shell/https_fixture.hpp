#pragma once
// Test fixtures for the update check: a certificate for 127.0.0.1, minisign key pairs, and a real
// HTTPS server (tests/shell/fixtures/https_server.py) on a free port, stopped when the fixture
// goes and, should the test process die, when its pipe closes.
#include "shell/temp_dir.hpp"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vk::testing {

inline void run(const std::string& command) {
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("command failed: " + command);
}

// A self-signed certificate valid for 127.0.0.1: cert.pem, key.pem in dir.
inline void makeCertificate(const TempDir& dir) {
  run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
      " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
      " -keyout '" +
      dir.file("key.pem") + "' -out '" + dir.file("cert.pem") + "'");
}

// A minisign key pair named name.pub / name.key in dir; returns the public-key file as Base64 (the
// form the build carries).
inline std::string makeMinisignKey(const TempDir& dir, const std::string& name) {
  run("minisign -G -f -W -p '" + dir.file(name + ".pub") + "' -s '" + dir.file(name + ".key") + "'");
  std::string cmd = "base64 -w0 '" + dir.file(name + ".pub") + "'";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[512];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  ::pclose(p);
  return out;
}

// Signs file with name.key into sigFile; legacy picks minisign's older, non-prehashed form.
inline void minisignFile(const TempDir& dir, const std::string& name, const std::string& file,
                         const std::string& sigFile, bool legacy = false) {
  run(std::string("minisign -S ") + (legacy ? "-l " : "") + "-s '" + dir.file(name + ".key") +
      "' -t 'test release' -m '" + file + "' -x '" + sigFile + "'");
}

class HttpsServer {
 public:
  HttpsServer(const std::string& root, const std::string& cert, const std::string& key) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      std::string script = std::string(VK_SOURCE_DIR) + "/tests/shell/fixtures/https_server.py";
      ::execlp("python3", "python3", script.c_str(), root.c_str(), cert.c_str(), key.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    port_ = std::atoi(line.c_str());
    if (port_ <= 0) {
      stop();
      throw std::runtime_error("the test HTTPS server did not start");
    }
  }
  ~HttpsServer() { stop(); }
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  void stop() {
    if (pid_ <= 0) return;
    ::close(stdin_);
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace vk::testing
