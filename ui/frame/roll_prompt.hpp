#pragma once
// The roll prompt: the one dialog that asks what the player rolled. The sheet never rolls; the
// caller says what the number is for, and gets the typed text back when the player applies it.
#include "ui/frame/action.hpp"

#include <functional>
#include <optional>
#include <string>

namespace vk {

class Sheet;

struct RollOpts {
  std::string note;   // the faint line; a general one when empty
  std::string value;  // prefilled text; empty for none
  long long min = 0;  // hints to the player: the callback holds the number itself
  std::optional<long long> max;
  std::string extra;  // markup below the buttons
};

// Receives the field's text as typed ("" when empty); it reads and bounds the number itself.
using RollThen = std::function<void(Sheet& sh, const std::string& typed)>;

// Opens the prompt (in place of any open dialog) and keeps `then` until "Apply" (ask-roll-ok);
// "Cancel" or closing the dialog drops it.
void askRoll(Sheet& sh, std::string title, std::string_view label, RollThen then, const RollOpts& opts = {});

// ask-roll-ok.
ActionTable rollPromptActions();

}  // namespace vk
