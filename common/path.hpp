#pragma once
// Dot-separated record paths ("inventory.3.qty"): the names the page's bound controls carry.
#include "common/json.hpp"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vk {

// Splits "a.b.3" into its steps.
std::vector<std::string_view> pathSteps(std::string_view path);
// A step that indexes a list ("3"), as its index; nothing for a step that names a member.
std::optional<std::size_t> stepIndex(std::string_view step);

// Reads the value at a path; nullptr when any step is missing. Never creates anything.
const Json* getPath(const Json& rec, std::string_view path);
// Writes a value at a path, creating missing objects along it (a numeric step indexes a list and
// must exist). Returns false when the path can't be written.
bool setPath(Json& rec, std::string_view path, Json value);

}  // namespace vk
