/*
 * Makes the buttons that lead to a page of the book and the dialog that shows it. They all carry
 * the ref-page action with a page number, and its handler calls showPage, which draws new Previous
 * and Next buttons, so paging runs round the same loop.
 */
#include "ui/book_viewer.hpp"

#include "common/num.hpp"
#include "rules/data/book_pages.hpp"
#include "ui/html.hpp"
#include "ui/sheet.hpp"

namespace vk {

namespace {

std::string navButton(std::string_view label, int page, bool enabled) {
  return btn(label, "ref-page", arg("page", page) + (enabled ? "" : " disabled"), "sm");
}

constexpr Action ACTIONS[] = {
    {"ref-page", [](Sheet& sh, const Json& a) { showPage(sh, num(std::string_view(argText(a, "page")))); }},
};

}  // namespace

std::string pageRef(int page) {
  return "<button type=\"button\" class=\"pref\" data-act=\"ref-page\"" + arg("page", page) + ">p." +
         std::to_string(page) + "</button>";
}

std::string pageButton(int page, std::string_view label) {
  return btn(label.empty() ? "Open page " + std::to_string(page) : std::string(label), "ref-page", arg("page", page),
             "sm");
}

// The page is clamped first, so the number remembered in the search state, the text and the title
// all agree.
void showPage(Sheet& sh, double n) {
  const int page = clampBookPage(n);
  sh.search.referencePage = page;
  const std::string* text = sh.book.pageText(page);
  // At either end the button is disabled: on page 1, Previous carries page 0 but can't be pressed.
  std::string body = "<div class=\"ref-nav\">" + navButton("\u25c2 Previous", page - 1, page > 1) +
                     "<span class=\"ref-of\">Page " + std::to_string(page) + " of " + std::to_string(BOOK_PAGE_COUNT) +
                     "</span>" + navButton("Next \u25b8", page + 1, page < BOOK_PAGE_COUNT) + "</div>";
  if (text && !text->empty()) body += "<pre class=\"ref-text\">" + esc(*text) + "</pre>";
  else body += "<p class=\"ref-text missing\">(page not available in this build)</p>";
  body +=
      "<p class=\"hint\">Text extracted from the sourcebook PDF; two-column layouts can interleave. Check the book "
      "for exact tables and artwork.</p>";
  sh.openDlg("Velkar 5.5e \u00b7 page " + std::to_string(page), body);
}

ActionTable bookActions() { return ACTIONS; }

}  // namespace vk
