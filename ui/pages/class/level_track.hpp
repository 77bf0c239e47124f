#pragma once
// The level track of the Class page: twenty level cells lit up to the character's level, what the
// next level brings and what each level brings; and the feature cards under it.
#include "rules/data/classes.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// features: every feature of the class (and subclass) with its level, in any order.
std::string levelTrack(const std::vector<Feature>& features, long long level);
// One foldable card per feature, its id made of the prefix and the feature name.
std::string featureCards(std::span<const Feature> features, std::string_view idPrefix);

}  // namespace vk
