#pragma once
// Which class the sheet automates for a character, and whether it uses gadgets.
#include "common/read.hpp"
#include "rules/data/classes.hpp"

#include <span>
#include <vector>

namespace vk {

// The automated classes; anything else keeps its data and gets only generic tracking.
enum class ClassKey { Paladin, Gadgeteer, Other };

// From `className`: text containing "gadgeteer" (any case) is the Gadgeteer, else text containing
// "paladin" is the Paladin, anything else Other. The Gadgeteer test comes first.
ClassKey classKey(const Json& rec);
inline bool isGadg(const Json& rec) { return classKey(rec) == ClassKey::Gadgeteer; }
// The class registry entry of the two automated classes; nullptr for any other.
const ClassInfo* classInfo(const Json& rec);
// The subclass name shown with the class: a Paladin's oath (the default oath when none is chosen), a
// Gadgeteer's subclass or else the free-text `subclass`, and for any other class the free text.
std::string subclassLabel(const Json& rec);
// The features of a class or subclass table that have arrived by this level, in table order.
std::vector<Feature> featuresUpTo(std::span<const Feature> features, long long level);
// A feat named "Inventor" (trimmed, any case), ticked active or not.
bool hasInventor(const Json& rec);

}  // namespace vk
