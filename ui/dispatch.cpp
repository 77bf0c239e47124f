// The one action dispatcher: every button's action name reaches its case here.
#include "common/num.hpp"
#include "ui/data_actions.hpp"
#include "ui/html.hpp"
#include "ui/pages.hpp"
#include "ui/panel.hpp"
#include "ui/settings_dialog.hpp"
#include "ui/sheet.hpp"

#include <unordered_map>

namespace vk {

namespace {

using Handler = void (*)(Sheet&, const Json&);

std::string argText(const Json& args, std::string_view name) {
  const Json* v = get(args, name);
  return v ? textOf(*v) : std::string();
}

void afterPanel(Sheet& sh, const PanelResult& r, bool redraw) {
  if (r.changed) {
    sh.mark();
    if (redraw) sh.render();
  }
  if (!r.toast.empty()) sh.toast(r.toast);
}

void noteAdd(Sheet& sh, const std::string& page) {
  sh.remember("note");
  Json& custom = sh.S["custom"];
  if (!custom.is_object()) custom = Json::object();
  Json& list = custom[page];
  if (!list.is_array()) list = Json::array();
  list.push_back(Json{{"title", ""}, {"text", ""}});
  sh.commit("note");
}

void noteDel(Sheet& sh, const std::string& page, long long i) {
  const Json* custom = get(sh.S, "custom");
  const Json* list = custom ? get(*custom, page) : nullptr;
  if (!list || !list->is_array() || i < 0 || i >= static_cast<long long>(list->size())) return;
  sh.remember("note");
  sh.S["custom"][page].erase(static_cast<std::size_t>(i));
  sh.commit("note");
}

void setSetting(Sheet& sh, const char* key, const std::string& value) {
  Json& settings = sh.S["settings"];
  if (!settings.is_object()) settings = Json::object();
  settings[key] = value;
  sh.mark();
  sh.render();
  openSettings(sh);
}

const std::unordered_map<std::string, Handler>& table() {
  static const std::unordered_map<std::string, Handler> t = {
      {"tab", [](Sheet& sh, const Json& a) { sh.goTab(argText(a, "page")); }},
      {"dlg-close", [](Sheet& sh, const Json&) { sh.closeDlg(); }},
      {"panel-toggle",
       [](Sheet& sh, const Json& a) {
         afterPanel(sh, panelToggle(sh.S, resolveTab(sh.tab), argText(a, "id"), argText(a, "opening") == "true"),
                    false);
       }},
      {"panel-pin",
       [](Sheet& sh, const Json& a) { afterPanel(sh, panelPin(sh.S, resolveTab(sh.tab), argText(a, "id")), true); }},
      {"panel-up",
       [](Sheet& sh, const Json& a) {
         auto ids = sh.currentPanelIds();
         afterPanel(sh, panelMove(sh.S, sh.tab, argText(a, "id"), -1, ids), true);
       }},
      {"panel-down",
       [](Sheet& sh, const Json& a) {
         auto ids = sh.currentPanelIds();
         afterPanel(sh, panelMove(sh.S, sh.tab, argText(a, "id"), +1, ids), true);
       }},
      {"panels-reset", [](Sheet& sh, const Json&) { afterPanel(sh, panelsReset(sh.S, resolveTab(sh.tab)), true); }},
      {"custom-add",
       [](Sheet& sh, const Json& a) {
         std::string page = argText(a, "page");
         if (!page.empty()) noteAdd(sh, page);
       }},
      {"custom-del", [](Sheet& sh, const Json& a) { noteDel(sh, argText(a, "page"), int_(Json(argText(a, "i")))); }},
      {"set-text", [](Sheet& sh, const Json& a) { setSetting(sh, "textSize", argText(a, "v")); }},
      {"set-bg", [](Sheet& sh, const Json& a) { setSetting(sh, "background", argText(a, "v")); }},
      // The top bar's own buttons.
      {"undo", [](Sheet& sh, const Json&) { sh.undo(); }},
      {"settings", [](Sheet& sh, const Json&) { openSettings(sh); }},
      {"print", [](Sheet& sh, const Json&) { sh.host.print(); }},
      // Files and what stays on the device.
      {"export", [](Sheet& sh, const Json&) { saveJson(sh, false); }},
      {"export-as", [](Sheet& sh, const Json&) { saveJson(sh, true); }},
      {"import", [](Sheet& sh, const Json&) { loadJson(sh); }},
      {"roster-save",
       [](Sheet& sh, const Json&) {
         if (rosterSave(sh, true)) openSettings(sh);
       }},
      {"roster-load", [](Sheet& sh, const Json& a) { rosterLoad(sh, argText(a, "id")); }},
      {"roster-del", [](Sheet& sh, const Json& a) { rosterDel(sh, argText(a, "id")); }},
      {"restore-backup", [](Sheet& sh, const Json&) { restoreBackup(sh); }},
      {"new-sheet", [](Sheet& sh, const Json&) { newSheet(sh); }},
      {"preconvert-download", [](Sheet& sh, const Json&) { preconvertDownload(sh); }},
      {"preconvert-drop", [](Sheet& sh, const Json&) { preconvertDrop(sh); }},
      {"unreadable-download", [](Sheet& sh, const Json&) { unreadableDownload(sh); }},
      {"unreadable-drop", [](Sheet& sh, const Json&) { unreadableDrop(sh); }},
  };
  return t;
}

}  // namespace

void dispatch(Sheet& sh, const std::string& action, const Json& args) {
  const auto& t = table();
  auto it = t.find(action);
  if (it != t.end()) it->second(sh, args);
}

}  // namespace vk
