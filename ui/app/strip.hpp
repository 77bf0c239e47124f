#pragma once
// The page strip: one tab per page, numbered, the current one marked.
#include "rules/engine/derive.hpp"

#include <string>
#include <string_view>

namespace vk {

std::string stripView(const Derived& d, std::string_view current);

}  // namespace vk
