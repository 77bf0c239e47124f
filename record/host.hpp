#pragma once
// What the core asks of the platform it runs on. The page's glue implements it over the browser
// (and the desktop command channel when present); native tests implement it with fakes. The core
// never calls a platform API itself.
#include "common/read.hpp"

#include <optional>
#include <string>

namespace vk {

class Host {
 public:
  virtual ~Host() = default;

  // Local store: text keys to text values with a size quota. get gives nullopt when the key is
  // absent or the store can't be read; set reports false when the write does not fit or fails (the
  // key then keeps its previous value).
  virtual std::optional<std::string> storeGet(const std::string& key) = 0;
  virtual bool storeSet(const std::string& key, const std::string& value) = 0;
  virtual void storeRemove(const std::string& key) = 0;

  // A yes/no question in the system's confirmation box.
  virtual bool confirm(const std::string& question) = 0;
  // One-line message near the bottom of the window; shown after delayMs when given.
  virtual void toast(const std::string& message, int delayMs = 0) = 0;

  // Hands a text to the player as a downloaded file (web build).
  virtual void download(const std::string& fileName, const std::string& text) = 0;
  // Prints the current page through the system print dialog.
  virtual void print() = 0;
  // Prints the given markup, a whole paper sheet, in place of the page, through the same dialog.
  virtual void printSheet(const std::string& html) = 0;
  // Starts an asynchronous request (file dialogs, file reads and writes, pickers); its answer comes
  // back later through the sheet's answer(id, ok, text).
  virtual void request(int id, const std::string& kind, const Json& args) = 0;

  // The local date and time in the device's own format, for a moment in ms since the epoch.
  virtual std::string localDateTime(double epochMs) = 0;
  virtual double nowMs() = 0;
  // How files are written here: "desktop" (the shell's command channel), "handles" (file pickers with
  // writable handles) or "plain" (downloads and a file chooser).
  virtual std::string fileMode() = 0;
};

}  // namespace vk
