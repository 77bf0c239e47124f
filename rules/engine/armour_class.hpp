#pragma once
// Armour and Armour Class: the worn armour and shield from the live items (or the legacy worn-armour
// fields of older saves), the candidate bases of Armour Class and the lines that add to the best of
// them, the armour's Strength requirement and Stealth Disadvantage.
#include "common/json.hpp"
#include "rules/data/armours.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/item_state.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vk {

// The ARMOURS row an item is: the one named by its `base`, or with none by its name; nullptr when
// that names no row.
const ArmourRow* armourRowOf(const Json& item);

// A name with its bonus: "Monoplate Suit +1" for p = 1, the name alone for p = 0.
std::string withPlus(std::string_view name, long long p);

// The value of an armour row worn with bonus p: its base + the Dexterity modifier (all of it, at most
// the cap, or none, as the row says; a penalty counts in full) + p.
long long armourValue(const ArmourRow& row, long long dexMod, long long p);

struct WornArmour {
  const Json* item = nullptr;  // nullptr when the legacy field names the row
  const ArmourRow* row = nullptr;
  long long plus = 0;
  std::string label;  // the row's name with the bonus
  long long value = 0;
};
// The live Armour item with a row of the highest value (the first on a tie); else the row that the
// legacy `armour.id` names; else none.
std::optional<WornArmour> wornArmour(const Json& rec, const Basis& b, const ItemIndex& idx);

struct WornShield {
  const Json* item = nullptr;  // nullptr for the legacy shield tick
  long long plus = 0;
  std::string label;  // "Shield" with its bonus
};
// The first live Shield item; else a plain "Shield" when the legacy `armour.shield` is set; else none.
std::optional<WornShield> wornShield(const Json& rec, const Basis& b, const ItemIndex& idx);

// "Two armours equipped …" when more than one live Armour item has a row, "Two shields equipped …"
// when more than one Shield item is live.
std::vector<std::string> armourWarnings(const ItemIndex& idx);
std::vector<std::string> armourWarnings(const Json& rec);

// One candidate base or one line of Armour Class.
struct AcLine {
  std::string label;
  long long value = 0;
};
struct AcData {
  long long total = 10;
  std::vector<AcLine> options;  // the candidate bases, highest value first
  std::vector<AcLine> lines;    // the best option, then every non-zero addition
};
// The species suit (a Vect's Embedded Armor, a Nautilid's Aqua Suit) is in use: the species has one,
// `armour.useEmbedded` is not false and no Dead Magic Zone switches it off.
bool suitInUse(const Json& rec, const ItemIndex& idx);

AcData acData(const Json& rec);
AcData acData(const Json& rec, const Basis& b, const ItemIndex& idx);

// The worn armour row's name when it imposes Stealth Disadvantage (never while the frame is worn);
// else empty.
std::string stealthPenalty(const Json& rec, const Basis& b, const ItemIndex& idx);
// The worn armour's Strength requirement when the effective Strength is below it (never while the
// frame is worn); else 0.
long long strReqFail(const Json& rec, const Basis& b, const ItemIndex& idx);
long long strReqFail(const Json& rec);

}  // namespace vk
