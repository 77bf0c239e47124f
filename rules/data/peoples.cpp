#include "rules/data/peoples.hpp"

#include "common/find.hpp"
#include "common/text.hpp"

namespace vk {

namespace {

constexpr std::array<Trait, 5> VECT_TRAITS{{
    {"Construct Anatomy",
     "Your creature type is Construct. Your plating is Embedded Armor: a base Armor Class of 13 + "
     "your Dexterity modifier that you can keep under worn armour (the higher one counts) and use "
     "with a shield. A Long Rest takes you 4 hours, spent motionless but conscious. Rules that single "
     "out Constructs apply to you: in a Dead Magic Zone you are Incapacitated with a Speed of 0."},
    {"Inflexible Mind", "You have Advantage on saving throws to avoid or end the Charmed condition."},
    {"Reconfigurable Ability Scores",
     "When you finish a Long Rest you can swap two of your ability scores with each other; using "
     "this again puts them back or makes a different swap."},
    {"Thermalsight",
     "You see heat out to 60 feet: warm creatures and objects in that range are visible to you even "
     "in darkness."},
    {"Construct Grafts",
     "Your body accepts grafts, the setting's cybernetic magic items. Each body slot (Arms, External, "
     "Head, Internal, Legs) holds one active graft at a time."},
}};

constexpr std::array<Trait, 7> NAUTILID_TRAITS{{
    {"Amphibious", "You can breathe air and water alike."},
    {"Powerful Build",
     "You count as one size larger when working out your carrying capacity and what you can push, "
     "drag or lift."},
    {"Aqua Suit",
     "You live inside a sealed suit of water that carries the four benefits listed below it."},
    {"• Armored Suit (Aqua Suit)",
     "The suit gives a base Armor Class of 13 + your Dexterity modifier. You can keep it under worn "
     "armour (the higher one counts) and use it with a shield; it stops working in a Dead Magic "
     "Zone."},
    {"• Fire Resistance (Aqua Suit)", "While the suit is working you have Resistance to Fire damage."},
    {"• Life Suit (Aqua Suit)",
     "The suit also serves as a Life Suit, keeping you sealed against hostile surroundings such as "
     "vacuum."},
    {"• Universal Translator (Aqua Suit)",
     "A translator built into the suit lets you understand spoken languages and be understood in "
     "them."},
}};

}  // namespace

const std::array<Species, 2> SPECIES{{
    {"Vect", 55, "Construct", "Medium (about 4-7 feet tall)", "30 feet", VECT_TRAITS},
    {"Nautilid", 49, "Humanoid", "Medium (about 7-8 feet tall)", "30 feet, Swim 30 feet",
     NAUTILID_TRAITS},
}};

const Species* findSpecies(std::string_view species) {
  const std::string_view key = trimmed(species);
  if (const Species* s = findRow(SPECIES, &Species::name, key)) return s;
  return findRowNoCase(SPECIES, &Species::name, key);
}

std::optional<SuitArmour> suitArmour(std::string_view species) {
  if (!findSpecies(species)) return std::nullopt;
  if (containsNoCase(species, "vect")) return SuitArmour{"Embedded Armor", 55};
  if (containsNoCase(species, "nautilid")) return SuitArmour{"Aqua Suit (Armored Suit)", 49};
  return std::nullopt;
}

bool hasSuitArmour(std::string_view species) { return suitArmour(species).has_value(); }

bool isVect(std::string_view species) { return containsNoCase(species, "vect"); }

bool isConstruct(std::string_view species) {
  const Species* s = findSpecies(species);
  return s && s->type == "Construct";
}

double sizeTextMultiplier(std::string_view size) {
  if (startsWithNoCase(size, "Tiny")) return 7.5;
  if (startsWithNoCase(size, "Large")) return 30;
  if (startsWithNoCase(size, "Huge")) return 60;
  if (startsWithNoCase(size, "Gargantuan")) return 120;
  return 15;
}

double sizeMultiplier(std::string_view species) {
  const Species* s = findSpecies(species);
  return s ? sizeTextMultiplier(s->size) : 15;
}

}  // namespace vk
