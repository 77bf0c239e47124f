/*
 * Shows the notes under convertNotes as a panel and removes them when the player is done with
 * them. The panel depends on that key alone, so erasing it is enough to hide the panel.
 */
#include "ui/pages/gear/convert_notes.hpp"

#include "common/read.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

std::optional<Panel> convertNotesPanel(const Json& rec) {
  const Json& notes = listOf(rec, "convertNotes");
  if (notes.empty()) return std::nullopt;
  std::string body;
  for (const Json& n : notes) body += "<p>" + esc(textOf(n)) + "</p>";
  body += btn("Done, hide this", "convert-notes-clear", "", "sm");
  PanelOpts o;
  o.span2 = true;
  o.alwaysOpen = true;
  o.id = "check-these-after-the-update";
  return panel(rec, "gear", "Check these after the update", body, o);
}

namespace {

constexpr Action ACTIONS[] = {
    {"convert-notes-clear",
     [](Sheet& sh, const Json&) {
       // Without the key there is nothing to erase, and no undo entry is made for it.
       if (!sh.rec.is_object() || !sh.rec.contains("convertNotes")) return;
       sh.remember("notes");
       sh.rec.erase("convertNotes");
       sh.commit();
     }},
};

}  // namespace

ActionTable convertNoteActions() { return ACTIONS; }

}  // namespace vk
