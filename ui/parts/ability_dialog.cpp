/*
 * Draws the six ability cards and the dialog for one ability, and shares the score input between
 * them. The input is bound to the written score in the record, while modifiers and saves come from
 * the effective scores, so the two can disagree when a swap or a class bonus applies. The cards
 * take their numbers from the derived values of the page. The dialog works them out from the
 * record each time its body is built, which lets the redraw callback refresh it after a change.
 */
#include "ui/parts/ability_dialog.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/saves_skills.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/rider_names.hpp"
#include "ui/parts/skill_cycle.hpp"

#include <algorithm>

namespace vk {

namespace {

constexpr const char* SWAP_TIP = "Revert the Vect swap to edit the base score";

// True for either half of the swapped pair, and false when no swap is recorded.
bool swapped(const Json& rec, int index) {
  auto pair = abilitySwapOf(rec);
  return pair && (pair->first == index || pair->second == index);
}

// The written score as it is stored (a number, or text typed into an older file).
std::string scoreText(const Json& rec, std::string_view key) {
  // A missing "abilities" object or key gives empty text, so the input is blank instead of showing
  // an invented score. Stored text is passed on unchanged, and any other type counts as missing.
  const Json* abil = get(rec, "abilities");
  const Json* v = abil ? get(*abil, key) : nullptr;
  if (!v) return "";
  if (v->is_number()) return jnum(v->get<double>()).dump();
  return v->is_string() ? v->get<std::string>() : "";
}

// The source without its bracketed tail: "Reconfigure (Mastermaker 3)" -> "Reconfigure".
std::string shortSource(std::string_view src) {
  // Without a bracket find returns npos, and substr then takes the whole source.
  const std::size_t at = src.find(" (");
  return std::string(trimmed(src.substr(0, at)));
}

// The data-bind path ties the input to the record, so no action is needed to save an edit. The 1
// to 30 range is added in the dialog only and is a browser limit; nothing here clamps the value.
std::string scoreInput(const Json& rec, std::string_view key, int index, bool inDialog) {
  const std::string name(abilName(key));
  std::string in = "<input type=\"number\" step=\"1\" data-bind=\"abilities." + std::string(key) + "\" value=\"" +
                   esc(scoreText(rec, key)) + "\" aria-label=\"" + esc(name) + " score\"";
  if (inDialog) in += " min=\"1\" max=\"30\"";
  // A swapped score is locked because the field edits the written value, while the sheet shows the
  // exchanged one.
  if (swapped(rec, index)) in += " disabled title=\"" + std::string(SWAP_TIP) + "\"";
  return in + ">";
}

// The input shows the written score, but the modifier, the save and the bonus line use derived
// values. With 14 written and a bonus raising it to 18, the input stays at 14 and the line reads
// "18 with" the short source, whose full text is in the tooltip.
std::string abilityCard(const PageCtx& ctx, int i, const std::string& riders) {
  const Json& rec = ctx.rec;
  const std::string_view key = ABILS[i];
  const long long eff = ctx.derived.scores[i];
  std::string card = "<div class=\"abil-card" + std::string(swapped(rec, i) ? " swapped" : "") +
                     "\"><div class=\"abil-key\">" + uppered(key) + "</div>" + scoreInput(rec, key, i, false) +
                     "<div class=\"abil-mod\">" + esc(sMod(ctx.derived.mods[i])) + "</div>";
  for (const ClassAbilityBonus& b : classAbilityBonuses(rec))
    if (b.k == key)
      card += "<div class=\"abil-bonus\" title=\"" + esc(b.src) + "\">" +
              esc(std::to_string(eff) + " with " + shortSource(b.src)) + "</div>";
  card += "<div class=\"abil-save\">save " + esc(sMod(ctx.derived.saves[i])) +
          (riders.empty() ? "" : "<span class=\"acc\">" + esc(riders) + "</span>") + "</div>";
  return card + "</div>";
}

// An existing swap is looked for before the species, so Revert stays available even if the species
// has since changed. Without a swap only a Vect is offered one, and others get no line.
std::string swapLine(const Json& rec) {
  if (auto pair = abilitySwapOf(rec))
    return "<p class=\"note swap-note\">" +
           esc("Reconfigured: " + uppered(ABILS[pair->first]) + " \u21c4 " + uppered(ABILS[pair->second]) +
               " (Vect trait).") +
           " " + btn("Revert", "swap-clear", "", "sm") + "</p>";
  if (isVect(text(rec, "species")))
    return "<div class=\"row\">" + btn("Reconfigure two scores", "swap-open", "", "sm") +
           "<span class=\"hint\">Vect: swap two ability scores after a Long Rest (VK p.55).</span></div>";
  return "";
}

// The key must be one of the six, because its index is used on the score arrays without a check.
// abilDlg turns other keys away first.
std::string dialogBody(const Sheet& sh, std::string_view key) {
  const Json& rec = sh.rec;
  const int i = abilIndex(key);
  const std::string name(abilName(key));
  // Both sets are needed: the tile and the raised value use the effective scores, while the note
  // quotes the base score that the bonus leaves alone.
  const Scores eff = effAb(rec);
  const Scores base = effAbBase(rec);
  std::string body = "<div class=\"row abil-dlg\">" + field("Score", scoreInput(rec, key, i, true)) +
                     tile(sMod(mod(eff[i])), "Modifier", {.big = true}) +
                     tile(sMod(saveBonus(rec, key)), "Saving throw") + "</div>";
  if (swapped(rec, i))
    body +=
        "<p class=\"note\">This score is part of the Vect Reconfigure swap. Revert the swap on the Character page to "
        "edit it.</p>";
  for (const ClassAbilityBonus& b : classAbilityBonuses(rec))
    if (b.k == key)
      body += "<p class=\"note\"><b>" + esc(b.src) + "</b> " +
              esc("raises this to " + std::to_string(eff[i]) + " (cap " + std::to_string(b.cap) +
                  "). Your written score stays " + std::to_string(base[i]) + ".") +
              "</p>";
  body += checkField(rec, "Proficient in " + name + " saving throws", "saveProf." + std::string(key));
  if (auto riders = saveRiders(rec); !riders.empty())
    body += "<p class=\"hint\">" + isolatedRiderNames(riders) +
            esc((riders.size() == 1 ? " adds" : " add") +
                std::string(" to this saving throw: roll it alongside the d20.")) +
            "</p>";
  std::vector<std::string_view> skills;
  for (const Skill& s : SKILLS)
    if (s.ability == key) skills.push_back(s.name);
  // SKILLS is filtered by ability and then sorted by name, so the order on screen doesn't depend
  // on the order of that table.
  std::sort(skills.begin(), skills.end());
  if (!skills.empty()) {
    const Basis b = basisOf(rec);
    body += "<div class=\"group\"><h4>Skills using " + esc(name) + "</h4>";
    for (std::string_view s : skills) {
      const std::string_view state = skillState(rec, s);
      // States other than Expertise and Proficient add no class, which leaves the dot plain; the
      // tooltip still names the state.
      const std::string dot = state == "Expertise" ? " exp" : state == "Proficient" ? " prof" : "";
      body += "<div class=\"skill-row" + dot + "\" role=\"button\" tabindex=\"0\" data-act=\"skill-cycle\"" +
              arg("name", s) + " title=\"" + std::string(state) +
              " \u2014 click to change\"><i class=\"dot\" "
              "aria-hidden=\"true\"></i><span class=\"sk-name\">" +
              esc(s) + "</span><b class=\"sk-val\">" + esc(sMod(skillBonus(rec, b, s))) + "</b></div>";
    }
    body += "</div>";
  }
  body += "<p class=\"hint\">A filled dot is proficiency, a ringed dot is expertise. Click one to change it.</p>";
  return body + "<div class=\"row\">" + btn("Done", "dlg-close", "", "primary") + "</div>";
}

// The key is passed on unchecked, since abilDlg does the checking.
constexpr Action ACTIONS[] = {
    {"abil-edit", [](Sheet& sh, const Json& a) { abilDlg(sh, argText(a, "k")); }},
};

}  // namespace

// The option's value is the ability key and its label the base score. If start matches none of the
// keys, no option is marked and the browser shows the first.
std::string abilityChoice(const Json& rec, std::string_view label, std::string_view id, std::string_view start) {
  const Scores base = effAbBase(rec);
  std::string sel = "<select id=\"" + std::string(id) + "\">";
  for (std::size_t i = 0; i < ABILS.size(); ++i)
    sel += "<option value=\"" + std::string(ABILS[i]) + "\"" + (ABILS[i] == start ? " selected" : "") + ">" +
           esc(std::string(ABIL_NAME[i].name) + " (" + std::to_string(base[i]) + ")") + "</option>";
  return "<label class=\"fld\"><span class=\"flabel\">" + esc(label) + "</span>" + sel + "</select></label>";
}

Panel abilityScoresPanel(const PageCtx& ctx) {
  // The rider text is the same for all six saves, so it is built once and handed to each card.
  const std::string riders = riderText(saveRiders(ctx.rec));
  std::string body = "<div class=\"abil-grid\">";
  for (int i = 0; i < 6; ++i) body += abilityCard(ctx, i, riders);
  body += "</div>" + swapLine(ctx.rec);
  PanelOpts o;
  o.w = 12;
  return panel(ctx.rec, "character", "Ability scores", body, o);
}

void abilDlg(Sheet& sh, std::string_view key) {
  if (!isAbil(key)) return;
  // The callback below outlives this call, so it needs its own copy of the key; the string_view
  // could point at text that is gone by then.
  const std::string k(key);
  sh.openDlg(std::string(abilName(key)), dialogBody(sh, k));
  // Captures the sheet by reference, so the sheet must outlive the callback. Rebuilding the body
  // from the record picks up changes made while the dialog is open, such as a cycled skill.
  sh.dlgRedraw = [&sh, k] { sh.updateDlg(dialogBody(sh, k)); };
}

ActionTable abilityActions() { return ACTIONS; }

}  // namespace vk
