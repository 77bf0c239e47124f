#pragma once
// The Character page's "Crew ID" panel: the portrait, the name and class line, the identity fields
// and the background's note; and the portrait actions.
#include "common/read.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"

#include <string>
#include <string_view>

namespace vk {

// The first letter of each of the first two words, upper-cased; "?" when there are none.
std::string initials(std::string_view name);
// The subclass: the oath, the Gadgeteer subclass, or the typed subclass of any other class; empty when none.
std::string subclassName(const Json& rec);
// "Vect Paladin 5, Oath of the Sun"; "Choose a species and class below" when there is nothing to say.
std::string classLine(const Json& rec);

Panel crewIdPanel(const PageCtx& ctx);

// portrait, portrait-clear.
ActionTable portraitActions();

}  // namespace vk
