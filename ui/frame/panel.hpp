#pragma once
// Panels: every block of a page, foldable, pinnable and movable, with a summary that stays on the
// header. A page builds its panels in its own order; the player's arrangement (stored per page in
// the record's settings) then sorts them.
#include "common/read.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct PanelOpts {
  int w = 0;            // width on the 12-column grid (4-12); 0 = default
  bool span2 = false;   // full width
  bool accent = false;  // highlighted frame
  std::string id;       // explicit id
  bool alwaysOpen = false;
  std::string sum;    // one-line summary on the header
  std::string sub;    // subtitle, shown only without a summary
  std::string tools;  // extra header controls (markup)
};

// The options most panels need: a width, an id and whether the frame is highlighted.
inline PanelOpts panelOpts(int w, std::string id, bool accent = false) {
  PanelOpts o;
  o.w = w;
  o.id = std::move(id);
  o.accent = accent;
  return o;
}

struct Panel {
  std::string id;
  std::string html;
};

// "Your notes for this page" -> "your-notes-for-this-page"; an empty title gives "panel".
std::string panelId(std::string_view title);
int panelWidth(const PanelOpts& o);

// Whether a panel is folded on a page (reading never creates the lists).
bool panelFolded(const Json& rec, std::string_view page, std::string_view id);
bool panelPinned(const Json& rec, std::string_view page, std::string_view id);

// Builds a panel's markup for a page of the given record.
Panel panel(const Json& rec, std::string_view page, std::string_view title, std::string_view body,
            const PanelOpts& opts = {});

// Sorts a page's panels by the stored arrangement: pinned first (in pin order), then the saved
// order, then panels the order doesn't know, in the page's own order.
void applyPanelOrder(const Json& rec, std::string_view page, std::vector<Panel>& panels);

// The arrangement actions. They return the toast to show (empty for none) and whether the page
// must be drawn again.
struct PanelResult {
  bool changed = false;
  std::string toast;
};
PanelResult panelToggle(Json& rec, std::string_view page, std::string_view id, bool opening);
PanelResult panelPin(Json& rec, std::string_view page, std::string_view id);
// onScreen: the page's panel ids in their current order.
PanelResult panelMove(Json& rec, std::string_view page, std::string_view id, int delta,
                      const std::vector<std::string>& onScreen);
PanelResult panelsReset(Json& rec, std::string_view page);

}  // namespace vk
