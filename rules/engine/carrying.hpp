#pragma once
// Weight and carrying capacity, shown only while the player tracks weight.
#include "common/json.hpp"
#include "rules/engine/abilities.hpp"

#include <string>
#include <string_view>

namespace vk {

// Whether weight is tracked (settings.trackWeight).
bool weightOn(const Json& rec);

// Pounds the character can carry: the effective Strength score times the size's multiplier (15 for
// Small and Medium), doubled with Powerful Build, plus `capBonus`.
double carryCap(const Json& rec, const Basis& b);
double carryCap(const Json& rec);
// "You can carry {c} lb. You can drag, lift or push up to {2c} lb, but while you move more than {c} lb
// your Speed is no more than 5 ft."
std::string capacityText(double cap);
std::string capacityText(const Json& rec);

// What an item weighs: its weight of one times its quantity, never below 0.
double itemWt(const Json& item);
// The weight of every item except those stowed in a holding container (a Bag of Holding's contents
// weigh nothing); items in ordinary containers count.
double carriedWeight(const Json& rec);
// The weight of the items stowed in the container of that name.
double containerLoad(const Json& rec, std::string_view container);

}  // namespace vk
