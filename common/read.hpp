#pragma once
// The readers of record values, one set for every layer. None of them creates anything: a value
// that is not an object simply has no fields. The number reader itself (num, int_) is num.hpp.
#include "common/json.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vk {

// Read-only lookups that never create anything: the member of an object (or nullptr when j is not
// an object or lacks the key) and the element of an array.
const Json* get(const Json& j, std::string_view key);
const Json* at(const Json& j, std::size_t index);
// The list under that key, or an empty list when there is none or the value is not a list.
const Json& listOf(const Json& j, std::string_view key);
// Typed reads with a fallback; text reads only strings, flag reads only booleans.
std::string text(const Json& j, std::string_view key, std::string_view fallback = "");
bool flag(const Json& j, std::string_view key, bool fallback = false);

// Lenient readers of a single value: a text from a string or a number ("12"), else empty; a flag by
// the usual truthiness (false, null, 0, empty text are false; everything else true).
std::string textOf(const Json& v);
bool truthy(const Json& v);

// Whole numbers in a record stay within the range a double holds exactly (as in the browser), so
// that sums of record values can never overflow.
inline constexpr long long MAX_WHOLE = 9007199254740991;  // 2^53 - 1
// A value read as a whole number (lenient, cut toward zero), kept within +-MAX_WHOLE.
long long whole(const Json& v);
long long whole(std::string_view text);
inline long long whole(const std::string& text) { return whole(std::string_view(text)); }
inline long long whole(const char* text) { return whole(std::string_view(text)); }

// The readers below treat a member that is null as absent.

// The member, or nullptr when missing or null.
const Json* present(const Json& src, std::string_view key);
// The first of the keys that is present.
const Json* firstPresent(const Json& src, std::initializer_list<std::string_view> keys);
// The first of the keys whose text (string, or a number written out) is non-empty; else empty.
std::string firstText(const Json& src, std::initializer_list<std::string_view> keys);
// The first present key read as a whole number, a number, a flag; 0 / false when none is present.
long long wholeOf(const Json& src, std::initializer_list<std::string_view> keys);
double numberOf(const Json& src, std::initializer_list<std::string_view> keys);
bool flagOf(const Json& src, std::initializer_list<std::string_view> keys);

}  // namespace vk
