// The Ship registry panel: the picture, the hull and shields gauges with their steps, the ship's
// tiles and jumps, the warnings a crew should not miss, and the Explosion Saving Throw block.
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/ship_tables.hpp"
#include "rules/engine/ship_build.hpp"
#include "rules/engine/ship_combat.hpp"
#include "rules/engine/ship_rules.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/roll_prompt.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/ship/ship_panels.hpp"

namespace vk {

namespace {

// Turns the ship object of the record into the registry's markup and carries out the steps its
// buttons ask for. The small builders only read the ship, and shipRegistryPanel joins their
// pieces. A button carries an action name and arguments such as step or field, which the matching
// entry in ACTIONS reads back, so the two sides must agree on those names. Handlers drop arguments
// they can't use, then call remember, let a rules function change sh.rec, and commit. Hull points
// and the two explosion counters link the parts: together they decide which warning and which
// block appear.
std::string stepButton(std::string_view label, std::string_view action, long long step, std::string_view name) {
  return btn(label, action, arg("step", step) + " aria-label=\"" + std::string(name) + "\"", "sm");
}

// Prints both numbers as stored, without limiting them, so a current value above the maximum stays
// visible.
std::string gaugeHead(std::string_view label, long long cur, long long max, std::string_view unit) {
  return "<div class=\"g-head\"><span class=\"g-lab\">" + std::string(label) + "</span><span class=\"g-val\">" +
         std::to_string(cur) + " / " + std::to_string(max) + "</span><span class=\"g-unit\">" + std::string(unit) +
         "</span></div>";
}

// The buttons all send ship-hp with a signed step; the gauge itself only picks the colouring. With
// a maximum of 0 it takes neither "out" nor "low", since such a ship has no hull figures yet.
std::string hullGauge(const Json& ship) {
  const long long cur = shipNum(ship, "mhpCur"), max = shipNum(ship, "mhpMax");
  std::string cls = "gauge hull";
  if (max > 0 && cur <= 0) cls += " out";
  else if (max > 0 && cur * 2 <= max) cls += " low";
  return "<div class=\"" + cls + "\">" + gaugeHead("Hull", cur, max, "Mega HP") +
         bar(static_cast<double>(cur), static_cast<double>(max)) + "<div class=\"row\">" +
         stepButton("\u22125", "ship-hp", -5, "Hull down 5") + stepButton("\u22121", "ship-hp", -1, "Hull down 1") +
         stepButton("+1", "ship-hp", 1, "Hull up 1") + stepButton("+5", "ship-hp", 5, "Hull up 5") + "</div></div>";
}

// Regen half and Full carry no step, because their handlers work the amount out from the record.
std::string shieldGauge(const Json& ship) {
  const long long cur = shipNum(ship, "spCur"), max = shipNum(ship, "spMax");
  return "<div class=\"gauge shields\">" + gaugeHead("Shields", cur, max, "Shield Points") +
         bar(static_cast<double>(cur), static_cast<double>(max)) + "<div class=\"row\">" +
         stepButton("\u22121", "ship-sp", -1, "Shields down 1") + stepButton("+1", "ship-sp", 1, "Shields up 1") +
         btn("Regen half", "ship-sp-regen", "", "sm") + btn("Full", "ship-sp-full", "", "sm") + "</div></div>";
}

std::string tiles(const Json& ship) {
  const long long used = slotsUsed(ship), total = shipNum(ship, "slotsTotal");
  TileOpts over;
  // Exactly full is fine; 10 of 10 slots gives no warning and 11 of 10 does.
  over.warn = used > total;
  return "<div class=\"ship-tiles\">" + tile(std::to_string(shipNum(ship, "ac")), "Armour Class") +
         tile(std::to_string(shipNum(ship, "speed")) + " ft", "Speed") +
         tile(std::to_string(shipNum(ship, "maneuver")) + "\u00b0", "Turn") +
         tile(std::to_string(used) + " / " + std::to_string(total), "Slots", over) + "</div>";
}

// The three notes are independent and may all appear; with none of them the result is empty and
// adds nothing to the panel.
std::string warnings(const Json& ship) {
  std::string out;
  const long long hull = shipNum(ship, "mhpCur"), max = shipNum(ship, "mhpMax");
  // Any counted explosion save means the ship was brought to 0 in play and is not just newly made,
  // so the offer to fill everything is held back.
  const bool counters = expSuccesses(ship) > 0 || expFailures(ship) > 0;
  if (max > 0 && hull <= 0 && !counters)
    out += "<div class=\"note warn\">The hull is at 0 Mega HP. Setting up a new ship? " +
           btn("Fill hull and shields to max", "ship-fill", "", "sm") + "</div>";
  const Json& systems = listOf(ship, "systems");
  if (shipHas(systems, "Shield Generator") && shipNum(ship, "spMax") == 0) {
    const std::string size = text(ship, "size");
    const int n = shieldForSize(size);
    // A negative result from shieldForSize is its sign for a size without a figure, shown as a
    // question mark instead of a number.
    out += "<div class=\"note warn\">A Shield Generator is installed but Shield max is 0. By size, a " + esc(size) +
           " gets " + (n < 0 ? std::string("?") : std::to_string(n)) + " Shield Points.</div>";
  }
  // One pass collects the names of the disabled systems and notes whether the two with a
  // consequence of their own are among them. The match is on part of the name, ignoring case, so
  // "Backup Sensors" counts as sensors.
  std::string names;
  bool sensors = false, generator = false;
  for (const Json& s : systems) {
    if (!flagOf(s, {"disabled"})) continue;
    const std::string name = text(s, "name");
    names += (names.empty() ? "" : ", ") + isolated(trimmed(name).empty() ? std::string("Unnamed system") : name);
    sensors = sensors || containsNoCase(name, "sensors");
    generator = generator || containsNoCase(name, "shield generator");
  }
  if (!names.empty()) {
    out += "<div class=\"note warn\">Disabled: " + names + ".";
    if (sensors) out += " Sensors down: the ship has Disadvantage on attack rolls.";
    if (generator) out += " Shield Generator down: the ship has no Shield Points until repaired.";
    out += " Repair: Utilize action + DC 15 Intelligence (Technology).</div>";
  }
  return out;
}

// Draws three places whatever the count: 2 gives two signs and a dot, and a count above 3 still
// gives three signs.
std::string marks(long long count, std::string_view sign, std::string_view cls) {
  std::string html;
  for (long long i = 0; i < 3; ++i)
    html += i < count ? "<i class=\"mark " + std::string(cls) + "\">" + std::string(sign) + "</i>"
                      : std::string("<i class=\"mark\">\u00b7</i>");
  return html;
}

// counter becomes the "field" argument of exp-adj, which accepts just "s" and "f"; any other name
// here would make both buttons do nothing. what is used only in the spoken labels.
std::string expRow(std::string_view label, std::string_view counter, long long count, std::string_view sign,
                   std::string_view cls, std::string_view what) {
  const std::string c(counter), w(what);
  return "<div class=\"row death\"><span class=\"dname\">" + std::string(label) + "</span>" + marks(count, sign, cls) +
         btn("+", "exp-adj", arg("field", c) + arg("step", 1) + " aria-label=\"Add a " + w + "\"", "sm") +
         btn("\u2212", "exp-adj", arg("field", c) + arg("step", -1) + " aria-label=\"Remove a " + w + "\"", "sm") +
         "</div>";
}

std::string explosionBlock(const Json& ship) {
  const long long s = expSuccesses(ship), f = expFailures(ship);
  const bool down = shipNum(ship, "mhpMax") > 0 && shipNum(ship, "mhpCur") <= 0;
  // Counts alone keep the block on screen, so after the hull is raised any that remain can still
  // be seen and reset. A ship with a maximum of 0 and no counts shows nothing.
  if (!down && s == 0 && f == 0) return {};
  return "<div class=\"ship-explosion\"><div class=\"note bad\"><b>Explosion Saving Throws.</b> At 0 Mega HP every "
         "system and weapon is disabled. At the end of the Initiative order one character rolls the save for the "
         "ship: 10 or higher succeeds. Three successes make it a derelict wreck; three failures, an explosion that "
         "kills anyone aboard (VK p.224).</div>" +
         expRow("Successes", "s", s, "\u2713", "ok", "success") +
         expRow("Failures", "f", f, "\u2715", "bad", "failure") + "<div class=\"row\">" +
         btn("Roll Explosion Save", "exp-roll", "", "primary") + btn("Reset", "exp-reset", "", "sm") +
         "</div><p class=\"hint\">Natural 1 counts as two failures; natural 20 restores 1 Mega Hit Point. Damage taken "
         "at 0 Mega HP is a failure (two on a Critical Hit). Both counters reset if the ship regains any Mega Hit "
         "Points.</p></div>";
}

// For changes that need no arguments. The order matters: remember must see the record before
// change touches it. change is a plain function pointer, so a lambda with captures can't be
// passed.
void remembered(Sheet& sh, const char* label, void (*change)(Json&)) {
  sh.remember(label);
  change(sh.rec);
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"ship-hp",
     [](Sheet& sh, const Json& a) {
       const long long step = whole(argText(a, "step"));
       // A step of 0 would change nothing, so it ends here before an undo step is made.
       if (step == 0) return;
       sh.remember("ship hull");
       hullStep(sh.rec, step);
       sh.commit();
     }},
    {"ship-sp",
     [](Sheet& sh, const Json& a) {
       const long long step = whole(argText(a, "step"));
       if (step == 0) return;
       sh.remember("ship shields");
       shieldStep(sh.rec, step);
       sh.commit();
     }},
    {"ship-sp-regen", [](Sheet& sh, const Json&) { remembered(sh, "ship shields", shieldRegen); }},
    {"ship-sp-full", [](Sheet& sh, const Json&) { remembered(sh, "ship shields", shieldFull); }},
    {"ship-fill", [](Sheet& sh, const Json&) { remembered(sh, "ship", shipFill); }},
    {"exp-adj",
     [](Sheet& sh, const Json& a) {
       const std::string counter = argText(a, "field");
       const long long step = whole(argText(a, "step"));
       // The counter name comes from the button and is passed on to expAdjust, so it is limited to
       // the two known names first.
       if ((counter != "s" && counter != "f") || step == 0) return;
       sh.remember("explosion saves");
       expAdjust(sh.rec, counter, step);
       sh.commit();
     }},
    {"exp-reset", [](Sheet& sh, const Json&) { remembered(sh, "explosion saves", expReset); }},
    {"exp-roll",
     [](Sheet& sh, const Json&) {
       RollOpts o;
       // The note is worked out when the prompt opens, from the record as it is then.
       o.note = explosionNote(sh.rec);
       o.min = 1;
       o.max = 20;
       // Nothing is remembered until a result comes in, so opening the prompt alone leaves no undo
       // step. The callback's own sh hides the outer one, so it works on the sheet handed to it
       // and holds no reference to this call.
       askRoll(
           sh, "Explosion Saving Throw", "d20 result",
           [](Sheet& sh, const std::string& typed) {
             sh.remember("explosion save");
             // The rules function changes the record and also returns the message. The toast is
             // shown after commit, so it reports a result that is already in the record.
             const std::string msg = explosionSave(sh.rec, whole(typed));
             sh.commit();
             sh.toast(msg);
           },
           o);
     }},
};

}  // namespace

