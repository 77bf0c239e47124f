// The sourcebook pages data set: which files are taken, and the search over a made-up book.
#include "rules/data/book_pages.hpp"
#include "support/synthetic_book.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace vk;

namespace {

bool has(const std::string& s, std::string_view what) { return s.find(what) != std::string::npos; }

// Keeps the order of the hits, so comparing the result checks the order of the pages as well as
// which ones were found.
std::vector<int> pagesOf(const BookSearch& r) {
  std::vector<int> out;
  for (const auto& h : r.hits) out.push_back(h.page);
  return out;
}

const BookPages& book() {
  // Loaded on first use and then shared by the search tests. It is const, so no test can change it
  // for another; tests that load or clear use a BookPages of their own. If loading fails, the
  // failure is reported in whichever test asked first.
  static const BookPages b = [] {
    BookPages p;
    EXPECT_EQ(p.load(test::syntheticBook()), "");
    return p;
  }();
  return b;
}

}  // namespace

TEST(BookPages, RefusesFilesOfTheWrongShapeAndSaysWhy) {
  auto pages = test::syntheticPages();
  // Each call parses a fresh copy of the good book, applies one change and writes it back, so a
  // case has a single fault and cases cannot affect each other.
  auto with = [&](auto change) {
    Json list = *parseJson(test::bookText(pages));
    change(list);
    return toCompactText(list);
  };
  struct Case {
    std::string name;
    std::string text;
    std::string fault;  // a part of the message; empty: taken
  };
  // Records are counted from 1 in the messages, and the first bad one is named: swapping the first
  // two reports record 1. The oversized case is all blanks and so not JSON either, yet the size is
  // what gets reported, which means the size is checked before parsing.
  const std::vector<Case> cases = {
      {"the made-up book", test::syntheticBook(), ""},
      {"not JSON", "{\"page\": 1, text", "not JSON"},
      {"a character file", R"({"name":"Beacon","level":3})", "a list of 445 pages"},
      {"444 pages", test::bookText({pages.begin(), pages.end() - 1}), "holds 444 records, not 445"},
      {"446 pages", with([](Json& l) {
         l.push_back(Json{{"page", 446}, {"text", ""}});
       }),
       "holds 446 records"},
      {"a gap", with([](Json& l) {
         // Record 10 becomes page 11, and so on to the end. The count stays 445, so only the page
         // numbering can give this away.
         for (std::size_t i = 9; i < l.size(); ++i) l[i]["page"] = static_cast<int>(i + 2);
       }),
       "record 10 should be page 10"},
      {"out of order", with([](Json& l) { std::swap(l[0], l[1]); }), "record 1 should be page 1"},
      {"page number as text", with([](Json& l) { l[4]["page"] = "5"; }), "record 5 should be page 5"},
      {"a record that is no object", with([](Json& l) { l[2] = "page 3"; }), "record 3 should be page 3"},
      {"text not a string", with([](Json& l) { l[30]["text"] = 42; }), "page 31 has no text string"},
      {"text missing", with([](Json& l) { l[444].erase("text"); }), "page 445 has no text string"},
      {"larger than the limit", std::string(BOOK_MAX_BYTES + 1, ' '), "larger than 16 MB"},
  };
  for (const auto& c : cases) {
    const std::string fault = bookPagesFault(c.text);
    // An accepted file must give exactly an empty message. For the others a part is enough, and
    // the full text is printed on failure.
    if (c.fault.empty()) EXPECT_EQ(fault, "") << c.name;
    else EXPECT_TRUE(has(fault, c.fault)) << c.name << ": " << fault;
  }
}

TEST(BookPages, AFileOfTheWrongShapeLeavesTheBookAsItWas) {
  BookPages b;
  EXPECT_FALSE(b.loaded());
  EXPECT_EQ(b.pageText(1), nullptr);
  EXPECT_FALSE(b.load("[]").empty());
  EXPECT_FALSE(b.loaded());
  ASSERT_EQ(b.load(test::syntheticBook()), "");
  // A refused load must not discard the book loaded before it.
  EXPECT_FALSE(b.load("not json").empty());
  ASSERT_NE(b.pageText(7), nullptr);
  EXPECT_TRUE(b.pageText(7)->starts_with("Quasar drive"));
  // An empty page gives a pointer to an empty string. Null is kept for page numbers outside 1 to
  // 445 and for a book that is not loaded.
  EXPECT_EQ(*b.pageText(21), "");
  EXPECT_EQ(b.pageText(0), nullptr);
  EXPECT_EQ(b.pageText(446), nullptr);
  b.clear();
  EXPECT_EQ(b.pageText(7), nullptr);
}

