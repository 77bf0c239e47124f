/*
 * Adds items to the inventory from the catalogue, from a form or from the weapon table. An entry
 * that needs a further choice is parked in sh.gear.waitingKey while a dialog asks for it, and the
 * answer comes back as a second action that finishes the add. Catalogue and custom adds both end
 * in finishAdd, which relies on the caller having called remember just before. Weapons from the
 * table take a shorter path of their own through weaponAdd.
 */
#include "ui/parts/catalogue_dialog.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/armours.hpp"
#include "rules/data/item_groups.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/data/weapons.hpp"
#include "rules/engine/catalogue.hpp"
#include "rules/engine/item_ops.hpp"
#include "rules/engine/item_state.hpp"
#include "rules/engine/table_weapon.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <vector>

namespace vk {

namespace {

// Every add ends here: a refusal is toasted and drops its undo step, the open dialog stays; a done add
// closes the dialog, clears the search, opens the new item's row and says so.
void finishAdd(Sheet& sh, const AddResult& r) {
  // Without that remember call a refusal would drop an older, unrelated undo step. waitingKey is
  // kept on this path, so another choice in the open dialog can still finish the add.
  if (!r.ok) {
    if (!sh.undoStack.empty()) sh.undoStack.pop_back();
    sh.toast(r.why);
    sh.render();
    return;
  }
  sh.closeDlg();
  sh.search.pack.clear();
  sh.gear.openRows.insert(text(r.item, "id"));
  sh.gear.waitingKey.clear();
  sh.commit();
  sh.toast("Added " + text(r.item, "name"));
}

// name and meta are escaped here, but attrs goes in unchanged and must be finished attributes that
// start with a space.
std::string pickButton(std::string_view name, std::string_view meta, std::string_view action, std::string attrs,
                       bool disabled = false) {
  return "<button type=\"button\" class=\"btn pick\" data-act=\"" + std::string(action) + "\"" + attrs +
         (disabled ? " disabled" : "") + "><b>" + esc(name) + "</b><span class=\"meta\">" + esc(meta) +
         "</span></button>";
}

void askWeapon(Sheet& sh) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const WeaponRow& w : WEAPONS)
    rows.emplace_back(std::string(w.name),
                      std::string(w.name) + " \u2014 " + std::string(w.dice) + " " + std::string(w.type));
  // The answer carries only the weapon's name, as v; which entry it belongs to is known from
  // waitingKey.
  sh.pickerDlg("Which weapon is it?", rows, "cat-add-base");
}

void askArmour(Sheet& sh) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const ArmourRow& r : ARMOURS)
    rows.emplace_back(std::string(r.name), std::string(r.name) + " (" + std::string(r.name2024) + ")");
  sh.pickerDlg("Which armour is it?", rows, "cat-add-base");
}

// "Fit it to which blaster?": one button per blaster with its mods, or why it can't take another.
bool askBlaster(Sheet& sh, const CatEntry& e) {
  const ItemIndex idx(sh.rec);
  // A trial item that lets canMount judge the fit; nothing is added to the record here.
  const Json mod = itemFromEntry(e).item;
  std::string body;
  for (const Json* h : idx.items()) {
    if (text(*h, "cat") != "Weapon" || !isBlasterItem(sh.rec, *h)) continue;
    const MountCheck fits = canMount(sh.rec, h, &mod);
    long long mods = 0;
    for (const Json* c : idx.contents(*h)) mods += text(*c, "cat") == "Blaster Mod" ? 1 : 0;
    std::string name = text(*h, "name");
    body += pickButton(name.empty() ? "Unnamed item" : name,
                       fits.ok ? std::to_string(mods) + " of " + std::to_string(MAX_MODS) + " mods" : fits.why,
                       "cat-add-host", arg("v", text(*h, "id")), !fits.ok);
  }
  // With no blaster in the inventory there is nothing to ask, and catAdd goes on to add the mod
  // without a host.
  if (body.empty()) return false;
  // The empty v becomes an empty hostId, so the add names no blaster.
  body += pickButton("Keep it in the pack", "", "cat-add-host", arg("v", ""));
  sh.openDlg("Fit it to which blaster?", "<div class=\"picker\">" + body + "</div>");
  return true;
}

void catAdd(Sheet& sh, const Json& a) {
  const std::string key = argText(a, "key");
  const CatEntry* e = findCatEntry(key);
  if (!e) return;
  if (catWeaponNeedsBase(*e)) {
    // The key is stored before the question is asked, because the button that answers it sends
    // only the choice.
    sh.gear.waitingKey = key;
    return askWeapon(sh);
  }
  if (catArmourNeedsBase(*e)) {
    sh.gear.waitingKey = key;
    return askArmour(sh);
  }
  if (e->category == "Blaster Mod") {
    sh.gear.waitingKey = key;
    if (askBlaster(sh, *e)) return;
  }
  sh.remember("add");
  finishAdd(sh, addFromCatalogue(sh.rec, key));
}

void catAddWaiting(Sheet& sh, AddOptions options) {
  // An answer with no waiting entry is ignored. Otherwise the key must last until addFromCatalogue
  // has used it, and finishAdd clears it only after that.
  if (sh.gear.waitingKey.empty()) return;
  sh.remember("add");
  finishAdd(sh, addFromCatalogue(sh.rec, sh.gear.waitingKey, options));
}

