#include "ui/frame/data_actions.hpp"

#include "rules/data/magic_items.hpp"

#include "record/files.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "record/roster.hpp"
#include "record/store.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/settings_dialog.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

// The request kinds the page's glue serves (web/glue/30-files.js).
constexpr const char* kSaveDialog = "save-dialog";     // desktop: {title, defaultPath, filters} -> path | ""
constexpr const char* kOpenDialog = "open-dialog";     // desktop: {title, multiple, directory, filters} -> path | ""
constexpr const char* kWriteFile = "write_text_file";  // desktop: {path, contents}
constexpr const char* kReadFile = "read_text_file";    // desktop: {path} -> text
constexpr const char* kPickSave = "pick-save";         // handles: {suggestedName, filters} -> file name | ""
constexpr const char* kWriteHandle = "write-handle";   // handles: {contents} -> file name
constexpr const char* kPickOpen = "pick-open";         // handles: {filters} -> file name | ""
constexpr const char* kChooseFile = "choose-file";     // plain: {filters} -> file name | ""
constexpr const char* kReadPicked = "read-picked";     // both: {maxBytes} -> text
constexpr const char* kKeepPicked = "keep-picked";     // handles: the opened file becomes the kept handle
// Plain-word refusals of read-picked, told in the sheet's own words here.
constexpr std::string_view kTooLarge = "too-large";
constexpr std::string_view kNotUtf8 = "not-utf8";

std::string who(const Json& rec) {
  std::string name = text(rec, "name");
  return name.empty() ? std::string("this character") : name;
}

// The roster skips a sheet with no name and nothing in its log.
bool emptySheet(const Json& rec) {
  const Json* log = get(rec, "log");
  return text(rec, "name").empty() && (!log || log->is_null() || log->empty());
}

// Nothing on it that a fresh sheet doesn't have.
bool untouched(const Json& rec) {
  Json a = rec, b = defaults();
  a.erase("_rid");
  b.erase("_rid");
  return a == b;
}

// The live character has a copy outside this sheet, or nothing worth one: written to a file with no
// change since, or still blank.
bool keptElsewhere(const Sheet& sh) { return (!sh.dirty && !sh.handle.empty()) || untouched(sh.rec); }

std::string noRoom(const Json& rec) {
  return "browser storage is full, so " + who(rec) +
         " can't be kept here first. Save it to a .json file or delete a stored character in Settings, then try "
         "again.";
}

std::string pathOf(Sheet& sh, const std::string& owner) {
  if (sh.storeOk) return rememberedPath(sh.host, owner);
  const Json* p = get(sh.memPaths, owner);
  return p && p->is_string() ? p->get<std::string>() : std::string();
}

void keepPath(Sheet& sh, const std::string& owner, const std::string& path) {
  sh.memPaths[owner] = path;
  if (sh.storeOk) rememberPath(sh.host, owner, path);
}

void saveFailed(Sheet& sh, const std::string& error) {
  sh.toast("Could not save: " + error);
  sh.setSave("err", "Save failed");
}

void loadFailed(Sheet& sh, const std::string& error) {
  sh.toast("Could not load: " + error);
  sh.setSave("err", "Load failed");
}

// The settings dialog shows where Save writes and what is stored: draw it anew when it is open.
void refreshSettings(Sheet& sh) {
  if (sh.dlgOpen && sh.dlgTitle == "Settings & data") openSettings(sh);
}

// A save finished: the file's display name, and dirty cleared unless the record changed meanwhile.
void saved(Sheet& sh, unsigned long long changesAt, const std::string& shownName) {
  sh.handle = shownName;
  if (sh.changes == changesAt) sh.dirty = false;
  sh.setSave("saved");
  refreshSettings(sh);
}

std::string readPickedError(const std::string& fileName, const std::string& error) {
  if (error == kTooLarge) return std::string(FILE_TOO_LARGE);
  if (error == kNotUtf8) return fileName + ": the file is not UTF-8 text.";
  return error;
}

