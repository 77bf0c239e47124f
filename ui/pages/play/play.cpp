// The At the table page: what a player needs every turn.
#include "ui/pages/play/play.hpp"

#include "common/join.hpp"
#include "common/num.hpp"
#include "rules/data/conditions.hpp"
#include "rules/data/spells.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/notes.hpp"
#include "ui/pages/play/ability_ring.hpp"
#include "ui/pages/play/attacks_panel.hpp"
#include "ui/pages/play/defence_panel.hpp"
#include "ui/pages/play/features_digest.hpp"
#include "ui/pages/play/grafts_panel.hpp"
#include "ui/pages/play/skills_panel.hpp"
#include "ui/parts/class_resources.hpp"
#include "ui/parts/conditions.hpp"
#include "ui/parts/hit_points.hpp"

#include <optional>

namespace vk {

namespace {

// A Paladin's prepared and granted spells that leave an effect or a smite, one button each.
std::string quickCasts(const Json& rec) {
  // Other classes get an empty string, so the effects panel has no row of cast buttons for them.
  if (classKey(rec) != ClassKey::Paladin) return {};
  // An empty reason means casting is possible. Otherwise each button is disabled and carries the
  // reason as its tooltip. The attribute text starts with a blank because it is appended directly
  // to the name argument.
  const std::string blocked = castBlocked(rec);
  const std::string attrs = blocked.empty() ? "" : " disabled title=\"" + esc(blocked) + "\"";
  std::string row;
  // A prepared name that the spell data does not know is passed over, as is a spell with neither
  // an effect nor a smite.
  for (const std::string& name : preparedAll(rec))
    if (const Spell* s = findSpell(name); s && (s->effect || s->smite))
      row += btn(name, "quick-cast", arg("name", name) + attrs, "sm");
  return row.empty() ? row : "<div class=\"row\">" + row + "</div>";
}

// One card per effect in list order, dimmed when off, then the buttons that add or end effects.
Panel activeEffectsPanel(const Json& rec) {
  // Anything but an array is treated as an empty list, which leads to the hint and the summary
  // "none active".
  const Json* list = get(rec, "effects");
  const std::size_t n = list && list->is_array() ? list->size() : 0;
  std::string body;
  std::size_t on = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Json& e = (*list)[i];
    // A missing "active" field means off.
    const Json* active = get(e, "active");
    const bool isOn = active && truthy(*active);
    if (isOn) ++on;
    // Bindings and buttons address an effect by its position in the array: the second card uses
    // "effects.1.active" and i = 1. Skipping or sorting cards must not change these numbers, or a
    // click would reach another effect.
    const std::string at = "effects." + std::to_string(i);
    const long long index = static_cast<long long>(i);
    body += "<div class=\"fx-card" + std::string(isOn ? "" : " off") + "\"><div class=\"fx-head\">";
    body += "<input type=\"checkbox\" data-bind=\"" + esc(at) + ".active\" aria-label=\"Active\"" +
            (isOn ? " checked" : "") + ">";
    body += "<span class=\"fx-name\">" + esc(text(e, "name")) + "</span>";
    if (flag(e, "oneShot")) body += "<span class=\"badge\">one shot</span>";
    if (flag(e, "conc")) body += "<span class=\"badge\">conc.</span>";
    body += btn("Edit", "fx-edit", arg("i", index), "sm") + btn("Remove", "fx-del", arg("i", index), "sm");
    // The summary line comes from the same function that describes feat and item bonuses in the
    // digest.
    body += "</div><div class=\"fx-sum\">" + esc(fxSummary(e)) + "</div>";
    if (std::string source = text(e, "source"); !source.empty())
      body += "<div class=\"hint\">" + esc(source) + "</div>";
    body += "</div>";
  }
  // Depends on the length of the list, not on how many are on, so effects that are all off still
  // appear as dimmed cards.
  if (n == 0) body += "<p class=\"hint\">Nothing active. Cast a prepared spell or add a manual effect.</p>";
  body += quickCasts(rec);
  body += "<div class=\"row\">" + btn("+ Manual effect", "fx-new", "", "sm");
  // End all is offered only while at least one effect is on.
  if (on > 0) body += btn("End all", "fx-clear", "", "sm");
  body +=
      "</div><p class=\"hint\">Whatever is switched on here counts in Armour Class, to-hit, damage and saves, "
      "in the rail as well.</p>";
  PanelOpts o;
  o.w = 6;
  o.id = "active-effects";
  o.sum = on == 0 ? "none active" : std::to_string(on) + " active";
  return panel(rec, "play", "Active effects", body, o);
}

// The same chips as the rail's, with all that the marked conditions do: the lines for the rolls and
// numbers they touch, then what else each means at the table.
Panel conditionsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  // The effects of the conditions are taken from the derived numbers, so these lines rest on the
  // same result as the attack and defence panels.
  const ConditionEffects& fx = ctx.derived.cond;
  std::string body = conditionChips(rec) + "<div class=\"row\">" + addConditionButton() + "</div>";
  body += actionsLine(fx, true) + attackDisLine(fx, true) + checkDisLine(fx, true) + saveLines(fx, true) +
          speedLine(fx, true);
  const std::vector<std::string> marked = markedConditions(rec);
  // A marked name that is not in the condition data, or that has no note, gets no paragraph here
  // but still counts in the summary below.
  for (const std::string& name : marked)
    if (const Condition* c = findCondition(name); c && !c->note.empty())
      body += "<p class=\"hint\"><b>" + esc(name) + ".</b> " + esc(c->note) + "</p>";
  if (marked.empty())
    body += "<p class=\"hint\">Mark what the fight does to you; each condition shows its effect on the numbers it "
            "touches, here and in the rail.</p>";
  PanelOpts o;
  o.w = 6;
  o.id = "conditions";
  o.sum = marked.empty() ? "none" : joinText(marked, ", ");
  return panel(rec, "play", "Conditions", body, o);
}

