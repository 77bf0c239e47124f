#pragma once
// Spending the class pools at the table: Lay On Hands, Channel Divinity, Overcharge and the tracked
// uses of class features and gadgets.
#include "ui/frame/action.hpp"

namespace vk {

// loh-spend, loh-quick, loh-restore, loh-refill, loh-poison, cd-use, overcharge and gres-use.
ActionTable poolActions();

}  // namespace vk