void customNew(Sheet& sh, const Json& a) { sh.openDlg("Add a custom item", customItemDialog(argText(a, "name"))); }

void weaponCatalogue(Sheet& sh) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const WeaponRow& w : WEAPONS)
    rows.emplace_back(std::string(w.name), std::string(w.name) + " \u2014 " + std::string(w.dice) + " " +
                                               std::string(w.type) + " \u00b7 " + std::string(w.weaponClass));
  sh.pickerDlg("Weapons \u2014 VK p.162-163", rows, "weapon-add");
}

void weaponAdd(Sheet& sh, const Json& a) {
  // The row is looked up before remember, so an unknown name changes nothing and leaves no undo
  // step.
  const WeaponRow* row = weaponRow(argText(a, "v"));
  if (!row) return;
  sh.remember("add weapon");
  sh.closeDlg();
  addWeapon(sh.rec, *row);
  sh.commit();
}

// An answer fills in either the base or the host, never both; the other option stays empty.
constexpr Action ACTIONS[] = {
    {"cat-add", catAdd},
    {"cat-add-base", [](Sheet& sh, const Json& a) { catAddWaiting(sh, {.base = argText(a, "v"), .hostId = {}}); }},
    {"cat-add-host", [](Sheet& sh, const Json& a) { catAddWaiting(sh, {.base = {}, .hostId = argText(a, "v")}); }},
    {"custom-new", customNew},
    {"weapon-catalogue", [](Sheet& sh, const Json&) { weaponCatalogue(sh); }},
    {"weapon-add", weaponAdd},
};

std::string option(std::string_view value, std::string_view label, bool selected) {
  return "<option value=\"" + esc(value) + "\"" + (selected ? " selected" : "") + ">" + esc(label) + "</option>";
}

std::string labelled(std::string_view label, const std::string& control) {
  return "<label class=\"fld\"><span class=\"flabel\">" + esc(label) + "</span>" + control + "</label>";
}

}  // namespace

// The id of each control must also stand in data-fields on the Add item button, and customItemAdd
// reads the values by the controls' names. A new field therefore needs all three: the control, its
// id in that list and a line that reads it.
std::string customItemDialog(const std::string& name) {
  std::string cats;
  for (std::string_view c : ITEM_CATS) cats += option(c, c, c == "Gear");
  std::string html = "<div class=\"custom-item\">";
  html += labelled("Name", "<input type=\"text\" id=\"ci-name\" name=\"name\" value=\"" + esc(name) + "\" data-focus>");
  html += labelled("Type", "<select id=\"ci-cat\" name=\"cat\">" + cats + "</select>");
  html += labelled("What it does",
                   "<textarea class=\"grow\" id=\"ci-desc\" name=\"desc\" placeholder=\"Paste or write "
                   "the item\u2019s description\"></textarea>");
  html += "<details class=\"card\"><summary>More (optional)</summary><div class=\"card-body\">";
  html += labelled("Magic", "<select id=\"ci-magic\" name=\"magic\">" + option("none", "Mundane", true) +
                                option("magic", "Magic item", false) + option("tech", "Magical Technology", false) +
                                option("gnomish", "Gnomish (works in Dead Magic)", false) + "</select>");
  html += labelled("Charges", "<input type=\"number\" id=\"ci-charges\" name=\"charges\" value=\"0\" min=\"0\">");
  html += "<label class=\"check\"><input type=\"checkbox\" id=\"ci-eq\" name=\"eq\"> Equipped</label>";
  html +=
      "<label class=\"check\"><input type=\"checkbox\" id=\"ci-attune\" name=\"attune\"> Requires attunement</label>";
  html += "<p class=\"hint\">Bonuses can be added once it is in your pack: open its row and choose Bonuses.</p>";
  html += "</div></details>";
  html += "<div class=\"row\">" +
          btn("Add item", "custom-add", " data-fields=\"ci-name ci-cat ci-desc ci-magic ci-charges ci-eq ci-attune\"",
              "primary") +
          btn("Cancel", "dlg-close", "", "") + "</div></div>";
  return html;
}

void customItemAdd(Sheet& sh, const Json& a) {
  // Trimming comes before the test, so a name made only of spaces counts as blank.
  const std::string name(trimmed(argText(a, "name")));
  if (name.empty()) {
    sh.toast("Give it a name");
    return;
  }
  Json fields = Json::object();
  fields["name"] = name;
  fields["cat"] = argText(a, "cat");
  fields["desc"] = std::string(trimmed(argText(a, "desc")));
  fields["magic"] = argText(a, "magic");
  // A tick counts only when its text is exactly "true"; missing or other text gives false. The
  // same holds for attune below.
  fields["eq"] = argText(a, "eq") == "true";
  fields["attuneReq"] = argText(a, "attune") == "true";
  // The input's min is only a hint to the browser, so the limit is applied here as well: -3
  // becomes 0.
  fields["chargesMax"] = std::max(0LL, int_(std::string_view(argText(a, "charges"))));
  // Comes after the blank name test, so that refusal leaves no undo step, and before the add, as
  // finishAdd needs.
  sh.remember("add");
  finishAdd(sh, addCustomItem(sh.rec, fields));
}

ActionTable catalogueActions() { return ACTIONS; }

}  // namespace vk
