// The "Feat catalogue" panel: the setting's feats and the core origin feats, searched by name,
// category and rules text, grouped by category.
#include "common/text.hpp"
#include "rules/data/feats.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/pages/class/feats.hpp"

#include <unordered_set>

namespace vk {

namespace {

// The lower-cased search text, trimmed, is empty or found in "{name} {category} {rules text}".
bool matches(const Feat& f, std::string_view q) {
  if (q.empty()) return true;
  // The three texts are searched as one string, so a query may run across a joint, such as the end
  // of a name and the start of its category. It must match as one unbroken piece, and q must
  // already be lower-cased.
  return lowered(std::string(f.name) + " " + std::string(f.category) + " " + std::string(f.summary)).find(q) !=
         std::string::npos;
}

// A taken feat offers removal unless it is repeatable, in which case it can be taken again. A page
// of 0 means no sourcebook page: the card then names the handbook and has no page button.
std::string featCard(const Feat& f, bool taken) {
  const std::string name(f.name);
  std::string head = "<span class=\"feat-title\">" + esc(name) + "</span>";
  if (taken) head += "<span class=\"badge\">taken</span>";
  head += "<span class=\"hint\">" +
          esc(std::string(f.category) + " \u00b7 " + (f.page > 0 ? "p." + std::to_string(f.page) : "2024 PHB")) +
          "</span>";
  std::string body = "<p>" + esc(f.summary) + "</p><div class=\"row\">";
  if (taken && !f.repeatable) body += btn("Remove from my feats", "myfeat-del", arg("name", name), "sm");
  else
    body += btn(taken ? "Take again" : "Add to my feats", "myfeat-add", arg("name", name) + arg("category", f.category),
                "sm primary");
  if (f.page > 0) body += pageButton(f.page, "Open p." + std::to_string(f.page));
  return card("feat-" + name, head, body + "</div>");
}

}  // namespace

Panel featCataloguePanel(const Json& rec, std::string_view query) {
  const auto& all = ALL_FEATS();
  const std::string q = lowered(trimmed(query));
  // Taken feats are known by exact name, the same key the add and remove buttons send.
  std::unordered_set<std::string> taken;
  for (const Json& f : listOf(rec, "feats")) taken.insert(text(f, "name"));

  // The box keeps the query as typed, while matching uses the trimmed, lower-cased copy. The count
  // is of the whole catalogue, not of the matches.
  std::string body = "<input type=\"search\" id=\"featQ\" class=\"feat-q\" data-query=\"feat\" value=\"" + esc(query) +
                     "\" placeholder=\"Search " + std::to_string(all.size()) +
                     " feats by name or text\u2026\" aria-label=\"Search feats\">";
  bool any = false;
  for (std::string_view cat : FEAT_CATS) {
    std::string cards;
    int n = 0;
    for (const Feat& f : all)
      if (f.category == cat && matches(f, q)) {
        cards += featCard(f, taken.contains(std::string(f.name)));
        ++n;
      }
    // A category without matches is left out, heading included.
    if (n == 0) continue;
    any = true;
    const std::string head = "<span class=\"feat-cat\">" + esc(std::string(cat) + " feats") +
                             "</span><span class=\"badge\">" + std::to_string(n) + "</span>";
    body += card("featcat-" + std::string(cat), head, "<p class=\"hint\">" + esc(featCatNote(cat)) + "</p>" + cards,
                 !q.empty());
  }
  // Reached with any still false only when every category was skipped.
  if (!any) body += "<p class=\"hint\">Nothing matches that search.</p>";
  body +=
      "<p class=\"hint\">The setting\u2019s feats show their page in the sourcebook; the rest are the 2024 core "
      "origin feats that backgrounds grant.</p>";
  PanelOpts o;
  o.w = 12;
  return panel(rec, FEATS_PAGE, "Feat catalogue", body, o);
}

}  // namespace vk
