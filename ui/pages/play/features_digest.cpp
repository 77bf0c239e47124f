/*
 * Collects what the character has switched on into a read-only digest of nested cards. Four
 * collectors, for class features, species traits, feats and gear, each turn their source into the
 * same Entry shape, and group renders a list of entries as one outer card with an inner card
 * apiece. featuresDigestPanel runs the collectors, skips the empty groups and returns no panel
 * when nothing is left. Nothing here changes the record or the numbers.
 */
#include "ui/pages/play/features_digest.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/feats.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "ui/frame/html.hpp"

#include <algorithm>
#include <array>

namespace vk {

namespace {

// The name, tag and teaser are plain text that group escapes; body is markup and goes in
// untouched, so whoever fills it must escape first.
struct Entry {
  std::string name;
  std::string tag;
  std::string teaser;
  std::string body;  // markup
};

// Features the class page explains as choices or as other panels, not as something switched on.
constexpr std::array<std::string_view, 8> LEFT_OUT{"Spellcasting",     "Ability Score Improvement",
                                                   "Paladin Subclass", "Gadgeteer Subclass",
                                                   "Subclass Feature", "Epic Boon",
                                                   "Gadgets",          "Alpha Prototype"};

// Empty text gives an empty string rather than an empty paragraph, which lets group notice a
// missing body and write "No text." instead.
std::string para(std::string_view text) { return text.empty() ? std::string() : "<p>" + esc(text) + "</p>"; }

// Subclass features follow the class features as a block; the list is not sorted by level. A class
// other than these two yields no entries, so its group disappears.
std::vector<Entry> classEntries(const Json& rec, ClassKey cls) {
  std::vector<Feature> all;
  if (cls == ClassKey::Paladin) {
    all = classFeatures(rec);
    for (const Feature& f : oathFeatures(rec)) all.push_back(f);
  } else if (cls == ClassKey::Gadgeteer) {
    all = gadFeatures(rec);
    for (const Feature& f : gadSubFeatures(rec)) all.push_back(f);
  }
  std::vector<Entry> out;
  // Names are compared exactly, including case, so a feature renamed in the rules data would slip
  // past LEFT_OUT and appear here.
  for (const Feature& f : all)
    if (std::find(LEFT_OUT.begin(), LEFT_OUT.end(), f.name) == LEFT_OUT.end())
      out.push_back({std::string(f.name), "lv " + std::to_string(f.level), teaser(f.text), para(f.text)});
  return out;
}

std::vector<Entry> traitEntries(const Species* sp) {
  std::vector<Entry> out;
  // An unknown species arrives as null and gives an empty list.
  if (sp)
    for (const Trait& t : sp->traits) out.push_back({std::string(t.name), "", teaser(t.text), para(t.text)});
  return out;
}

std::vector<Entry> featEntries(const Json& rec) {
  std::vector<Entry> out;
  for (const Json& f : listOf(rec, "feats")) {
    // A feat without an "active" value counts as on; only a value that is there and false drops
    // it. This is the reverse of the effects list, where a missing field means off.
    if (const Json* on = present(f, "active"); on && !truthy(*on)) continue;
    const std::string name(trimmed(text(f, "name")));
    if (name.empty()) continue;
    const Json* bonus = get(f, "bonus");
    const std::string notes(trimmed(text(f, "notes")));
    const Feat* known = findFeat(name);
    // A feat unknown to the rules data has no summary and shows the player's notes alone. When
    // both exist, the teaser uses the notes and the body shows the notes first, then the summary.
    const std::string_view rules = known ? known->summary : std::string_view();
    out.push_back({name, bonus && hasBonus(*bonus) ? fxSummary(*bonus) : "", teaser(notes.empty() ? rules : notes),
                   para(notes) + para(rules)});
  }
  return out;
}

std::vector<Entry> gearEntries(const ItemIndex& idx) {
  std::vector<Entry> out;
  for (const Json* item : idx.items()) {
    const std::string cat = text(*item, "cat");
    // Weapons are left out whatever bonuses they carry, and so is gear that the index does not
    // call live.
    if (!idx.live(*item) || equalsNoCase(trimmed(cat), "Weapon")) continue;
    const Json* bonus = get(*item, "bonus");
    const bool bonuses = bonus && hasBonus(*bonus);
    const long long ac = wholeOf(*item, {"acBonus"});
    const bool isAttuned = flag(*item, "attuneReq") && flag(*item, "attuned");
    const std::string notes(trimmed(text(*item, "notes")));
    // Notes alone earn an entry only in these categories, matched as part of the text: "Wondrous
    // item" passes, while a piece of "Armour" needs a bonus, an AC value or attunement.
    const bool noted = !notes.empty() &&
                       (containsNoCase(cat, "wondrous") || containsNoCase(cat, "tech") || containsNoCase(cat, "other"));
    if (!bonuses && ac == 0 && !isAttuned && !noted) continue;
    std::string tag;
    // The separator goes in only after the first part, so an attuned item with an AC bonus of 1
    // reads "+1 AC · attuned".
    auto add = [&tag](const std::string& part) { tag += (tag.empty() ? "" : " \u00b7 ") + part; };
    if (bonuses) add(fxSummary(*bonus));
    if (ac != 0) add(sMod(ac) + " AC");
    if (isAttuned) add("attuned");
    const std::string name = text(*item, "name");
    out.push_back({name.empty() ? std::string("Item") : name, tag, teaser(notes), para(notes)});
  }
  return out;
}

std::string group(std::string_view key, std::string_view title, const std::vector<Entry>& entries) {
  std::string inner;
  for (const Entry& e : entries) {
    std::string head = "<b>" + esc(e.name) + "</b>";
    if (!e.tag.empty()) head += "<span class=\"badge\">" + esc(e.tag) + "</span>";
    if (!e.teaser.empty()) head += "<span class=\"faint\">" + esc(e.teaser) + "</span>";
    // The key joins the group and the entry name, as in "digest-feats-Alert", so renaming an entry
    // also gives its card a new key.
    inner += card("digest-" + std::string(key) + "-" + e.name, head,
                  e.body.empty() ? "<p class=\"faint\">No text.</p>" : e.body);
  }
  return card("digest-" + std::string(key),
              "<b>" + esc(title) + "</b><span class=\"meta\">" + std::to_string(entries.size()) + "</span>", inner);
}

}  // namespace

std::optional<Panel> featuresDigestPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Species* sp = findSpecies(text(rec, "species"));
  const std::vector<Entry> cls = classEntries(rec, ctx.derived.cls);
  const std::vector<Entry> traits = traitEntries(sp);
  const std::vector<Entry> feats = featEntries(rec);
  const std::vector<Entry> gear = gearEntries(*ctx.derived.basis().items);
  std::string body;
  if (!cls.empty()) body += group("class", "Class & subclass", cls);
  // sp is not null here, because traitEntries returns entries only for a species that was found.
  if (!traits.empty()) body += group("species", std::string(sp->name) + " traits", traits);
  if (!feats.empty()) body += group("feats", "Feats", feats);
  if (!gear.empty()) body += group("gear", "Equipped & attuned gear", gear);
  // This test must come before the closing hint is added, since after that the body is never
  // empty.
  if (body.empty()) return std::nullopt;
  body +=
      "<p class=\"hint\">Read-only. Numbers from feat and item bonuses are already counted in Armour Class, "
      "attacks, save DC and saves; everything else here is a reminder.</p>";
  PanelOpts o;
  o.w = 12;
  o.id = "active-features-bonuses";
  return panel(rec, "play", "Active features & bonuses", body, o);
}

}  // namespace vk
