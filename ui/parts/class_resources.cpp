/*
 * Turns the record and its derived numbers into the HTML of the Resources, Alpha Prototype and
 * Drones panels, and changes the record when some of their buttons are pressed. The panel
 * functions only read: they assemble strings from small row and group helpers and hand them to
 * panel(). A button carries an action name and its arguments, and the handlers in ACTIONS read
 * those arguments back. The handlers check their input first, then call remember(), change the
 * record and call commit(), in that order, so a rejected click leaves no undo step.
 */
#include "ui/parts/class_resources.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/lay_on_hands.hpp"
#include "ui/parts/pips.hpp"

#include <algorithm>

namespace vk {

namespace {

// Serves as the hit points of a drone with nothing stored and as the upper limit when they change.
// The drones panel writes its "/10 HP" as plain text, so change both together.
constexpr long long DRONE_HP = 10;
// Ties the M.A.C. amount field to the Damage and Heal buttons that read it; the field and both
// buttons must use the same id.
constexpr std::string_view MAC_AMOUNT = "mac-amt";

std::string n(long long v) { return std::to_string(v); }
// An empty body gives an empty string, so callers can pass their rows unchecked and no heading
// stands over nothing. The title is escaped but the body is not: it must already be HTML.
std::string group(std::string_view title, const std::string& body) {
  return body.empty() ? body : "<div class=\"rgroup\"><h3>" + esc(title) + "</h3>" + body + "</div>";
}
// The leading space matters, because the result is appended directly to other button attributes.
std::string off(bool disabled) { return disabled ? " disabled" : ""; }

// The button is drawn disabled once nothing is left, so a spent use stays visible in its row.
std::string useButton(const Json& rec, const TrackedUse& u) {
  return btn("Use", "gres-use", arg("id", u.id) + off(resLeft(rec, u) <= 0), "sm");
}

// skipId leaves out one use that is drawn elsewhere; othersBody passes "holo" because
// hologramGroup shows that pool itself.
std::string useRows(const Json& rec, const std::vector<TrackedUse>& uses, std::string_view skipId = {}) {
  std::string rows;
  for (const TrackedUse& u : uses)
    if (u.id != skipId) rows += gRow(rec, u, useButton(rec, u));
  return rows;
}

std::string gadgeteerTop(const Json& rec, const Derived& d) {
  // The DC is optional and shows as 0 when absent. The gadget limit grows by the number of free
  // gadgets: a maximum of 4 with 2 free ones reads "/ 6".
  std::string html = "<div class=\"tiles\">" + tile(n(d.gadDC.value_or(0)), "Gadget save DC", {.mag = true}) +
                     tile(d.overcharge > 0 ? "+" + n(d.overcharge) : "Lv 2", "Overcharge (Lightning)", {.mag = true}) +
                     tile(n(static_cast<long long>(allGadgets(rec).size())) + " / " +
                              n(gadgetMax(rec) + static_cast<long long>(freeGadgets(rec).size())),
                          "Gadgets") +
                     "</div>";
  std::string buttons;
  if (d.overcharge > 0) buttons += btn("Overcharge next hit (+" + n(d.overcharge) + ")", "overcharge", "", "sm");
  // The subclass pointer may be null, so it is tested before its key is read.
  if (const GadSub* sub = gadSub(rec); sub && sub->key == "quantum" && charLevel(rec) >= 3)
    buttons += btn("Cast Delay (free on Initiative)", "gspell", arg("spell", "Delay"), "sm");
  if (!buttons.empty()) html += "<div class=\"row\">" + buttons + "</div>";
  return html;
}

// The Hologrammer's points, and a button for each hologram spell the level reaches.
std::string hologramGroup(const Json& rec, const std::vector<TrackedUse>& classUses) {
  const GadSub* sub = gadSub(rec);
  const long long level = charLevel(rec);
  // An empty result makes the whole group vanish, so othersBody can call this for any class.
  if (!sub || sub->key != "holo" || level < 3) return {};
  for (const TrackedUse& u : classUses) {
    // The pool is found by its id among the tracked uses; if it is not there, the loop ends and no
    // group is drawn.
    if (u.id != "holo") continue;
    const long long left = resLeft(rec, u);
    std::string spells;
    // Each button sends its row's points as the cost and is disabled when the pool cannot pay:
    // with 2 points left, a 2-point spell can be cast and a 3-point one cannot.
    for (const HoloRow& r : HOLO_TABLE)
      if (r.level <= level)
        for (std::string_view spell : r.spells)
          spells += btn(std::string(spell) + " (" + n(r.points) + ")", "holo-cast",
                        arg("spell", spell) + arg("cost", r.points) + off(left < r.points), "sm");
    return group("Hologram Projector", "<div><span class=\"big\">" + n(left) + "</span> / " + n(u.max) +
                                           " Hologram points</div><div class=\"row\">" + spells + "</div>");
  }
  return {};
}

// Only gadget uses are passed in, since the Paladin's own pools are drawn here directly from the
// record instead of as tracked uses.
std::string paladinBody(const Json& rec, const std::vector<TrackedUse>& gadgetUses) {
  const long long cdM = cdMax(rec), level = charLevel(rec);
  // A maximum of 0 means the feature is not yet gained, so the hint takes the place of an empty
  // pip row.
  std::string cd =
      cdM > 0 ? pips(rec, "used.cd", cdM, {.magenta = true}) + "<div>" + n(cdLeft(rec)) + "/" + n(cdM) + " uses</div>"
              : std::string("<p class=\"hint\">Unlocks at level 3</p>");
  std::string html = "<div class=\"cols2\"><div><h3>Lay On Hands</h3>" + lohBlock(rec, false) +
                     "</div><div><h3>Channel Divinity</h3>" + cd + "</div></div><div class=\"row\">";
  // The Channel Divinity options draw on one pool, so this single test disables all their buttons
  // together.
  const bool none = cdLeft(rec) <= 0;
  html += btn("Channel Divinity", "cd-use", off(none), "sm");
  if (level >= 3) {
    const std::string oathKey = std::string(oath(rec).key);
    // The oath key only adds buttons; Divine Sense follows from level 3 whatever the oath.
    if (oathKey == "gamma")
      html += btn("Gamma Strike (1 CD)", "cd-use",
                  arg("name", "Gamma Strike \u2014 extra Gamma Blade attack") + off(none), "sm") +
              btn("Bond Gamma Blade (1 CD)", "cd-use", arg("name", "Gamma Blade bond") + off(none), "sm");
    if (oathKey == "sun") html += btn("Solar Flare (1 CD)", "cd-use", arg("name", "Solar Flare") + off(none), "sm");
    html += btn("Divine Sense (1 CD)", "cd-use", arg("name", "Divine Sense") + off(none), "sm");
  }
  html += "</div>";
  // Slot rows are collected apart from html so that group() can drop the heading when no slot
  // level has a maximum above 0.
  std::string slots;
  for (int l = 1; l <= 5; ++l) {
    const long long max = slotMax(rec, l);
    // Levels without slots get no row, so the rows shown need not run up to 5.
    if (max <= 0) continue;
    const long long left = slotLeft(rec, l);
    slots += "<div class=\"rrow\"><span class=\"ord\">" + ord(l) + "</span>" +
             pips(rec, "slots." + std::to_string(l), max, {.magenta = true}) + "<span>" + n(left) + "/" + n(max) +
             "</span>" + btn("Spend", "slot-spend", arg("lvl", l) + off(left <= 0), "sm") + "</div>";
  }
  html += group("Spell slots", slots);
  html += group("Gadget uses", useRows(rec, gadgetUses));
  return html;
}

// The body for any class but Paladin. The helpers return empty strings for whatever does not
// apply, so the pieces are joined without further tests.
std::string othersBody(const Json& rec, const Derived& d, const std::vector<TrackedUse>& classUses,
                       const std::vector<TrackedUse>& gadgetUses) {
  std::string html;
  const bool gadgeteer = d.cls == ClassKey::Gadgeteer;
  if (gadgeteer) html += gadgeteerTop(rec, d);
  html += hologramGroup(rec, classUses);
  html += group("Class features", useRows(rec, classUses, "holo"));
  html += group("Gadget uses", useRows(rec, gadgetUses));
  const Json* res = get(rec, "resources");
  // An empty array counts as no custom resources, just like a missing or malformed one.
  const bool hasCustom = res && res->is_array() && !res->empty();
  // The hint shows only when gadget uses and custom resources are both absent. Class features
  // listed above do not suppress it.
  if (!gadgeteer && gadgetUses.empty() && !hasCustom)
    html +=
        "<p class=\"hint\">This tool automates the Paladin and Gadgeteer. For other classes, track features as "
        "custom resources.</p>";
  return html;
}

// Gives a reference into the record itself, so what callers assign through it is a change to the
// character and belongs between remember() and commit().
Json& gadgOf(Sheet& sh) { return objectAt(sh.rec, "gadg"); }

// Applies a signed change and keeps the result between 0 and the maximum: with a maximum of 20, 18
// plus 5 gives 20, and 18 minus 30 gives 0. The "mac-full" action relies on this clamp, passing
// the whole maximum as the change and letting the excess be cut off.
void macChange(Sheet& sh, long long delta) {
  sh.remember("M.A.C.");
  gadgOf(sh)["macHp"] = clamp(macHp(sh.rec) + delta, 0LL, macMax(sh.rec));
  sh.commit();
}

// Damage and healing share this reader and differ only in the sign, -1 or +1, so the amount is
// typed without one.
void macAmount(Sheet& sh, const Json& a, long long sign) {
  const long long amount = amountOf(argText(a, "value"));
  // Returning here, before macChange calls remember(), keeps a zero amount from adding an undo
  // step that changes nothing.
  if (amount == 0) return;
  macChange(sh, sign * amount);
}

void droneHp(Sheet& sh, const Json& a) {
  const long long i = whole(argText(a, "i"));
  const long long step = whole(argText(a, "step"));
  // The index is checked against the number of drones the character has, not the stored list,
  // which may be shorter because drones are stored only once one is changed.
  if (i < 0 || i >= droneCount(sh.rec) || step == 0) return;
  sh.remember("drone");
  Json& drones = gadgOf(sh)["drones"];
  // Anything but an array is replaced, then the list is filled up to the wanted index. Changing
  // the third drone of an empty list stores three entries, the first two at full hit points.
  if (!drones.is_array()) drones = Json::array();
  while (static_cast<long long>(drones.size()) <= i) drones.push_back(Json{{"hp", DRONE_HP}, {"notes", ""}});
  // Take this reference only after the list has grown, since adding elements can move the existing
  // ones.
  Json& d = drones[static_cast<std::size_t>(i)];
  if (!d.is_object()) d = Json{{"hp", DRONE_HP}, {"notes", ""}};
  const Json* hp = present(d, "hp");
  // Missing hit points count as full, matching what the panel shows: a first step of -5 stores 5,
  // and +1 on a full drone stays at 10.
  d["hp"] = clamp((hp ? whole(*hp) : DRONE_HP) + step, 0LL, DRONE_HP);
  sh.commit();
}

void matrixUse(Sheet& sh, const std::string& option) {
  // The option arrives as action text, so it must match a name in UTILITY_OPTS, the same table the
  // panel makes its buttons from.
  const bool known =
      std::any_of(UTILITY_OPTS.begin(), UTILITY_OPTS.end(), [&](const UtilityOpt& o) { return o.name == option; });
  if (!known) return;
  sh.remember("Utility Matrix");
  // Only this option changes the record, by adding an active effect. The others still pass through
  // remember() and commit().
  if (option == "Forcefield Projector") {
    Json e = blankEffect("Forcefield Projector", "Utility Matrix \u2014 until the start of your next turn");
    e["oneShot"] = true;
    // A negative Intelligence modifier is raised to 0 so the field never lowers Armour Class. The
    // Utility Matrix panel repeats this formula in its hint; keep the two equal.
    e["ac"] = std::max(0LL, am(sh.rec, "int"));
    e["note"] = "VK p.75";
    Json& fx = sh.rec["effects"];
    if (!fx.is_array()) fx = Json::array();
    fx.push_back(std::move(e));
  }
  sh.commit();
}

// These names must match the ones the panels give to btn(), or a button will not reach its
// handler.
constexpr Action ACTIONS[] = {
    {"frame-temp",
     [](Sheet& sh, const Json&) {
       // The panel also disables the button while the frame is off; this test guards the action
       // itself.
       if (!frameActive(sh.rec)) return;
       sh.remember("temporary HP");
       // The amount equals the character's level, so a level 7 character is given 7.
       setTemp(sh.rec, charLevel(sh.rec));
       sh.commit();
     }},
    {"matrix-use", [](Sheet& sh, const Json& a) { matrixUse(sh, argText(a, "name")); }},
    {"mac-dmg", [](Sheet& sh, const Json& a) { macAmount(sh, a, -1); }},
    {"mac-heal", [](Sheet& sh, const Json& a) { macAmount(sh, a, +1); }},
    {"mac-full", [](Sheet& sh, const Json&) { macChange(sh, macMax(sh.rec)); }},
    {"drone-hp", droneHp},
};

}  // namespace

// The default branch labels any value other than the two short-rest kinds "Long Rest", so a new
// Recovery value needs its own case.
std::string recLabel(Recovery r) {
  switch (r) {
    case Recovery::Short:
      return "Short Rest";
    case Recovery::Short1:
      return "1 per Short Rest";
    default:
      return "Long Rest";
  }
}

// The pips are bound to the count spent under "gadg.used." and the use's id, while the text shows
// what is left. The control goes in unescaped, so it must be finished HTML.
std::string gRow(const Json& rec, const TrackedUse& use, const std::string& control) {
  return "<div class=\"rrow\"><span class=\"ell\">" + esc(use.name) + "</span>" +
         pips(rec, "gadg.used." + use.id, use.max, {.magenta = true}) + "<span class=\"faint\">" +
         n(resLeft(rec, use)) + "/" + n(use.max) + " \u00b7 " + recLabel(use.recovery) + "</span>" + control + "</div>";
}

std::string customResRows(const Json& rec) {
  const Json* list = get(rec, "resources");
  if (!list || !list->is_array()) return {};
  std::string rows;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& r = (*list)[i];
    // The list position addresses the resource both in the pip path and in the Edit button, as in
    // "resources.2.cur" for the third. Because cur holds what is left and not what is spent, the
    // pips are inverted, unlike those in gRow.
    const std::string at = "resources." + std::to_string(i) + ".cur";
    rows += "<div class=\"rrow\"><span class=\"ell\">" + esc(text(r, "name")) + "</span>" +
            pips(rec, at, wholeOf(r, {"max"}), {.invert = true}) + "<span class=\"faint\">" +
            esc(n(wholeOf(r, {"cur"})) + "/" + n(wholeOf(r, {"max"})) + " \u00b7 " + text(r, "recovery")) + "</span>" +
            btn("Edit", "res-edit", arg("i", static_cast<long long>(i)), "sm") + "</div>";
  }
  return rows;
}

