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
    if (importFile(sh, fileName, body) && then) then();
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
  if (!rosterPut(sh.host, roster)) return false;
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

bool importFile(Sheet& sh, const std::string& fileName, std::string_view text) {
  LoadResult r = readRecordText(text);
  if (!r.ok()) {
    loadFailed(sh, r.error);
    return false;
  }
  // The character being replaced must outlive its undo step.
  bool safe = keptElsewhere(sh);
  if (sh.storeOk) {
    bool backedUp = sh.host.storeSet(std::string(KEY_BACKUP), toCompactText(sh.rec));
    bool stored = !emptySheet(sh.rec) && rosterSave(sh, false);
    if (!backedUp && !stored && !safe) {
      loadFailed(sh, noRoom(sh.rec));
      return false;
    }
  } else if (!safe && !sh.host.confirm(who(sh.rec) + " has changes that this browser can't store and that are in no "
                                                     "file yet. Replace it with the loaded file anyway?")) {
    return false;
  }
  bool keptOld = keepPreconvert(sh.host, sh.storeOk, text, r);
  sh.remember("import");
  sh.rec = std::move(r.record);
  sh.handle = fileName;
  sh.goTab("play");
  sh.mark();
  sh.toast(loadedMessage(fileName, sh.rec));
  // After the Loaded line, so that a dropped pre-1.2 copy is what the player reads.
  if (keptOld) sh.roomForSave();
  sh.render();
  refreshSettings(sh);
  return true;
}

void saveJson(Sheet& sh, bool fresh) {
  const std::string mode = sh.host.fileMode();
  const std::string owner = ownerKey(sh.rec);
  const std::string contents = toFileText(sh.rec);
  const unsigned long long at = sh.changes;

  if (mode == "desktop") {
    auto write = [&sh, owner, contents, at](const std::string& path) {
      sh.request(kWriteFile, Json{{"path", path}, {"contents", contents}},
                 [&sh, owner, path, at](bool ok, const std::string& error) {
                   if (!ok) return saveFailed(sh, error);
                   keepPath(sh, owner, path);
                   saved(sh, at, baseName(path));
                   sh.toast("Saved to " + path);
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
    auto write = [&sh, contents, at]() {
      sh.request(kWriteHandle, Json{{"contents", contents}}, [&sh, at](bool ok, const std::string& name) {
        if (!ok) return saveFailed(sh, name);
        saved(sh, at, name);
        sh.toast("Saved to " + name);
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
}

void loadJson(Sheet& sh) {
  const std::string mode = sh.host.fileMode();
  if (mode == "desktop") {
    Json args{{"title", "Load character"}, {"multiple", false}, {"directory", false}, {"filters", fileFilters()}};
    sh.request(kOpenDialog, args, [&sh](bool ok, const std::string& path) {
      if (!ok) return loadFailed(sh, path);
      if (path.empty()) return;  // cancelled
      sh.request(kReadFile, Json{{"path", path}}, [&sh, path](bool ok, const std::string& body) {
        if (!ok) return loadFailed(sh, body);
        if (importFile(sh, baseName(path), body)) keepPath(sh, ownerKey(sh.rec), path);
      });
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

void unreadableDownload(Sheet& sh) {
  if (!sh.storeOk) return;
  if (auto kept = sh.host.storeGet(std::string(KEY_UNREADABLE))) sh.host.download("unreadable_save_Velkar.json", *kept);
}

void unreadableDrop(Sheet& sh) {
  if (!sh.storeOk) return;
  if (!sh.host.confirm("Delete the stored data that could not be read? It can't be recovered afterwards.")) return;
  sh.host.storeRemove(std::string(KEY_UNREADABLE));
  openSettings(sh);
  sh.toast("Deleted the unreadable stored data");
}

// ---- the actions ----

namespace {

constexpr Action ACTIONS[] = {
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

}  // namespace

ActionTable dataActions() { return ACTIONS; }

}  // namespace vk
