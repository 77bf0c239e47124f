#pragma once
// The one JSON type of the sheet (keeps key order) and its two text forms.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vk {

using Json = nlohmann::ordered_json;

// File form: two-space indentation, keys in record order, no trailing newline, UTF-8 written as
// itself. Text that is not valid UTF-8 is written with U+FFFD in its place rather than failing.
std::string toFileText(const Json& j);
// Local-store form: the same without any spacing.
std::string toCompactText(const Json& j);
// Whether two values would be written as the same text: the same kinds (13 and 13.0 differ), the
// same keys in the same order, the same texts. Long texts (a portrait) are compared eight bytes at
// a time, which the page's compiled core does far quicker than byte by byte.
bool sameText(const Json& a, const Json& b);
// Deepest nesting a parsed text may have (an object or list is one level; {"a": [1]} is two). Writing,
// copying and comparing a value recurse once per level, so nothing deeper is let in.
inline constexpr std::size_t MAX_JSON_DEPTH = 256;

// Parses any JSON text; nullopt when it is not valid JSON (invalid UTF-8 included) or nests deeper
// than MAX_JSON_DEPTH. Takes time linear in the text: objects are built with a key index, so even
// an object of millions of keys parses quickly; a repeated key keeps its first place and its last
// value. A number too large for a double (1e999) reads as null, which is what writing it would give.
std::optional<Json> parseJson(std::string_view text);

// The same, telling why a text was refused.
enum class ParseFault { None, NotJson, TooDeep };
struct ParsedJson {
  std::optional<Json> value;
  ParseFault fault = ParseFault::None;
};
ParsedJson parseJsonChecked(std::string_view text, std::size_t maxDepth = MAX_JSON_DEPTH);

// Nesting depth of a value (scalars 0, [] and {} 1); counts no further than stopAbove + 1, so
// the walk ends early on a value already too deep. Iterative: safe on any depth.
std::size_t nestingDepth(const Json& j, std::size_t stopAbove = MAX_JSON_DEPTH);

// The member under key of an object, made an empty object first when it is missing or anything
// else, for a change to write into. (The readers of read.hpp never create anything.)
inline Json& objectAt(Json& j, std::string_view key) {
  Json& v = j[std::string(key)];
  if (!v.is_object()) v = Json::object();
  return v;
}

// A number as the record stores it: whole values within the exact range of a double become
// integers (so 3.0 is written "3"), anything else stays a double; a value that is not finite is 0.
Json jnum(double v);

}  // namespace vk
