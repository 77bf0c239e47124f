#pragma once
// A made-up sourcebook in the book-pages shape, for tests and benchmarks (never the real book).
// Every page carries a heading and filler prose; a few words are planted where the tests look:
//   "zephyr"         on every fourth page (4, 8, ... 400: 100 pages), deep inside the text
//   "Quasar drive"   at the very start of page 7
//   "(a+b)*"         (regex characters) on page 12 only
//   "<b>bold</b>"    (markup) on page 13 only
// Page 21 is empty. Pages may be changed before the text is made. fillerLines sets the size: 30
// gives about 0.8 million characters, 75 about the real book's 1.7 million.
#include "common/json.hpp"
#include "rules/data/book_pages.hpp"

#include <string>
#include <vector>

namespace vk::test {

inline std::vector<std::string> syntheticPages(int fillerLines = 30) {
  std::vector<std::string> pages;
  for (int n = 1; n <= BOOK_PAGE_COUNT; ++n) {
    std::string t = "Chapter " + std::to_string(n / 20 + 1) + "\n\nPage " + std::to_string(n) +
                    " of the test book.   Crews   trade, fight and travel between stations.\n";
    for (int k = 0; k < fillerLines; ++k)
      t += "Filler line " + std::to_string(k) + " about hulls, shields and void jumps.\n";
    if (n % 4 == 0) t += "A note on the zephyr engine and its   uses.\n";
    if (n == 7) t = "Quasar drive rules open this page.\n" + t;
    if (n == 12) t += "Formula (a+b)* for thrust.\n";
    if (n == 13) t += "Shown in <b>bold</b> print.\n";
    if (n == 21) t.clear();
    pages.push_back(std::move(t));
  }
  return pages;
}

// The file text of a book; records beyond the pages given are left out.
inline std::string bookText(const std::vector<std::string>& pages) {
  Json list = Json::array();
  for (std::size_t i = 0; i < pages.size(); ++i)
    list.push_back(Json{{"page", static_cast<int>(i + 1)}, {"text", pages[i]}});
  return toCompactText(list);
}

inline std::string syntheticBook() { return bookText(syntheticPages()); }

}  // namespace vk::test
