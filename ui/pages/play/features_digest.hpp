#pragma once
// The Active features & bonuses panel of the At the table page: a read-only digest of what is
// switched on (class and subclass features, species traits, feats, equipped and attuned gear).
#include "ui/frame/page.hpp"

#include <optional>

namespace vk {

// Left out when all four groups are empty.
std::optional<Panel> featuresDigestPanel(const PageCtx& ctx);

}  // namespace vk
