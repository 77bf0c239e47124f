#include "ui/frame/sheet.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "record/limits.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "record/store.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/bind.hpp"
#include "ui/frame/con_offer.hpp"
#include "ui/frame/html.hpp"

#include <algorithm>

#include <utility>

namespace vk {

namespace {
constexpr std::size_t kUndoSteps = 40;
}

Sheet::Sheet(Host& h) : ordered_(h, [this] { writePending(); }), host(ordered_), rec(defaults()) {}

// ---- the edit cycle ----

SaveResult Sheet::saveLocal() {
  storePending_ = false;                       // this write carries every change so far
  if (readOnly) return SaveResult::NoStorage;  // the tab that edits writes the store
  SaveResult r = vk::saveLocal(ordered_.raw, storeOk, rec, &recText_);
  if (storeOk) recAsText_ = rec;
  storeFailed_ = r == SaveResult::Failed;
  if (storeFailed_) setSave("err", "Could not save to this browser \u2014 export a .json backup now");
  return r;
}

void Sheet::roomForSave() {
  if (saveLocal() != SaveResult::Failed) return;
  std::string key = preconvertKey(rec);
  if (!host.storeGet(key)) return;
  host.storeRemove(key);
  if (saveLocal() != SaveResult::Written) return;
  setSave("dirty");
  toast(
      "Browser storage was full, so the copy from before 1.2 wasn't kept. Save a .json of your old file if you "
      "need it.");
}

void Sheet::mark() {
  dirty = true;
  ++changes;
  if (deferStore) {
    storePending_ = true;
    if (!storeFailed_) setSave("dirty");  // a failed write keeps its message until one succeeds
    return;
  }
  if (saveLocal() != SaveResult::Failed) setSave("dirty");
}

void Sheet::writePending() {
  if (storePending_ && saveLocal() != SaveResult::Failed) setSave("dirty");
}

std::string Sheet::storeNow() {
  writePending();
  return flush();
}

void Sheet::commit(std::string_view) {
  mark();
  render();
  if (dlgRedraw) dlgRedraw();  // an open dialog shows the changed numbers
}

void Sheet::remember(std::string label) {
  // The text last written to the store, when the record is still as it was written (comparing is
  // far quicker than writing the record out again).
  std::string before = !recAsText_.is_null() && sameText(recAsText_, rec) ? recText_ : toCompactText(rec);
  undoStack.push_back({std::move(before), label.empty() ? std::string("change") : std::move(label)});
  if (undoStack.size() > kUndoSteps) undoStack.erase(undoStack.begin());
  render();  // the Undo button comes alive
}

void Sheet::undo() {
  if (undoStack.empty()) {
    toast("Nothing to undo");
    return;
  }
  UndoStep step = std::move(undoStack.back());
  undoStack.pop_back();
  conBeforeEdit_.reset();  // an edit left halfway is undone with the rest
  if (auto j = parseJson(step.text); j && j->is_object()) rec = std::move(*j);
  mark();
  render();
  if (dlgRedraw) dlgRedraw();  // an open dialog shows the restored numbers
  toast("Undone: " + step.label);
}

void Sheet::setSave(std::string kind, std::string text) {
  if (text.empty()) {
    if (kind == "dirty")
      text = storeOk ? "Saved in browser \u00b7 export to back up" : "UNSAVED \u2014 storage unavailable";
    else if (kind == "saved") text = "Saved " + handle;
    else if (kind == "err") text = "Storage error";
    else text = "Ready";
  }
  if (kind == saveKind && text == saveText) return;
  saveKind = std::move(kind);
  saveText = std::move(text);
  pillChanged_ = true;  // the pill alone is redrawn when nothing else is
}

// ---- dialogs ----

void Sheet::openDlg(std::string title, std::string body) {
  dlgRedraw = nullptr;  // the routine belonged to the dialog this one replaces
  dlgState.reset();
  if (auto ended = std::exchange(onDlgClose, nullptr)) ended();
  dlgTitle = std::move(title);
  dlgBody = std::move(body);
  if (!dlgOpen) dlgOpen = true;
  ++dlgSeq_;
  dlgTop_ = true;
  render();
}

void Sheet::updateDlg(std::string body, bool toTop) {
  if (!dlgOpen) return;
  dlgBody = std::move(body);
  ++dlgSeq_;
  if (toTop) dlgTop_ = true;
  render();
}

void Sheet::closeDlg() {
  dlgRedraw = nullptr;
  dlgState.reset();
  rollThen = nullptr;
  auto ended = std::exchange(onDlgClose, nullptr);
  if (dlgOpen) {
    dlgOpen = false;
    dlgTitle.clear();
    dlgBody.clear();
    ++dlgSeq_;
    render();
  }
  if (ended) ended();
}

void Sheet::pickerDlg(std::string title, const std::vector<std::pair<std::string, std::string>>& items,
                      std::string_view action, std::string extra) {
  std::string body = "<div class=\"picker\">";
  for (const auto& [value, label] : items) body += btn(label, action, arg("v", value), "pick");
  body += "</div>" + extra;
  openDlg(std::move(title), std::move(body));
}

// ---- entry points ----

std::string Sheet::boot() {
  storeOk = probeStore(host);
  enum class Found { Nothing, Loaded, Unreadable } found = Found::Nothing;
  if (storeOk) {
    auto current = host.storeGet(std::string(KEY_LIVE));
    if (current && !current->empty()) {
      LoadResult r = readRecordText(*current);
      if (r.ok()) {
        bool kept = keepPreconvert(host, storeOk, *current, r);
        rec = std::move(r.record);
        found = Found::Loaded;
        if (kept) roomForSave();
      } else {
        // The first change would overwrite it: set the text aside first.
        keepUnreadable(host, *current);
        found = Found::Unreadable;
      }
    } else if (auto legacy = host.storeGet(std::string(KEY_LEGACY)); legacy && !legacy->empty()) {
      if (guardDamaged(host, KEY_BACKUP, KEY_BACKUP_DAMAGED)) host.storeSet(std::string(KEY_BACKUP), *legacy);
      LoadResult r = readRecordText(*legacy);
      if (r.ok()) {
        rec = std::move(r.record);
        found = Found::Loaded;
        toast("Migrated your save from the previous tool. The old copy is kept as a backup.", 600);
      } else {
        found = Found::Unreadable;
      }
    }
  }
  if (found == Found::Unreadable)
    toast("Stored data could not be read \u2014 starting a blank sheet. Your old data is untouched.", 400);

  booted = true;
  render();
  dirty = false;
  undoStack.clear();
  if (found == Found::Loaded) setSave("ready", storeOk ? "Loaded from browser" : "Loaded");
  else setSave("ready", storeOk ? "New sheet \u00b7 autosaves here" : "New sheet \u00b7 storage unavailable");
  // After a failed read the message above stands: there was a saved character.
  if (found == Found::Nothing) toast("No saved character found. Press \u201cSet up\u201d to make one with the guide, or use Load to open a .json "
          "character file.",
          700);
  return flush();
}

void Sheet::request(const std::string& kind, const Json& args, Answered then) {
  int id = ++requestSeq_;
  pending_[id] = std::move(then);
  host.request(id, kind, args);
}

std::string Sheet::answer(int id, bool ok, const std::string& text) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return "";
  Answered then = std::move(it->second);
  pending_.erase(it);
  then(ok, text);
  return flush();
}

