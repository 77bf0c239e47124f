/*
 * Joins the riders into one line of markup with a middle dot between them; an empty list gives an
 * empty string.
 */
#include "ui/parts/rider_names.hpp"

#include "ui/frame/html.hpp"

namespace vk {

std::string isolatedRiderNames(const std::vector<Rider>& riders) {
  std::string out;
  for (const Rider& r : riders) {
    if (!out.empty()) out += " \u00b7 ";
    out += isolated(r.source) + esc(" " + r.dice);
  }
  return out;
}

}  // namespace vk
