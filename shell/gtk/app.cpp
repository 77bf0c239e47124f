#include "shell/gtk/app.hpp"

#include "shell/commands.hpp"
#include "shell/embedded.hpp"
#include "shell/gtk/dialogs.hpp"
#include "shell/gtk/main_thread.hpp"
#include "shell/gtk/update_prompts.hpp"
#include "shell/settings.hpp"
#include "shell/update/install.hpp"
#include "shell/update/release.hpp"
#include "shell/update/updater.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace vk::shell {

namespace {

constexpr const char* SCHEME = "velkar";
constexpr const char* START_PAGE = "velkar://app/index.html";
constexpr const char* CHANNEL = "vkDesktop";

struct Desktop {
  GtkApplication* app = nullptr;
  GtkWindow* window = nullptr;    // null once closed
  WebKitWebView* view = nullptr;  // the window's page; null once the window is closed
  bool storing = false;           // closing: waiting for the page to store its last change
  bool stored = false;            // closing: the page has stored it (or was given up on)
  guint storeTimer = 0;
  std::unique_ptr<GtkFileDialogs> dialogs;
  std::unique_ptr<Commands> commands;
  std::string programPath;
  bool restart = false;  // an update was installed: start the new program after the loop
};

std::string userFolder(const char* base) {
  char* p = g_build_filename(base, std::string(DATA_FOLDER).c_str(), nullptr);
  std::string s = p;
  g_free(p);
  return s;
}

// ---- the embedded files ----

void serveEmbedded(WebKitURISchemeRequest* request, gpointer) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  const EmbeddedFile* file = findEmbedded(embeddedFiles(), path ? path : "/");
  std::optional<std::string> body;
  if (file) body = decompress(*file);
  if (!body) {
    GError* e = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "%s: %s", path ? path : "",
                            file ? "damaged in this build" : "not in this build");
    webkit_uri_scheme_request_finish_error(request, e);
    g_error_free(e);
    return;
  }
  std::string_view type = contentTypeFor(file->path);
  std::string mime(type.substr(0, type.find(';')));
  gsize size = body->size();
  GBytes* bytes = g_bytes_new(body->data(), size);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_content_type(response, mime.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(type).c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", std::string(CONTENT_SECURITY_POLICY).c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// ---- the command channel ----

gboolean onCommand(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  if (!jsc_value_is_string(message)) {
    webkit_script_message_reply_return_error_message(reply, "the request is not JSON text");
    return TRUE;
  }
  GBytes* raw = jsc_value_to_string_as_bytes(message);
  gsize n = 0;
  const char* p = static_cast<const char*>(g_bytes_get_data(raw, &n));
  std::string request(p ? p : "", n);
  g_bytes_unref(raw);
  JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  webkit_script_message_reply_ref(reply);
  d->commands->submit(std::move(request), [reply, context](Answer a) {
    if (!a.ok) {
      webkit_script_message_reply_return_error_message(reply, a.error.c_str());
    } else {
      JSCValue* v;
      if (a.value) {
        GBytes* b = g_bytes_new(a.value->data(), a.value->size());
        v = jsc_value_new_string_from_bytes(context, b);
        g_bytes_unref(b);
      } else {
        v = jsc_value_new_null(context);
      }
      webkit_script_message_reply_return_value(reply, v);
      g_object_unref(v);
    }
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  });
  return TRUE;
}

// ---- navigation: the window shows the sheet and nothing else ----

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  WebKitURIRequest* req = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(req);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri && g_str_has_prefix(uri, "velkar://app/"))
    return FALSE;  // the default: go on
  // A link the player followed to the web opens in the browser; anything else is refused.
  if (uri && webkit_navigation_action_is_user_gesture(action) &&
      (g_str_has_prefix(uri, "https://") || g_str_has_prefix(uri, "http://")) && d->window)
    gtk_show_uri_on_window(d->window, uri, GDK_CURRENT_TIME, nullptr);
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// ---- the window ----

void setWindowIcon(GtkWindow* window) {
  const EmbeddedFile* f = findEmbedded(embeddedFiles(), "/icons/icon-192.png");
  if (!f) return;
  auto png = decompress(*f);
  if (!png) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png->data()), png->size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    if (GdkPixbuf* pix = gdk_pixbuf_loader_get_pixbuf(loader)) gtk_window_set_icon(window, pix);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
}

