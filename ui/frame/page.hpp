#pragma once
// What every page is: the row that describes it in the page table (ui/app/page_table.hpp), what it is
// drawn from and what it draws, and the wrapper that gives it its heading and accent.
#include "common/read.hpp"
#include "rules/engine/derive.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/panel.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

class Sheet;

// A page's accent pair (--pri, --pri-d); empty strings keep the sheet's own steel blue.
struct Accent {
  std::string pri;
  std::string priD;
};

// What a page draws: its heading, its accent and its panels in the page's own order.
struct PageOut {
  std::string title;
  std::string subtitle;
  Accent accent;
  std::string lead;  // markup above the panels (notes, banners)
  std::vector<Panel> panels;
};

// What a page is drawn from: the sheet (record, search fields, device state) and the derived values
// of this render.
struct PageCtx {
  const Sheet& sheet;
  const Json& rec;
  const Derived& derived;
};

struct PageDef {
  std::string_view key;
  std::string_view label;  // in the strip
  std::string_view title;  // the page heading
  std::string_view line;   // the heading's one-line subtitle
  std::string_view pri;    // accent pair; empty for the sheet's own colours
  std::string_view priD;
  // Adds the page's panels to `out`, which starts with the row's heading and accent; a page whose
  // heading or accent depends on the character sets them here.
  void (*build)(const PageCtx& ctx, PageOut& out);
  ActionTable (*actions)();
};

// The page wrapped in its accent pair, heading first, panels in the order given.
std::string pageView(const PageOut& page);

}  // namespace vk
