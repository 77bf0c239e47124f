#pragma once
// The one escaping helper: every text from the record or a file goes through it before it becomes
// part of the page's markup.
#include <string>
#include <string_view>

namespace vk {

// Escapes & < > " ' so the text reads as plain text in element content and in quoted attributes.
std::string esc(std::string_view s);

}  // namespace vk
