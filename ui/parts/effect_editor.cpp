/*
 * Edits the record's active effects through one dialog, and adds, removes or clears them. The
 * editor's fields are bound to record paths that contain the effect's list position, so the dialog
 * is valid only while that position holds the same effect. Adding an effect opens the editor at
 * once and leaves a close handler that takes the effect away again if nothing was filled in. That
 * handler finds the effect by id and trims the undo stack, using the snapshot text saved when the
 * effect was added.
 */
#include "ui/parts/effect_editor.hpp"

#include "rules/engine/effects.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <optional>

namespace vk {

namespace {

constexpr std::string_view EDITOR_TITLE = "Edit effect";

Json* effectsOf(Sheet& sh) {
  // The key is tested first because indexing a non-const JSON object with a missing key would
  // insert it, changing the record on a mere read.
  Json* list = sh.rec.contains("effects") ? &sh.rec["effects"] : nullptr;
  return list && list->is_array() ? list : nullptr;
}

std::optional<std::size_t> effectIndex(Sheet& sh, const Json& args) { return argIndex(args, effectsOf(sh)); }

std::string editorBody(const Json& rec, std::size_t index) {
  // Prefix for the field paths: index 2 and "ac" give "effects.2.ac".
  const std::string at = "effects." + std::to_string(index) + ".";
  auto path = [&](const char* field) { return at + field; };
  std::string grid = "<div class=\"fgrid\">";
  grid += tField(rec, "Name", path("name"));
  grid += tField(rec, "Source", path("source"));
  grid += tField(rec, "Duration", path("dur"), "1 minute \u00b7 8 hours \u00b7 blank = until removed");
  grid += nField(rec, "AC", path("ac"));
  grid += nField(rec, "To hit", path("atk"));
  grid += tField(rec, "To hit dice", path("atkDice"), "1d4");
  grid += tField(rec, "Saving throw dice", path("saveDice"), "1d4");
  grid += nField(rec, "Damage bonus", path("dmgFlat"));
  grid += tField(rec, "Damage dice", path("dmgDice"), "1d4");
  grid += tField(rec, "Damage type", path("dmgType"));
  grid += nField(rec, "Spell save DC", path("dc"));
  grid += nField(rec, "Saving throws", path("save"));
  grid += nField(rec, "Initiative", path("init"));
  grid += "</div>";
  std::string ticks = "<div class=\"row\">" + checkField(rec, "One shot (clear after the hit)", path("oneShot")) +
                      checkField(rec, "Requires Concentration", path("conc")) + "</div>";
  std::string buttons = "<div class=\"row\">" + btn("Done", "dlg-close", "", "primary") +
                        btn("Remove", "fx-del", arg("i", static_cast<long long>(index)), "danger") + "</div>";
  return grid + ticks + aField(rec, "Note", path("note")) + buttons;
}

// A new effect left as it was made: its name, no number, no text.
bool untouched(const Json& effect) {
  Json blank = blankEffect("New effect", "Manual");
  // The id is copied over so that it cannot make the two differ. The name and source above must
  // match those fxNew uses, or a fresh effect would count as edited.
  blank["id"] = effect.value("id", Json());
  return effect == blank;
}

// A new effect closed untouched goes again, with the step that added it and every step taken in its
// (modal) editor since, so Undo never brings back an empty "New effect".
void dropIfUntouched(Sheet& sh, const std::string& id, const std::string& before) {
  Json* list = effectsOf(sh);
  if (!list) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& e = (*list)[i];
    if (text(e, "id") != id) continue;
    // One edited field is enough to keep the effect and its undo steps.
    if (!untouched(e)) return;
    list->erase(i);
    // Searches from the newest step back for the snapshot taken before the effect was added, then
    // drops it and all later ones: found at position 3 of 6, it leaves the first three.
    for (std::size_t s = sh.undoStack.size(); s-- > 0;)
      if (sh.undoStack[s].text == before) {
        sh.undoStack.resize(s);
        break;
      }
    sh.commit();
    return;
  }
}

void fxNew(Sheet& sh) {
  sh.remember("effect");
  // Read straight after remember(), while the newest step is still the one from before the effect
  // existed.
  const std::string before = sh.undoStack.back().text;
  Json& list = sh.rec["effects"];
  if (!list.is_array()) list = Json::array();
  list.push_back(blankEffect("New effect", "Manual"));
  const std::string id = text(list.back(), "id");
  sh.commit("effect");
  fxEdit(sh, list.size() - 1);
  // id and before are captured by value because the handler runs after this function has returned.
  sh.onDlgClose = [&sh, id, before] { dropIfUntouched(sh, id, before); };
}

void fxDel(Sheet& sh, std::size_t index) {
  sh.remember("effect");
  // Erasing comes before closing, so a close handler set by fxNew finds no such id and does
  // nothing. An open editor must close because later effects move down one place.
  sh.rec["effects"].erase(index);
  if (sh.dlgOpen && sh.dlgTitle == EDITOR_TITLE) sh.closeDlg();
  sh.commit("effect");
}

// "End all": every effect that is switched on goes (a spell effect paused by a Dead Magic Zone is
// switched on, so it goes too); those switched off stay.
void fxClear(Sheet& sh) {
  Json* list = effectsOf(sh);
  if (!list) return;
  sh.remember("effects");
  Json kept = Json::array();
  for (Json& e : *list) {
    const Json* on = get(e, "active");
    // An effect without an "active" field counts as switched off and is kept.
    if (!on || !truthy(*on)) kept.push_back(std::move(e));
  }
  *list = std::move(kept);
  sh.commit("effects");
}

constexpr Action ACTIONS[] = {
    {"fx-new", [](Sheet& sh, const Json&) { fxNew(sh); }},
    {"fx-edit",
     [](Sheet& sh, const Json& a) {
       if (auto i = effectIndex(sh, a)) fxEdit(sh, *i);
     }},
    {"fx-del",
     [](Sheet& sh, const Json& a) {
       if (auto i = effectIndex(sh, a)) fxDel(sh, *i);
     }},
    {"fx-clear", [](Sheet& sh, const Json&) { fxClear(sh); }},
};

}  // namespace

void fxEdit(Sheet& sh, std::size_t index) {
  const Json* list = effectsOf(sh);
  // Callers may pass any index, so it is checked here before paths are built from it.
  if (!list || index >= list->size()) return;
  sh.openDlg(std::string(EDITOR_TITLE), editorBody(sh.rec, index));
}

ActionTable effectActions() { return ACTIONS; }

}  // namespace vk