// Reads the file the page picked and imports it; then runs on success.
void readPicked(Sheet& sh, const std::string& fileName, std::function<void()> then) {
  sh.request(kReadPicked, Json{{"maxBytes", MAX_FILE_BYTES}}, [&sh, fileName, then](bool ok, const std::string& body) {
    if (!ok) return loadFailed(sh, readPickedError(fileName, body));
    importFile(sh, fileName, body, then);
  });
}

}  // namespace

// ---- roster, backup, blank sheet ----

bool rosterSave(Sheet& sh, bool announce) {
  if (!sh.storeOk) return false;
  Json roster = rosterGet(sh.host, true);
  std::string before = text(sh.rec, "_rid");
  std::string id = rosterKey(sh.rec);
  if (id != before) sh.mark();  // the new id is part of the record from now on
  roster[id] = rosterEntry(sh.rec, sh.host.localDateTime(sh.host.nowMs()));
  // Unasked, the caller says what a failure means (a switch or a Load asks or refuses).
  if (!(announce ? rosterPut(sh.host, roster) : writeRoster(sh.host, roster))) return false;
  if (announce) sh.toast("Stored a copy of " + who(sh.rec) + " in this browser");
  return true;
}

void rosterLoad(Sheet& sh, const std::string& id) {
  Json roster = rosterGet(sh.host, sh.storeOk);
  const Json* entry = get(roster, id);
  if (!entry) {
    sh.toast("That copy is gone");
    return;
  }
  const Json* data = get(*entry, "data");
  LoadResult r = migrate(data ? *data : Json());
  if (!r.ok()) {
    sh.toast("Could not load that copy: " + r.error);
    return;
  }
  bool safe = keptElsewhere(sh);
  if (!rosterSave(sh, false) && !safe) {
    sh.toast("Could not switch: " + noRoom(sh.rec));
    return;
  }
  sh.remember("switch character");
  sh.rec = std::move(r.record);
  sh.rec["_rid"] = id;
  sh.closeDlg();
  sh.goTab("play");
  sh.commit("switch character");
}

void rosterDel(Sheet& sh, const std::string& id) {
  if (!sh.host.confirm("Delete this stored copy from the browser? The character currently loaded is not affected."))
    return;
  Json roster = rosterGet(sh.host, sh.storeOk);
  roster.erase(id);
  if (!rosterPut(sh.host, roster)) return;
  openSettings(sh);
  sh.toast("Stored copy deleted");
}

void restoreBackup(Sheet& sh) {
  if (!sh.storeOk) return;
  auto backup = sh.host.storeGet(std::string(KEY_BACKUP));
  if (!backup || backup->empty()) {
    sh.toast("No pre-import backup stored");
    return;
  }
  LoadResult r = readRecordText(*backup);
  if (!r.ok()) {
    sh.toast("Backup could not be read");
    return;
  }
  sh.remember("restore backup");
  sh.rec = std::move(r.record);
  sh.closeDlg();
  sh.goTab("play");
  sh.commit("restore backup");
}

void newSheet(Sheet& sh) {
  if (!sh.host.confirm(
          "Replace the character in this browser with a blank sheet? Save a copy first if you want to keep it."))
    return;
  sh.remember("new sheet");
  sh.rec = defaults();
  sh.closeDlg();
  sh.goTab("character");
  sh.commit("new sheet");
  sh.startGuide();  // offered at once; closing it leaves the blank sheet
}

// ---- files ----

