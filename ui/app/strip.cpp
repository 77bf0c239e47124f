/*
 * Draws one button per entry of PAGES, in that order, and marks the one whose key equals current.
 * Numbers come from the position, so the first tab reads 01; labels may depend on the derived
 * character.
 */
#include "ui/app/strip.hpp"

#include "ui/app/page_table.hpp"
#include "ui/frame/escape.hpp"
#include "ui/frame/html.hpp"

namespace vk {

std::string stripView(const Derived& d, std::string_view current) {
  std::string strip;
  for (std::size_t i = 0; i < PAGES.size(); ++i) {
    auto key = PAGES[i].key;
    bool cur = key == current;
    strip += "<button type=\"button\" class=\"tab" + std::string(cur ? " cur" : "") + "\" data-act=\"tab\"" +
             arg("page", key) + (cur ? " aria-current=\"page\"" : "") + "><span class=\"tn\">0" +
             std::to_string(i + 1) + "</span><span class=\"tl\">" + esc(pageLabel(d, key)) + "</span></button>";
  }
  return strip;
}

}  // namespace vk
