/*
 * Opens the roll dialog and, on Apply, hands the typed text to the callback kept in sh.rollThen.
 */
#include "ui/frame/roll_prompt.hpp"

#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

constexpr std::string_view FIELD_ID = "ask-roll-val";

void apply(Sheet& sh, const Json& args) {
  const std::string typed = argText(args, "value");
  // Taken out and cleared before closeDlg, which drops rollThen; running it last also lets the
  // callback open another prompt without this one closing it.
  RollThen then = std::move(sh.rollThen);
  sh.rollThen = nullptr;
  sh.closeDlg();
  if (then) then(sh, typed);
}

constexpr Action ACTIONS[] = {
    {"ask-roll-ok", apply},
};

}  // namespace

void askRoll(Sheet& sh, std::string title, std::string_view label, RollThen then, const RollOpts& opts) {
  std::string body = "<p class=\"hint\">" +
                     esc(opts.note.empty() ? std::string("Roll it yourself and type the result in.") : opts.note) +
                     "</p>";
  body += "<div class=\"row\">" +
          looseNumber(label, FIELD_ID, {.value = opts.value, .min = opts.min, .max = opts.max, .focus = true}) +
          btn("Apply", "ask-roll-ok", fromField(FIELD_ID), "primary") + btn("Cancel", "dlg-close") + "</div>";
  body += opts.extra;
  sh.openDlg(std::move(title), std::move(body));
  // Stored after openDlg, which runs the replaced dialog's onDlgClose; anything that does to
  // rollThen is overwritten here.
  sh.rollThen = std::move(then);
}

ActionTable rollPromptActions() { return ACTIONS; }

}  // namespace vk
