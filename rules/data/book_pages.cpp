/*
 * Checks and holds the book's pages, and searches them. readPages does the checking for both
 * bookPagesFault, which wants only the fault, and BookPages::load, which also takes the texts.
 * load keeps two parallel lists, the original texts and lower-cased copies: search looks for the
 * query in the copies and cuts its snippets from the originals. An entry's index is its page
 * number less one throughout.
 */
#include "rules/data/book_pages.hpp"

#include "common/json.hpp"
#include "common/text.hpp"

#include <cmath>

namespace vk {

namespace {

constexpr std::string_view NOT_BOOK = "This is not a sourcebook pages file: ";

// UTF-8 continuation bytes have the form 10xxxxxx. The letter é is C3 A9 and only A9 passes, so
// skipping such bytes makes it one character.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Moves n characters (UTF-8 sequences) back from pos, stopping at the start.
std::size_t charsBack(const std::string& s, std::size_t pos, int n) {
  while (n-- > 0 && pos > 0) {
    --pos;
    while (pos > 0 && isContinuation(s[pos])) --pos;
  }
  return pos;
}

// Moves n characters forward from pos, stopping at the end.
std::size_t charsForward(const std::string& s, std::size_t pos, int n) {
  while (n-- > 0 && pos < s.size()) {
    ++pos;
    while (pos < s.size() && isContinuation(s[pos])) ++pos;
  }
  return pos;
}

std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += isContinuation(c) ? 0 : 1;
  return n;
}

// The text with every run of white space (no-break spaces included) as one space.
std::string oneSpaced(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool gap = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    bool space = isSpaceChar(s[i]);
    if (!space && static_cast<unsigned char>(s[i]) == 0xC2 && i + 1 < s.size() &&
        static_cast<unsigned char>(s[i + 1]) == 0xA0) {
      space = true;
      ++i;
    }
    if (space) {
      gap = true;
      continue;
    }
    // A run is written when the next other character arrives, or after the loop, so a tab and two
    // blanks become one space. Runs at either end are reduced to one space, not dropped.
    if (gap) out += ' ';
    gap = false;
    out += s[i];
  }
  if (gap) out += ' ';
  return out;
}

// The pages of a book file, or the fault that keeps it from being one.
std::string readPages(std::string_view jsonText, std::vector<std::string>* pages) {
  if (jsonText.size() > BOOK_MAX_BYTES)
    return "the file is larger than " + std::to_string(BOOK_MAX_BYTES / (1024 * 1024)) +
           " MB (the whole book is about 2 MB).";
  auto parsed = parseJson(jsonText);
  if (!parsed) return std::string(NOT_BOOK) + "it is not JSON text.";
  const Json& list = *parsed;
  if (!list.is_array())
    return std::string(NOT_BOOK) + "it should be a list of " + std::to_string(BOOK_PAGE_COUNT) + " pages.";
  if (list.size() != static_cast<std::size_t>(BOOK_PAGE_COUNT))
    return std::string(NOT_BOOK) + "it holds " + std::to_string(list.size()) + " records, not " +
           std::to_string(BOOK_PAGE_COUNT) + ".";
  std::vector<std::string> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& r = list[i];
    const std::string want = std::to_string(i + 1);
    // The key is looked for before it is read, because a const object must not be subscripted with
    // a missing key. The first record must say page 1, and 1.0 is refused since it is not an
    // integer.
    if (!r.is_object() || !r.contains("page") || !r["page"].is_number_integer() ||
        r["page"].get<long long>() != static_cast<long long>(i + 1))
      return std::string(NOT_BOOK) + "record " + want + " should be page " + want +
             " (pages run 1, 2, 3\u2026 without gaps).";
    if (!r.contains("text") || !r["text"].is_string())
      return std::string(NOT_BOOK) + "page " + want + " has no text string.";
    out.push_back(r["text"].get<std::string>());
  }
  if (pages) *pages = std::move(out);
  return "";
}

}  // namespace

std::string bookPagesFault(std::string_view jsonText) { return readPages(jsonText, nullptr); }

std::string BookPages::load(std::string_view jsonText) {
  std::vector<std::string> pages;
  // The pages go into a separate list first, so a fault in a late record leaves text_ and lower_
  // as a matching pair.
  std::string fault = readPages(jsonText, &pages);
  if (!fault.empty()) return fault;
  text_ = std::move(pages);
  lower_.clear();
  lower_.reserve(text_.size());
  for (const auto& t : text_) lower_.push_back(lowered(t));
  return "";
}

void BookPages::clear() {
  text_.clear();
  lower_.clear();
}

const std::string* BookPages::pageText(int n) const {
  if (n < 1 || static_cast<std::size_t>(n) > text_.size()) return nullptr;
  return &text_[static_cast<std::size_t>(n - 1)];
}

BookSearch BookPages::search(std::string_view query) const {
  BookSearch out;
  const std::string q = lowered(trimmed(query));
  // The length is counted in characters, not bytes: a lone é takes two bytes but is still too
  // short.
  if (charCount(q) < BOOK_MIN_QUERY) {
    out.tooShort = true;
    return out;
  }
  for (std::size_t i = 0; i < lower_.size() && out.hits.size() < BOOK_MAX_HITS; ++i) {
    const std::size_t at = lower_[i].find(q);
    if (at == std::string::npos) continue;
    const std::string& page = text_[i];
    // The offset found in the lower-cased copy is used on the original, which holds only while
    // lowering keeps every byte offset. In ASCII text a match at byte 100 gives bytes 30 to 290;
    // one at byte 10 starts at 0.
    const std::size_t from = charsBack(page, at, 70);
    const std::size_t to = charsForward(page, at, 190);
    out.hits.push_back({static_cast<int>(i + 1),
                        "\u2026" + oneSpaced(std::string_view(page).substr(from, to - from)) + "\u2026"});
  }
  return out;
}

int clampBookPage(double n) {
  // NaN and both infinities become 0 and so page 1, even positive infinity. The range is checked
  // before the cast because converting an out-of-range double to int is undefined.
  if (!std::isfinite(n)) n = 0;
  n = std::round(n);
  if (n < 1) return 1;
  if (n > BOOK_PAGE_COUNT) return BOOK_PAGE_COUNT;
  return static_cast<int>(n);
}

}  // namespace vk
