#include "ui/frame/page.hpp"

#include "ui/frame/escape.hpp"
#include "ui/frame/html.hpp"

namespace vk {

std::string pageView(const PageOut& page) {
  std::string style;
  if (!page.accent.pri.empty())
    style = " style=\"--pri:" + esc(page.accent.pri) + ";--pri-d:" + esc(page.accent.priD) + "\"";
  std::string html =
      "<div class=\"pagewrap\"" + style + ">" + phead(page.title, page.subtitle) + page.lead + "<div class=\"grid\">";
  for (const auto& p : page.panels) html += p.html;
  return html + "</div></div>";
}

}  // namespace vk
