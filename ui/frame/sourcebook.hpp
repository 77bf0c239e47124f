#pragma once
// The sourcebook on this device: the page viewer (one dialog that shows a page of the book, opened
// from every page reference the sheet draws: "p.12", "Open page 12"; every such control is made
// here, so each carries the one action that opens the viewer), and the player's own imported copy
// of the pages (kept by the page in the browser, never in the character record).
#include "ui/frame/action.hpp"

#include <string>
#include <string_view>

namespace vk {

class Sheet;

// A small inline reference "p.{page}" that opens the page.
std::string pageRef(int page);
// A button that opens the page; the label defaults to "Open page {page}".
std::string pageButton(int page, std::string_view label = "");

// Opens the viewer at page n (rounded and clamped to 1-445), replacing an open dialog in place.
void showPage(Sheet& sh, double n);

// The settings dialog's lines on the sourcebook pages: where they come from, and importing or
// removing the player's copy where the page can keep one.
std::string bookSettings(Sheet& sh);

// ref-page (the page in `page`; missing or unreadable opens page 1), book-import, book-remove.
ActionTable bookActions();

}  // namespace vk