namespace {

// "Beacon", or "This character" at the start of a sentence.
std::string whoAtStart(const Json& rec) {
  std::string name = text(rec, "name");
  return name.empty() ? std::string("This character") : name;
}

// Holds the Load and asks; the question's buttons carry it on (the load-… actions below), and closing
// the question drops it.
bool ask(Sheet& sh, PendingLoad p, const std::string& question, const std::string& buttons) {
  std::string title = "Load " + p.fileName;
  sh.openDlg(title, "<p>" + question + "</p><div class=\"row\">" + buttons + btn("Cancel", "dlg-close") + "</div>");
  sh.pendingLoad = std::move(p);
  sh.onDlgClose = [&sh] { sh.pendingLoad.reset(); };
  return false;
}

// The stored copy of the file's character when it differs from the file: the roster's entry of the
// same id, or the live character when it has that id (this Load stores it under that id first).
// Gives the entry's name and when it was stored, or nothing when there is no such copy.
std::optional<Json> differentStoredCopy(Sheet& sh, const Json& loaded) {
  std::string id = text(loaded, "_rid");
  if (id.empty() || !sh.storeOk) return std::nullopt;
  if (text(sh.rec, "_rid") == id) {
    if (sh.rec == loaded || untouched(sh.rec)) return std::nullopt;
    return rosterEntry(sh.rec, sh.host.localDateTime(sh.host.nowMs()));
  }
  Json roster = rosterGet(sh.host, true);
  const Json* entry = get(roster, id);
  if (!entry) return std::nullopt;
  const Json* data = get(*entry, "data");
  LoadResult stored = migrate(data ? *data : Json());
  if (stored.ok() && stored.record == loaded) return std::nullopt;
  return *entry;
}

bool runImport(Sheet& sh, PendingLoad p) {
  // A file read in while another tab took over the sheet: this tab no longer changes it.
  if (sh.readOnly) return false;
  LoadResult r = readRecordText(p.text);
  if (!r.ok()) {
    loadFailed(sh, r.error);
    return false;
  }
  if (!p.sameAnswered) {
    if (auto copy = differentStoredCopy(sh, r.record)) {
      p.sameAnswered = true;
      std::string question = "A different copy of " + esc(who(r.record)) + " is stored in this browser (stored " +
                             esc(text(*copy, "saved")) + ").";
      return ask(
          sh, std::move(p), question,
          btn("Keep both", "load-keep-both", "", "primary") + btn("Replace the stored copy", "load-replace-stored"));
    }
  }
  if (p.keepBoth) r.record["_rid"] = uid();

  // The character being replaced must be kept somewhere that outlives this Load: a file, or the
  // roster. The backup is no such place: the next Load overwrites it.
  bool safe = keptElsewhere(sh);
  bool stored = sh.storeOk && !untouched(sh.rec) && rosterSave(sh, false);
  if (!stored && !safe && !p.replaceAnyway) {
    std::string why = sh.storeOk ? "browser storage is full" : "browser storage is unavailable";
    std::string question = esc(whoAtStart(sh.rec)) + " can't be kept in this browser (" + why +
                           ") and is in no file yet. Loading " + esc(p.fileName) + " replaces it.";
    return ask(sh, std::move(p), question,
               btn("Save it to a file first", "load-save-first", "", "primary") +
                   btn("Replace anyway", "load-replace", "", "danger"));
  }
  if (sh.storeOk && guardDamaged(sh.host, KEY_BACKUP, KEY_BACKUP_DAMAGED))
    sh.host.storeSet(std::string(KEY_BACKUP), toCompactText(sh.rec));

  bool keptOld = keepPreconvert(sh.host, sh.storeOk, p.text, r);
  sh.remember("import");
  sh.rec = std::move(r.record);
  sh.handle = p.fileName;
  sh.goTab("play");
  sh.mark();
  sh.toast(loadedMessage(p.fileName, sh.rec));
  // The stored copy of the same id becomes the file's character (said last when it can't).
  if (p.replaceStored && !rosterSave(sh, false)) sh.toast(std::string(ROSTER_FULL));
  // After the Loaded line, so that a dropped pre-1.2 copy is what the player reads.
  if (keptOld) sh.roomForSave();
  sh.render();
  refreshSettings(sh);
  if (p.then) p.then();
  return true;
}

// The held Load, taken out of its question (closing the question no longer drops it).
std::optional<PendingLoad> takePending(Sheet& sh) {
  std::optional<PendingLoad> p = std::exchange(sh.pendingLoad, std::nullopt);
  sh.onDlgClose = nullptr;
  sh.closeDlg();
  return p;
}

void answerPending(Sheet& sh, bool PendingLoad::*choice) {
  auto p = takePending(sh);
  if (!p) return;
  (*p).*choice = true;
  runImport(sh, std::move(*p));
}

}  // namespace