GtkWidget* makeWebView(Desktop* d) {
  std::string dataDir = userFolder(g_get_user_data_dir());
  std::string cacheDir = userFolder(g_get_user_cache_dir());
  g_mkdir_with_parents(dataDir.c_str(), 0700);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", dataDir.c_str(),
                                                                   "base-cache-directory", cacheDir.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_register_uri_scheme(context, SCHEME, serveEmbedded, d, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, SCHEME);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, SCHEME);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, CHANNEL, nullptr);
  g_signal_connect(content, std::string("script-message-with-reply-received::").append(CHANNEL).c_str(),
                   G_CALLBACK(onCommand), d);

  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, nullptr));
  g_object_unref(context);
  g_object_unref(content);
  WebKitSettings* settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), d);
  return view;
}

// ---- closing: the page's last change is stored first ----

// The page writes a change to its store after its next frame; a change made in the window's last
// frame would be lost with the window. Closing asks the page to write it now and waits for that,
// at most STORE_WAIT_MS: a page that hangs never keeps the window open.
constexpr const char* STORE_SCRIPT = "if (window.vkCore) window.vkCore.storeNow(); true";
constexpr guint STORE_WAIT_MS = 2000;

void closeAfterStore(Desktop* d) {
  if (d->stored) return;
  d->stored = true;
  if (d->storeTimer) g_source_remove(d->storeTimer);
  d->storeTimer = 0;
  if (d->window) gtk_window_close(d->window);  // asks again, and this time goes through
}

void onStored(GObject* view, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  if (JSCValue* v = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error))
    g_object_unref(v);
  if (error) {
    std::fprintf(stderr, "closing: the page could not store its last change: %s\n", error->message);
    g_error_free(error);
  }
  closeAfterStore(static_cast<Desktop*>(data));
}

gboolean onStoreTimeout(gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  d->storeTimer = 0;
  std::fputs("closing: the page did not store its last change in time\n", stderr);
  closeAfterStore(d);
  return G_SOURCE_REMOVE;
}

gboolean onDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  if (d->stored || !d->view) return FALSE;  // close
  if (d->storing) return TRUE;              // already waiting for the page
  d->storing = true;
  d->storeTimer = g_timeout_add(STORE_WAIT_MS, onStoreTimeout, d);
  webkit_web_view_evaluate_javascript(d->view, STORE_SCRIPT, -1, nullptr, nullptr, nullptr, onStored, d);
  return TRUE;
}

// Start-up step 3: the title of the window labelled "main" gets the version.
void appendVersionToTitle(GtkApplication* app) {
  for (GList* l = gtk_application_get_windows(app); l; l = l->next) {
    GtkWindow* w = GTK_WINDOW(l->data);
    const char* role = gtk_window_get_role(w);
    if (!role || WINDOW_LABEL != role) continue;
    const char* title = gtk_window_get_title(w);
    if (!title) return;
    std::string t = std::string(title) + "  \u00b7  v" + std::string(VERSION);
    gtk_window_set_title(w, t.c_str());
    return;
  }
}

// Start-up step 4: the update check on its own thread. The thread is never joined: closing the
// window ends the program and the check with it.
void launchUpdateCheck(Desktop* d) {
  auto prompts = std::make_shared<GtkUpdatePrompts>(&d->window);
  std::string program = d->programPath;
  std::thread([d, prompts, program] {
    UpdateConfig config{std::string(RELEASE_ENDPOINT),
                        std::string(UPDATE_PUBKEY),
                        std::string(VERSION),
                        std::string(currentPlatform()),
                        {}};
    ReplaceProgramFile installer(program);
    auto log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (runUpdateCheck(config, *prompts, installer, log) == UpdateOutcome::Installed) {
      runOnMain([d] {
        d->restart = true;
        if (d->window) gtk_window_close(d->window);
      });
    }
  }).detach();
}

// ---- opening a file: the page takes it through the command channel (opened_file) ----

// The page asks for an opened file once it has booted; a page already up is told to ask now.
constexpr const char* OPENED_SCRIPT = "if (window.vkOpenedFile) window.vkOpenedFile(); true";

void activate(GtkApplication* app, gpointer data);

