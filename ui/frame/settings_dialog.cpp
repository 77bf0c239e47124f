/*
 * Builds the settings dialog as one markup string from the record and the browser store, then
 * hands it to the sheet. The body is a snapshot: changing the text size or background writes the
 * record, saves, and opens the dialog again to show the new choice. Drawing is not purely reading,
 * because listing the stored characters may first set a damaged list aside. The two display
 * getters share the same lookup with defaults, so the dialog and other callers agree on a record
 * that has no settings.
 */
#include "ui/frame/settings_dialog.hpp"

#include "record/migrate.hpp"
#include "record/roster.hpp"
#include "record/store.hpp"
#include "rules/data/magic_items.hpp"
#include "ui/frame/data_actions.hpp"
#include "ui/frame/dead_magic_zone.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"

namespace vk {

namespace {

// The pressed state is appended to the button's argument markup. With current "large", the "large"
// button gets aria-pressed="true" and the "primary" class and the others get "false"; a value
// matching none of the choices leaves no button pressed.
std::string choiceRow(const std::string& current, std::string_view action,
                      std::initializer_list<std::pair<const char*, const char*>> choices) {
  std::string row = "<div class=\"row\">";
  for (const auto& [value, label] : choices)
    row += btn(label, action, arg("v", value) + " aria-pressed=\"" + (current == value ? "true" : "false") + "\"",
               current == value ? "primary" : "");
  return row + "</div>";
}

// The heading is escaped but the body goes in as markup, so callers must escape any record text in
// it.
std::string section(std::string_view heading, const std::string& body) {
  return "<section class=\"dsec\"><h4>" + esc(heading) + "</h4>" + body + "</section>";
}

std::string rosterList(Sheet& sh) {
  // A list that can't be read would show as empty: it is set aside now, before a write replaces it.
  guardDamaged(sh.host, KEY_ROSTER, KEY_ROSTER_DAMAGED);
  Json roster = rosterGet(sh.host, sh.storeOk);
  // The loaded character's id in the roster; empty when the record carries none, and then no row
  // is marked as loaded.
  std::string live = text(sh.rec, "_rid");
  std::string html =
      "<h5>Characters in this browser</h5><p class=\"hint\">Keep several characters on one device \u2014 "
      "for example Beacon and a friend's Gadgeteer. Switching stores the current one first. Loading "
      "a file also stores the current character here before replacing it.</p>";
  if (roster.empty()) {
    html += "<p class=\"hint\">None stored yet.</p>";
  } else {
    html += "<div class=\"roster\">";
    for (const auto& [id, entry] : roster.items()) {
      std::string name = text(entry, "name");
      html += "<div class=\"rrow\"><b>" + esc(name.empty() ? std::string("Unnamed") : name) +
              "</b> <span class=\"hint\">" + esc(text(entry, "cls")) + " \u00b7 stored " + esc(text(entry, "saved")) +
              "</span> ";
      // The loaded character gets a badge in place of the switch button. The check for an empty id
      // keeps an entry stored under an empty key from passing as the loaded one.
      if (!live.empty() && id == live) html += "<span class=\"badge\">loaded</span>";
      else html += btn("Switch to", "roster-load", arg("id", id), "sm");
      // A span rather than a button, so the role and tabindex are what make it focusable and
      // announced as one. The loaded character's row has it too.
      html += " <span class=\"del\" role=\"button\" tabindex=\"0\" data-act=\"roster-del\"" + arg("id", id) +
              ">Delete</span></div>";
    }
    html += "</div>";
  }
  return html + "<div class=\"row\">" + btn("Store current character", "roster-save") + "</div>";
}

// What the 1.2 conversion could not settle, listed until the player's Equipment page takes it over.
std::string convertNotesList(const Json& rec) {
  const Json* notes = get(rec, "convertNotes");
  // Nothing is drawn for notes that are missing, of another type or empty, so the warning box
  // never appears without entries.
  if (!notes || !notes->is_array() || notes->empty()) return "";
  std::string d = "<div class=\"note warn\"><b>Check these after the update</b><ul>";
  for (const Json& n : *notes) d += "<li>" + esc(textOf(n)) + "</li>";
  return d + "</ul></div>";
}

// A stored text that could not be read and was kept aside: a note, its download and its removal.
std::string keptAsideNote(Sheet& sh, std::string_view key, std::string_view what, std::string_view note,
                          std::string_view download) {
  // Nothing is drawn unless the store holds a text under this key.
  if (!sh.host.storeGet(std::string(key))) return "";
  // Tells the two shared actions which text is meant. An empty name adds no argument, which is how
  // the data found unreadable at start-up is addressed.
  std::string which = what.empty() ? std::string() : arg("what", what);
  return "<div class=\"note warn\">" + esc(note) + "<div class=\"row\">" + btn(download, "unreadable-download", which) +
         btn("Delete it", "unreadable-drop", which) + "</div></div>";
}

// What is offered depends on two things: the host's file mode decides the save path and "Save as",
// and storeOk decides whatever needs the browser store.
std::string dataSection(Sheet& sh) {
  const std::string mode = sh.host.fileMode();
  std::string d;
  if (mode == "desktop") {
    std::string path = savePathOf(sh);
    d += "<p class=\"kv\">Save writes to: " +
         (path.empty() ? std::string("not chosen yet (Save will ask)") : "<code>" + esc(path) + "</code>") + "</p>";
  }
  d += "<p class=\"kv\">Browser storage: " +
       std::string(sh.storeOk ? "available \u00b7 key <code>" + std::string(KEY_LIVE) + "</code>"
                              : "UNAVAILABLE \u2014 export often") +
       "</p>";
  d += "<div class=\"row\">" + btn("Save .json", "export") + btn("Load .json", "import");
  if (mode != "plain") d += btn("Save as\u2026", "export-as");
  // Asked of the store at each drawing, because the copy can disappear: the sheet removes it when
  // a save fails for lack of room, and these buttons then go with it.
  if (sh.storeOk && sh.host.storeGet(preconvertKey(sh.rec)))
    d += btn("Download the save from before 1.2", "preconvert-download") + btn("Delete that copy", "preconvert-drop");
  if (sh.storeOk) d += btn("Restore the copy from before the last Load", "restore-backup");
  d += "</div>";
  d += convertNotesList(sh.rec);
  if (sh.storeOk) {
    std::string roster = rosterList(sh);  // first: it sets a damaged list aside
    d += keptAsideNote(sh, KEY_UNREADABLE, "", "Stored data that could not be read at start-up is kept aside.",
                       "Download the unreadable data");
    // The roster was read above, so a list found damaged during this very drawing already has its
    // note here.
    d += keptAsideNote(sh, KEY_ROSTER_DAMAGED, "roster", "A damaged list of stored characters was kept aside.",
                       "Download the damaged list");
    d += keptAsideNote(sh, KEY_BACKUP_DAMAGED, "backup", "A damaged copy from before a Load was kept aside.",
                       "Download the damaged copy");
    d += roster;
  }
  // The hint to store the character first appears only with working storage, since the roster that
  // offers it is left out otherwise.
  d += "<div class=\"note bad\"><b>Danger zone.</b> This replaces the character currently loaded in this browser" +
       std::string(sh.storeOk ? " (store it above first if you want to keep it here)" : "") + ". " +
       btn("New blank sheet", "new-sheet", "", "danger sm") + "</div>";
  d += bookSettings(sh);
  d += "<p class=\"hint\">Unrecognised fields from imported files are preserved under <code>_extra</code> and written "
       "back out on export.</p>";
  d += "<p class=\"hint\">" + esc(SRD_CREDIT) + "</p>";
  return d;
}

// Missing settings, a missing key and an empty text all give the fallback; any other stored text
// is returned as it is, without a check against the known choices.
std::string setting(const Json& rec, std::string_view key, std::string_view fallback) {
  const Json* settings = get(rec, "settings");
  std::string value = settings ? text(*settings, key) : "";
  return value.empty() ? std::string(fallback) : value;
}

// The value is written before mark, which saves the record or leaves the write pending. The dialog
// is opened again last because its body is finished text: a render alone would still show the old
// choice pressed.
void setSetting(Sheet& sh, const char* key, const std::string& value) {
  Json& settings = objectAt(sh.rec, "settings");
  settings[key] = value;
  sh.mark();
  sh.render();
  openSettings(sh);
}

// The names and the "v" argument must match what openSettings passes to choiceRow. The file,
// roster and layout buttons in the dialog use actions that are not in this table.
constexpr Action ACTIONS[] = {
    {"settings", [](Sheet& sh, const Json&) { openSettings(sh); }},
    {"set-text", [](Sheet& sh, const Json& a) { setSetting(sh, "textSize", argText(a, "v")); }},
    {"set-bg", [](Sheet& sh, const Json& a) { setSetting(sh, "background", argText(a, "v")); }},
};

}  // namespace

void openSettings(Sheet& sh) {
  // Read through the defaults, so a record without settings shows "Normal text" and "Station" as
  // pressed.
  const std::string textSize = textSizeOf(sh.rec), bg = backdropOf(sh.rec);

  std::string body;
  body += section("Reading", choiceRow(textSize, "set-text",
                                       {{"normal", "Normal text"}, {"large", "Large text"}, {"xl", "Extra large"}}));
  body += section("Background",
                  "<p class=\"hint\">The station is dimmed and masked so text keeps a dark field behind it. Turning it "
                  "off also drops every blur, which is the cheapest the sheet can render.</p>" +
                      choiceRow(bg, "set-bg", {{"nebula", "Station"}, {"plain", "Plain"}}));
  body += section("Dead Magic Zone", deadMagicSection(sh.rec));
  body += section("Weight", checkField(sh.rec, "Track weight and carrying capacity", "settings.trackWeight"));
  body += section("Layout",
                  "<p class=\"hint\">Click a panel heading to fold it away \u2014 the summary on the header stays, so "
                  "nothing is hidden. Hover a heading to pin it to the top of its page, or nudge it up and down. Each "
                  "page remembers its own arrangement.</p>" +
                      btn("Reset this page\u2019s layout", "panels-reset"));

  body += section("Data", dataSection(sh));
  // Opening clears dlgRedraw and none is set here, so an undo or commit while this dialog is open
  // leaves its body as drawn; code that changes what it shows has to call openSettings again.
  sh.openDlg("Settings & data", body);
}

std::string textSizeOf(const Json& rec) { return setting(rec, "textSize", "normal"); }
std::string backdropOf(const Json& rec) { return setting(rec, "background", "nebula"); }

ActionTable settingsActions() { return ACTIONS; }

}  // namespace vk
