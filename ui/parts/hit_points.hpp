#pragma once
// Hit points at the table: the Hit points dialog, damage and healing, temporary hit points, Hit
// Dice, death saves and concentration. Each change is one undo step; a refusal is a toast.
#include "common/json.hpp"
#include "ui/frame/action.hpp"

#include <functional>
#include <string_view>
#include <string>

namespace vk {

class Sheet;

// The undo label of a spent Hit Die; the Short Rest dialog finds its own spends by it.
inline constexpr std::string_view HIT_DIE_STEP = "spend Hit Die";

// Spends a Hit Die: refuses with a toast when none is left or hit points are full, else asks for
// the roll. `after` runs once the roll has been applied (a Short Rest reopens its own dialog).
void askHitDie(Sheet& sh, std::function<void(Sheet&)> after = nullptr);

// "Max HP", or with the Tough feat "Max HP (rolled, +{bonus} Tough = {max})".
std::string maxHpLabel(const Json& rec);

// hp-dlg, damage, heal, temp, quick, hit-die, death-adj, death-reset, conc-end.
// quick carries v: a signed amount, below 0 damage (the rail's "−5") and above 0 healing ("+1").
// death-adj carries field ("s" or "f") and step (1 or -1).
ActionTable hitPointActions();

}  // namespace vk
