/*
 * Adds, edits and deletes entries of the record's `resources` list. The dialog's fields are bound
 * to record paths that contain the entry's index, so they hold only while the list keeps its
 * order. Adding commits first and then opens the editor on the new last entry; edit and delete act
 * only on an index that `argIndex` accepts.
 */
#include "ui/parts/resource_editor.hpp"

#include "record/record.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

constexpr std::string_view EDITOR_TITLE = "Edit resource";

// Checks `contains` first, since indexing a missing key would add it to the record. Null means
// there is no usable list.
Json* resourcesOf(Sheet& sh) {
  Json* list = sh.rec.contains("resources") ? &sh.rec["resources"] : nullptr;
  return list && list->is_array() ? list : nullptr;
}

// Current and maximum are not held to each other: a resource may stand above its maximum until a rest.
std::string editorBody(const Json& rec, std::size_t index) {
  // Index 2 gives the prefix "resources.2.", and so the field path "resources.2.name".
  const std::string at = "resources." + std::to_string(index) + ".";
  auto path = [&](const char* field) { return at + field; };
  std::string grid = "<div class=\"fgrid\">";
  grid += tField(rec, "Name", path("name"));
  grid += sField(rec, "Recovery", path("recovery"),
                 {{"short", "Short Rest"}, {"long", "Long Rest"}, {"dawn", "Dawn"}, {"manual", "Manual only"}});
  grid += nField(rec, "Current", path("cur"));
  grid += nField(rec, "Maximum", path("max"));
  grid += "</div>";
  return grid + aField(rec, "Note", path("note")) + "<div class=\"row\">" + btn("Done", "dlg-close", "", "primary") +
         btn("Delete", "res-del", arg("i", static_cast<long long>(index)), "danger") + "</div>";
}

void resNew(Sheet& sh) {
  sh.remember("resource");
  Json& list = sh.rec["resources"];
  if (!list.is_array()) list = Json::array();
  list.push_back(
      Json{{"id", uid()}, {"name", "New resource"}, {"cur", 1}, {"max", 1}, {"recovery", "long"}, {"note", ""}});
  sh.commit();
  resEdit(sh, list.size() - 1);
}

void resDel(Sheet& sh, std::size_t index) {
  sh.remember("resource");
  sh.rec["resources"].erase(index);
  // The open editor's paths would now point at the entry that moved into the deleted one's place,
  // or past the end. The title check leaves other dialogs open.
  if (sh.dlgOpen && sh.dlgTitle == EDITOR_TITLE) sh.closeDlg();
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"res-new", [](Sheet& sh, const Json&) { resNew(sh); }},
    {"res-edit",
     [](Sheet& sh, const Json& a) {
       if (auto i = argIndex(a, resourcesOf(sh))) resEdit(sh, *i);
     }},
    {"res-del",
     [](Sheet& sh, const Json& a) {
       if (auto i = argIndex(a, resourcesOf(sh))) resDel(sh, *i);
     }},
};

}  // namespace

void resEdit(Sheet& sh, std::size_t index) {
  const Json* list = resourcesOf(sh);
  // Without an entry at this index the fields would be bound to a path with nothing behind it.
  if (!list || index >= list->size()) return;
  sh.openDlg(std::string(EDITOR_TITLE), editorBody(sh.rec, index));
}

ActionTable resourceActions() { return ACTIONS; }

}  // namespace vk
