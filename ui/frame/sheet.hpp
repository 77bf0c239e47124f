#pragma once
// The sheet: the one live record, the sheet-wide state around it, the edit cycle and the entry
// points the page's glue calls. Each entry point runs to the end and, when anything must be shown
// anew, hands back the whole view (see view()).
#include "common/read.hpp"
#include "record/host.hpp"
#include "record/store.hpp"
#include "rules/data/book_pages.hpp"
#include "ui/frame/gear_state.hpp"
#include "ui/frame/page_search.hpp"
#include "ui/frame/sent_markup.hpp"

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vk {

struct Panel;

struct UndoStep {
  std::string text;   // the whole record as JSON text, taken before the change
  std::string label;  // "change" when none was given
};

// The host as the sheet's code sees it: before anything touches the local store, a change still
// waiting to be written (see Sheet::deferStore) is written, so the store sees the changes in order.
class OrderedHost final : public Host {
 public:
  OrderedHost(Host& raw, std::function<void()> beforeStore) : raw(raw), before(std::move(beforeStore)) {}
  Host& raw;

  std::optional<std::string> storeGet(const std::string& key) override {
    before();
    return raw.storeGet(key);
  }
  bool storeSet(const std::string& key, const std::string& value) override {
    before();
    return raw.storeSet(key, value);
  }
  void storeRemove(const std::string& key) override {
    before();
    raw.storeRemove(key);
  }
  bool confirm(const std::string& question) override { return raw.confirm(question); }
  void toast(const std::string& message, int delayMs = 0) override { raw.toast(message, delayMs); }
  void download(const std::string& fileName, const std::string& text) override { raw.download(fileName, text); }
  void print() override { raw.print(); }
  void printSheet(const std::string& html) override { raw.printSheet(html); }
  void request(int id, const std::string& kind, const Json& args) override { raw.request(id, kind, args); }
  std::string localDateTime(double epochMs) override { return raw.localDateTime(epochMs); }
  double nowMs() override { return raw.nowMs(); }
  std::string fileMode() override { return raw.fileMode(); }

 private:
  std::function<void()> before;
};

// A Load waiting for the player's answer to a question about it (ui/frame/data_actions.cpp).
struct PendingLoad {
  std::string fileName, text;
  bool sameAnswered = false;   // the question about a different stored copy of the same character
  bool keepBoth = false;       // the file's character takes a new id
  bool replaceStored = false;  // the file's character replaces the stored copy of the same id
  bool replaceAnyway = false;  // the character being replaced may go although it is kept nowhere
  std::function<void()> then;  // runs once the file's character is live
};

class Sheet {
  OrderedHost ordered_;  // first: host refers to it

 public:
  explicit Sheet(Host& host);

  Host& host;
  Json rec;                  // the live character record
  std::string tab = "play";  // current page
  bool dirty = false;        // changes not yet written to a file
  std::string handle;        // display name of the file last saved or loaded
  std::vector<UndoStep> undoStack;
  bool booted = false;
  bool storeOk = false;  // the local store passed the start-up probe
  std::function<void()> dlgRedraw;
  PageSearch search;  // the pages' search fields
  GearState gear;     // the Equipment page's filter, open rows and waiting question
  // The sourcebook's pages, when this device has them: "built-in" (the page carries them),
  // "imported" (the player's own copy, kept by the page) or "" (none).
  BookPages book;
  std::string bookSource;

  // Save-state indicator.
  std::string saveKind = "loading";
  std::string saveText = "Loading\u2026";

  // The dialog host.
  bool dlgOpen = false;
  std::string dlgTitle, dlgBody;
  // What the open roll prompt does with the number typed into it (ui/frame/roll_prompt.hpp); kept until
  // Apply, dropped when the dialog closes.
  std::function<void(Sheet&, const std::string&)> rollThen;
  // Runs once when the open dialog ends, by closing or by being replaced (the bonus editor tidies
  // the bonus it edited); set after opening.
  std::function<void()> onDlgClose;
  // What the open dialog keeps between its clicks (the New character guide's choices); it ends with
  // the dialog, by closing or by being replaced, so a dialog left halfway leaves nothing behind.
  std::any dlgState;

  // ---- files and device data (ui/frame/data_actions.hpp) ----
  std::string handleOwner;                 // owner key of the writable file handle the page keeps (web)
  Json memPaths = Json::object();          // remembered paths while the local store is unavailable
  unsigned long long changes = 0;          // counts marks, so a save that finishes late knows what it wrote
  std::optional<PendingLoad> pendingLoad;  // a Load held by an open question; dropped when it closes

  // ---- the edit cycle ----
  // Writes the live record to the local store; on a failed write the indicator says so.
  SaveResult saveLocal();
  // After a pre-1.2 copy was kept: when the record does not fit beside it, the copy goes.
  void roomForSave();
  void mark();
  void commit(std::string_view message = "");
  void remember(std::string label = "");
  void undo();
  void render() { renderWanted_ = true; }
  void toast(const std::string& message, int delayMs = 0) { host.toast(message, delayMs); }
  void setSave(std::string kind, std::string text = "");

  // ---- dialogs ----
  // Opens the dialog host, or replaces the open dialog in place. A dialog that follows edits sets
  // dlgRedraw after opening (opening drops the routine of the dialog it replaces).
  void openDlg(std::string title, std::string body);
  void closeDlg();
  // Replaces the open dialog's body in place (a redraw routine's job): no scroll to the top, unless
  // toTop (a dialog of steps showing its next step).
  void updateDlg(std::string body, bool toTop = false);
  // A dialog of small buttons, one per item, each carrying action and the item's value v.
  void pickerDlg(std::string title, const std::vector<std::pair<std::string, std::string>>& items,
                 std::string_view action, std::string extra = "");

  // ---- entry points for the glue (each returns the view JSON text, or "" when nothing changed) ----
  std::string boot();
  std::string click(const std::string& action, const std::string& argsJson);
  // A bound control: its path, its kind ("check", "number", "select" or "text"), its value as text
  // ("true"/"false" for a checkbox) and whether the edit is final (the control was left).
  std::string input(const std::string& path, const std::string& kind, const std::string& raw, bool final);
  // The answer to a request made through host.request (file dialogs, reads and writes).
  std::string answer(int id, bool ok, const std::string& text);
  // Stores a search field's text (no drawing; the glue draws after its debounce).
  void setQuery(const std::string& name, const std::string& text);
  // Takes the sourcebook pages the page hands over at start-up (source "built-in" or "imported");
  // returns why the text is not a pages file, or "" once taken (the next view shows them).
  std::string setBook(const std::string& text, const std::string& source);
  // Another tab of the page edits this sheet: while on, nothing is written to the local store (the
  // page lets no edit through either; it shows what the other tab stores through reloadStored).
  bool readOnly = false;
  // Takes the record the local store holds now, written by another tab: the undo steps, a write still
  // waiting and an open dialog are dropped, so nothing older can be written back. The whole view.
  std::string reloadStored();
  // Whether leaving the page must ask first (unsaved changes and no working store).
  bool confirmLeave() const { return dirty && !storeOk; }
  // The whole view as JSON: strip, brand, rail, page, dialog, pill, root attributes and effects.
  std::string view();
  // The page applies views in order and keeps what it was sent, so with this on a panel, a keyed part
  // of a panel or a region drawn exactly as in the last view goes out as a stub naming it, or is left
  // out (the page keeps its own copy). Off by default: every view is then complete.
  bool stubPanels = false;
  // Forgets what the page was sent and returns a complete view (when the page lost track).
  std::string resync();
  // With this on, a change is written to the local store after the page has shown it rather than
  // before: storeNow() writes it, and so does anything that touches the store first (so the store
  // sees the changes in order). Off by default: every change is written at once.
  bool deferStore = false;
  // Writes a change still waiting for the local store; the pill when that changed the save state,
  // else "".
  std::string storeNow();

  // Starts an asynchronous request; then runs with its answer when it comes.
  using Answered = std::function<void(bool ok, const std::string& text)>;
  void request(const std::string& kind, const Json& args, Answered then);

  // Page helpers for actions.
  void goTab(std::string page);
  // Opens the New character guide.
  void startGuide();
  std::vector<std::string> currentPanelIds();

 private:
  bool renderWanted_ = false;
  std::optional<long long> conBeforeEdit_;  // the Constitution modifier when a score or feat edit began
  bool storePending_ = false;
  bool storeFailed_ = false;  // the last write to the local store failed
  // The text the record was last written to the store as, and the record it was written from.
  std::string recText_;
  Json recAsText_;
  void writePending();
  bool pillChanged_ = false;
  bool focusPage_ = false;
  int dlgSeq_ = 0;
  bool dlgTop_ = false;  // the next view scrolls the dialog body to the top
  int requestSeq_ = 0;
  std::map<int, Answered> pending_;
  std::string flush();
  SentMarkup sent_;  // what the page was last sent (with stubPanels on)
};

}  // namespace vk