std::string Sheet::click(const std::string& action, const std::string& argsJson) {
  Json args = Json::object();
  if (auto j = parseJson(argsJson); j && j->is_object()) args = std::move(*j);
  dispatch(*this, action, args);
  return flush();
}

std::string Sheet::input(const std::string& path, const std::string& kind, const std::string& raw, bool final) {
  Json value;
  if (kind == "check") value = raw == "true";
  // Held to the field's range before it is stored, so every sum over the record stays one the sheet
  // can carry; the loader then reads it as it reads a saved file.
  else if (kind == "number") {
    const FieldLimit range = typedRange(path);
    value = jnum(clamp(num(std::string_view(raw)), static_cast<double>(range.lo), static_cast<double>(range.hi)));
  }
  else value = raw;
  // An edit of a score or a feat may move the Constitution modifier; the offer follows the whole edit.
  if ((path.starts_with("abilities.") || path.starts_with("feats.")) && !conBeforeEdit_)
    conBeforeEdit_ = conModNow(rec);
  bindVal(*this, path, value, final);
  // A field held to its range, or rounded, shows what is stored even when that did not change: the
  // page's copy of its panel still holds what was typed, so everything goes out whole.
  if (final && kind != "check" && kind != "select") {
    const Json* stored = getPath(rec, path);
    if (!stored || textOf(*stored) != raw) sent_.forget();
  }
  if (final || kind == "check" || kind == "select") {
    if (const std::optional<long long> before = std::exchange(conBeforeEdit_, std::nullopt)) offerConChange(*this, *before);
    render();
    if (dlgRedraw) dlgRedraw();
  }
  return flush();
}

void Sheet::setQuery(const std::string& name, const std::string& text) { search.set(name, text); }

std::string Sheet::setBook(const std::string& text, const std::string& source) {
  std::string fault = book.load(text);
  if (!fault.empty()) return fault;
  bookSource = source;
  render();
  return "";
}

std::string Sheet::flush() {
  if (renderWanted_) return view();
  if (!pillChanged_) return "";
  pillChanged_ = false;
  return toCompactText(Json{{"pill", Json{{"kind", saveKind}, {"text", saveText}}}});
}

std::string Sheet::reloadStored() {
  storePending_ = false;
  if (storeOk) {
    auto current = host.storeGet(std::string(KEY_LIVE));
    LoadResult r = current && !current->empty() ? readRecordText(*current) : LoadResult{};
    if (r.ok() && !r.record.is_null()) rec = std::move(r.record);
  }
  recAsText_ = Json();  // the next undo step writes the record out anew
  undoStack.clear();
  pendingLoad.reset();
  closeDlg();
  dirty = false;
  setSave("ready", "Loaded from browser");
  render();
  return flush();
}

std::string Sheet::resync() {
  sent_.forget();
  return view();
}

}  // namespace vk
