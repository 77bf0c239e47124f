// The module boundary between the page's JavaScript and the core. Nothing may throw past it: every
// entry point catches and reports through the host's toast.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "common/read.hpp"
#include "record/host.hpp"
#include "record/record.hpp"
#include "rules/data/book_pages.hpp"
#include "ui/frame/picture.hpp"
#include "ui/frame/sheet.hpp"

using emscripten::val;

namespace {

// A text of the page as UTF-8, written by the browser's encoder straight into the module's memory
// (a stored record with a portrait is hundreds of kilobytes, too long to convert character by
// character at start-up).
std::string utf8Of(const val& text) {
  static const val encoder = val::global("TextEncoder").new_();
  const std::size_t most = text["length"].as<std::size_t>() * 3;  // UTF-16 unit -> at most 3 bytes
  std::string out(most, '\0');
  val into(emscripten::typed_memory_view(most, reinterpret_cast<unsigned char*>(out.data())));
  out.resize(encoder.call<val>("encodeInto", text, into)["written"].as<std::size_t>());
  return out;
}

// The Host over the glue's globalThis.vkHost object (web/glue/20-host.js).
class JsHost : public vk::Host {
 public:
  std::optional<std::string> storeGet(const std::string& key) override {
    val v = host().call<val>("storeGet", key);
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    return utf8Of(v);
  }
  bool storeSet(const std::string& key, const std::string& value) override {
    // The value (the whole record, on every keystroke) goes over as a view of the module's memory,
    // decoded once by the browser, rather than copied and scanned byte by byte by embind.
    auto bytes = emscripten::typed_memory_view(value.size(), reinterpret_cast<const unsigned char*>(value.data()));
    return host().call<bool>("storeSetBytes", key, bytes);
  }
  void storeRemove(const std::string& key) override { host().call<void>("storeRemove", key); }
  bool confirm(const std::string& question) override { return host().call<bool>("confirm", question); }
  void toast(const std::string& message, int delayMs) override { host().call<void>("toast", message, delayMs); }
  void download(const std::string& fileName, const std::string& text) override {
    host().call<void>("download", fileName, text);
  }
  void print() override { host().call<void>("print"); }
  void printSheet(const std::string& html) override { host().call<void>("printSheet", html); }
  void request(int id, const std::string& kind, const vk::Json& args) override {
    host().call<void>("request", id, kind, vk::toCompactText(args));
  }
  std::string localDateTime(double epochMs) override { return host().call<std::string>("localDateTime", epochMs); }
  double nowMs() override { return host().call<double>("nowMs"); }
  std::string fileMode() override { return host().call<std::string>("fileMode"); }

 private:
  static val host() { return val::global("vkHost"); }
};

vk::Sheet& sheet() {
  static JsHost host;
  static vk::Sheet s(host);
  // The page keeps the panels it was sent, and writes a change to the local store once it has
  // shown it.
  static const bool options = s.stubPanels = s.deferStore = true;
  (void)options;
  return s;
}

template <class F>
std::string guarded(F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    val::global("console").call<void>("error", std::string("core: ") + e.what());
  } catch (...) {
    val::global("console").call<void>("error", std::string("core: unknown failure"));
  }
  return "";
}

std::string boot() {
  return guarded([] { return sheet().boot(); });
}
std::string click(std::string action, std::string args) {
  return guarded([&] { return sheet().click(action, args); });
}
std::string input(std::string path, std::string kind, std::string raw, bool final) {
  return guarded([&] { return sheet().input(path, kind, raw, final); });
}
void setQuery(std::string name, std::string text) {
  guarded([&] {
    sheet().setQuery(name, text);
    return std::string();
  });
}
std::string answer(int id, bool ok, std::string text) {
  return guarded([&] { return sheet().answer(id, ok, text); });
}
std::string view() {
  return guarded([] { return sheet().view(); });
}
std::string resync() {
  return guarded([] { return sheet().resync(); });
}
std::string storeNow() {
  return guarded([] { return sheet().storeNow(); });
}
bool confirmLeave() { return sheet().confirmLeave(); }
std::string reloadStored() {
  return guarded([] { return sheet().reloadStored(); });
}
void setReadOnly(bool on) { sheet().readOnly = on; }
// The stored picture of a name ("portrait", "ship"), fetched by the page only when its key changes.
std::string picture(std::string name) {
  return guarded([&] { return std::string(vk::storedPicture(sheet().rec, name)); });
}

// Hands the sheet the sourcebook's pages ("built-in" or "imported"); the fault, or "" when taken.
std::string setBook(std::string text, std::string source) {
  try {
    return sheet().setBook(text, source);
  } catch (...) {
    return "The sourcebook pages could not be read.";
  }
}

// Why a text is not a sourcebook pages file ("" when it is one); the build checks the file with it.
std::string bookFault(std::string text) {
  try {
    return vk::bookPagesFault(text);
  } catch (...) {
    return "The file could not be checked.";
  }
}

// The file text of a fresh record; the tests compare it with the native build's.
std::string newRecordText() {
  return guarded([] { return vk::toFileText(vk::defaults()); });
}

// parse -> file text, the same path the native build takes; empty when the text is not JSON.
std::string fileTextOf(std::string text) {
  return guarded([&] {
    auto j = vk::parseJson(text);
    return j ? vk::toFileText(*j) : std::string();
  });
}

}  // namespace

EMSCRIPTEN_BINDINGS(vk_core) {
  emscripten::function("boot", &boot);
  emscripten::function("click", &click);
  emscripten::function("input", &input);
  emscripten::function("setQuery", &setQuery);
  emscripten::function("answer", &answer);
  emscripten::function("view", &view);
  emscripten::function("resync", &resync);
  emscripten::function("storeNow", &storeNow);
  emscripten::function("confirmLeave", &confirmLeave);
  emscripten::function("reloadStored", &reloadStored);
  emscripten::function("setReadOnly", &setReadOnly);
  emscripten::function("picture", &picture);
  emscripten::function("setBook", &setBook);
  emscripten::function("bookFault", &bookFault);
  emscripten::function("newRecordText", &newRecordText);
  emscripten::function("fileTextOf", &fileTextOf);
}
