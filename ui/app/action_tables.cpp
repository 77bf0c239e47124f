// Every action table of the sheet, named: the frame's own buttons (the strip, the dialog, the
// panels' arrangement, the top bar), the notes block, the settings dialog, files and data, the
// shared parts, the rail and every page.
#include "common/json.hpp"
#include "ui/app/page_table.hpp"
#include "ui/app/print_sheet.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/data_actions.hpp"
#include "ui/frame/dead_magic_zone.hpp"
#include "ui/frame/notes.hpp"
#include "ui/frame/panel.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/settings_dialog.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/parts/ability_dialog.hpp"
#include "ui/parts/ac_why.hpp"
#include "ui/parts/asi_dialog.hpp"
#include "ui/parts/attack_editor.hpp"
#include "ui/parts/bonus_editor.hpp"
#include "ui/parts/casting.hpp"
#include "ui/parts/catalogue_dialog.hpp"
#include "ui/parts/class_resources.hpp"
#include "ui/parts/conditions.hpp"
#include "ui/parts/effect_editor.hpp"
#include "ui/parts/guide.hpp"
#include "ui/parts/hit_points.hpp"
#include "ui/parts/lay_on_hands.hpp"
#include "ui/parts/pool_actions.hpp"
#include "ui/parts/resource_editor.hpp"
#include "ui/parts/rest_dialog.hpp"
#include "ui/parts/skill_cycle.hpp"
#include "ui/rail/rail.hpp"

namespace vk {

namespace {

// Finishes each panel action in the table below. The panel functions edit the record and report
// back, and this decides what the sheet does with the report.
void afterPanel(Sheet& sh, const PanelResult& r, bool redraw) {
  // When nothing changed, for example a panel that cannot move further, the sheet is neither
  // marked nor drawn again.
  if (r.changed) {
    sh.mark();
    // The mark comes before the drawing, so the sheet already knows of the change when it renders.
    if (redraw) sh.render();
  }
  // The message does not depend on a change: a refused action can still tell the player why.
  if (!r.toast.empty()) sh.toast(r.toast);
}

// The frame: the strip, the dialog, the panels' arrangement and the top bar's own buttons.
constexpr Action FRAME_ACTIONS[] = {
    {"tab", [](Sheet& sh, const Json& a) { sh.goTab(argText(a, "page")); }},
    {"dlg-close", [](Sheet& sh, const Json&) { sh.closeDlg(); }},
    {"panel-toggle",
     [](Sheet& sh, const Json& a) {
       // The page is resolved first, so an arrangement made under "feats" or "reference" is stored
       // with the class or journal page. Only the exact text "true" counts as opening; a missing
       // argument means closing. The final false stores the change without drawing the page again,
       // unlike the other panel actions.
       afterPanel(sh, panelToggle(sh.rec, resolveTab(sh.tab), argText(a, "id"), argText(a, "opening") == "true"),
                  false);
     }},
    {"panel-pin",
     [](Sheet& sh, const Json& a) { afterPanel(sh, panelPin(sh.rec, resolveTab(sh.tab), argText(a, "id")), true); }},
    {"panel-up",
     [](Sheet& sh, const Json& a) {
       // The ids are those of the page as it stands now. They are read before the move, so that
       // "one place up" is counted among the panels of this page.
       auto ids = sh.currentPanelIds();
       afterPanel(sh, panelMove(sh.rec, sh.tab, argText(a, "id"), -1, ids), true);
     }},
    {"panel-down",
     [](Sheet& sh, const Json& a) {
       // The same as moving up, with +1 for one place further down.
       auto ids = sh.currentPanelIds();
       afterPanel(sh, panelMove(sh.rec, sh.tab, argText(a, "id"), +1, ids), true);
     }},
    {"panels-reset", [](Sheet& sh, const Json&) { afterPanel(sh, panelsReset(sh.rec, resolveTab(sh.tab)), true); }},
    {"undo", [](Sheet& sh, const Json&) { sh.undo(); }},
};

// One name for two buttons: a page's "+ Add note" carries its page, the Equipment page's custom item
// dialog's "Add item" carries none.
constexpr Action CUSTOM_ADD[] = {
    {"custom-add",
     [](Sheet& sh, const Json& a) {
       // An empty page argument and a missing one are treated alike and lead to the custom item.
       // That branch passes on all the arguments, since the item's details come with the click,
       // while a note needs just its page.
       std::string page = argText(a, "page");
       if (!page.empty()) noteAdd(sh, page);
       else customItemAdd(sh, a);
     }},
};

}  // namespace

// Collects the buttons of the whole sheet into one list, each table under a short name. A new set
// of actions has to get a row here, or come with a page in PAGES, to be part of the result.
std::vector<NamedTable> actionTables() {
  // The first and third tables are defined above in this file; the others are fetched from the
  // part that owns them, so each part keeps its handlers next to its markup.
  std::vector<NamedTable> t = {{"frame", FRAME_ACTIONS},
                               {"notes", noteActions()},
                               {"notes and items", CUSTOM_ADD},
                               {"settings", settingsActions()},
                               {"data", dataActions()},
                               {"effects", effectActions()},
                               {"bonuses", bonusEditorActions()},
                               {"abilities", abilityActions()},
                               {"skills", skillCycleActions()},
                               {"attacks", attackActions()},
                               {"hit points", hitPointActions()},
                               {"conditions", conditionActions()},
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
                               {"book", bookActions()},
                               {"guide", guideActions()},
                               {"ability score improvement", asiActions()},
                               {"print", printActions()}};
  // Pages come last, in strip order, each under its own key such as "play". A page added to PAGES
  // brings its actions along without a change here.
  for (const auto& p : PAGES) t.push_back({p.key, p.actions()});
  return t;
}

}  // namespace vk
