#include "shell/gtk/update_prompts.hpp"

#include "shell/gtk/main_thread.hpp"

#include <cstdio>
#include <future>
#include <memory>

namespace vk::shell {

int GtkUpdatePrompts::ask(GtkMessageType type, const char* title, const std::string& message, const char* accept,
                          const char* decline) {
  auto answer = std::make_shared<std::promise<int>>();
  auto result = answer->get_future();
  runOnMain([this, type, title, message, accept, decline, answer] {
    struct Box {
      std::shared_ptr<std::promise<int>> answer;
      bool done = false;
      void give(int r) {
        if (!done) {
          done = true;
          answer->set_value(r);
        }
      }
    };
    if (!*parent_) {  // the window is gone: the program is closing
      answer->set_value(GTK_RESPONSE_DELETE_EVENT);
      return;
    }
    // The message is plain text (no markup): nothing from the release host is interpreted.
    GtkWidget* d = gtk_message_dialog_new(*parent_, GTK_DIALOG_DESTROY_WITH_PARENT, type,
                                          accept ? GTK_BUTTONS_NONE : GTK_BUTTONS_OK, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(d), title);
    if (accept) {
      gtk_dialog_add_buttons(GTK_DIALOG(d), decline, GTK_RESPONSE_REJECT, accept, GTK_RESPONSE_ACCEPT, nullptr);
      gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
    }
    auto* box = new Box{answer};
    g_signal_connect(d, "response", G_CALLBACK(+[](GtkDialog* dlg, gint r, gpointer p) {
                       static_cast<Box*>(p)->give(r);
                       gtk_widget_destroy(GTK_WIDGET(dlg));
                     }),
                     box);
    g_signal_connect(d, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer p) {
                       auto* b = static_cast<Box*>(p);
                       b->give(GTK_RESPONSE_DELETE_EVENT);
                       delete b;
                     }),
                     box);
    gtk_widget_show(d);
  });
  return result.get();
}

bool GtkUpdatePrompts::offer(const std::string& version) {
  return ask(GTK_MESSAGE_INFO, OFFER_TITLE, offerMessage(version), OFFER_ACCEPT, OFFER_DECLINE) ==
         GTK_RESPONSE_ACCEPT;
}

void GtkUpdatePrompts::failed(const std::string& error) {
  ask(GTK_MESSAGE_WARNING, FAILURE_TITLE, failureMessage(error), nullptr, nullptr);
}

bool GtkUpdatePrompts::packageNotice(const std::string& version, bool download) {
  if (!download) {
    ask(GTK_MESSAGE_INFO, OFFER_TITLE, packageMessage(version), nullptr, nullptr);
    return false;
  }
  return ask(GTK_MESSAGE_INFO, OFFER_TITLE, packageMessage(version), PACKAGE_DOWNLOAD, OFFER_DECLINE) ==
         GTK_RESPONSE_ACCEPT;
}

void GtkUpdatePrompts::openAddress(const std::string& url) {
  runOnMain([this, url] {
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(*parent_, url.c_str(), GDK_CURRENT_TIME, &error)) {
      std::fprintf(stderr, "update failed: %s: %s\n", url.c_str(), error ? error->message : "no browser");
      if (error) g_error_free(error);
    }
  });
}

}  // namespace vk::shell
