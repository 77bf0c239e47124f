#pragma once
// The seven pages of the strip in strip order: one row per page (key, strip label, heading, heading
// line, accent, what it draws, its actions).
#include "rules/engine/derive.hpp"
#include "ui/frame/page.hpp"

#include <array>
#include <string>
#include <string_view>

namespace vk {

extern const std::array<PageDef, 7> PAGES;

// "feats" means class and "reference" means journal; an unknown key is the At the table page.
std::string resolveTab(std::string_view key);
const PageDef& pageDef(std::string_view key);
// The strip label: Spells reads "Gadgets" when the fourth page is the Gadgets page.
std::string_view pageLabel(const Derived& d, std::string_view key);

// The page of that key for this character; the player's panel arrangement is not applied yet.
PageOut buildPage(const Sheet& sh, const Derived& d, std::string_view key);

}  // namespace vk
