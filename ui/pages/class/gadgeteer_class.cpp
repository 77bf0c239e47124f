/*
 * Builds the class page's panels as HTML: level table, set-up, AI skills, prototype, subclass and
 * features. Nothing here changes the record. Select fields are bound to paths under gadg, and
 * buttons carry an action name with arguments for handlers elsewhere. Totals and limits are worked
 * out afresh from the record and the derived numbers on each drawing, through engine functions
 * such as aiSkillMax and resLeft that the handlers also use, so what is shown and what is allowed
 * agree.
 */
#include "ui/pages/class/gadgeteer_class.hpp"

#include "common/join.hpp"
#include "common/num.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/pages/class/class_basics.hpp"
#include "ui/pages/class/level_step.hpp"
#include "ui/pages/class/level_track.hpp"
#include "ui/parts/class_resources.hpp"

#include <algorithm>

namespace vk {

namespace {

constexpr std::string_view PAGE = "class";
std::string n(long long v) { return std::to_string(v); }

// Entries that are not strings are skipped, as the ai-skill handler does, so both count the same
// skills against the limit.
std::vector<std::string> aiChosen(const Json& rec) {
  std::vector<std::string> out;
  if (const Json* g = get(rec, "gadg"))
    for (const Json& s : listOf(*g, "aiSkills"))
      if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

// Counts the list's entries without looking inside them; a record with no gadg has none.
long long ownGadgets(const Json& rec) {
  const Json* g = get(rec, "gadg");
  return g ? static_cast<long long>(listOf(*g, "gadgets").size()) : 0;
}

Panel tablePanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const long long level = ctx.derived.level;
  // A working copy, so the subclass features can be appended and the level track shows both sets
  // together. With no subclass chosen it holds the class features alone.
  std::vector<Feature> all(GAD_FEATURES.begin(), GAD_FEATURES.end());
  if (const GadSub* sub = gadSub(rec)) all.insert(all.end(), sub->features.begin(), sub->features.end());
  const long long free = static_cast<long long>(freeGadgets(rec).size());
  const long long chosenAi = static_cast<long long>(aiChosen(rec).size()), aiMax = aiSkillMax(rec);
  std::string body = levelTrack(all, level) + levelButtons();
  // Free gadgets are added to both sides of the gadget count, so they never use up a place: 3
  // owned, a maximum of 4 and 2 free read "5 / 6". The warning compares only owned with maximum.
  // The save DC is the derived one when there is one, otherwise it is computed from the record.
  body += "<div class=\"tiles\">" + tile(n(ctx.derived.gadDC.value_or(gadDC(rec))), "Gadget save DC", {.acc = true}) +
          tile(n(ownGadgets(rec) + free) + " / " + n(gadgetMax(rec) + free), "Gadgets",
               {.warn = ownGadgets(rec) > gadgetMax(rec)}) +
          tile(ctx.derived.overcharge > 0 ? "+" + n(ctx.derived.overcharge) : "\u2014", "Overcharge") +
          tile(n(chosenAi) + " / " + n(aiMax), "AI skills", {.warn = chosenAi > aiMax}) + "</div>";
  std::string hint = "Gadget save DC = 8 + Intelligence modifier + Proficiency Bonus.";
  if (level >= 5) hint += " Extra Attack: two attacks per Attack action.";
  hint += " Gadgets are managed on the Gadgets page.";
  body += "<p class=\"hint\">" + esc(hint) + "</p>";
  return panel(rec, PAGE, "Class table", body, panelOpts(12, "class-table", true));
}

// Draws one toggle for each skill the AI can back, then one for each chosen name outside that
// list.
Panel aiPanel(const Json& rec, long long level) {
  const std::vector<std::string> chosen = aiChosen(rec);
  const long long max = aiSkillMax(rec);
  // Uses >= because a record may hold more skills than the limit.
  const bool full = static_cast<long long>(chosen.size()) >= max;
  std::string row = "<div class=\"row ai-skills\">";
  for (std::string_view s : AI_SKILLS) {
    const bool on = std::find(chosen.begin(), chosen.end(), s) != chosen.end();
    // Only skills not yet chosen are disabled at the limit. Chosen ones stay clickable, as taking
    // one off is the way to make room.
    row += btn(s, "ai-skill",
               arg("skill", s) + " aria-pressed=\"" + (on ? "true" : "false") + "\"" + (!on && full ? " disabled" : ""),
               on ? "sm on" : "sm");
  }
  // These names still count towards the limit, so without a button of their own they would take up
  // a place with no way to remove them here.
  for (const std::string& s : chosen)
    if (std::find(AI_SKILLS.begin(), AI_SKILLS.end(), s) == AI_SKILLS.end())
      row += btn(s, "ai-skill", arg("skill", s) + " aria-pressed=\"true\" title=\"Not an AI Companion skill\"",
                 "sm on warn");
  row += "</div>";
  const GadSub* sub = gadSub(rec);
  const bool novel = sub && sub->key == "ai" && level >= 3;
  std::string hint = "Advantage on Intelligence checks with the chosen skills, applied automatically. Choose " + n(max);
  // The maximum already includes the extra skill, so a maximum of 3 is explained as 2 from the
  // class table and 1 from Novel Intelligence.
  hint += novel ? " (" + n(max - 1) + " from the class table, 1 from Novel Intelligence)." : " (from the class table).";
  hint += " You may swap one when you gain a level.";
  if (novel) hint += " Your AI knows all languages.";
  PanelOpts o = panelOpts(6, "ai-companion");
  o.sum = n(static_cast<long long>(chosen.size())) + " / " + n(max);
  return panel(rec, PAGE, "AI Companion", row + "<p class=\"hint\">" + esc(hint) + "</p>", o);
}

Panel protoPanel(const Json& rec) {
  std::vector<Opt> choices{Opt("", "\u2014 choose \u2014")};
  for (const GadProto& p : GAD_PROTOS) choices.emplace_back(std::string(p.key), std::string(p.name));
  std::string body = sField(rec, "Prototype", "gadg.proto", choices);
  const Json* g = get(rec, "gadg");
  // No gadg, no choice and an unknown key all end as a null pointer, and so show the prompt to
  // choose.
  if (const GadProto* p = g ? findAlphaPrototype(text(*g, "proto")) : nullptr) {
    body += card("proto-" + std::string(p->key), esc(std::string(p->name) + " \u2014 rules"),
                 "<p class=\"hint\">VK p." + n(p->page) + "</p><p>" + esc(p->text) + "</p>");
    body +=
        "<p class=\"hint\">Its controls are on the At the table page. You can swap prototypes when you gain a "
        "level.</p>";
  } else {
    body += "<p class=\"hint\">Choose your level 1 prototype.</p>";
  }
  return panel(rec, PAGE, "Alpha Prototype", body, panelOpts(6, "alpha-prototype"));
}

// Gives an empty string when the character does not hold the use, so the button disappears. A use
// that is held but spent keeps its button, disabled.
std::string useBtn(const Json& rec, std::string_view label, std::string_view id) {
  for (const TrackedUse& u : classResDefs(rec))
    if (u.id == id) return btn(label, "gres-use", arg("id", id) + (resLeft(rec, u) <= 0 ? " disabled" : ""), "sm");
  return {};
}

// Rows above the character's level are faint plain text; reached rows get a rules link and a cast
// button for each spell. The price on the button comes from the same table the holo-cast handler
// reads.
std::string holoTable(const Json& rec, long long level) {
  std::string html =
      "<table class=\"holo-table\"><thead><tr><th>Level</th><th>Points</th><th>Spells</th></tr></thead><tbody>";
  for (const HoloRow& r : HOLO_TABLE) {
    const bool reached = r.level <= level;
    html += "<tr" + std::string(reached ? "" : " class=\"faint\"") + "><td>" + n(r.level) + "</td><td>" + n(r.points) +
            "</td><td>";
    for (std::size_t i = 0; i < r.spells.size(); ++i) {
      if (i > 0) html += " \u00b7 ";
      if (reached)
        html += btn(r.spells[i], "gspell-view", arg("spell", r.spells[i]), "link") +
                btn("Cast (" + n(r.points) + ")", "holo-cast",
                    arg("spell", r.spells[i]) + arg("cost", r.points) + " aria-label=\"" +
                        esc("Cast " + std::string(r.spells[i]) + " for " + n(r.points) + " Hologram point" +
                            (r.points > 1 ? "s" : "")) +
                        "\"",
                    "sm");
      else html += esc(r.spells[i]);
    }
    html += "</td></tr>";
  }
  return html + "</tbody></table>";
}

// Draws the controls of one subclass, chosen by its key; a key with no branch gives an empty
// string. The caller asks for them only from level 3, so controls without a level test here are
// level 3 ones.
std::string subControls(const PageCtx& ctx, const GadSub& sub) {
  const Json& rec = ctx.rec;
  const long long level = ctx.derived.level;
  const long long dc = ctx.derived.gadDC.value_or(gadDC(rec));
  // Taken from the derived scores rather than the raw record, in step with the other derived
  // numbers on the page.
  const long long intMod = am(ctx.derived.scores, "int");
  std::string html;
  // Wraps buttons in a row but passes an empty string through, so no empty row is drawn when
  // useBtn finds nothing.
  auto row = [](const std::string& inner) { return inner.empty() ? inner : "<div class=\"row\">" + inner + "</div>"; };
  if (sub.key == "ai") {
    html += sField(rec, "Advanced Subroutines (set when you roll Initiative)", "gadg.routine",
                   {Opt("", "\u2014 none running \u2014"), Opt("Adaptive Accuracy"), Opt("Predictive Avoidance")});
  } else if (sub.key == "maker") {
    html += sField(rec, "Reconfigure: +2 to (max 20)", "gadg.reconfig",
                   {Opt("", "\u2014 choose \u2014"), Opt("str", "Strength"), Opt("dex", "Dexterity"),
                    Opt("wis", "Wisdom"), Opt("cha", "Charisma")});
  } else if (sub.key == "surgeon") {
    // The label shows the healing, which equals the level. These buttons stay enabled with no
    // serum left; the handler then answers with a toast.
    std::string b = btn("Bio-Serum on myself (" + n(level) + " + a Hit Die)", "serum-self", "", "sm") +
                    btn("Bio-Serum on an ally", "serum-ally", "", "sm");
    if (level >= 6) b += btn("Restore Lazarus Bolt (2 serums)", "lazarus-restore", "", "sm");
    if (level >= 14) b += useBtn(rec, "Biotech Field (100 HP)", "biotech");
    html += row(b);
  } else if (sub.key == "quantum") {
    std::string b = btn("Cast Moment to Think", "gspell", arg("spell", "Moment to Think"), "sm") +
                    btn("Cast Delay (free on Initiative)", "gspell", arg("spell", "Delay"), "sm");
    if (level >= 10) b += btn("Roll Schr\u00f6dinger's Defense", "schro-roll", "", "sm");
    html += row(b);
  } else if (sub.key == "jumper") {
    std::string b = useBtn(rec, "Slip Gate", "gate");
    if (level >= 6) b += useBtn(rec, "Dimensional Pit", "pit");
    html += row(b);
    // At level 10 with an Intelligence modifier of +4, the hint gives 14 temporary hit points.
    if (level >= 10)
      html += "<div class=\"row\"><span class=\"badge\">Tele-Frag 4d6 Force \u00b7 Dex save DC " + n(dc) +
              "</span></div><p class=\"hint\">Shield Gate gives " + n(level + intMod) +
              " temporary hit points (level + Intelligence modifier). Tele-Frag and Displacement use the gadget save "
              "DC.</p>";
  } else if (sub.key == "holo") {
    html += holoTable(rec, level);
    // Using the decoy goes through the tracked use, while restoring it is a separate action paid
    // from the hologram points.
    std::string b = useBtn(rec, "Illusory Decoy", "decoy") + btn("Restore decoy (2 points)", "decoy-restore", "", "sm");
    if (level >= 10) b += btn("Holographic Burst (2 points, 2d8)", "holo-burst", "", "sm");
    html += row(b);
    // Half the level is rounded down by integer division, so level 15 adds 7.
    if (level >= 14)
      html += "<div class=\"row\"><span class=\"badge\">Cognitohazard 3d6+" + n(level / 2) +
              " Psychic \u00b7 Wis save DC " + n(dc) + "</span></div>";
    html += "<p class=\"hint\">Save DC / spell attack for these spells: " + n(dc) + " / " +
            sMod(ctx.derived.gadAtk.value_or(gadAtk(rec))) + " (Intelligence).</p>";
  }
  return html;
}

// The selector is drawn at any level, and the rest of the panel only once a known subclass is
// chosen. Choosing before level 3 shows the blurb and upcoming features, but no controls.
Panel subPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const long long level = ctx.derived.level;
  std::vector<Opt> choices{Opt("", "\u2014 choose at level 3 \u2014")};
  for (const GadSub& s : GAD_SUBS)
    choices.emplace_back(std::string(s.key), std::string(s.name) + " \u2014 " + std::string(s.blurb));
  std::string body = sField(rec, "Gadgeteer subclass", "gadg.sub", choices);
  PanelOpts o = panelOpts(12, "subclass", true);
  const GadSub* sub = gadSub(rec);
  if (sub) {
    o.sum = std::string(sub->name);
    body += "<p>" + esc(std::string(sub->blurb) + " \u2014 VK p." + n(sub->page));
    if (level < 3) body += "<b> \u00b7 features start at level 3</b>";
    body += "</p>" + featureCards(gadSubFeatures(rec), "sub-");
    // Features above the current level, each with the level it arrives at, such as "Name (6)". At
    // the top of the list nothing is left and the line is dropped.
    std::vector<std::string> later;
    for (const Feature& f : sub->features)
      if (f.level > level) later.push_back(std::string(f.name) + " (" + n(f.level) + ")");
    if (!later.empty()) body += "<p class=\"hint\">" + esc("Coming up: " + joinText(later, " \u00b7 ")) + "</p>";
    if (level >= 3) body += subControls(ctx, *sub);
    std::string uses;
    // Covers every tracked use the character holds from the class, so some may also have a button
    // among the controls above. Both send the same gres-use action with the use's id.
    for (const TrackedUse& u : classResDefs(rec))
      uses += gRow(rec, u, btn("Use", "gres-use", arg("id", u.id) + (resLeft(rec, u) <= 0 ? " disabled" : ""), "sm"));
    if (!uses.empty()) body += "<div class=\"rgroup\"><h3>Uses</h3>" + uses + "</div>";
    body += "<div class=\"row\">" + pageButton(sub->page, "Open sourcebook at p." + n(sub->page)) + "</div>";
  }
  return panel(rec, PAGE, "Subclass", body, o);
}

Panel featuresPanel(const Json& rec) {
  const std::vector<Feature> f = gadFeatures(rec);
  PanelOpts o = panelOpts(12, "class-features");
  // Counts the very list that is drawn, so the summary matches the cards below it.
  o.sum = n(static_cast<long long>(f.size())) + " features";
  return panel(rec, PAGE, "Class features",
               featureCards(f, "gad-") + "<div class=\"row\">" + pageButton(71, "Open sourcebook at p.71") + "</div>",
               o);
}

}  // namespace

// The order of the calls is the order the panels are added to the page. The set-up panel is
// optional, and its place closes up when there is none.
void gadgeteerPanels(const PageCtx& ctx, std::vector<Panel>& out) {
  out.push_back(tablePanel(ctx));
  if (auto p = setupPanel(ctx)) out.push_back(std::move(*p));
  out.push_back(aiPanel(ctx.rec, ctx.derived.level));
  out.push_back(protoPanel(ctx.rec));
  out.push_back(subPanel(ctx));
  out.push_back(featuresPanel(ctx.rec));
}

}  // namespace vk
