// Registry details with the Ship Statistics by Level, the starting systems and the build budget;
// the crew roster; the ship rules for reference; and the small pieces the ship's panels share.
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/ship_crew.hpp"
#include "rules/data/ship_tables.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/ship_build.hpp"
#include "rules/engine/ship_combat.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/pages/ship/ship_panels.hpp"

namespace vk {

namespace {

// Builds three panels as HTML strings from the ship object in the record and handles the buttons
// they carry. A button names an action, the ACTIONS table maps that name to a handler, and a
// handler that changes the record calls remember first, edits sh.rec, then calls commit. Typed
// fields are tied to record paths through data-bind, so they have no handler here. Overwriting the
// ship with level statistics takes two actions: the first opens a dialog showing the table row,
// the second writes it. The number, Del and cell helpers sit outside the unnamed namespace because
// ship_panels.hpp offers them to the other ship panels.
constexpr std::array<std::string_view, 6> CREW_ROLE_CHOICES{"", "Captain", "Engineer", "Gunner", "Pilot", "Passenger"};

// The class number indexes both VK_ENGINE and ENGINE_COST directly, with no check here, so
// shipClass has to return a value that is inside both tables.
std::string engineNote(const Json& ship) {
  const long long c = shipClass(ship);
  const EngineClass& e = VK_ENGINE[static_cast<std::size_t>(c)];
  std::string note = "<p class=\"note\"><b>Class " + std::to_string(c) + " engine:</b> jumps up to " +
                     std::string(e.range) + " and crosses the galaxy in about " + std::string(e.crossing) +
                     " (VK p.232).";
  // The dimensions are added only when the size is one the table knows; an empty or unknown size
  // leaves the sentence out. The size is escaped because it comes from the record, while the
  // table's own strings go in as they are.
  const std::string size = text(ship, "size");
  if (const ShipSize* s = findShipSize(size))
    note += " " + esc(size) + " is " + std::string(s->dimensions) + ", " + std::string(s->squares) + ".";
  return note + " Replacement engine: " + thousands(ENGINE_COST[static_cast<std::size_t>(c)]) +
         " CR, 7 days of work.</p>";
}

// Only shows the row and changes nothing. Apply sends no arguments, so ship-level-do has to look
// the row up again from the level; if the way the level is chosen changes, both handlers must
// change together or the player confirms one row and gets another.
std::string statsDialog(long long level) {
  const ShipStats& r = shipStatsForLevel(level);
  auto row = [](std::string_view label, const std::string& value) {
    return "<tr><th>" + std::string(label) + "</th><td>" + value + "</td></tr>";
  };
  return "<p class=\"hint\">From the Ship Statistics by Level table (VK p.218). This overwrites the fields listed; "
         "systems, weapons, upgrades and crew are untouched.</p><table class=\"ship-stats\">" +
         row("Size", std::string(r.size)) + row("Velkar class", std::to_string(r.vkClass)) +
         row("Mega HP max", std::to_string(r.mhpMax)) + row("AC", std::to_string(r.ac)) +
         row("Shield Points max", std::to_string(r.spMax)) + row("Speed", std::to_string(r.speed)) +
         row("Maneuverability", std::to_string(r.maneuver) + "\u00b0") + row("Slots", std::to_string(r.slots)) +
         row("Cargo (tons)", std::to_string(r.cargo)) + row("Passengers", std::to_string(r.passengers)) +
         "</table><div class=\"row\">" + btn("Apply", "ship-level-do", "", "primary") +
         btn("Cancel", "dlg-close", "", "sm") + "</div>";
}

// Adds just the systems that missingStartingSystems reports, so existing entries stay and new ones
// go at the end. With nothing missing it returns before remember, which keeps an empty step out of
// the undo history.
void startingSystems(Sheet& sh, const Json&) {
  const std::vector<std::string> missing = missingStartingSystems(shipOf(sh.rec));
  if (missing.empty()) {
    sh.toast("Starting systems are already installed");
    return;
  }
  sh.remember("starting systems");
  Json& list = objectAt(sh.rec, "ship")["systems"];
  // A record may lack the list or hold something else under that key. Replacing it with an array
  // first is needed because push_back on a JSON value that is neither array nor null throws.
  if (!list.is_array()) list = Json::array();
  for (const std::string& name : missing) list.push_back(shipSystemNamed(name));
  sh.commit();
}

// The lambdas capture nothing, which lets the table be constexpr; whatever a handler needs must
// come from the sheet or from the button's arguments.
constexpr Action ACTIONS[] = {
    {"ship-level",
     [](Sheet& sh, const Json&) {
       const long long level = charLevel(sh.rec);
       sh.openDlg("Ship statistics for level " + std::to_string(level), statsDialog(level));
     }},
    {"ship-level-do",
     [](Sheet& sh, const Json&) {
       // The undo step is taken before applyShipStats overwrites the listed fields, so undo brings
       // back the player's own numbers.
       sh.remember("ship statistics");
       sh.closeDlg();
       applyShipStats(objectAt(sh.rec, "ship"), shipStatsForLevel(charLevel(sh.rec)));
       sh.commit();
     }},
    {"ship-start-sys", startingSystems},
    {"ship-rest",
     [](Sheet& sh, const Json&) {
       // The refusal is tested before remember, so a ship that can't be restored gets a message
       // and no undo step.
       if (longRestRefused(sh.rec)) {
         sh.toast("A ship at 0 Mega HP isn\u2019t restored by a Long Rest \u2014 repair it first");
         return;
       }
       sh.remember("ship repairs");
       longRestRepairs(sh.rec);
       sh.commit();
     }},
    {"crew-add",
     [](Sheet& sh, const Json&) {
       sh.remember("crew");
       Json& list = objectAt(sh.rec, "ship")["crew"];
       if (!list.is_array()) list = Json::array();
       list.push_back(blankCrew());
       sh.commit();
     }},
    {"crew-del",
     [](Sheet& sh, const Json& a) {
       // The index comes from the button, so argIndex matches it against the crew list now in the
       // record. Without a usable index nothing is remembered or erased, and the erase below
       // relies on that check.
       const auto i = argIndex(a, getPath(sh.rec, "ship.crew"));
       if (!i) return;
       sh.remember("crew");
       sh.rec["ship"]["crew"].erase(*i);
       sh.commit();
     }},
};

// Keeps a role that isn't among the choices instead of silently replacing it. A stored "Medic"
// gets an extra first option, "Medic (from your file)", which is selected; a stored "Pilot"
// selects the normal entry. A missing role reads as empty text, which matches the empty choice
// shown as a dash.
std::string roleSelect(const Json& rec, const std::string& path) {
  const Json* v = getPath(rec, path);
  const std::string stored = v ? textOf(*v) : "";
  bool known = false;
  for (std::string_view r : CREW_ROLE_CHOICES) known = known || stored == r;
  std::string html = "<select data-bind=\"" + esc(path) + "\" aria-label=\"Role\">";
  if (!known) html += "<option value=\"" + esc(stored) + "\" selected>" + esc(stored) + " (from your file)</option>";
  for (std::string_view r : CREW_ROLE_CHOICES)
    html += "<option value=\"" + std::string(r) + "\"" + (known && stored == r ? " selected" : "") + ">" +
            std::string(r.empty() ? "\u2014" : r) + "</option>";
  return html + "</select>";
}

// The prefix goes in front of each title to form the card's first argument, so a combat rule and a
// mecha rule with the same title still get different ones. N is deduced, so tables of different
// lengths can be passed.
template <std::size_t N>
std::string ruleCards(std::string_view prefix, const std::array<ShipRuleHeading, N>& rules) {
  std::string html;
  for (const ShipRuleHeading& r : rules)
    html += card(std::string(prefix) + std::string(r.title),
                 esc(r.title) + " <small class=\"pg\">p." + std::to_string(r.page) + "</small>",
                 "<p>" + esc(r.text) + "</p>" + pageButton(r.page, "Open p." + std::to_string(r.page)));
  return html;
}

}  // namespace

// Groups the digits without relying on the locale, and puts a typographic minus sign in front of
// negatives after the grouping, so the sign is never counted as a digit.
std::string thousands(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the number of digits still to write is a multiple of three.
    // For 12000 that happens at i = 2, with three digits left, giving 12,000. The i > 0 test stops
    // 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "\u2212" + out : out;
}

// A span is neither focusable nor announced as a button by itself, so role, tabindex and
// aria-label supply that. The index is the row's position in its list, and the handler named by
// action reads it back as "i".
std::string delButton(std::string_view action, std::size_t i, std::string_view what) {
  return "<span class=\"del\" role=\"button\" tabindex=\"0\" data-act=\"" + std::string(action) + "\"" +
         arg("i", static_cast<long long>(i)) + " aria-label=\"Del: delete this " + std::string(what) + "\">Del</span>";
}

// The path is both where the value is read and where the input is bound, so the two can't drift
// apart. A missing value shows as empty text, and the placeholder and title attributes are left
// out when empty.
std::string cellText(const Json& rec, std::string_view path, std::string_view label, std::string_view placeholder,
                     std::string_view title) {
  const Json* v = getPath(rec, path);
  std::string html = "<input type=\"text\" data-bind=\"" + esc(path) + "\" value=\"" + esc(v ? textOf(*v) : "") +
                     "\" aria-label=\"" + esc(label) + "\"";
  if (!placeholder.empty()) html += " placeholder=\"" + esc(placeholder) + "\"";
  if (!title.empty()) html += " title=\"" + esc(title) + "\"";
  return html + ">";
}

// Three cases: a number is written in its JSON form, any other value except null is passed on as
// its text, and null or a missing value shows whenAbsent. A stored 0 is a number, so it shows as 0
// and not as whenAbsent.
std::string cellNumber(const Json& rec, std::string_view path, std::string_view label, std::string_view whenAbsent) {
  const Json* v = getPath(rec, path);
  const std::string value = v && v->is_number() ? jnum(v->get<double>()).dump()
                            : v && !v->is_null() ? textOf(*v)
                                                 : std::string(whenAbsent);
  return "<input type=\"number\" step=\"any\" data-bind=\"" + esc(path) + "\" value=\"" + esc(value) +
         "\" aria-label=\"" + esc(label) + "\">";
}

// Uses truthy and not a strict boolean test, so a value of another type can also tick the box; a
// missing path leaves it clear.
std::string cellCheck(const Json& rec, std::string_view path, std::string_view label) {
  const Json* v = getPath(rec, path);
  return "<input type=\"checkbox\" data-bind=\"" + esc(path) + "\" aria-label=\"" + esc(label) + "\"" +
         (v && truthy(*v) ? " checked" : "") + ">";
}

Panel shipDetailsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Json& ship = shipOf(rec);
  std::vector<Opt> sizes, classes;
  for (const ShipSize& s : SHIP_SIZES) sizes.emplace_back(std::string(s.size));
  // Offers classes 1 to 9 with the bare number as the value, so what is stored stays free of the
  // word "Class".
  for (int c = 1; c <= 9; ++c) classes.emplace_back(std::to_string(c), "Class " + std::to_string(c));
  const long long level = ctx.derived.level;
  std::string body = "<div class=\"fgrid\">" + tField(rec, "Name", "ship.name") +
                     sField(rec, "Size", "ship.size", sizes) +
                     sField(rec, "Velkar engine class", "ship.vkClass", classes) +
                     tField(rec, "Faction", "ship.faction") + tField(rec, "Model / flavour", "ship.model") +
                     nField(rec, "Cost (CR)", "ship.cost") + nField(rec, "Cargo (tons)", "ship.cargo") +
                     nField(rec, "Passengers", "ship.passengers") + "</div>" + engineNote(ship);
  body += "<h3 class=\"fit-h\">Statistics</h3><div class=\"fgrid g3\">" + nField(rec, "AC", "ship.ac") +
          nField(rec, "Mega HP max", "ship.mhpMax") + nField(rec, "Shield max", "ship.spMax") +
          nField(rec, "Total slots", "ship.slotsTotal") + nField(rec, "Speed (ft/turn)", "ship.speed") +
          nField(rec, "Manoeuvrability (\u00b0)", "ship.maneuver") + "</div>";
  body += "<div class=\"row\">" +
          btn("Use level " + std::to_string(level) + " ship statistics\u2026", "ship-level", "", "sm") +
          btn("Add starting systems", "ship-start-sys", "", "sm") + btn("Long Rest repairs", "ship-rest", "", "sm") +
          "</div>";
  // The same rule the hint below spells out, for one player: at level 1 the second term is zero
  // and the result is 1000, at level 5 it is 1000 + 150 * 4 = 1600. It is used only in the hint;
  // the budget row takes its figure from buildBudget.
  const long long perPlayer = 1000 + 150 * (level - 1);
  const long long counted = crewCounted(ship);
  body += whyRow("Installed value", thousands(installedValue(ship)) + " CR") +
          whyRow("Build budget", thousands(buildBudget(level, ship)) + " CR");
  body += "<p class=\"hint\">Building a ship (VK p.217-218): each player gets 1,000 CR + 150 CR per level after 1st (" +
          thousands(perPlayer) + " CR at level " + std::to_string(level) + ", for " + std::to_string(counted) +
          (counted == 1 ? " crew member" : " crew members") +
          " counted). A new ship starts with Escape Pods, Life Support, Sensors and a Shield Generator, plus the "
          "system of each crew role. A Long Rest restores a ship with at least 1 Mega HP to full (VK p.224). More "
          "than the passenger limit aboard for a day gives everyone aboard a level of Exhaustion.</p>";
  PanelOpts o;
  o.w = 6;
  // The summary prefers the model and falls back to the size when the model is empty or only
  // spaces.
  const std::string model = text(ship, "model");
  o.sum = trimmed(model).empty() ? text(ship, "size") : model;
  return panel(rec, SHIP_PAGE, "Registry details", body, o);
}

