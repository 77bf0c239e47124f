#pragma once
// The update check's message boxes, shown on the window's thread while the check's own thread
// waits for the answer; the window and the sheet stay usable meanwhile.
#include "shell/update/updater.hpp"

#include <gtk/gtk.h>

namespace vk::shell {

class GtkUpdatePrompts : public UpdatePrompts {
 public:
  // parent: the main window (read on the window's thread only; null once it is closed).
  explicit GtkUpdatePrompts(GtkWindow** parent) : parent_(parent) {}
  bool offer(const std::string& version) override;
  void failed(const std::string& error) override;
  bool packageNotice(const std::string& version, bool download) override;
  void openAddress(const std::string& url) override;

 private:
  // Shows a message box and returns the response it was closed with: buttons accept and decline,
  // or one OK when accept is null.
  int ask(GtkMessageType type, const char* title, const std::string& message, const char* accept,
          const char* decline);
  GtkWindow** parent_;
};

}  // namespace vk::shell
