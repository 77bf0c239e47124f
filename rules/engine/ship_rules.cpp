#include "rules/engine/ship_rules.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/ship_tables.hpp"

namespace vk {

namespace {

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// Place in SIZE_ORDER of a size word read ignoring case; -1 when it names no size.
int sizeRankNoCase(std::string_view word) {
  for (std::size_t i = 0; i < SIZE_ORDER.size(); ++i)
    if (equalsNoCase(SIZE_ORDER[i], word)) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool prereqOk(std::string_view prereq, std::string_view size, long long vkClass) {
  std::string_view p = trimmed(prereq);

  constexpr std::string_view kSizeTail = " size or larger";
  if (endsWithNoCase(p, kSizeTail)) {
    std::string_view word = trimmed(p.substr(0, p.size() - kSizeTail.size()));
    if (!word.empty()) {
      int have = sizeRank(size);
      if (have < 0) return false;
      // A size word that names no size can't be judged, so it doesn't hold the ship back.
      return have >= sizeRankNoCase(word);
    }
  }

  constexpr std::string_view kClassHead = "velkar class ";
  if (startsWithNoCase(p, kClassHead) && p.size() > kClassHead.size() + 1 && p.back() == '+') {
    std::string_view digits = p.substr(kClassHead.size(), p.size() - kClassHead.size() - 1);
    bool allDigits = digits.size() <= 9;
    long long need = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') allDigits = false;
      else need = need * 10 + (c - '0');
    }
    if (allDigits) return vkClass >= need;
  }

  return true;
}

bool prereqOk(std::string_view prereq, const Json& ship) {
  const Json* c = get(ship, "vkClass");
  return prereqOk(prereq, text(ship, "size"), c ? int_(*c) : 0);
}

bool shipHas(const Json& list, std::string_view name) {
  if (!list.is_array()) return false;
  for (const auto& e : list)
    if (equalsNoCase(text(e, "name"), name)) return true;
  return false;
}

bool shipHasLike(const Json& list, std::string_view part) {
  if (!list.is_array()) return false;
  for (const auto& e : list)
    if (containsNoCase(text(e, "name"), part)) return true;
  return false;
}

}  // namespace vk