TEST(BookPages, SearchFindsPagesInOrderUpToSixty) {
  struct Case {
    std::string query;
    bool tooShort;
    std::vector<int> pages;  // empty with count: only the count and the first pages are checked
    std::size_t count;
  };
  std::vector<int> firstSixty;
  // Pages 4, 8, 12 up to 240 are the first sixty of the hundred that match.
  for (int n = 4; n <= 240; n += 4) firstSixty.push_back(n);
  // Queries are trimmed before their length is judged, so "  z  " is as short as "z". Letter case
  // is ignored, and characters such as ( + * are matched as plain text, so ".*" finds nothing.
  const std::vector<Case> cases = {
      {"z", true, {}, 0},
      {"  z  ", true, {}, 0},
      {"", true, {}, 0},
      {"zephyr", false, firstSixty, 60},  // on 100 pages
      {"  ZePhYr ", false, firstSixty, 60},
      {"quasar drive", false, {7}, 1},
      {"(a+b)*", false, {12}, 1},
      {"a+b", false, {12}, 1},
      {".*", false, {}, 0},
      {"<b>bold</b>", false, {13}, 1},
      {"kraken", false, {}, 0},
  };
  for (const auto& c : cases) {
    const BookSearch r = book().search(c.query);
    // tooShort tells a query that was not searched from one that was and found nothing, like
    // "kraken".
    EXPECT_EQ(r.tooShort, c.tooShort) << c.query;
    EXPECT_EQ(r.hits.size(), c.count) << c.query;
    EXPECT_EQ(pagesOf(r), c.pages) << c.query;
  }
}

TEST(BookPages, SnippetsStartAtThePageStartOrSeventyCharactersBefore) {
  // A match in the first 20 characters starts at the page start.
  const BookSearch start = book().search("drive");
  ASSERT_FALSE(start.hits.empty());
  EXPECT_EQ(start.hits[0].page, 7);
  // The leading ellipsis is there even when the snippet begins at the page start.
  EXPECT_TRUE(start.hits[0].snippet.starts_with("\u2026Quasar drive rules open this page. Chapter"))
      << "line breaks become one space: " << start.hits[0].snippet;

  // Deeper in: 70 characters before, 190 after the match's start, runs of white space one space.
  std::vector<std::string> pages(BOOK_PAGE_COUNT, "");
  // Index 2 is page 3. The match starts at character 100, so the snippet runs from 30 to 290: 70
  // x, then MARK and 186 y, which make up the 190.
  pages[2] = std::string(100, 'x') + "MARK" + std::string(300, 'y');
  pages[3] = std::string(100, 'x') + "mark  \n\t end";
  // The match has 70 characters but 72 bytes before it. Counting bytes would lose the first two x,
  // so all 68 must appear in the snippet.
  pages[4] = std::string(68, 'x') + "\u00e9\u00e9mark" + std::string(5, 'y');  // two-byte letters count once
  BookPages b;
  ASSERT_EQ(b.load(test::bookText(pages)), "");
  const BookSearch r = b.search("mark");
  ASSERT_EQ(pagesOf(r), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(r.hits[0].snippet, "\u2026" + std::string(70, 'x') + "MARK" + std::string(186, 'y') + "\u2026");
  EXPECT_EQ(r.hits[1].snippet, "\u2026" + std::string(70, 'x') + "mark end\u2026");
  EXPECT_EQ(r.hits[2].snippet, "\u2026" + std::string(68, 'x') + "\u00e9\u00e9mark" + std::string(5, 'y') + "\u2026");
}

TEST(BookPages, WithoutTheDataEverySearchFindsNothing) {
  const BookPages none;
  const BookSearch r = none.search("zephyr");
  // The query is long enough, so the missing data shows up as no hits and not as a short query.
  EXPECT_FALSE(r.tooShort);
  EXPECT_TRUE(r.hits.empty());
}

TEST(BookPages, PageReferencesAreRoundedAndClamped) {
  // Halves round up, so 12.5 gives 13. Finite values are held within 1 to 445, but infinity goes
  // to 1 like NaN, not to the last page.
  const std::vector<std::pair<double, int>> cases = {{0, 1},       {-4, 1},    {1, 1},     {12.4, 12}, {12.5, 13},
                                                     {444.6, 445}, {445, 445}, {500, 445}, {NAN, 1},   {INFINITY, 1}};
  for (const auto& [in, want] : cases) EXPECT_EQ(clampBookPage(in), want) << in;
}
