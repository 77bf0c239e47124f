#pragma once
// The sourcebook's text, page by page. The sheet does not carry the book itself: a build may be
// given the pages (a file named at build time), or a player who owns the book imports them once.
// Either way the data comes in one shape: a JSON list of 445 records {"page": n, "text": "..."},
// pages 1, 2, ... 445 in order, each text one string (possibly empty). Without the data every page is
// unavailable and every search finds nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

inline constexpr int BOOK_PAGE_COUNT = 445;
// The whole book is about 1.7 million characters; anything far larger is not a book-pages file.
inline constexpr std::size_t BOOK_MAX_BYTES = 16u * 1024u * 1024u;
inline constexpr std::size_t BOOK_MAX_HITS = 60;
// A query shorter than this (in characters, after trimming) searches nothing.
inline constexpr std::size_t BOOK_MIN_QUERY = 2;

// Why a text is not a book-pages file, in words for the player; empty when it is one.
std::string bookPagesFault(std::string_view jsonText);

// One page of a search: its number and the snippet around the first match ("…text…").
struct BookHit {
  int page = 0;
  std::string snippet;
};

struct BookSearch {
  bool tooShort = false;      // the query was under two characters: nothing was searched
  std::vector<BookHit> hits;  // in page order, at most BOOK_MAX_HITS
};

class BookPages {
 public:
  // Takes a book-pages file; returns the fault (and keeps what it held) when it is not one.
  std::string load(std::string_view jsonText);
  void clear();
  bool loaded() const { return !text_.empty(); }

  // The page's text, or nullptr when the data holds no such page (n outside 1-445, or no data).
  const std::string* pageText(int n) const;

  // The pages whose text contains the query (trimmed; letter case ignored), in page order, at most
  // BOOK_MAX_HITS. Each hit's snippet runs from 70 characters before the first match (or the page
  // start) to 190 characters after the match's start, every run of white space one space.
  BookSearch search(std::string_view query) const;

 private:
  std::vector<std::string> text_;
  std::vector<std::string> lower_;  // lower-cased copies, made once on load; same byte offsets
};

// A page reference as the viewer opens it: rounded, missing or unreadable counts as 0, then
// clamped to 1-445.
int clampBookPage(double n);

}  // namespace vk