Panel crewRosterPanel(const PageCtx& ctx) {
  const Json& crew = listOf(shipOf(ctx.rec), "crew");
  std::string body =
      "<table class=\"fit\"><thead><tr><th>Name</th><th>Role</th><th>Notes</th><th><span "
      "class=\"sr\">Delete</span></th></tr></thead><tbody>";
  for (std::size_t i = 0; i < crew.size(); ++i) {
    // Rows are addressed by position: the second member's name is bound to ship.crew.1.name. The
    // bound paths and the Del index must come from the same i, or a row would edit one member and
    // delete another.
    const std::string at = "ship.crew." + std::to_string(i) + ".";
    body += "<tr><td>" + cellText(ctx.rec, at + "name", "Name") + "</td><td>" + roleSelect(ctx.rec, at + "role") +
            "</td><td>" + cellText(ctx.rec, at + "notes", "Notes") + "</td><td>" +
            delButton("crew-del", i, "crew member") + "</td></tr>";
  }
  if (crew.empty()) body += "<tr><td colspan=\"4\" class=\"hint\">No crew assigned.</td></tr>";
  body += "</tbody></table><div class=\"row\">" + btn("+ Add crew", "crew-add", "", "sm") +
          "</div><p class=\"hint\">You can switch to an unoccupied role, or swap with another character, as a Bonus "
          "Action (VK p.220).</p>";
  PanelOpts o;
  o.w = 6;
  o.sum = std::to_string(crew.size()) + " aboard";
  return panel(ctx.rec, SHIP_PAGE, "Crew roster", body, o);
}

