#pragma once
// The seven pages of the strip: one table row per page (key, strip label, heading, heading line,
// accent, what it draws, its actions), and what every page shares: its heading, its accent wrapper
// and the order of its panels.
#include "common/read.hpp"
#include "rules/engine/derive.hpp"
#include "ui/action.hpp"
#include "ui/panel.hpp"

#include <array>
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
extern const std::array<PageDef, 7> PAGES;

// "feats" means class and "reference" means journal; an unknown key is the At the table page.
std::string resolveTab(std::string_view key);
const PageDef& pageDef(std::string_view key);
// The strip label: Spells reads "Gadgets" when the fourth page is the Gadgets page.
std::string_view pageLabel(const Derived& d, std::string_view key);

// The page of that key for this character; the player's panel arrangement is not applied yet.
PageOut buildPage(const Sheet& sh, const Derived& d, std::string_view key);
// The page wrapped in its accent pair, heading first, panels in the order given.
std::string pageView(const PageOut& page);

}  // namespace vk
