#pragma once
// The sourcebook page viewer: one dialog that shows a page of the book, opened from every page
// reference the sheet draws ("p.12", "Open page 12"). Every such control is made here, so each
// carries the one action that opens the viewer.
#include "ui/action.hpp"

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

// ref-page (the page in `page`; missing or unreadable opens page 1).
ActionTable bookActions();

}  // namespace vk
