/*
 * Lists the spells that features and gadgets grant and handles the clicks that cast or describe
 * them. The panel decides how a row is paid for: a spell with a point cost goes to the holo-cast
 * action, any other to gspell, along with the id of a tracked use if it has one. On a click,
 * gspell looks the spell up, checks that casting is not blocked, pays, sets concentration and
 * commits. The description dialog only reads the record.
 */
#include "ui/pages/spells/gadget_spells.hpp"

#include "common/num.hpp"
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/gadget_ops.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/parts/spend.hpp"

namespace vk {

namespace {

std::string n(long long v) { return std::to_string(v); }

// Class resources are searched before gadget ones, so the first wins if an id occurs in both. The
// result is a copy because the lists are built for this call and are gone when it returns.
std::optional<TrackedUse> useById(const Json& rec, const std::string& id) {
  for (const auto& defs : {classResDefs(rec), gadgetResDefs(rec)})
    for (const TrackedUse& u : defs)
      if (u.id == id) return u;
  return std::nullopt;
}

// Casts a granted spell without a slot: spends the gadget use when one is named (refused when none
// is left), else one undo step "cast {spell}"; a concentration spell becomes the concentration.
void gspell(Sheet& sh, const Json& a) {
  const GadSpell* s = findGadgeteerSpell(argText(a, "spell"));
  if (!s) return;
  // This comes before any payment, so a blocked cast costs no use and leaves the current
  // concentration alone.
  if (std::string zone = castBlocked(sh.rec); !zone.empty()) return sh.toast(zone);
  const std::string useId = argText(a, "use");
  // An id that matches no tracked use is treated like no id at all: the spell is cast and nothing
  // is spent.
  if (const auto use = useId.empty() ? std::nullopt : useById(sh.rec, useId)) {
    if (!spendRes(sh, use->id, use->max, use->name)) return;
  } else {
    sh.remember("cast " + std::string(s->name));
  }
  // Concentration is set only after payment went through, so a refused use does not replace the
  // spell already being concentrated on.
  if (s->concentration) startConcentration(sh.rec, std::string(s->name));
  sh.commit();
}

void gspellView(Sheet& sh, const std::string& name) {
  const GadSpell* s = findGadgeteerSpell(name);
  if (!s) return;
  std::string line = s->level == 0 ? "Cantrip" : "Level " + n(s->level);
  if (s->concentration) line += " \u00b7 Concentration";
  // A page of zero means there is no page to cite, so the line names the core summary instead, and
  // the page button below is left out.
  line += s->page > 0 ? " \u00b7 VK p." + n(s->page) : " \u00b7 2024 core (summary)";
  if (!s->save.empty()) line += " \u00b7 save DC " + n(gadDC(sh.rec));
  std::string body = "<p class=\"hint\">" + esc(line) + "</p><p>" + esc(s->summary) + "</p>";
  if (s->page > 0) body += "<div class=\"row\">" + pageButton(s->page) + "</div>";
  sh.openDlg(std::string(s->name), body);
}

constexpr Action ACTIONS[] = {
    {"gspell", gspell},
    {"gspell-view", [](Sheet& sh, const Json& a) { gspellView(sh, argText(a, "spell")); }},
};

}  // namespace

std::optional<Panel> featureSpellsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const std::vector<FeatureSpell> spells = featureSpells(rec);
  if (spells.empty()) return std::nullopt;
  // Asked once for the whole panel, because the answer depends on the record and not on the spell.
  // If it is not empty, the text also becomes the tooltip on the disabled Cast buttons.
  const std::string blocked = castBlocked(rec);
  std::string body;
  for (const FeatureSpell& f : spells) {
    body += "<div class=\"spell-row\"><button type=\"button\" class=\"linkish spell-name\" data-act=\"gspell-view\"" +
            arg("spell", f.spell->name) + ">" + esc(f.spell->name) + "</button>";
    if (f.spell->concentration) body += "<span class=\"badge\" title=\"Concentration\">C</span>";
    body += "<span class=\"faint\">" + esc(f.source) + "</span>";
    // A spell paid in Hologram points costs them; any other is cast without a slot.
    std::string attrs = arg("spell", f.spell->name);
    if (f.points > 0) attrs += arg("cost", f.points);
    else attrs += arg("noslot", "1");
    if (!f.useId.empty()) attrs += arg("use", f.useId);
    if (!blocked.empty()) attrs += " disabled title=\"" + esc(blocked) + "\"";
    // The point cost decides both label and action: a cost of 2 gives "Cast (2)" through
    // holo-cast, and no cost gives a plain "Cast" through gspell.
    body += f.points > 0 ? btn("Cast (" + n(f.points) + ")", "holo-cast", attrs, "sm") : btn("Cast", "gspell", attrs, "sm");
    body += "</div>";
  }
  body += "<p class=\"hint\">" +
          esc("Intelligence is your casting ability for these: save DC " + n(gadDC(rec)) + ", spell attack " +
              sMod(gadAtk(rec)) + ". Spells marked C start concentration, shown on At the table.") +
          "</p>";
  PanelOpts o;
  o.w = 12;
  o.sum = n(static_cast<long long>(spells.size())) + (spells.size() == 1 ? " spell" : " spells");
  return panel(rec, "spells", "Spells from your features", body, o);
}

ActionTable gadgetSpellActions() { return ACTIONS; }

}  // namespace vk
