#pragma once
// The Vect's ability swap: swap-open (the dialog), swap-apply (the choices in `first` and `second`)
// and swap-clear.
#include "ui/frame/action.hpp"

namespace vk {

ActionTable swapActions();

}  // namespace vk
