// The Fit-out panel: the slot meter, then the weapons, systems and upgrades, each from the
// catalogue or blank, with the prerequisites the ship doesn't meet marked (never blocked).
#include "common/isolate.hpp"
#include "common/json.hpp"
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/ship_fitout.hpp"
#include "rules/data/ship_tables.hpp"
#include "rules/engine/ship_build.hpp"
#include "rules/engine/ship_combat.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/ship/ship_panels.hpp"
#include "ui/parts/pips.hpp"

#include <algorithm>

namespace vk {

namespace {

// A meter never draws more pips than this, whatever a file says.
constexpr long long MAX_METER_PIPS = 100;
// A charged system shows its charges as pips up to this many; beyond, as the count alone.
constexpr long long MAX_CHARGE_PIPS = 30;

// Builds the path that a cell is bound to: at("weapons", 2, "name") gives "ship.weapons.2.name".
// The index is the entry's position, so after a deletion the later entries have new paths and the
// rows must be drawn again.
std::string at(std::string_view list, std::size_t i, std::string_view key) {
  return "ship." + std::string(list) + "." + std::to_string(i) + "." + std::string(key);
}

// Pips are drawn for the larger of used and total, so both free and excess slots show. With 3 of 5
// used, three are on and two are empty; with 7 of 5, all seven are on and the last two also get
// the "over" class.
std::string slotMeter(const Json& ship) {
  const long long used = slotsUsed(ship), total = std::max(0LL, shipNum(ship, "slotsTotal"));
  // The cap limits only the pips. With 250 of 300 used, 100 pips are drawn, all on, while the text
  // still gives the real figures.
  const long long shown = std::min(MAX_METER_PIPS, std::max(used, total));
  const std::string said = std::to_string(used) + " of " + std::to_string(total);
  std::string html =
      "<div class=\"row slot-row\"><span class=\"slot-meter\" role=\"img\" aria-label=\"" + said + " slots used\">";
  for (long long i = 0; i < shown; ++i)
    html += std::string("<i class=\"slot") + (i < used ? " on" : "") + (i >= total ? " over" : "") + "\"></i>";
  html += "</span><span><b class=\"" + std::string(used > total ? "over" : "hi") + "\">" + said +
          "</b> slots used by systems and weapons";
  // These pieces continue the sentence above and end without a full stop, because the closing text
  // begins with one.
  if (used > total) html += ". Over the limit: uninstall something";
  else if (used == total) html += ". Full";
  return html + ". Upgrades and frame weapons take none.</span></div>";
}

// The stored text is compared exactly with the three kinds, so "ranged" in lower case counts as
// unknown, and so does a missing value.
std::string kindSelect(const Json& rec, const std::string& path) {
  const Json* v = getPath(rec, path);
  const std::string stored = v ? textOf(*v) : "";
  std::string html = "<select data-bind=\"" + esc(path) + "\" aria-label=\"Type\">";
  bool known = false;
  for (std::string_view k : {"Ranged", "Melee", "Fixed"}) known = known || stored == k;
  // An unknown value gets its own selected option. Without it the browser would show the first
  // choice, Ranged, although the record holds something else.
  if (!known) html += "<option value=\"" + esc(stored) + "\" selected>" + esc(stored) + " (from your file)</option>";
  for (std::string_view k : {"Ranged", "Melee", "Fixed"})
    html += "<option value=\"" + std::string(k) + "\"" + (stored == k ? " selected" : "") + ">" + std::string(k) +
            "</option>";
  return html + "</select>";
}

std::string notesCell(const Json& rec, const std::string& path) {
  const Json* v = getPath(rec, path);
  return "<textarea class=\"grow\" rows=\"1\" data-bind=\"" + esc(path) + "\" aria-label=\"Notes\">" +
         esc(v ? textOf(*v) : "") + "</textarea>";
}

// Both arguments are action names and must match entries in the ACTIONS table below: the first
// opens a picker, the second appends a blank entry.
std::string tableButtons(std::string_view pick, std::string_view add) {
  return "<div class=\"row\">" + btn("From catalogue", pick, "", "sm") + btn("+ Blank", add, "", "sm") + "</div>";
}

// Takes the whole page context, unlike the other two tables, because the automatic attack bonus
// and its ability depend on the character's derived values.
std::string weaponsTable(const PageCtx& ctx, const Json& ship) {
  const Json& weapons = listOf(ship, "weapons");
  std::string html =
      "<h3 class=\"fit-h\">Weapons <span class=\"badge\">" + std::to_string(weapons.size()) +
      "</span></h3><div class=\"fit-scroll\"><table class=\"fit\"><thead><tr><th>Name</th><th>Type</th>"
      "<th>Atk</th><th>Damage</th><th>Range</th><th>Mastery</th><th>Ammo</th><th><span class=\"sr\">Delete</span></th></tr></thead><tbody>";
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const Json& w = weapons[i];
    const std::string_view abil = shipWeaponAbility(w, ctx.derived);
    html += "<tr data-key=\"w" + std::to_string(i) + "\"><td>" + cellText(ctx.rec, at("weapons", i, "name"), "Name");
    if (flagOf(w, {"frame"})) html += "<span class=\"badge\">frame</span>";
    // The automatic bonus is handed over beside the bound value and isn't written to the record
    // here; the tooltip names the ability that shipWeaponAbility chose. The ammunition field
    // appears only for weapons that use it, and the rest show a dash.
    html += "</td><td>" + kindSelect(ctx.rec, at("weapons", i, "kind")) + "</td><td class=\"fit-atk\">" +
            cellText(ctx.rec, at("weapons", i, "atk"), "Atk", sMod(shipAutoToHit(w, ctx.derived)),
                     "Leave blank to use your Proficiency Bonus + " + std::string(abil == "str" ? "STR" : "DEX")) +
            "</td><td>" + cellText(ctx.rec, at("weapons", i, "dmg"), "Damage") + "</td><td>" +
            cellText(ctx.rec, at("weapons", i, "range"), "Range") + "</td><td>" +
            cellText(ctx.rec, at("weapons", i, "mastery"), "Mastery") + "</td><td class=\"fit-num\">" +
            (usesAmmunition(w) ? cellNumber(ctx.rec, at("weapons", i, "ammo"), "Ammo", "0")
                               : std::string("<span class=\"faint\">\u2014</span>")) +
            "</td><td>" + delButton("shipw-del", i, "weapon") + "</td></tr>";
  }
  // The colspan must equal the number of headings above, eight here, or the empty row won't span
  // the table. The systems and upgrades tables keep the same rule with five and four.
  if (weapons.empty()) html += "<tr><td colspan=\"8\" class=\"hint\">No weapons installed.</td></tr>";
  std::string prices;
  for (const ShipAmmo& a : SHIP_AMMO)
    prices += (prices.empty() ? "" : ", ") + std::string(a.type) + " " + std::to_string(a.amount) + " for " +
              std::to_string(a.cost) + " CR";
  return html + "</tbody></table></div>" + tableButtons("shipw-pick", "shipw-add") +
         "<p class=\"hint\">Ship weapons use your own Proficiency Bonus and Dex (Str for melee; the better of the two "
         "for Finesse or Kinetic). Firearm adds no ability modifier to damage. Class features and feats that work "
         "with normal weapons work with ship weapons, and Weapon Mastery picks as many ship weapons as normal ones. "
         "Ships can't take Opportunity Attacks, and ranged ship weapons have no Disadvantage at close range (VK "
         "p.210-212). Ammunition: " +
         prices + "; other rounds, such as a Missile Pod's missiles, at your GM's price.</p>";
}

// The flag picks the catalogue to search. An entry whose name isn't in that catalogue, such as a
// renamed or home-made one, has no known prerequisite and gets no badge. Trimming lets a name with
// stray spaces still match.
std::string prereqBadge(const Json& ship, std::string_view name, bool system) {
  std::string_view prereq;
  if (system) {
    if (const ShipSystem* s = findShipSystem(trimmed(name))) prereq = s->prereq;
  } else if (const ShipUpgrade* u = findShipUpgrade(trimmed(name))) {
    prereq = u->prereq;
  }
  if (prereq.empty() || shipMeets(ship, prereq)) return {};
  return "<span class=\"badge bad\">needs " + esc(prereq) + "</span>";
}

// Only a system with a chargesMax gets this cell. Negative numbers are shown as 0. With 4 charges
// of 6 there are six pips and "4/6 charges"; with a maximum of 40 the pips are left out and the
// count stands alone.
std::string chargesCell(const Json& rec, const Json& s, std::size_t i) {
  const Json* max = present(s, "chargesMax");
  if (!max) return {};
  const long long mx = std::max(0LL, whole(*max));
  const long long now = std::max(0LL, shipNum(s, "charges"));
  std::string html = "<div class=\"row sys-charges\">";
  if (mx <= MAX_CHARGE_PIPS) {
    PipOpts o;
    o.invert = true;
    html += pips(rec, at("systems", i, "charges"), mx, o);
  }
  return html + "<span class=\"faint\">" + std::to_string(now) + "/" + std::to_string(mx) + " charges</span>" +
         btn("Dawn: +1d6", "sys-dawn", arg("i", static_cast<long long>(i)), "sm") + "</div>";
}

// The row keys start with "s" here, "w" for weapons and "u" for upgrades, so rows at the same
// position in the three tables don't share a key.
std::string systemsTable(const Json& rec, const Json& ship) {
  const Json& systems = listOf(ship, "systems");
  std::string html =
      "<h3 class=\"fit-h\">Systems <span class=\"badge\">" + std::to_string(systems.size()) +
      "</span></h3><div class=\"fit-scroll\"><table class=\"fit\"><thead><tr><th>System</th><th>CR</th><th>Off</th>"
      "<th>Notes</th><th><span class=\"sr\">Delete</span></th></tr></thead><tbody>";
  for (std::size_t i = 0; i < systems.size(); ++i) {
    const Json& s = systems[i];
    // The name cell stays editable, and the prerequisite is looked up again from the current name
    // at each drawing, so renaming an entry can add or remove its badge.
    html += "<tr data-key=\"s" + std::to_string(i) + "\"><td>" + cellText(rec, at("systems", i, "name"), "System") + prereqBadge(ship, text(s, "name"), true) +
            "</td><td class=\"fit-num\">" + cellNumber(rec, at("systems", i, "cost"), "CR") + "</td><td>" +
            cellCheck(rec, at("systems", i, "disabled"), "Off") + "</td><td class=\"fit-notes\">" +
            chargesCell(rec, s, i) + notesCell(rec, at("systems", i, "notes")) + "</td><td>" +
            delButton("shipsys-del", i, "system") + "</td></tr>";
  }
  if (systems.empty()) html += "<tr><td colspan=\"5\" class=\"hint\">No systems installed.</td></tr>";
  return html + "</tbody></table></div>" + tableButtons("shipsys-pick", "shipsys-add") +
         "<p class=\"hint\">Each system and weapon takes 1 slot; a system can be installed once unless it says "
         "Repeatable. Installing takes 1 day of work (VK p.206, 219).</p>";
}

// Works like the systems table, but without charges and the Off box, and it looks prerequisites up
// in the upgrade catalogue.
std::string upgradesTable(const Json& rec, const Json& ship) {
  const Json& upgrades = listOf(ship, "upgrades");
  std::string html = "<h3 class=\"fit-h\">Upgrades <span class=\"badge\">" + std::to_string(upgrades.size()) +
                     "</span></h3><div class=\"fit-scroll\"><table class=\"fit\"><thead><tr><th>Upgrade</th><th>CR</th>"
                     "<th>Notes</th><th><span class=\"sr\">Delete</span></th></tr></thead><tbody>";
  for (std::size_t i = 0; i < upgrades.size(); ++i)
    html += "<tr data-key=\"u" + std::to_string(i) + "\"><td>" + cellText(rec, at("upgrades", i, "name"), "Upgrade") +
            prereqBadge(ship, text(upgrades[i], "name"), false) + "</td><td class=\"fit-num\">" +
            cellNumber(rec, at("upgrades", i, "cost"), "CR") + "</td><td class=\"fit-notes\">" +
            notesCell(rec, at("upgrades", i, "notes")) + "</td><td>" + delButton("shipup-del", i, "upgrade") +
            "</td></tr>";
  if (upgrades.empty()) html += "<tr><td colspan=\"4\" class=\"hint\">No upgrades.</td></tr>";
  return html + "</tbody></table></div>" + tableButtons("shipup-pick", "shipup-add") +
         "<p class=\"hint\">Upgrades don\u2019t take slots. An upgrade can be installed once unless it says "
         "otherwise, with 1 day of work (VK p.213).</p>";
}

// ---- actions ----

Json& shipList(Sheet& sh, std::string_view key) {
  // This may write to the record even before anything is added, since a missing list is created
  // here. Call it after remember, as append does.
  Json& list = objectAt(sh.rec, "ship")[std::string(key)];
  // Anything stored here that isn't an array is replaced by an empty one, so that push_back has a
  // list to work on.
  if (!list.is_array()) list = Json::array();
  return list;
}

// The shared way in for blank and catalogue entries alike. The order is remember, change, commit;
// the label names the change for remember.
void append(Sheet& sh, std::string_view key, const char* label, Json entry) {
  sh.remember(label);
  shipList(sh, key).push_back(std::move(entry));
  sh.commit();
}

// The index is checked against the list as it is now. A click that no longer fits returns before
// remember, so it leaves neither a remembered step nor a commit. The erase relies on that check,
// as it indexes the list directly.
void removeAt(Sheet& sh, std::string_view key, const char* label, const Json& a) {
  const auto i = argIndex(a, getPath(sh.rec, "ship." + std::string(key)));
  if (!i) return;
  sh.remember(label);
  sh.rec["ship"][std::string(key)].erase(*i);
  sh.commit();
}

// Makes labels of the form "name — 500 CR · prerequisite ✕". The prerequisite is left out when
// there is none, and the cross appears only when the ship doesn't meet it. The cross is a mark in
// the text; the item can still be chosen.
std::string prereqLabel(std::string_view name, int cost, std::string_view prereq, const Json& ship) {
  std::string label = std::string(name) + " \u2014 " + std::to_string(cost) + " CR";
  if (prereq != PREREQ_NONE) label += " \u00b7 " + std::string(prereq);
  if (!shipMeets(ship, prereq)) label += " \u2715";
  return label;
}

// A template because the size of a std::array is part of its type, and it is used on both weapon
// catalogues. The match is exact, and the result points into the table itself, or is null when no
// row has the name.
template <std::size_t N>
const ShipWeapon* weaponRow(const std::array<ShipWeapon, N>& table, std::string_view name) {
  for (const ShipWeapon& w : table)
    if (w.name == name) return &w;
  return nullptr;
}

// In each pair the first text is the catalogue name, by which setWeapon finds the row again, and
// the second is the label shown. The name must therefore stay exactly as the table has it.
void pickWeapon(Sheet& sh, const Json&) {
  std::vector<std::pair<std::string, std::string>> items;
  for (const ShipWeapon& w : SHIP_WEAPONS)
    items.emplace_back(
        w.name, std::string(w.name) + " \u2014 " + std::string(w.damage) + " \u00b7 " + std::to_string(w.cost) + " CR");
  sh.pickerDlg("Ship weapons \u2014 VK p.211-212", items, "shipw-set");
}

// Uses its own follow-up action, "frame-add", so that the choice is looked up among the frame
// weapons. A cost of 0 is left out of the label.
void pickFrame(Sheet& sh, const Json&) {
  std::vector<std::pair<std::string, std::string>> items;
  for (const ShipWeapon& w : FRAME_WEAPONS)
    items.emplace_back(w.name, std::string(w.name) + " \u2014 " + std::string(w.damage) +
                                   (w.cost != 0 ? " \u00b7 " + std::to_string(w.cost) + " CR" : ""));
  sh.pickerDlg("Frame weapons \u2014 VK p.227-228", items, "frame-add",
               "<p class=\"hint\">Frame weapons take no slots. Melee frame weapons bypass shields.</p>");
}

// The crosses are worked out when the picker opens, from the ship as it is then.
void pickSystem(Sheet& sh, const Json&) {
  std::vector<std::pair<std::string, std::string>> items;
  const Json& ship = shipOf(sh.rec);
  for (const ShipSystem& s : SHIP_SYSTEMS) items.emplace_back(s.name, prereqLabel(s.name, s.cost, s.prereq, ship));
  sh.pickerDlg("Ship systems \u2014 VK p.206-209", items, "shipsys-set");
}

void pickUpgrade(Sheet& sh, const Json&) {
  std::vector<std::pair<std::string, std::string>> items;
  const Json& ship = shipOf(sh.rec);
  for (const ShipUpgrade& u : SHIP_UPGRADES) items.emplace_back(u.name, prereqLabel(u.name, u.cost, u.prereq, ship));
  sh.pickerDlg("Ship upgrades \u2014 VK p.213", items, "shipup-set",
               "<p class=\"hint\">Rules text is copied into the notes. \u2715 marks a prerequisite your ship "
               "doesn\u2019t meet.</p>");
}

// The one flag selects the catalogue, the label and the kind of entry together, so they can't
// disagree. An unknown name returns before the dialog is closed and changes nothing.
void setWeapon(Sheet& sh, const Json& a, bool frame) {
  const ShipWeapon* row = frame ? weaponRow(FRAME_WEAPONS, argText(a, "v")) : weaponRow(SHIP_WEAPONS, argText(a, "v"));
  if (!row) return;
  sh.closeDlg();
  append(sh, "weapons", frame ? "frame weapon" : "ship weapon", shipWeaponEntry(*row, frame));
}

void setSystem(Sheet& sh, const Json& a) {
  const ShipSystem* row = findShipSystem(argText(a, "v"));
  if (!row) return;
  sh.closeDlg();
  // Tested before the append, so the answer is about the ship without the new system. An unmet
  // prerequisite doesn't stop the install; it only adds the toast after the commit.
  const bool met = shipMeets(shipOf(sh.rec), row->prereq);
  append(sh, "systems", "ship system", shipSystemEntry(*row));
  if (!met)
    sh.toast(std::string(row->name) + " needs " + std::string(row->prereq) +
             " \u2014 installed anyway, check with your GM");
}

void setUpgrade(Sheet& sh, const Json& a) {
  const ShipUpgrade* row = findShipUpgrade(argText(a, "v"));
  if (!row) return;
  sh.closeDlg();
  append(sh, "upgrades", "ship upgrade", shipUpgradeEntry(*row));
}

// Works in two steps: this part checks the system and asks for the die, and the callback changes
// the charges once a result is typed.
void dawn(Sheet& sh, const Json& a) {
  const auto i = argIndex(a, getPath(sh.rec, "ship.systems"));
  // The index check comes first because the direct lookups after it need an existing entry. A
  // system without chargesMax has nothing to recharge, so no prompt opens.
  if (!i || !present(sh.rec["ship"]["systems"][*i], "chargesMax")) return;
  const std::string name = text(sh.rec["ship"]["systems"][*i], "name");
  // The callback keeps the position as a plain number. A reference to the entry could be left
  // dangling if the list were changed while the prompt is open.
  const std::size_t index = *i;
  RollOpts o;
  o.note = "Roll 1d6 for " + (trimmed(name).empty() ? std::string("the system") : isolatedName(name)) + ".";
  o.min = 1;
  o.max = 6;
  askRoll(
      sh, "Dawn recharge", "1d6 result",
      [index](Sheet& sh, const std::string& typed) {
        const Json* list = getPath(sh.rec, "ship.systems");
        // The list is checked again, as it may have changed since the prompt opened. If the
        // position is gone, the roll is dropped before remember and the record stays as it was.
        if (!list || !list->is_array() || index >= list->size()) return;
        sh.remember("system charges");
        systemDawn(sh.rec["ship"]["systems"][index], whole(typed));
        sh.commit();
      },
      o);
}

// The names must match those in the buttons and pickers above, as text is the only link between
// them. The small lambdas fix the list key and the label, so append, removeAt and setWeapon can
// serve several actions.
constexpr Action ACTIONS[] = {
    {"shipw-add", [](Sheet& sh, const Json&) { append(sh, "weapons", "ship weapon", blankWeapon()); }},
    {"shipw-del", [](Sheet& sh, const Json& a) { removeAt(sh, "weapons", "ship weapon", a); }},
    {"shipw-pick", pickWeapon},
    {"shipw-set", [](Sheet& sh, const Json& a) { setWeapon(sh, a, false); }},
    {"frame-weapons", pickFrame},
    {"frame-add", [](Sheet& sh, const Json& a) { setWeapon(sh, a, true); }},
    {"shipsys-add", [](Sheet& sh, const Json&) { append(sh, "systems", "ship system", blankSystem()); }},
    {"shipsys-del", [](Sheet& sh, const Json& a) { removeAt(sh, "systems", "ship system", a); }},
    {"shipsys-pick", pickSystem},
    {"shipsys-set", setSystem},
    {"shipup-add", [](Sheet& sh, const Json&) { append(sh, "upgrades", "ship upgrade", blankUpgrade()); }},
    {"shipup-del", [](Sheet& sh, const Json& a) { removeAt(sh, "upgrades", "ship upgrade", a); }},
    {"shipup-pick", pickUpgrade},
    {"shipup-set", setUpgrade},
    {"sys-dawn", dawn},
};

}  // namespace

// The meter and the three tables are all built from one ship reference, so they show the same
// state of the record.
Panel fitOutPanel(const PageCtx& ctx) {
  const Json& ship = shipOf(ctx.rec);
  const std::string body =
      slotMeter(ship) + weaponsTable(ctx, ship) + systemsTable(ctx.rec, ship) + upgradesTable(ctx.rec, ship);
  PanelOpts o;
  o.w = 12;
  o.sum = std::to_string(slotsUsed(ship)) + " / " + std::to_string(shipNum(ship, "slotsTotal")) + " slots";
  return panel(ctx.rec, SHIP_PAGE, "Fit-out", body, o);
}

ActionTable fitOutActions() { return ACTIONS; }

}  // namespace vk
