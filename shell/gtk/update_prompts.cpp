#include "shell/gtk/update_prompts.hpp"

#include "shell/gtk/main_thread.hpp"

#include <future>
#include <memory>

namespace vk::shell {

int GtkUpdatePrompts::ask(GtkMessageType type, const char* title, const std::string& message, bool offer) {
  auto answer = std::make_shared<std::promise<int>>();
  auto result = answer->get_future();
  runOnMain([this, type, title, message, offer, answer] {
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
                                          offer ? GTK_BUTTONS_NONE : GTK_BUTTONS_OK, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(d), title);
    if (offer) {
      gtk_dialog_add_buttons(GTK_DIALOG(d), OFFER_DECLINE, GTK_RESPONSE_REJECT, OFFER_ACCEPT, GTK_RESPONSE_ACCEPT,
                             nullptr);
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
  return ask(GTK_MESSAGE_INFO, OFFER_TITLE, offerMessage(version), true) == GTK_RESPONSE_ACCEPT;
}

void GtkUpdatePrompts::failed(const std::string& error) {
  ask(GTK_MESSAGE_WARNING, FAILURE_TITLE, failureMessage(error), false);
}

}  // namespace vk::shell
