#pragma once
// Alphabetical order as a reader expects it, for names in any of the sheet's lists.
#include <string>
#include <string_view>

namespace vk {

// A collation key for a UTF-8 text in the manner of the Unicode collation algorithm's default
// order: first the letters without accents or case (spaces before punctuation before digits before
// letters), then the accents, then the case (lower before upper). Comparing keys compares the texts
// in that order.
std::u16string sortKey(std::string_view utf8);

}  // namespace vk
