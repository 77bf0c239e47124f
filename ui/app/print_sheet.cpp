/*
 * Builds the small pieces of markup the sections share, joins the sections into one article, and
 * offers the two actions that lead to printing. The print action opens a choice, and print-as acts
 * on it: it prints the current page or hands the host the finished sheet markup. Nothing here
 * changes the character.
 */
#include "ui/app/print_sheet.hpp"

#include "ui/app/print_parts.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <algorithm>

namespace vk {

namespace print {

// A pool longer than this prints as a line to write on, not as boxes.
constexpr long long MOST_BOXES = 20;

// The title is escaped, but body must already be markup.
std::string block(std::string_view title, const std::string& body, std::string_view cls) {
  return "<section class=\"ps-block" + (cls.empty() ? std::string() : " " + std::string(cls)) + "\"><h2>" + esc(title) +
         "</h2>" + body + "</section>";
}

// The count left is clamped to 0 through max, so max must not be negative.
std::string pool(long long max, long long left) {
  return "<span class=\"ps-pool\">" + std::to_string(std::clamp(left, 0LL, max)) + " of " + std::to_string(max) +
         " left \u00b7 now ____</span>";
}

// Spent boxes come first: 5 with 2 spent gives two ticked and three open. At 21 the row becomes a
// pool, which wants the remainder, so spent is turned round again.
std::string boxes(long long max, long long spent) {
  if (max <= 0) return {};
  spent = std::clamp(spent, 0LL, max);
  if (max > MOST_BOXES) return pool(max, max - spent);
  std::string out = "<span class=\"ps-boxes\" aria-label=\"" + std::to_string(max - spent) + " of " +
                    std::to_string(max) + " left\">";
  for (long long i = 0; i < max; ++i) out += i < spent ? "\u2612" : "\u25a1";
  return out + "</span>";
}

std::string pair(std::string_view label, const std::string& valueMarkup) {
  return "<p class=\"ps-pair\"><span class=\"ps-label\">" + esc(label) + "</span> " + valueMarkup + "</p>";
}

}  // namespace print

std::string printSheet(const Json& rec) {
  const Derived d = derive(rec);
  using namespace print;
  return "<article class=\"ps\" aria-label=\"Character sheet for printing\"><div class=\"ps-page1\">" + identity(rec, d) +
         front(rec, d) + "</div><div class=\"ps-rest\">" + classPart(rec, d) + spellPart(rec, d) + gearPart(rec, d) +
         featPart(rec) + shipPart(rec, d) + storyPart(rec) + "</div></article>";
}

namespace {

constexpr Action ACTIONS[] = {
    {"print",
     [](Sheet& sh, const Json&) {
       sh.pickerDlg("Print", {{"page", "This page"}, {"sheet", "Whole character"}}, "print-as",
                    "<p class=\"hint\">This page prints the page you are on as it looks here. Whole character prints "
                    "every number you need at the table as a paper character sheet.</p>");
     }},
    {"print-as",
     [](Sheet& sh, const Json& a) {
       const std::string what = argText(a, "v");
       // Any other value is ignored and leaves the dialog open.
       if (what != "page" && what != "sheet") return;
       sh.closeDlg();
       if (what == "page") sh.host.print();
       else sh.host.printSheet(printSheet(sh.rec));
     }},
};

}  // namespace

ActionTable printActions() { return ACTIONS; }

}  // namespace vk