// Three marks of a death-save counter: filled with sign while below the count, else empty.
std::string marks(long long count, std::string_view sign, std::string_view cls) {
  // Exactly three marks are drawn whatever the count: 2 gives two signs and one dot, a count above
  // 3 fills all three, and 0 or less fills none.
  std::string html;
  for (long long i = 0; i < 3; ++i)
    html += i < count ? "<i class=\"mark " + std::string(cls) + "\">" + std::string(sign) + "</i>"
                      : std::string("<i class=\"mark\">\u00b7</i>");
  return html;
}

// One counter's row: its name, its marks and both steps, each shut while it can go no further.
std::string deathRow(std::string_view name, std::string_view field, long long count, std::string_view sign,
                     std::string_view cls) {
  // Any field other than "s" is worded as a failure. The name, sign and class go into the markup
  // unescaped, so callers must pass fixed text.
  const std::string what = field == "s" ? "success" : "failure";
  std::string row =
      "<div class=\"row death\"><span class=\"dname\">" + std::string(name) + "</span>" + marks(count, sign, cls);
  // Both buttons send the same action and differ by the step, -1 or 1. Taking back is disabled at
  // 0 and marking at 3, which keeps the clicks within 0 to 3.
  row += btn("\u2212", "death-adj",
             arg("field", field) + arg("step", -1) + (count > 0 ? "" : " disabled") + " aria-label=\"Take back a " +
                 what + "\"",
             "sm");
  row += btn("+", "death-adj",
             arg("field", field) + arg("step", 1) + (count < 3 ? "" : " disabled") + " aria-label=\"Mark a " + what + "\"",
             "sm");
  return row + "</div>";
}

