/*
 * Builds the panel for a character's fighting style and weapon masteries, and handles the buttons
 * that change the masteries. Rendering only reads the record: the style is a bound field, while
 * masteries are chips whose buttons name an action. Choosing a weapon takes two actions, one that
 * opens a picker and one that receives the choice and stores it. The handlers that edit the list
 * check their arguments first, then call remember, change the record and call commit, in that
 * order.
 */
#include "ui/pages/character/combat_options.hpp"

#include "common/find.hpp"
#include "rules/data/paladin.hpp"
#include "rules/data/weapon_props.hpp"
#include "rules/data/weapons.hpp"
#include "rules/engine/class_key.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

namespace {

// A Paladin gets the field even with nothing chosen. Another class sees it only while a style is
// stored, so a leftover style can still be viewed and cleared.
std::string fightingStyle(const Json& rec) {
  const bool paladin = classKey(rec) == ClassKey::Paladin;
  const std::string style = text(rec, "fightingStyle");
  if (!paladin && style.empty()) return "";
  std::vector<Opt> opts{{"", "\u2014 none chosen \u2014"}};
  for (const FightingStyle& f : FIGHTING_STYLES) opts.emplace_back(std::string(f.name));
  std::string html = sField(rec, paladin ? "Fighting Style (level 2)" : "Fighting Style", "fightingStyle", opts);
  // The summary is found by the style's exact name; an empty or unlisted style adds no note.
  if (const FightingStyle* f = findRow(FIGHTING_STYLES, &FightingStyle::name, std::string_view(style)))
    html += "<p class=\"note\">" + esc(f->summary) + "</p>";
  return html;
}

std::string masteries(const Json& rec) {
  const Json& list = listOf(rec, "masteries");
  std::string html = "<div class=\"group\"><h3>Weapon Mastery (2 weapons)</h3><div class=\"chips\">";
  if (list.empty()) html += "<span class=\"hint\">None chosen</span>";
  // The remove button carries the chip's position in the stored list, so chips must be drawn in
  // stored order with none skipped.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string entry = textOf(list[i]);
    html += "<span class=\"chip\">" + esc(entry) +
            btn("\u2715", "mastery-del",
                arg("i", static_cast<long long>(i)) + " aria-label=\"Remove " + esc(entry) + "\"", "x") +
            "</span>";
  }
  html += "</div>";
  if (list.size() < MAX_MASTERIES)
    html += "<div class=\"row\">" + btn("Choose mastery weapon", "mastery-pick", "", "sm") + "</div>";
  return html + "<p class=\"hint\">You can change your mastery weapons after each Long Rest.</p></div>";
}

// Each item pairs the bare weapon name, which comes back as the choice, with a label that adds its
// mastery.
void masteryPick(Sheet& sh) {
  std::vector<std::pair<std::string, std::string>> items;
  for (const WeaponRow& w : WEAPONS)
    items.emplace_back(std::string(w.name), std::string(w.name) + " \u2014 " + std::string(w.mastery));
  sh.pickerDlg("Choose a mastery weapon", items, "mastery-set");
}

void masterySet(Sheet& sh, const Json& args) {
  const WeaponRow* w = findWeapon(argText(args, "v"));
  // An unknown weapon returns before remember, so it leaves both the record and the dialog as they
  // were.
  if (!w) return;
  sh.remember("mastery");
  sh.closeDlg();
  Json& list = sh.rec["masteries"];
  if (!list.is_array()) list = Json::array();
  list.push_back(std::string(w->name) + " (" + std::string(w->mastery) + ")");
  while (list.size() > MAX_MASTERIES) list.erase(list.size() - 1);
  sh.commit("mastery");
}

void masteryDel(Sheet& sh, const Json& args) {
  // The index is checked against the list as it is now, and erase runs only when argIndex yields
  // one.
  auto i = argIndex(args, get(sh.rec, "masteries"));
  if (!i) return;
  sh.remember("mastery");
  sh.rec["masteries"].erase(*i);
  sh.commit("mastery");
}

// An unknown name still opens the dialog, titled with the name asked for and saying "Not found."
void masteryInfo(Sheet& sh, const Json& args) {
  const std::string name = argText(args, "name");
  const PropSummary* p = findMastery(name);
  sh.openDlg(std::string(p ? p->name : std::string_view(name)) + " (mastery)", "<p>" + esc(p ? p->text : "Not found.") + "</p><div class=\"row\">" +
                                      btn("Done", "dlg-close", "", "primary") + "</div>");
}

constexpr Action ACTIONS[] = {
    {"mastery-pick", [](Sheet& sh, const Json&) { masteryPick(sh); }},
    {"mastery-set", masterySet},
    {"mastery-del", masteryDel},
    {"mastery-info", masteryInfo},
};

}  // namespace

Panel combatOptionsPanel(const PageCtx& ctx) {
  PanelOpts o;
  o.w = 6;
  return panel(ctx.rec, "character", "Combat options", fightingStyle(ctx.rec) + masteries(ctx.rec), o);
}

ActionTable masteryActions() { return ACTIONS; }

}  // namespace vk