bool importFile(Sheet& sh, const std::string& fileName, std::string_view text, std::function<void()> then) {
  PendingLoad p;
  p.fileName = fileName;
  p.text = std::string(text);
  p.then = std::move(then);
  return runImport(sh, std::move(p));
}

void saveJson(Sheet& sh, bool fresh, std::function<void()> done) {
  const std::string mode = sh.host.fileMode();
  const std::string owner = ownerKey(sh.rec);
  const std::string contents = toFileText(sh.rec);
  const unsigned long long at = sh.changes;

  if (mode == "desktop") {
    auto write = [&sh, owner, contents, at, done](const std::string& path) {
      sh.request(kWriteFile, Json{{"path", path}, {"contents", contents}},
                 [&sh, owner, path, at, done](bool ok, const std::string& error) {
                   if (!ok) return saveFailed(sh, error);
                   keepPath(sh, owner, path);
                   saved(sh, at, baseName(path));
                   sh.toast("Saved to " + path);
                   if (done) done();
                 });
    };
    std::string remembered = pathOf(sh, owner);
    if (!fresh && !remembered.empty()) return write(remembered);
    Json args{{"title", "Save character"},
              {"defaultPath", remembered.empty() ? proposedFileName(sh.rec) : remembered},
              {"filters", fileFilters()}};
    sh.request(kSaveDialog, args, [&sh, write](bool ok, const std::string& path) {
      if (!ok) return saveFailed(sh, path);
      if (path.empty()) return;  // cancelled
      write(withJsonExt(path));
    });
    return;
  }

  if (mode == "handles") {
    auto write = [&sh, contents, at, done]() {
      sh.request(kWriteHandle, Json{{"contents", contents}}, [&sh, at, done](bool ok, const std::string& name) {
        if (!ok) return saveFailed(sh, name);
        saved(sh, at, name);
        sh.toast("Saved to " + name);
        if (done) done();
      });
    };
    if (!fresh && sh.handleOwner == owner) return write();
    Json args{{"suggestedName", proposedFileName(sh.rec)}, {"filters", fileFilters()}};
    sh.request(kPickSave, args, [&sh, owner, write](bool ok, const std::string& name) {
      if (!ok) return saveFailed(sh, name);
      if (name.empty()) return;  // cancelled
      sh.handleOwner = owner;
      write();
    });
    return;
  }

  std::string name = proposedFileName(sh.rec);
  sh.host.download(name, contents);
  saved(sh, at, name);
  if (done) done();
}

void loadPath(Sheet& sh, const std::string& path) {
  sh.request(kReadFile, Json{{"path", path}}, [&sh, path](bool ok, const std::string& body) {
    if (!ok) return loadFailed(sh, body);
    importFile(sh, baseName(path), body, [&sh, path] { keepPath(sh, ownerKey(sh.rec), path); });
  });
}

void loadJson(Sheet& sh) {
  const std::string mode = sh.host.fileMode();
  if (mode == "desktop") {
    Json args{{"title", "Load character"}, {"multiple", false}, {"directory", false}, {"filters", fileFilters()}};
    sh.request(kOpenDialog, args, [&sh](bool ok, const std::string& path) {
      if (!ok) return loadFailed(sh, path);
      if (path.empty()) return;  // cancelled
      loadPath(sh, path);
    });
    return;
  }
  bool handles = mode == "handles";
  sh.request(handles ? kPickOpen : kChooseFile, Json{{"filters", fileFilters()}},
             [&sh, handles](bool ok, const std::string& name) {
               if (!ok) return loadFailed(sh, name);
               if (name.empty()) return;  // cancelled
               readPicked(sh, name, [&sh, handles]() {
                 if (!handles) return;
                 sh.handleOwner = ownerKey(sh.rec);
                 sh.request(kKeepPicked, Json::object(), [](bool, const std::string&) {});
               });
             });
}

std::string savePathOf(Sheet& sh) { return pathOf(sh, ownerKey(sh.rec)); }

// ---- the pre-1.2 copy and the unreadable text ----

void preconvertDownload(Sheet& sh) {
  if (!sh.storeOk) return;
  if (auto copy = sh.host.storeGet(preconvertKey(sh.rec)))
    sh.host.download(proposedFileName(sh.rec, PRECONVERT_SUFFIX), *copy);
}

