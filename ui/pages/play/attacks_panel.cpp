/*
 * Draws the attack list of a character as HTML cards and wraps them in one full-width panel.
 * attacksPanel reads the record's "attacks" array, puts the condition lines and the Extra Attack
 * note on top, and has attackCard build one card for each entry. The numbers come from the rules
 * functions, fed with the attack basis in ctx.derived, so that basis must be filled before a card
 * is built. Buttons refer to an attack by its position in the array, which has to match the record
 * being drawn.
 */
#include "ui/pages/play/attacks_panel.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/weapon_props.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/item_attacks.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/parts/conditions.hpp"
#include "ui/rail/rail.hpp"

namespace vk {

namespace {

constexpr int COOLDOWN_PAGE = 161;

// The mastery a "Mastery" button explains: the text without a parenthesised tail, when it names a
// mastery property.
bool knownMastery(std::string_view mastery) {
  // Without a parenthesis find returns npos and substr keeps the whole text. "Topple (DC 13)" is
  // cut to "Topple" and then trimmed, so the blank before the parenthesis does not spoil the
  // match.
  const std::string_view bare = trimmed(mastery.substr(0, mastery.find('(')));
  for (const PropSummary& p : MASTERY_PROPS)
    if (equalsNoCase(p.name, bare)) return true;
  return false;
}

std::string partValue(const DmgPart& p) {
  // Dice with a flat part of 0 show the dice alone, so 1d8 stays "1d8"; a part without dice is
  // shown as a signed number.
  if (!p.dice.empty()) return p.dice + (p.flat ? plus(p.flat) : "");
  return sMod(p.flat);
}

// The attack's own item, when it is a destructible stack the card can spend.
const Json* stackItem(const ItemIndex& idx, const Json& attack) {
  // A null result means the card gets no "Used one" button, either because the attack lacks the
  // property or because no item is found for it.
  return hasProp(attack, "destructible") ? attackItem(idx, attack) : nullptr;
}

std::string attackCard(const PageCtx& ctx, const std::string& riders, std::size_t i, const Json& a) {
  // The attack basis and its item index are dereferenced without a test, so both must be set
  // whenever the record holds an attack.
  const AttackBasis& ab = *ctx.derived.atk;
  const ItemIndex& idx = *ab.basis.items;
  const AttackLive live = attackLive(idx, a);
  const auto index = static_cast<long long>(i);
  std::string card =
      "<div class=\"atk-card" + std::string(live.live ? "" : " off") + "\" data-key=\"atk" + std::to_string(i) + "\">";
  if (!live.live)
    card += "<p class=\"note warn\">" + esc(live.why + " \u2014 this attack can't be used right now.") + "</p>";

  // Name, properties and mastery are player text; they are gathered raw here and escaped once,
  // where they enter the markup.
  const std::string name = text(a, "name");
  std::string meta = uppered(atkAbility(a, ab.basis.scores));
  if (const std::string props(trimmed(text(a, "props"))); !props.empty()) meta += " \u00b7 " + props;
  const std::string mastery(trimmed(text(a, "mastery")));
  if (!mastery.empty()) meta += " \u00b7 Mastery: " + mastery;
  card += "<div class=\"atk-title\"><b class=\"atk-name\">" + esc(name.empty() ? "Unnamed attack" : name) +
          "</b><small class=\"atk-meta\">" + esc(meta) + "</small></div>";

  // The damage total, the "Includes" hint and the crit line all read this one list, so they cannot
  // disagree about what the attack deals.
  const std::vector<DmgPart> parts = dmgParts(ab, a);
  const std::string type(trimmed(text(a, "type")));
  // Rider dice stand beside the to-hit number in their own span, because dice cannot be folded
  // into a fixed modifier.
  card += "<div class=\"atk-nums\"><div class=\"atk-hit\"><b>" + esc(sMod(atkToHit(ab, a))) + "</b>" +
          (riders.empty() ? "" : "<span class=\"acc\">" + esc(riders) + "</span>") +
          (ctx.derived.cond.attackDis.empty() ? "" : "<span class=\"badge warn\">Disadvantage</span>") +
          "<small>TO HIT</small></div><div class=\"atk-dmg\"><b>" + esc(dmgString(parts)) + "</b><small>" +
          esc(type.empty() ? "damage" : type) + "</small></div></div>";

  // Names just the damage parts beyond the weapon's own, the ability modifier and the weapon
  // bonus. The last two are told by their exact label, so a label reworded where the parts are
  // made must be changed here too.
  std::string extra;
  for (const DmgPart& p : parts)
    if (!p.weapon && p.label != "Ability modifier" && p.label != "Weapon bonus")
      extra += (extra.empty() ? "" : " \u00b7 ") + isolated(p.label) + esc(" (" + partValue(p) + ")");
  if (!extra.empty()) card += "<p class=\"hint\">Includes " + extra + "</p>";
  if (const std::string crit = critString(parts); !crit.empty())
    card += "<p class=\"hint crit\">" + esc("Crit " + crit) + "</p>";
  if (hasProp(a, "cooldown"))
    card += "<p class=\"hint\">Cooldown: fires once per action, however many attacks you make. " +
            pageRef(COOLDOWN_PAGE) + "</p>";

  card += "<div class=\"row\">" + btn("Why?", "atk-why", arg("i", index), "sm");
  // The button sends the full mastery text, including a parenthesised tail, although the check
  // ignored that tail.
  if (knownMastery(mastery)) card += btn("Mastery", "mastery-info", arg("name", mastery), "sm");
  card += btn("Edit", "atk-edit", arg("i", index), "sm");
  if (const Json* stack = stackItem(idx, a)) {
    // A negative stored quantity is shown as 0. At 0 the button stays in view but disabled. Its
    // "i" is the item's index from the item index, whereas the "i" of Why? and Edit is the
    // attack's position.
    const long long qty = std::max(0LL, wholeOf(*stack, {"qty"}));
    card += btn("Used one \u2014 " + std::to_string(qty) + " left", "item-use",
                arg("i", idx.indexOf(*stack)) + (qty == 0 ? " disabled" : ""), "sm");
  }
  // Closes the button row first, then the card.
  return card + "</div></div>";
}

}  // namespace

Panel attacksPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Json* list = get(rec, "attacks");
  const std::size_t n = list && list->is_array() ? list->size() : 0;
  const long long k = attacksPerAction(ctx.derived);
  // What the marked conditions do to every attack: the lines stand above the cards.
  std::string body = actionsLine(ctx.derived.cond, true) + attackDisLine(ctx.derived.cond, true);
  if (k > 1)
    body += "<p class=\"note\"><b>Extra Attack:</b> you make " + std::to_string(k) +
            " attacks each time you take the Attack action.</p>";
  if (n > 0) {
    // The rider text depends on the live effects and not on the attack, so it is worked out once
    // and shared by the cards.
    const std::string riders = riderText(effDice(ctx.derived.basis().live, "atkDice"));
    body += "<div class=\"atk-cards\">";
    for (std::size_t i = 0; i < n; ++i) body += attackCard(ctx, riders, i, (*list)[i]);
    body += "</div>";
  } else {
    body +=
        "<p class=\"hint\">No attacks yet. Add one from the weapon catalogue in Equipment, or create a custom "
        "attack.</p>";
  }
  body += "<div class=\"row\">" + btn("+ Custom attack", "atk-add", "", "sm") +
          btn("Add from catalogue", "weapon-catalogue", "", "sm") +
          "</div><p class=\"hint\">You roll the dice; these are the numbers to add. The first three ready attacks "
          "also sit in the rail.</p>";
  PanelOpts o;
  o.w = 12;
  o.id = "attacks";
  o.sum = n == 0 ? "none" : std::to_string(n) + (n == 1 ? " attack" : " attacks");
  // With two attacks listed and k = 2 the summary reads "2 attacks · ×2 per Attack action"; with k
  // = 1 the second half is left out.
  if (k > 1) o.sum += " \u00b7 \u00d7" + std::to_string(k) + " per Attack action";
  return panel(rec, "play", "Attacks", body, o);
}

}  // namespace vk