void onOpen(GApplication* app, GFile** files, gint count, const gchar*, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  std::string path;
  for (gint i = 0; i < count && path.empty(); ++i) {
    if (char* p = g_file_get_path(files[i])) {
      path = p;
      g_free(p);
    } else {
      char* uri = g_file_get_uri(files[i]);
      std::fprintf(stderr, "cannot open %s: not a local file\n", uri ? uri : "");
      g_free(uri);
    }
  }
  if (!path.empty()) d->commands->offerFile(path);
  bool open = d->window != nullptr;
  activate(GTK_APPLICATION(app), d);
  if (open && !path.empty() && d->view)
    webkit_web_view_evaluate_javascript(d->view, OPENED_SCRIPT, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void activate(GtkApplication* app, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  if (d->window) {  // a second start: bring the one window forward
    gtk_window_present(d->window);
    return;
  }
  // 2. The main window, on the start page.
  GtkWindow* w = GTK_WINDOW(gtk_application_window_new(app));
  d->window = w;
  g_signal_connect(w, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer p) {
                     auto* d = static_cast<Desktop*>(p);
                     d->window = nullptr;
                     d->view = nullptr;
                   }),
                   d);
  g_signal_connect(w, "delete-event", G_CALLBACK(onDeleteEvent), d);
  gtk_window_set_title(w, std::string(WINDOW_TITLE).c_str());
  gtk_window_set_role(w, std::string(WINDOW_LABEL).c_str());
  gtk_widget_set_name(GTK_WIDGET(w), std::string(WINDOW_LABEL).c_str());
  gtk_window_set_default_size(w, WINDOW_WIDTH, WINDOW_HEIGHT);
  GdkGeometry hints{};
  hints.min_width = WINDOW_MIN_WIDTH;
  hints.min_height = WINDOW_MIN_HEIGHT;
  gtk_window_set_geometry_hints(w, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(w, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(w, TRUE);
  gtk_window_set_decorated(w, TRUE);
  setWindowIcon(w);
  GtkWidget* view = makeWebView(d);
  d->view = WEBKIT_WEB_VIEW(view);
  gtk_container_add(GTK_CONTAINER(w), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), START_PAGE);
  gtk_widget_show_all(GTK_WIDGET(w));
  gtk_window_present(w);
  // 3. The version in the title.
  appendVersionToTitle(app);
  // 4. The update check, not waited for.
  launchUpdateCheck(d);
}

// 1. The application with its native services and the commands.
void startup(GApplication*, gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  d->dialogs = std::make_unique<GtkFileDialogs>(&d->window);
  d->commands = std::make_unique<Commands>(*d->dialogs);
  g_set_application_name(std::string(PRODUCT_NAME).c_str());
}

// A polite stop (log-out, kill): close the window as the player would.
gboolean onStopSignal(gpointer data) {
  auto* d = static_cast<Desktop*>(data);
  if (d->window) gtk_window_close(d->window);
  else g_application_quit(G_APPLICATION(d->app));
  return G_SOURCE_CONTINUE;
}

}  // namespace

int runDesktopApp(int argc, char** argv) {
  auto fail = [] {
    std::fputs("error while running the app\n", stderr);
    return 1;
  };
  // The name the window is known by (its class, and its id under Wayland): the desktop entry's.
  g_set_prgname("velkar-cadrex");
  if (!gtk_init_check(nullptr, nullptr)) return fail();
  Desktop d;
  d.programPath = runningProgramPath();
  d.app = gtk_application_new(std::string(APP_ID).c_str(), G_APPLICATION_HANDLES_OPEN);
  g_signal_connect(d.app, "startup", G_CALLBACK(startup), &d);
  g_signal_connect(d.app, "activate", G_CALLBACK(activate), &d);
  g_signal_connect(d.app, "open", G_CALLBACK(onOpen), &d);
  g_unix_signal_add(SIGTERM, onStopSignal, &d);
  g_unix_signal_add(SIGINT, onStopSignal, &d);
  int status = g_application_run(G_APPLICATION(d.app), argc, argv);
  g_object_unref(d.app);
  if (status != 0) return fail();
  if (d.restart && !d.programPath.empty()) {
    char* again[] = {const_cast<char*>(d.programPath.c_str()), nullptr};
    ::execv(again[0], again);
    std::fprintf(stderr, "update failed: %s: the new version could not be started\n", d.programPath.c_str());
    return 1;
  }
  return 0;
}

}  // namespace vk::shell
