#pragma once
// The sections of the printed character sheet (ui/app/print_sheet.hpp) and the small pieces they
// share. Each section is empty when the character has nothing for it.
#include "common/read.hpp"
#include "rules/engine/derive.hpp"

#include <string>
#include <string_view>

namespace vk::print {

// A block that is never split across pages: a heading kept with what follows, then the body.
std::string block(std::string_view title, const std::string& body, std::string_view cls = "");
// A pool spent a point at a time: what is left of the maximum, and a line to write the count on.
std::string pool(long long max, long long left);
// max boxes to tick ("□"), the spent ones ticked ("☒"); more than 20 print as a pool.
std::string boxes(long long max, long long spent);
// A label and its value on one line.
std::string pair(std::string_view label, const std::string& valueMarkup);

std::string identity(const Json& rec, const Derived& d);
std::string front(const Json& rec, const Derived& d);  // page one below the identity line
std::string classPart(const Json& rec, const Derived& d);  // features and their uses
std::string spellPart(const Json& rec, const Derived& d);  // spells or gadgets
std::string gearPart(const Json& rec, const Derived& d);   // equipment and money
std::string featPart(const Json& rec);
std::string shipPart(const Json& rec, const Derived& d);
std::string storyPart(const Json& rec);  // biography and notes

}  // namespace vk::print
