#pragma once
// "Check these after the update": what the conversion of a save from before 1.2 could not settle,
// shown on the Equipment page until the player hides it.
#include "common/json.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/panel.hpp"

#include <optional>

namespace vk {

// Only while `convertNotes` holds notes.
std::optional<Panel> convertNotesPanel(const Json& rec);

// convert-notes-clear: "Done, hide this" (undo label "notes").
ActionTable convertNoteActions();

}  // namespace vk
