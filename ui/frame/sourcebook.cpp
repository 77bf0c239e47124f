/*
 * Draws the page viewer and runs the import and removal of the player's own pages. Controls made
 * by pageRef, pageButton and navButton carry ref-page, which leads through the action table back
 * to showPage. An import is a chain of requests, each started from the answer to the one before:
 * choose a file, read it, load it, then ask the page to keep it. The outcome lives in the sheet's
 * book and bookSource, and bookSettings picks its lines by bookSource.
 */
#include "ui/frame/sourcebook.hpp"

#include "common/num.hpp"
#include "rules/data/book_pages.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/settings_dialog.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

// On page 1 Previous carries page 0, and on the last page Next carries one past the end; both are
// drawn disabled, and showPage clamps the number in any case.
std::string navButton(std::string_view label, int page, bool enabled) {
  return btn(label, "ref-page", arg("page", page) + (enabled ? "" : " disabled"), "sm");
}

// Requests the page answers (web/glue/40-book.js): keep the imported text, or forget it.
constexpr const char* kBookKeep = "book-keep";      // {text} -> ""
constexpr const char* kBookForget = "book-forget";  // {} -> ""

// The open dialog is recognised by its title alone, so this text must equal the title openSettings
// gives it. When another dialog is open, such as the page viewer, a late answer leaves it in
// place.
void refreshSettings(Sheet& sh) {
  if (sh.dlgOpen && sh.dlgTitle == "Settings & data") openSettings(sh);
}

// The page can keep an imported copy only in a browser (the desktop program's pages are built in).
bool canImport(Sheet& sh) { return sh.bookSource != "built-in" && sh.host.fileMode() != "desktop"; }

void taken(Sheet& sh, const std::string& text) {
  // A refused text ends here with its reason shown and bookSource as it was.
  const std::string fault = sh.book.load(text);
  if (!fault.empty()) return sh.toast(fault);
  // Set before the settings are redrawn, so that their lines already offer removal. Keeping the
  // copy comes last: if that fails, the loaded pages still serve for now.
  sh.bookSource = "imported";
  sh.render();
  refreshSettings(sh);
  sh.request(kBookKeep, Json{{"text", text}}, [&sh](bool ok, const std::string& error) {
    sh.toast(ok ? "Sourcebook pages imported and kept in this browser"
                : "Sourcebook pages imported for now, but this browser could not keep them: " + error);
  });
}

void bookImport(Sheet& sh) {
  if (!canImport(sh)) return;
  const bool handles = sh.host.fileMode() == "handles";
  Json filters = Json::array({Json{{"name", "Sourcebook pages (.json)"}, {"extensions", Json::array({"json"})}}});
  sh.request(handles ? "pick-open" : "choose-file", Json{{"filters", filters}},
             [&sh](bool ok, const std::string& name) {
               // A failure brings its reason in the text, while a success with an empty name is a
               // cancelled choice and stays silent.
               if (!ok) return sh.toast("Import failed: " + name);
               if (name.empty()) return;  // cancelled
               sh.request("read-picked", Json{{"maxBytes", BOOK_MAX_BYTES}}, [&sh](bool ok, const std::string& text) {
                 if (ok) return taken(sh, text);
                 // Two reasons arrive as codes and are turned into sentences; other reasons are
                 // shown as they came. The limit is divided in whole megabytes, so a fraction is
                 // dropped.
                 if (text == "too-large")
                   return sh.toast("This file is larger than " + std::to_string(BOOK_MAX_BYTES / (1024 * 1024)) +
                                   " MB: it is not a sourcebook pages file");
                 if (text == "not-utf8")
                   return sh.toast("This file is not UTF-8 text: it is not a sourcebook pages file");
                 sh.toast("Import failed: " + text);
               });
             });
}

void bookRemove(Sheet& sh) {
  if (sh.bookSource != "imported") return;
  // The pages go only after the page has confirmed that its copy is forgotten. On a failure they
  // stay in use and bookSource stays "imported", so removal can be tried again.
  sh.request(kBookForget, Json::object(), [&sh](bool ok, const std::string& error) {
    if (!ok) return sh.toast("The imported pages could not be removed: " + error);
    sh.book.clear();
    sh.bookSource.clear();
    sh.render();
    refreshSettings(sh);
    sh.toast("Imported sourcebook pages removed from this browser");
  });
}

constexpr Action ACTIONS[] = {
    {"ref-page", [](Sheet& sh, const Json& a) { showPage(sh, num(std::string_view(argText(a, "page")))); }},
    {"book-import", [](Sheet& sh, const Json&) { bookImport(sh); }},
    {"book-remove", [](Sheet& sh, const Json&) { bookRemove(sh); }},
};

}  // namespace

// The number is printed as given and clamped only on opening: 500 would read "p.500" and open page
// 445.
std::string pageRef(int page) {
  return "<button type=\"button\" class=\"pref\" data-act=\"ref-page\"" + arg("page", page) + ">p." +
         std::to_string(page) + "</button>";
}

std::string pageButton(int page, std::string_view label) {
  return btn(label.empty() ? "Open page " + std::to_string(page) : std::string(label), "ref-page", arg("page", page),
             "sm");
}

void showPage(Sheet& sh, double n) {
  // Clamped first, so that the remembered page, the title and both navigation buttons agree.
  const int page = clampBookPage(n);
  sh.search.referencePage = page;
  // Null means the page is not held, an empty string that it is held without text; each case has
  // its own message below.
  const std::string* text = sh.book.pageText(page);
  std::string body = "<div class=\"ref-nav\">" + navButton("\u25c2 Previous", page - 1, page > 1) +
                     "<span class=\"ref-of\">Page " + std::to_string(page) + " of " + std::to_string(BOOK_PAGE_COUNT) +
                     "</span>" + navButton("Next \u25b8", page + 1, page < BOOK_PAGE_COUNT) + "</div>";
  if (text && !text->empty()) body += "<pre class=\"ref-text\">" + esc(*text) + "</pre>";
  else if (text) body += "<p class=\"ref-text missing\">(this page of the book is empty)</p>";
  else body += "<p class=\"ref-text missing\">(page not available in this build)</p>";
  body +=
      "<p class=\"hint\">Text extracted from the sourcebook PDF; two-column layouts can interleave. Check the book "
      "for exact tables and artwork.</p>";
  sh.openDlg("Velkar 5.5e \u00b7 page " + std::to_string(page), body);
}

std::string bookSettings(Sheet& sh) {
  if (sh.bookSource == "built-in")
    return "<p class=\"kv\">Sourcebook pages: carried by this build (search and page viewer on Journal &amp; "
           "reference).</p>";
  if (sh.bookSource == "imported")
    return "<p class=\"kv\">Sourcebook pages: your imported copy, kept in this browser (not in the character "
           "file).</p><div class=\"row\">" +
           btn("Remove the imported pages", "book-remove") + "</div>";
  // Built-in pages have returned above, so only the desktop program gets this line.
  if (!canImport(sh)) return "<p class=\"kv\">Sourcebook pages: not included in this build.</p>";
  return "<p class=\"kv\">Sourcebook pages: not included. If you own the book, import its page text once (a .json "
         "list of 445 records with <code>page</code> and <code>text</code>) and the search and page viewer use "
         "it.</p><div class=\"row\">" +
         btn("Import sourcebook pages\u2026", "book-import") + "</div>";
}

ActionTable bookActions() { return ACTIONS; }

}  // namespace vk