Panel shipRegistryPanel(const PageCtx& ctx) {
  const Json& ship = shipOf(ctx.rec);
  const std::string name = text(ship, "name");
  std::string meta;
  // Puts a comma before all parts but the first. It adds p as markup without escaping, so a caller
  // passing text from the record has to make it fit first, as the size and faction do through
  // isolated.
  auto part = [&meta](const std::string& p) {  // markup
    meta += (meta.empty() ? "" : ", ") + p;
  };
  if (const std::string size = text(ship, "size"); !trimmed(size).empty()) part(isolated(size));
  // Added without a condition, so the line is never empty even when size and faction are blank.
  part("class " + std::to_string(shipClass(ship)) + " engine");
  if (const std::string faction = text(ship, "faction"); !trimmed(faction).empty()) part(isolated(faction));
  const long long left = jumpsLeft(ship);
  std::string body =
      "<div class=\"ship-reg\">" + shipPictureBlock(ctx.rec) + "<div class=\"ship-main\"><h3 class=\"ship-name\">" +
      esc(trimmed(name).empty() ? std::string("Unnamed ship") : name) + "</h3><p class=\"ship-meta\">" + meta +
      "</p><div class=\"ship-gauges\">" + hullGauge(ship) + shieldGauge(ship) + "</div>" + tiles(ship) +
      "<div class=\"row ship-jumps\"><span class=\"hi\">" + std::to_string(left) + (left == 1 ? " jump" : " jumps") +
      " left today</span>" + jumpButtons(ctx.rec) + "</div></div></div>";
  // The warnings come before the explosion block. At 0 hull with no counts both appear, the first
  // offering to fill a new ship and the second the saving throw; after the first counted save only
  // the block remains of the two.
  body += warnings(ship) + explosionBlock(ship);
  body +=
      "<p class=\"hint\">1 Mega HP = 100 HP. Shields regain half their maximum (round down) at the start of the "
      "Initiative order, and are forward-facing unless the Engineer moves them" +
      std::string(hasUpgrade(ship, "expanded shielding") ? " (Expanded Shielding: two adjacent sides)" : "") + ".</p>";
  PanelOpts o;
  o.w = 12;
  o.accent = true;
  // Uses the same four fields as the gauges, so the summary and the open panel agree.
  o.sum = "Hull " + std::to_string(shipNum(ship, "mhpCur")) + "/" + std::to_string(shipNum(ship, "mhpMax")) +
          ", shields " + std::to_string(shipNum(ship, "spCur")) + "/" + std::to_string(shipNum(ship, "spMax"));
  return panel(ctx.rec, SHIP_PAGE, "Ship registry", body, o);
}

ActionTable shipRegistryActions() { return ACTIONS; }

}  // namespace vk