// While down, or while any mark is left: the marks with their steps, Natural 20 and Reset; once the
// count has ended, "Stable" or "Dead" (with Undo at hand) instead.
std::optional<Panel> deathSavesPanel(const Json& rec) {
  const long long s = deathCount(rec, "s"), f = deathCount(rec, "f");
  // All three must hold for the panel to go away. A character back above 0 hit points with one
  // failure left still sees it, and so can still reach Reset.
  if (hpCur(rec) > 0 && s == 0 && f == 0) return std::nullopt;
  std::string body;
  // Dead is tested before stable, so it wins should both hold. Neither state shows the counters,
  // Natural 20 or Reset; the dead state offers Undo as the way back.
  if (isDead(rec)) {
    body = "<p class=\"death-state bad\">Dead</p><div class=\"row\">" + btn("Undo", "undo", "", "sm") + "</div>";
  } else if (isStable(rec)) {
    body = "<p class=\"death-state ok\">Stable</p><p class=\"hint\">You stay at 0 hit points until healed. Damage "
           "starts the count again with a failure.</p>";
  } else {
    // The letters "s" and "f" are the same field names that deathCount reads above, and the
    // buttons send them back with each step.
    body = deathRow("Successes", "s", s, "\u2713", "ok") + deathRow("Failures", "f", f, "\u2715", "bad") +
           "<div class=\"row\">" + btn("Natural 20", "death-nat20", "", "sm") + btn("Reset", "death-reset", "", "sm") +
           "</div><p class=\"hint\">Roll a d20: 10 or more is a success, and three make you stable. A natural 20 "
           "brings you back with 1 hit point; a natural 1 counts as two failures. Damage taken at 0 hit points is "
           "one failure (two on a Critical Hit), and the sheet marks it for you.</p>";
  }
  PanelOpts o;
  o.w = 12;
  o.accent = true;
  o.id = "death-saves";
  return panel(rec, "play", "Death saves", body, o);
}

// Hit Dice and the two rests; each rest shows what it will change before anything is applied.
Panel restsPanel(const Json& rec) {
  // The three values are read once and used in both the hint and the summary, so the two show the
  // same dice.
  const long long left = hitDiceLeft(rec), total = hitDiceTotal(rec), size = hitDieSize(rec);
  const std::string dice = std::to_string(left) + " of " + std::to_string(total) + " d" + std::to_string(size);
  // The fields edit the stored values by path, and the label of the first comes from maxHpLabel
  // because its wording depends on the record.
  std::string body = "<div class=\"fgrid\">" + nField(rec, maxHpLabel(rec), "hp.max") +
                     nField(rec, "Hit Dice left", "hd.left") + nField(rec, "Hit Dice total", "hd.total") +
                     "</div><div class=\"row\">" + btn("Short Rest", "rest", arg("long", "0"), "primary") +
                     btn("Long Rest", "rest", arg("long", "1"), "magenta") + "</div>";
  // The sentence is put together as plain text and escaped as a whole. With 3 of 5 ten-sided dice
  // left it says "3 of 5 d10 left".
  body += "<p class=\"hint\">" +
          esc("Both rests show what will change before anything is applied. Spending a Hit Die asks for the number "
              "you rolled: " +
              dice + " left, with your Constitution modifier (" + sMod(am(rec, "con")) + ") added to each.") +
          "</p>";
  PanelOpts o;
  o.w = 6;
  o.id = "rests-hit-points";
  // The same example gives "3/5 d10 unspent".
  o.sum = std::to_string(left) + "/" + std::to_string(total) + " d" + std::to_string(size) + " unspent";
  return panel(rec, "play", "Rests & hit points", body, o);
}

}  // namespace

void buildPlayPage(const PageCtx& ctx, PageOut& out) {
  // Taking an optional lets panels that are always there and panels that may be absent go through
  // one call; an empty one is dropped and leaves no gap.
  auto add = [&out](std::optional<Panel> p) {
    if (p) out.panels.push_back(std::move(*p));
  };
  // The calls set the order of the panels on the page, so moving a line moves its panel. Death
  // saves come before the attacks, and the player's own block stays last.
  add(abilitiesPanel(ctx));
  add(playSkillsPanel(ctx));
  add(defencePanel(ctx));
  add(conditionsPanel(ctx));
  add(deathSavesPanel(ctx.rec));
  add(attacksPanel(ctx));
  add(graftsPanel(ctx));
  add(resourcesPanel(ctx));
  add(prototypePanel(ctx));
  add(dronesPanel(ctx));
  add(activeEffectsPanel(ctx.rec));
  add(restsPanel(ctx.rec));
  add(featuresDigestPanel(ctx));
  add(customBlock(ctx.rec, "play"));
}

// The table holds no entries: the actions named by the buttons on this page, such as "rest" or
// "death-adj", are not bound here.
ActionTable playActions() { return {}; }

}  // namespace vk
