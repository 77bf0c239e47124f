// The Weapons panel: one card per ship weapon with the player's own to-hit and damage, the
// ammunition it has left, and the weapon properties and Mega-scale masteries for reference.
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/ship_fitout.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/ship_combat.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/pages/ship/ship_panels.hpp"

namespace vk {

namespace {

// The fallback applies when the name is blank after trimming. Any other name comes back as stored,
// spaces included and unescaped, so weaponCard escapes the result before it goes into markup.
std::string shownName(const Json& w) {
  const std::string name = text(w, "name");
  return trimmed(name).empty() ? std::string("Unnamed weapon") : name;
}

// The position i is sent with the attack and damage buttons, and the handlers look it up again in
// ship.weapons. It therefore has to be the weapon's place in the stored list, not a place in a
// filtered or sorted one.
std::string weaponCard(const Json& w, std::size_t i, const Derived& d) {
  const ShipWeaponNumbers n = shipWeaponNumbers(w, d);
  const std::string name = esc(shownName(w));
  std::string meta;
  // Blank parts are skipped so the commas stay right: kind "gun" with no range and the frame flag
  // set gives "gun, frame". The parts are joined raw and escaped once, where meta enters the card.
  for (const std::string& part : {text(w, "kind"), text(w, "range"), std::string(flagOf(w, {"frame"}) ? "frame" : "")})
    if (!trimmed(part).empty()) meta += (meta.empty() ? "" : ", ") + part;
  const long long idx = static_cast<long long>(i);
  std::string row =
      btn(sMod(n.toHit), "shipw-atk", arg("i", idx) + " aria-label=\"Attack with " + name + ", " + sMod(n.toHit) + "\"",
          "primary shipw-hit");
  // The name was escaped at the top, so it goes into the label as it is; escaping it again would
  // show entity codes. The damage text is raw and still needs esc inside the attribute.
  if (!n.damage.empty())
    row += btn(n.damage, "shipw-dmg", arg("i", idx) + " aria-label=\"Damage for " + name + ", " + esc(n.damage) + "\"",
               "sm");
  const std::string mastery = text(w, "mastery");
  // A mastery found in the table becomes a button carrying the table's own spelling, which the
  // ship-mastery action looks up again. Other text is shown as plain faint text, and a lone dash
  // counts as no mastery.
  if (const ShipRuleNote* m = findShipMastery(trimmed(mastery)))
    row += "<button type=\"button\" class=\"pref\" data-act=\"ship-mastery\"" + arg("v", m->name) + ">" + esc(m->name) +
           "</button>";
  else if (!trimmed(mastery).empty() && trimmed(mastery) != "\u2014")
    row += "<span class=\"faint\">" + esc(mastery) + "</span>";
  if (usesAmmunition(w))
    row += "<span class=\"faint\">" + std::to_string(ammoCount(w).value_or(0)) + " ammunition</span>";
  return "<div class=\"shipw-card\"><div class=\"shipw-head\"><span class=\"shipw-name\">" + name +
         "</span><span class=\"faint\">" + esc(meta) + "</span></div><div class=\"row\">" + row + "</div></div>";
}

// Returns a pointer into the record, so use it before anything changes the weapon list. It is null
// when the click names no weapon, and the list is dereferenced only once an index was found.
const Json* weaponAt(const Sheet& sh, const Json& a) {
  const Json* list = getPath(sh.rec, "ship.weapons");
  const auto i = argIndex(a, list);
  return i ? &(*list)[*i] : nullptr;
}

// Has three outcomes: a weapon without an ammunition count just announces its bonus, a count of
// zero or less refuses, and any other count drops by one. With 3 left, 2 is stored and the message
// ends in "2 ammo left".
void attack(Sheet& sh, const Json& a) {
  const auto i = argIndex(a, getPath(sh.rec, "ship.weapons"));
  if (!i) return;
  const Json& w = sh.rec["ship"]["weapons"][*i];
  const ShipWeaponNumbers n = shipWeaponNumbers(w, derive(sh.rec));
  const std::string head = shipWeaponName(w) + ": " + sMod(n.toHit) + " to hit";
  const std::optional<long long> ammo = ammoCount(w);
  if (!ammo) {
    sh.toast(head);
    return;
  }
  if (*ammo <= 0) {
    sh.toast("Out of ammunition");
    return;
  }
  // The undo step has to be taken before the count is written, or undo would bring back the
  // already reduced number. The refusals above return earlier, so they leave no undo step.
  sh.remember("ammunition");
  sh.rec["ship"]["weapons"][*i]["ammo"] = *ammo - 1;
  sh.commit();
  sh.toast(head + " \u00b7 " + std::to_string(*ammo - 1) + " ammo left");
}

std::string propsBody() {
  std::string body = "<div class=\"dsec\"><h4>Properties</h4>";
  for (const ShipRuleNote& p : SHIP_WPN_PROPS) body += "<p><b>" + esc(p.name) + "</b> " + esc(p.text) + "</p>";
  body += "</div><div class=\"dsec\"><h4>Mastery (Mega scale)</h4>";
  for (const ShipRuleNote& m : SHIP_MASTERY) body += "<p><b>" + esc(m.name) + "</b> " + esc(m.text) + "</p>";
  return body + "</div><p class=\"hint\">VK p.212-213.</p>";
}

// The names here must match the action names on the buttons that weaponCard and shipWeaponsPanel
// draw.
constexpr Action ACTIONS[] = {
    {"shipw-atk", attack},
    {"shipw-dmg",
     [](Sheet& sh, const Json& a) {
       const Json* w = weaponAt(sh, a);
       if (!w) return;
       // Damage is worked out again from the current record instead of being read from the button.
       // Nothing is changed, so there is no undo step or commit.
       const std::string dmg = shipWeaponNumbers(*w, derive(sh.rec)).damage;
       if (!dmg.empty()) sh.toast(shipWeaponName(*w) + ": roll " + dmg + " Mega damage");
     }},
    {"ship-mastery",
     [](Sheet& sh, const Json& a) {
       const ShipRuleNote* m = findShipMastery(argText(a, "v"));
       if (!m) return;
       sh.openDlg(std::string(m->name) + " (ship mastery)",
                  "<p>" + esc(m->text) +
                      "</p><p class=\"hint\">Usable only if a feature such as Weapon Mastery unlocks it for you "
                      "(VK p.213).</p>");
     }},
    {"ship-props", [](Sheet& sh, const Json&) { sh.openDlg("Ship weapon properties & mastery", propsBody()); }},
};

}  // namespace

Panel shipWeaponsPanel(const PageCtx& ctx) {
  const Json& weapons = listOf(shipOf(ctx.rec), "weapons");
  std::string body;
  // The loop index is handed on as the weapon's identity for clicks, so entries must not be
  // skipped or reordered without passing on their original index.
  for (std::size_t i = 0; i < weapons.size(); ++i) body += weaponCard(weapons[i], i, ctx.derived);
  if (weapons.empty()) body += "<p class=\"hint\">No weapons installed. Add them under Fit-out.</p>";
  body += "<div class=\"row\">" + btn("Properties & mastery", "ship-props", "", "sm") +
          "</div><p class=\"hint\">Mega damage (×100). Attacks use your Proficiency Bonus and Dex (Str for melee); "
          "firing an Ammunition weapon spends one.</p>";
  PanelOpts o;
  o.w = 5;
  o.id = "ship-weapons";
  o.sum = std::to_string(weapons.size()) + (weapons.size() == 1 ? " weapon" : " weapons");
  return panel(ctx.rec, SHIP_PAGE, "Weapons", body, o);
}

ActionTable shipWeaponActions() { return ACTIONS; }

}  // namespace vk
