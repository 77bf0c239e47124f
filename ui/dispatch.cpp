// The one action dispatcher: the frame's own actions, and the tables of the notes block, the
// settings dialog, files and data, the effects, hit points, the roll prompt, the rail and every
// page, merged into one lookup by name.
#include "common/num.hpp"
#include "common/text.hpp"
#include "ui/ac_why.hpp"
#include "ui/sourcebook.hpp"
#include "ui/casting.hpp"
#include "ui/class_resources.hpp"
#include "ui/action.hpp"
#include "ui/attack_editor.hpp"
#include "ui/data_actions.hpp"
#include "ui/dead_magic_zone.hpp"
#include "ui/effect_editor.hpp"
#include "ui/hit_points.hpp"
#include "ui/lay_on_hands.hpp"
#include "ui/notes.hpp"
#include "ui/page.hpp"
#include "ui/panel.hpp"
#include "ui/pool_actions.hpp"
#include "ui/rail.hpp"
#include "ui/resource_editor.hpp"
#include "ui/rest_dialog.hpp"
#include "ui/roll_prompt.hpp"
#include "ui/settings_dialog.hpp"
#include "ui/sheet.hpp"

#include <cstdio>
#include <unordered_map>

namespace vk {

namespace {

// The common ending of the panel actions. The toast is tested apart from the change, so a message
// can appear even when nothing was altered.
void afterPanel(Sheet& sh, const PanelResult& r, bool redraw) {
  if (r.changed) {
    sh.mark();
    if (redraw) sh.render();
  }
  if (!r.toast.empty()) sh.toast(r.toast);
}

// The frame: the strip, the dialog, the panels' arrangement and the top bar's own buttons.
constexpr Action FRAME_ACTIONS[] = {
    {"tab", [](Sheet& sh, const Json& a) { sh.goTab(argText(a, "page")); }},
    {"dlg-close", [](Sheet& sh, const Json&) { sh.closeDlg(); }},
    {"panel-toggle",
     [](Sheet& sh, const Json& a) {
       // Only the text "true" counts as opening. The last argument is false, so a toggle is marked
       // as a change without a redraw.
       afterPanel(sh, panelToggle(sh.rec, resolveTab(sh.tab), argText(a, "id"), argText(a, "opening") == "true"),
                  false);
     }},
    {"panel-pin",
     [](Sheet& sh, const Json& a) { afterPanel(sh, panelPin(sh.rec, resolveTab(sh.tab), argText(a, "id")), true); }},
    {"panel-up",
     [](Sheet& sh, const Json& a) {
       // This call must come before sh.tab is read: it resolves the tab and stores it back, so the
       // ids and the page passed to panelMove belong together.
       auto ids = sh.currentPanelIds();
       afterPanel(sh, panelMove(sh.rec, sh.tab, argText(a, "id"), -1, ids), true);
     }},
    {"panel-down",
     [](Sheet& sh, const Json& a) {
       auto ids = sh.currentPanelIds();
       afterPanel(sh, panelMove(sh.rec, sh.tab, argText(a, "id"), +1, ids), true);
     }},
    {"panels-reset", [](Sheet& sh, const Json&) { afterPanel(sh, panelsReset(sh.rec, resolveTab(sh.tab)), true); }},
    {"undo", [](Sheet& sh, const Json&) { sh.undo(); }},
    {"print", [](Sheet& sh, const Json&) { sh.host.print(); }},
};

struct NamedTable {
  std::string_view name;
  ActionTable actions;
};

// Order matters when a name occurs twice: merged keeps the first handler it meets, so the frame
// comes before the shared tables and those before the pages.
std::vector<NamedTable> tables() {
  std::vector<NamedTable> t = {{"frame", FRAME_ACTIONS},
                               {"notes", noteActions()},
                               {"settings", settingsActions()},
                               {"data", dataActions()},
                               {"effects", effectActions()},
                               {"attacks", attackActions()},
                               {"hit points", hitPointActions()},
                               {"roll prompt", rollPromptActions()},
                               {"rail", railActions()},
                               {"zone", deadMagicActions()},
                               {"ac", acWhyActions()},
                               {"casting", castingActions()},
                               {"pools", poolActions()},
                               {"resources", resourceActions()},
                               {"rests", restActions()},
                               {"lay on hands", layOnHandsActions()},
                               {"class resources", classResourceActions()},
                               {"book", bookActions()}};
  for (const auto& p : PAGES) t.push_back({p.key, p.actions()});
  return t;
}

// Built on the first call and kept for the rest of the run. The keys are views, so the action
// names must stay in memory just as long.
const std::unordered_map<std::string_view, ActionFn>& merged() {
  static const std::unordered_map<std::string_view, ActionFn> all = [] {
    std::unordered_map<std::string_view, ActionFn> m;
    for (const auto& t : tables())
      for (const Action& a : t.actions) m.emplace(a.name, a.run);  // a second handler of a name is a bug
    return m;
  }();
  return all;
}

}  // namespace

// A missing argument and an empty one look the same to the caller.
std::string argText(const Json& args, std::string_view name) {
  const Json* v = get(args, name);
  return v ? textOf(*v) : std::string();
}

// Reads the argument i as a position in list. The result is either a valid index or nothing, so a
// caller that checks it can use it on that list directly.
std::optional<std::size_t> argIndex(const Json& args, const Json* list) {
  const std::string i = argText(args, "i");
  // The length is checked before the conversion: nine digits reach at most 999,999,999, which fits
  // a 32-bit integer. The digits must cover the whole text, so "3a" and "-1" are refused.
  if (!list || !list->is_array() || i.empty() || i.size() > 9 || leadingDigits(i).size() != i.size())
    return std::nullopt;
  const auto index = static_cast<std::size_t>(whole(i));
  // A list of 3 accepts 0 to 2, and an empty list accepts nothing.
  if (index >= list->size()) return std::nullopt;
  return index;
}

// Runs the handler on the sheet. An unknown name changes nothing, and debug builds report it on
// stderr.
void dispatch(Sheet& sh, const std::string& action, const Json& args) {
  const auto& all = merged();
  auto it = all.find(action);
  if (it != all.end()) return it->second(sh, args);
#ifndef NDEBUG
  std::fprintf(stderr, "velkar: no handler for action \"%s\"\n", action.c_str());
#endif
}

// Walks the tables afresh and not the merged map, so a name with two handlers is listed twice,
// each time with its table.
std::vector<ActionSource> allActions() {
  std::vector<ActionSource> out;
  for (const auto& t : tables())
    for (const Action& a : t.actions) out.push_back({a.name, t.name});
  return out;
}

}  // namespace vk