void preconvertDrop(Sheet& sh) {
  if (!sh.storeOk) return;
  sh.host.storeRemove(preconvertKey(sh.rec));
  sh.closeDlg();
  sh.toast("Deleted the copy from before 1.2");
}

namespace {

struct KeptAside {
  std::string_view what;  // the actions' argument "what"
  std::string_view key;
  const char* fileName;  // the name a download proposes
};
constexpr KeptAside KEPT_ASIDE[] = {
    {"", KEY_UNREADABLE, "unreadable_save_Velkar.json"},
    {"roster", KEY_ROSTER_DAMAGED, "damaged_roster_Velkar.json"},
    {"backup", KEY_BACKUP_DAMAGED, "damaged_backup_Velkar.json"},
};

const KeptAside& keptAside(std::string_view what) {
  for (const auto& k : KEPT_ASIDE)
    if (k.what == what) return k;
  return KEPT_ASIDE[0];
}

}  // namespace

void unreadableDownload(Sheet& sh, std::string_view what) {
  if (!sh.storeOk) return;
  const KeptAside& k = keptAside(what);
  if (auto kept = sh.host.storeGet(std::string(k.key))) sh.host.download(k.fileName, *kept);
}

void unreadableDrop(Sheet& sh, std::string_view what) {
  if (!sh.storeOk) return;
  if (!sh.host.confirm("Delete the stored data that could not be read? It can't be recovered afterwards.")) return;
  sh.host.storeRemove(std::string(keptAside(what).key));
  openSettings(sh);
  sh.toast("Deleted the unreadable stored data");
}

// ---- the actions ----

namespace {

constexpr Action ACTIONS[] = {
    {"export", [](Sheet& sh, const Json&) { saveJson(sh, false); }},
    {"export-as", [](Sheet& sh, const Json&) { saveJson(sh, true); }},
    {"import", [](Sheet& sh, const Json&) { loadJson(sh); }},
    // A file the desktop program was asked to open (its command line, the file manager's Open with).
    {"open-file",
     [](Sheet& sh, const Json& a) {
       std::string path = argText(a, "path");
       if (!path.empty() && sh.host.fileMode() == "desktop") loadPath(sh, path);
     }},
    {"roster-save",
     [](Sheet& sh, const Json&) {
       if (rosterSave(sh, true)) openSettings(sh);
     }},
    {"roster-load", [](Sheet& sh, const Json& a) { rosterLoad(sh, argText(a, "id")); }},
    {"roster-del", [](Sheet& sh, const Json& a) { rosterDel(sh, argText(a, "id")); }},
    {"restore-backup", [](Sheet& sh, const Json&) { restoreBackup(sh); }},
    {"new-sheet", [](Sheet& sh, const Json&) { newSheet(sh); }},
    // The answers to a held Load's questions (Cancel closes the question, which drops the Load).
    {"load-keep-both", [](Sheet& sh, const Json&) { answerPending(sh, &PendingLoad::keepBoth); }},
    {"load-replace-stored", [](Sheet& sh, const Json&) { answerPending(sh, &PendingLoad::replaceStored); }},
    {"load-replace", [](Sheet& sh, const Json&) { answerPending(sh, &PendingLoad::replaceAnyway); }},
    {"load-save-first",
     [](Sheet& sh, const Json&) {
       auto p = takePending(sh);
       if (!p) return;
       saveJson(sh, false, [&sh, p = std::move(*p)] { runImport(sh, p); });
     }},
    {"preconvert-download", [](Sheet& sh, const Json&) { preconvertDownload(sh); }},
    {"preconvert-drop", [](Sheet& sh, const Json&) { preconvertDrop(sh); }},
    {"unreadable-download", [](Sheet& sh, const Json& a) { unreadableDownload(sh, argText(a, "what")); }},
    {"unreadable-drop", [](Sheet& sh, const Json& a) { unreadableDrop(sh, argText(a, "what")); }},
};

}  // namespace

ActionTable dataActions() { return ACTIONS; }

}  // namespace vk