Panel resourcesPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Derived& d = ctx.derived;
  const std::vector<TrackedUse> classUses = classResDefs(rec), gadgetUses = gadgetResDefs(rec);
  // The class picks the main body; custom resources and the button to add one follow for every
  // class.
  std::string body =
      d.cls == ClassKey::Paladin ? paladinBody(rec, gadgetUses) : othersBody(rec, d, classUses, gadgetUses);
  body += group("Custom", customResRows(rec));
  body += "<div class=\"row\">" + btn("+ Custom resource", "res-new", "", "sm") + "</div>";
  PanelOpts o;
  o.w = 6;
  o.accent = true;
  o.id = "resources";
  // The summary is set for these two classes only; for others it keeps its default.
  if (d.cls == ClassKey::Paladin)
    o.sum = "LoH " + n(lohLeft(rec)) + "/" + n(lohMax(rec)) + " \u00b7 CD " + n(cdLeft(rec)) + "/" + n(cdMax(rec));
  else if (d.cls == ClassKey::Gadgeteer) o.sum = "gadget DC " + n(d.gadDC.value_or(0));
  return panel(rec, "play", "Resources", body, o);
}

std::optional<Panel> prototypePanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Json* g = get(rec, "gadg");
  const std::string proto = g ? text(*g, "proto") : "";
  // Both conditions are needed: a prototype left in the record of another class brings up no
  // panel.
  if (ctx.derived.cls != ClassKey::Gadgeteer || proto.empty()) return std::nullopt;
  const long long level = charLevel(rec);
  PanelOpts o;
  o.w = 6;
  o.accent = true;
  std::string body, title;
  if (proto == "frame") {
    title = "Experimental Frame";
    const bool worn = frameActive(rec);
    body = "<div class=\"row\">" + checkField(rec, "Wearing the frame (Bonus Action to don or doff)", "gadg.frameOn") +
           (worn ? "<span class=\"badge\">AC 10 + Dex + Int</span>" : "<span class=\"badge warn\">Not worn</span>") +
           "</div><div class=\"row\">" +
           btn("Start of turn: gain " + n(level) + " temp HP", "frame-temp", off(!worn), "sm") + "</div>" +
           "<p class=\"hint\">The frame counts as Heavy armour: it replaces worn armour for Armour Class, and a Shield "
           "still works. At the start of each of your turns you gain temporary hit points equal to your level (they "
           "don't stack). Integrated melee weapons may use Intelligence: set the attack's Ability.</p>";
    o.sum = worn ? "worn" : "not worn";
  } else if (proto == "mac") {
    title = "M.A.C.";
    const long long hp = macHp(rec), max = macMax(rec);
    // Guards the division when the maximum is 0. The ratio picks the bar's colour once hit points
    // are above 0: 10 of 20 is amber, 11 of 20 is good.
    const double ratio = max > 0 ? static_cast<double>(hp) / static_cast<double>(max) : 0;
    LooseNumber amount;
    amount.value = "5";
    amount.min = 0;
    // Mace damage adds 2 to the Intelligence modifier, so a modifier of 3 reads "1d6+5".
    const std::string intMod = n(2 + am(rec, "int"));
    const std::string atk = sMod(gadAtk(rec));
    body = "<div><span class=\"big" + std::string(hp == 0 ? " bad" : "") + "\">" + n(hp) + "</span> / " + n(max) +
           " HP \u00b7 AC 15 \u00b7 Speed 30 ft</div>";
    if (hp == 0) body += "<span class=\"badge bad\">0 HP \u2014 Utilize to patch it up (Incapacitated)</span>";
    body += bar(static_cast<double>(hp), static_cast<double>(max), hp == 0 ? "bad" : ratio <= 0.5 ? "amber" : "good");
    body += "<div class=\"row\">" + looseNumber("Amount", MAC_AMOUNT, amount) +
            btn("Damage", "mac-dmg", fromField(MAC_AMOUNT), "danger") +
            btn("Heal", "mac-heal", fromField(MAC_AMOUNT), "primary") + btn("Full", "mac-full", "", "sm") + "</div>";
    body += whyRow("Integrated Mace", atk + " to hit \u00b7 1d6+" + intMod + " bludgeoning") +
            whyRow("Integrated Phaser", atk + " to hit \u00b7 2d4 lightning");
    body += "<p class=\"hint\">" +
            esc("It acts on your turn when you command it (a Bonus Action), otherwise it takes the Dodge action; its "
                "Defensive Protocol lets it take a hit meant for you. Hit Point Dice: " +
                n(level) + "d8. Rebuilding it costs 250 CR.") +
            "</p>";
    o.sum = n(hp) + "/" + n(max) + " HP";
  } else if (proto == "matrix") {
    title = "Utility Matrix";
    body = "<div class=\"row\">";
    // The summary becomes a title attribute added by hand after the arguments, which is why it
    // needs its own leading space and escaping.
    for (const UtilityOpt& opt : UTILITY_OPTS)
      body += btn(opt.name, "matrix-use", arg("name", opt.name) + " title=\"" + esc(opt.summary) + "\"", "sm");
    body += "</div><p class=\"hint\">" +
            esc("Each is a Bonus Action and can't be used again until the end of your next turn. The Forcefield "
                "Projector adds +" +
                n(std::max(0LL, am(rec, "int"))) + " AC as an active effect; end it at the start of your next turn.") +
            "</p>";
  } else {
    // An unrecognised prototype key gives no panel instead of an empty one.
    return std::nullopt;
  }
  // The id comes from the title, so each prototype has its own panel id, and rewording a title
  // changes it.
  o.id = slug(title);
  return panel(rec, "play", title, body, o);
}

