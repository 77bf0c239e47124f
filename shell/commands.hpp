#pragma once
// The command channel's requests, independent of any window: the page sends one JSON text per
// request, {"cmd": name, "args": {...}}, and gets one answer, a result or a plain-text error.
//   write_text_file {path, contents}        -> null
//   read_text_file  {path}                  -> the file's text
//   save_dialog     {title, defaultPath, filters: [{name, extensions}]} -> a path, or null
//   open_dialog     {title, filters, multiple: false, directory: false} -> a path, or null
//   opened_file     {}                      -> the file the program was asked to open, or null
// Requests are answered one at a time in the order they came, dialogs included, so two quick
// saves of one file never interleave.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vk::shell {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot: "json"
};

struct SaveDialogOptions {
  std::string title;
  std::string defaultPath;  // a full path to preselect, or a bare file name to propose
  std::vector<FileFilter> filters;
};

struct OpenDialogOptions {
  std::string title;
  std::vector<FileFilter> filters;
};

// The chosen absolute path, or nullopt when the player cancelled.
using PathCallback = std::function<void(std::optional<std::string>)>;

// The system's file dialogs. Each call answers exactly once through its callback, now or later.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual void saveFile(const SaveDialogOptions& options, PathCallback done) = 0;
  virtual void openFile(const OpenDialogOptions& options, PathCallback done) = 0;
};

struct Answer {
  bool ok = true;
  std::optional<std::string> value;  // the result; nullopt stands for null
  std::string error;                 // when !ok

  static Answer result(std::optional<std::string> v) { return {true, std::move(v), {}}; }
  static Answer failure(std::string e) { return {false, std::nullopt, std::move(e)}; }
};

using Reply = std::function<void(Answer)>;

class Commands {
 public:
  explicit Commands(FileDialogs& dialogs) : dialogs_(dialogs) {}
  // Queues one request; reply is called once with its answer.
  void submit(std::string requestJson, Reply reply);
  // A file the program was asked to open (its command line, a second start, the file manager): the
  // page takes it with opened_file, once. A newer one replaces one the page has not taken yet.
  void offerFile(std::string path) { opened_ = std::move(path); }

 private:
  struct Pending {
    std::string request;
    Reply reply;
  };
  void pump();
  void run(Pending p);

  FileDialogs& dialogs_;
  std::optional<std::string> opened_;
  std::deque<Pending> queue_;
  bool busy_ = false;     // a request is being answered (a dialog may be open)
  bool pumping_ = false;  // pump() is on the stack
};

}  // namespace vk::shell
