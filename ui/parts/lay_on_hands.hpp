#pragma once
// The Lay On Hands block (the pool, spending and restoring it) and its dialog.
#include "common/json.hpp"
#include "ui/frame/action.hpp"

#include <string>

namespace vk {

// The block: compact in the Resources panel, full (with the rules hint) in the dialog.
std::string lohBlock(const Json& rec, bool full);

// loh-dlg.
ActionTable layOnHandsActions();

}  // namespace vk