std::optional<Panel> dronesPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const long long count = droneCount(rec);
  if (count <= 0) return std::nullopt;
  const bool omega = charLevel(rec) >= 14;
  const Json* g = get(rec, "gadg");
  const Json* stored = g ? get(*g, "drones") : nullptr;
  std::string body;
  for (long long i = 0; i < count; ++i) {
    // The stored list may be missing or shorter than the count. Such a drone is drawn at full hit
    // points, the same fallback droneHp uses when it first stores one.
    const Json* d = stored && stored->is_array() ? at(*stored, static_cast<std::size_t>(i)) : nullptr;
    const Json* hp = d ? present(*d, "hp") : nullptr;
    const std::string idx = arg("i", i);
    body += "<div class=\"rrow\"><b>Drone " + n(i + 1) + "</b><span>" + n(hp ? whole(*hp) : DRONE_HP) +
            "/10 HP \u00b7 AC 13 \u00b7 Fly 40</span><span>" + btn("\u22121", "drone-hp", idx + arg("step", -1), "sm") +
            btn("\u22125", "drone-hp", idx + arg("step", -5), "sm danger") +
            btn("+1", "drone-hp", idx + arg("step", 1), "sm") + "</span></div>";
  }
  // The attack bonus is the Intelligence modifier plus 2, but at least 5: a modifier of 2 would
  // give 4 and is raised to 5, while 4 gives 6.
  const long long b = std::max(5LL, am(rec, "int") + 2);
  body += whyRow("Intelligent Blaster", sMod(b) + " to hit \u00b7 " + (omega ? "2d6" : "2d4") + " radiant") +
          whyRow("Revival Protocol", std::string(omega ? "4d8" : "2d8") + " HP \u00b7 once per day per drone") +
          whyRow("Shield Projector", std::string("+1") + (omega ? "d8" : "d6") + " AC against the next hit");
  body +=
      "<p class=\"hint\">Each drone is all three kinds at once. The blaster uses your Intelligence, but never "
      "less than the stat block's +5.</p>";
  PanelOpts o;
  o.w = 6;
  o.id = "drones";
  o.sum = n(count) + (count == 1 ? " drone" : " drones");
  return panel(rec, "play", "Drones", body, o);
}

ActionTable classResourceActions() { return ACTIONS; }

}  // namespace vk
