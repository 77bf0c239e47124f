#pragma once
// The species the sheet models in full (Vect and Nautilid), the Species choice's list, and the
// lookups that read a character's species text. Every other species is plain text with no rules.
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace vk {

struct Trait {
  std::string_view name;
  std::string_view text;  // short rules summary
};

struct Species {
  std::string_view name;  // equal to its key
  int page;               // sourcebook page of its traits
  std::string_view type;  // "Construct" or "Humanoid"
  std::string_view size;  // begins with the size word: "Medium (about 4-7 feet tall)"
  std::string_view speed; // shown as is
  std::span<const Trait> traits;  // in book order
};

extern const std::array<Species, 2> SPECIES;

struct SpeciesChoice {
  std::string_view name;
  int page;
};
// What the Species choice offers (after "— choose —" and before "Human" and "Other").
inline constexpr std::array<SpeciesChoice, 9> SPECIES_LIST{{{"Vect", 55},
                                                            {"Amoeboid", 44},
                                                            {"Avia-Ra", 46},
                                                            {"Nautilid", 48},
                                                            {"Orc", 50},
                                                            {"Skathéri", 52},
                                                            {"Wrothian", 56},
                                                            {"Near-Human", 58},
                                                            {"Fey Elf / Star Gnome", 62}}};

// The species record for a character's species text: trimmed, then the exact key, then the key
// compared without regard to case; nullptr for any other text.
const Species* findSpecies(std::string_view species);

// The suit armour of 13 + Dexterity that a Vect or a Nautilid wears as a species trait.
struct SuitArmour {
  std::string_view label;  // "Embedded Armor" or "Aqua Suit (Armored Suit)"
  int page;
};
// The suit when the species has a record and its text names a Vect or a Nautilid (any case).
std::optional<SuitArmour> suitArmour(std::string_view species);
bool hasSuitArmour(std::string_view species);
// A Vect for the four-hour Long Rest and the ability swap: the text contains "vect" in any case,
// record or not ("Vect Mk II" counts).
bool isVect(std::string_view species);
// The species record's type is "Construct".
bool isConstruct(std::string_view species);

// Carrying-capacity multiplier of a size text by its first word, in any case: Tiny 7.5, Large 30, Huge 60,
// Gargantuan 120, anything else 15.
double sizeTextMultiplier(std::string_view size);
// The multiplier of a character's species; 15 without a species record.
double sizeMultiplier(std::string_view species);

}  // namespace vk
