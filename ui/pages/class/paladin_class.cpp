/*
 * Builds the Paladin's panels from the record and the derived values. paladinPanels calls one
 * builder after another in page order, and each returns a finished panel without changing the
 * record. Spending a use goes through the actions named on the buttons. Most level limits are
 * tested inside the builders, so a feature that hasn't arrived yet still has its panel, with a
 * hint of when it does.
 */
#include "ui/pages/class/paladin_class.hpp"

#include "common/join.hpp"
#include "common/num.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/pages/class/class_basics.hpp"
#include "ui/pages/class/level_step.hpp"
#include "ui/pages/class/level_track.hpp"
#include "ui/parts/lay_on_hands.hpp"
#include "ui/parts/pips.hpp"

#include <algorithm>

namespace vk {

namespace {

constexpr std::string_view PAGE = "class";
std::string n(long long v) { return std::to_string(v); }

// The class's and the oath's features go into one list, so the track shows both. levelTrack sorts
// them by level; within a level the class's names come first because they are added first.
Panel tablePanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  std::vector<Feature> all(PAL_FEATURES.begin(), PAL_FEATURES.end());
  const Oath& o = oath(rec);
  all.insert(all.end(), o.features.begin(), o.features.end());
  // A maximum of 0 means there are no uses yet, and the tile shows a dash instead of a zero.
  const long long cd = cdMax(rec);
  std::string body = levelTrack(all, ctx.derived.level) + levelButtons();
  body += "<div class=\"tiles\">" + tile(n(preparedMax(rec)), "Prepared spells") +
          tile(cd > 0 ? n(cd) : "\u2014", "Channel Divinity") + tile(n(lohMax(rec)), "Lay On Hands pool") +
          tile(sMod(ctx.derived.pb), "Proficiency") + "</div>";
  body +=
      "<p class=\"hint\">The 2024 Paladin prepares as many spells as the class table gives for the level; "
      "Charisma is the spellcasting ability.</p>";
  return panel(rec, PAGE, "Class table", body, panelOpts(12, "class-table"));
}

Panel lohPanel(const Json& rec) {
  return panel(rec, PAGE, "Lay On Hands", lohBlock(rec, true), panelOpts(6, "lay-on-hands", true));
}

// The pips are tied to used.cd in the record, while the text beside them takes its count from
// cdLeft.
Panel cdPanel(const Json& rec, long long level) {
  const long long max = cdMax(rec);
  std::string body;
  if (max > 0)
    body += pips(rec, "used.cd", max, {.magenta = true}) + "<p>" + n(cdLeft(rec)) + " of " + n(max) +
            " uses remaining \u00b7 regain one on a Short Rest, all on a Long Rest</p>";
  else body += "<p class=\"hint\">Unlocks at Paladin level 3.</p>";
  // The label is what the player reads, the name is what cd-use receives. Without a name the label
  // serves as both; "Bond Gamma Blade" is sent as "Gamma Blade bond".
  auto use = [](std::string_view label, std::string_view name = {}) {
    return btn(label, "cd-use", arg("name", name.empty() ? label : name), "sm");
  };
  body += "<div class=\"row\">" + use("Divine Sense");
  // The oath with the key "gamma" has two options of its own here, and any other oath gets Solar
  // Flare. Abjure Foes joins from level 9 for both.
  if (oath(rec).key == "gamma") body += use("Bond Gamma Blade", "Gamma Blade bond") + use("Gamma Strike");
  else body += use("Solar Flare");
  if (level >= 9) body += use("Abjure Foes");
  body += "</div>";
  return panel(rec, PAGE, "Channel Divinity", body, panelOpts(6, "channel-divinity", true));
}

Panel smitePanel(const Json& rec, long long level) {
  // A record without a used object counts as nothing spent, so the free cast shows as available.
  const Json* used = get(rec, "used");
  const bool spent = used && spentCount(get(*used, "palSmite")) > 0;
  std::string body =
      "<p>Divine Smite is always prepared, and once per Long Rest you can cast it without a spell slot.</p>";
  // " disabled" goes in where the button's arguments stand, as a bare attribute, so it needs its
  // leading space.
  body += "<div class=\"row\"><span class=\"badge\">" + std::string(spent ? "Free cast used" : "Free cast available") +
          "</span>" + btn("Use free Divine Smite", "smite-free", spent ? " disabled" : "", "sm") + "</div>";
  body +=
      "<p class=\"hint\">Divine Smite: when you hit with a melee weapon, add 2d8 Radiant (one more d8 per slot level "
      "above 1st, and one more against a Fiend or Undead). Casting it with a slot is on the Spells page.</p>";
  PanelOpts o = panelOpts(6, "paladins-smite", true);
  // Below level 2 the panel is drawn all the same, and only its subtitle says that it isn't
  // unlocked.
  if (level < 2) o.sub = "unlocks at level 2";
  return panel(rec, PAGE, "Paladin's Smite", body, o);
}

Panel auraPanel(const PageCtx& ctx) {
  const long long level = ctx.derived.level;
  std::string body;
  if (level >= 6) {
    // The bonus never falls below 1: a Charisma modifier of -1 gives +1, and one of 3 gives +3.
    const long long bonus = std::max(1LL, am(ctx.derived.scores, "cha"));
    // Holds what makes the character Incapacitated. If it isn't empty, the bonus tile reads "off"
    // and the note lists the entries, while the radius tile stays as it is.
    const std::vector<std::string>& down = ctx.derived.cond.incapacitated;
    body += "<div class=\"tiles\">" + tile(level >= 18 ? "30 ft" : "10 ft", "Aura radius") +
            tile(down.empty() ? sMod(bonus) : std::string("off"), "Bonus to saves") + "</div>";
    if (!down.empty())
      body += "<p class=\"note bad\">" + esc("Off while you are Incapacitated (" + joinText(down, ", ") + ").") + "</p>";
    body +=
        "<p>You and allies in the aura add your Charisma modifier (at least +1) to saving throws. The aura is "
        "inactive while you are Incapacitated.</p>";
    if (level >= 10)
      body += "<p>Aura of Courage: you and allies in the aura are immune to the Frightened condition.</p>";
  } else {
    body +=
        "<p class=\"hint\">Aura of Protection arrives at level 6, Aura of Courage at level 10, and the aura grows to "
        "30 feet at level 18.</p>";
  }
  return panel(ctx.rec, PAGE, "Aura of Protection", body, panelOpts(6, "aura-of-protection"));
}

// The cards come from classFeatures for this record, not from the whole PAL_FEATURES table that
// the track uses. The sum line counts the same list, so it matches the cards below it.
Panel featuresPanel(const Json& rec) {
  const std::vector<Feature> f = classFeatures(rec);
  PanelOpts o = panelOpts(6, "class-features");
  o.sum = n(static_cast<long long>(f.size())) + " features";
  return panel(rec, PAGE, "Class features", featureCards(f, "pal-"), o);
}

// The title is the name of the current oath, but the panel's id stays "oath" when the oath
// changes. The "oath-" prefix keeps the card ids apart from those of the class features.
Panel oathPanel(const Json& rec) {
  const Oath& o = oath(rec);
  std::string body = "<p>" + esc("Tenets: " + joinText(o.tenets, " \u00b7 ") + " \u2014 VK p." + n(o.page)) + "</p>";
  body += featureCards(oathFeatures(rec), "oath-");
  body += "<div class=\"row\">" + pageButton(o.page, "Open sourcebook at p." + n(o.page)) + "</div>";
  return panel(rec, PAGE, o.name, body, panelOpts(6, "oath", true));
}

}  // namespace

void paladinPanels(const PageCtx& ctx, std::vector<Panel>& out) {
  const long long level = ctx.derived.level;
  out.push_back(tablePanel(ctx));
  // setupPanel may return nothing; the panels after it then move up and leave no gap.
  if (auto p = setupPanel(ctx)) out.push_back(std::move(*p));
  out.push_back(lohPanel(ctx.rec));
  out.push_back(cdPanel(ctx.rec, level));
  out.push_back(smitePanel(ctx.rec, level));
  out.push_back(auraPanel(ctx));
  out.push_back(featuresPanel(ctx.rec));
  out.push_back(oathPanel(ctx.rec));
}

}  // namespace vk
