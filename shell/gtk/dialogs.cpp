#include "shell/gtk/dialogs.hpp"

#include <cctype>

namespace vk::shell {

namespace {

// "json" -> "*.[jJ][sS][oO][nN]": extensions match whatever their case.
std::string caseFreePattern(const std::string& ext) {
  std::string p = "*.";
  for (unsigned char c : ext) {
    if (std::isalpha(c)) {
      p += '[';
      p += static_cast<char>(std::tolower(c));
      p += static_cast<char>(std::toupper(c));
      p += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']') {
      p += '?';  // a glob character in an extension stands for itself only loosely
    } else {
      p += static_cast<char>(c);
    }
  }
  return p;
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const FileFilter& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const std::string& ext : f.extensions) gtk_file_filter_add_pattern(filter, caseFreePattern(ext).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the floating reference
  }
}

void showChooser(GtkFileChooserNative* native, PathCallback done) {
  auto* pending = new PathCallback(std::move(done));
  g_signal_connect(native, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
                     auto* cb = static_cast<PathCallback*>(data);
                     std::optional<std::string> path;
                     if (response == GTK_RESPONSE_ACCEPT) {
                       if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
                         path = name;
                         g_free(name);
                       }
                     }
                     (*cb)(std::move(path));
                     delete cb;
                     g_object_unref(dialog);
                   }),
                   pending);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

}  // namespace

void GtkFileDialogs::saveFile(const SaveDialogOptions& o, PathCallback done) {
  GtkFileChooserNative* native = gtk_file_chooser_native_new(o.title.empty() ? "Save" : o.title.c_str(), *parent_,
                                                             GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!o.defaultPath.empty()) {
    if (g_path_is_absolute(o.defaultPath.c_str())) {
      char* dir = g_path_get_dirname(o.defaultPath.c_str());
      char* base = g_path_get_basename(o.defaultPath.c_str());
      gtk_file_chooser_set_current_folder(chooser, dir);
      gtk_file_chooser_set_current_name(chooser, base);
      g_free(dir);
      g_free(base);
    } else {
      gtk_file_chooser_set_current_name(chooser, o.defaultPath.c_str());
    }
  }
  addFilters(chooser, o.filters);
  showChooser(native, std::move(done));
}

void GtkFileDialogs::openFile(const OpenDialogOptions& o, PathCallback done) {
  GtkFileChooserNative* native = gtk_file_chooser_native_new(o.title.empty() ? "Open" : o.title.c_str(), *parent_,
                                                             GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(native), FALSE);
  addFilters(GTK_FILE_CHOOSER(native), o.filters);
  showChooser(native, std::move(done));
}

}  // namespace vk::shell
