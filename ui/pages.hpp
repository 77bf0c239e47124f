#pragma once
// The seven pages of the strip, their labels and accent colours, and what each one draws.
#include "common/read.hpp"
#include "ui/panel.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class Sheet;

struct PageDef {
  std::string_view key;
  std::string_view label;
};
inline constexpr std::array<PageDef, 7> PAGES{{{"play", "At the table"},
                                               {"character", "Character"},
                                               {"class", "Class & feats"},
                                               {"spells", "Spells"},
                                               {"gear", "Equipment"},
                                               {"ship", "Ship & crew"},
                                               {"journal", "Journal & reference"}}};

// A page's accent pair (--pri, --pri-d); empty strings keep the sheet's own steel blue.
struct Accent {
  std::string pri;
  std::string priD;
};

// "feats" means class and "reference" means journal; an unknown key is the At the table page.
std::string resolveTab(std::string_view key);
// The strip label: Spells reads "Gadgets" for a Gadgeteer, or for a non-Paladin with the Inventor feat.
std::string pageLabel(const Json& rec, std::string_view key);
bool showsGadgets(const Json& rec);
Accent pageAccent(const Json& rec, std::string_view key);

// What a page draws: its heading and its panels in the page's own order.
struct PageOut {
  std::string title;
  std::string subtitle;
  std::string lead;  // markup above the panels (notes, banners)
  std::vector<Panel> panels;
};
PageOut buildPage(const Sheet& sh, std::string_view key);
// The page wrapped in its accent pair, heading first, panels in their arrangement.
std::string pageView(const Accent& accent, const PageOut& page);

// The per-page notes block ("Your notes for this page").
Panel customBlock(const Json& rec, std::string_view page, int width = 12);

}  // namespace vk