Panel shipRulesPanel(const PageCtx& ctx) {
  // Null when the character's role is empty or unknown; then no role is skipped below and the
  // heading drops "Other".
  const CrewRole* mine = findCrewRole(trimmed(text(ctx.rec, "crewRole")));
  std::string body = "<h3 class=\"fit-h\">" + std::string(mine ? "Other crew roles" : "Crew roles") + "</h3>";
  for (const CrewRole& r : CREW_ROLES) {
    // Compares addresses, not names, so it works only while findCrewRole returns a pointer into
    // CREW_ROLES itself and the loop variable stays a reference.
    if (&r == mine) continue;
    body += card("shiprole-" + std::string(r.name),
                 esc(r.name) + " <small class=\"pg\">VK p." + std::to_string(r.page) + "</small>",
                 crewRoleBody(ctx, r.name));
  }
  body += "<h3 class=\"fit-h\">Ship combat</h3>" + ruleCards("shipcombat-", SHIP_COMBAT);
  body += "<h3 class=\"fit-h\">Mecha and Battleframes</h3>" + ruleCards("mecha-", MECHA_RULES);
  body += "<div class=\"row\">" + btn("Frame weapon catalogue", "frame-weapons", "", "sm") +
          pageButton(225, "Open the Mecha chapter") +
          "</div><p class=\"hint\">A Battleframe uses the ship rules, so you can track one here as its own vessel: set "
          "Size to Fighter and record its frame weapons under Weapons.</p>";
  PanelOpts o;
  o.w = 6;
  return panel(ctx.rec, SHIP_PAGE, "Ship rules", body, o);
}

ActionTable shipDetailsActions() { return ACTIONS; }

}  // namespace vk
