// The printed sheet after page one: class features and their uses, spells or gadgets, equipment,
// feats, the ship and the story. Names and numbers only: the rules texts stay in the sheet.
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/carrying.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/item_state.hpp"
#include "rules/engine/loadout.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/ship_combat.hpp"
#include "rules/engine/spell_prep.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/app/print_parts.hpp"
#include "ui/frame/html.hpp"
#include "ui/parts/gear_text.hpp"

#include <algorithm>
#include <array>

namespace vk::print {

namespace {

std::string n(long long v) { return std::to_string(v); }

// The name is escaped here, but count goes in as it is: it must already be markup, as built by
// pool or boxes.
std::string useRow(std::string_view name, const std::string& count) {
  return "<div class=\"ps-use\"><span>" + esc(name) + "</span>" + count + "</div>";
}

// Gathers the class list and then the subclass list for a Paladin or a Gadgeteer. Any other class
// leaves the list empty, so its block holds species traits at most.
std::string features(const Json& rec, const Derived& d) {
  std::vector<Feature> all;
  if (d.cls == ClassKey::Paladin) {
    all = classFeatures(rec);
    for (const Feature& f : oathFeatures(rec)) all.push_back(f);
  } else if (d.cls == ClassKey::Gadgeteer) {
    all = gadFeatures(rec);
    for (const Feature& f : gadSubFeatures(rec)) all.push_back(f);
  }
  // The sort has to be stable: the class list was added first, so at equal levels its features
  // stay ahead of the subclass ones. Class features at 1, 3 and 5 with an oath feature at 3 print
  // as 1, 3 (class), 3 (oath), 5.
  std::stable_sort(all.begin(), all.end(), [](const Feature& a, const Feature& b) { return a.level < b.level; });
  std::string rows;
  for (const Feature& f : all)
    rows += "<li><span class=\"ps-lv\">" + n(f.level) + "</span> " + esc(f.name) + "</li>";
  std::string body;
  if (!rows.empty()) body += "<ul class=\"ps-list ps-feats\">" + rows + "</ul>";
  // Species traits are looked up whatever the class is. A species that findSpecies doesn't know,
  // or one without traits, adds no line.
  if (const Species* sp = findSpecies(text(rec, "species")); sp && !sp->traits.empty()) {
    std::string traits;
    for (const Trait& t : sp->traits) traits += (traits.empty() ? "" : ", ") + esc(t.name);
    body += pair(std::string(sp->name) + " traits", traits);
  }
  // An empty body goes back without a heading, so the caller can join the parts without testing
  // them.
  return body.empty() ? body : block("Class features", body, "ps-features");
}

// Rows come in a fixed order: Paladin pools, class and gadget uses, then the resources stored in
// the record. A row needs a maximum above zero, and with no rows the whole block, with its note,
// is dropped.
std::string uses(const Json& rec, const Derived& d) {
  std::string rows;
  if (d.cls == ClassKey::Paladin) {
    // Lay On Hands is spent in points, so it prints as a pool whatever its size, while the other
    // rows go through boxes.
    if (const long long max = lohMax(rec); max > 0)
      rows += useRow("Lay On Hands (hit points)", pool(max, lohLeft(rec)));
    // The rules count what is left, but boxes wants what is spent, hence the subtraction. With a
    // maximum of 3 and 1 left, 2 is passed and the row shows two ticked boxes, then an open one.
    if (const long long cd = cdMax(rec); cd > 0) rows += useRow("Channel Divinity", boxes(cd, cd - cdLeft(rec)));
  }
  // Both lists share one type, so the gadget uses are moved onto the end of the class uses and one
  // loop prints them all. resLeft supplies the count for either kind.
  std::vector<TrackedUse> tracked = classResDefs(rec, d.basis());
  for (TrackedUse& u : gadgetResDefs(rec, d.basis())) tracked.push_back(std::move(u));
  for (const TrackedUse& u : tracked)
    if (u.max > 0) rows += useRow(u.name, boxes(u.max, u.max - resLeft(rec, u)));
  for (const Json& r : listOf(rec, "resources")) {
    // The stored cur is what remains, and it may lie outside the range. Clamping gives 0 spent for
    // 5 of 3 and 3 spent for -2 of 3. The test for a positive max must come first, because
    // std::clamp needs its lower bound to be no greater than its upper one.
    const long long max = wholeOf(r, {"max"});
    const std::string name(trimmed(text(r, "name")));
    if (max > 0) rows += useRow(name.empty() ? "Resource" : name, boxes(max, max - std::clamp(wholeOf(r, {"cur"}), 0LL, max)));
  }
  return rows.empty() ? rows : block("Uses", rows + "<p class=\"ps-note\">Tick a box for each use spent.</p>", "ps-uses");
}

// Makes one list item, with level, concentration and ritual marks taken from the spell data. A
// level 2 concentration ritual reads "lv 2, C, R". A name that findSpell doesn't know is still
// printed, without marks, so it isn't lost from the sheet.
std::string spellLine(std::string_view name) {
  const Spell* s = findSpell(name);
  return "<li>" + esc(name) + (s ? " <span class=\"ps-quiet\">" + std::string(s->level == 0 ? "cantrip" : "lv " + n(s->level)) +
                                       (s->concentration ? ", C" : "") + (s->ritual ? ", R" : "") + "</span>"
                                 : std::string()) +
         "</li>";
}

// Builds the Paladin's block in order: the numbers, the slots, the granted spells, then the chosen
// ones. The prepared count is always shown, so this block is never empty.
std::string paladinSpells(const Json& rec, const Derived& d) {
  std::string head = "<div class=\"ps-pairs\">";
  // The save DC and the attack bonus are optional values, and each is left out when derive gave
  // none. A value of zero would still print.
  if (d.spellDC) head += pair("Spell save DC", n(*d.spellDC));
  if (d.spellAtk) head += pair("Spell attack", esc(sMod(*d.spellAtk)));
  head += pair("Prepared", n(preparedCount(rec)) + " of " + n(preparedMax(rec))) + "</div>";
  std::string slots;
  // Levels 1 to 5 are tried, and a level without slots gives no row. With 4 slots at level 1 and 3
  // left, one of four boxes is ticked.
  for (int l = 1; l <= 5; ++l)
    if (const long long max = slotMax(rec, l); max > 0)
      slots += useRow(ord(l) + " level", boxes(max, max - slotLeft(rec, l)));
  std::string body = head;
  if (!slots.empty()) body += "<div class=\"ps-slots\"><h3>Spell slots</h3>" + slots + "</div>";
  std::string always;
  // Granted spells get a list of their own, apart from the player's choices sorted below, and keep
  // the order grantedNames gives them.
  for (std::string_view name : grantedNames(rec)) always += spellLine(name);
  if (!always.empty()) body += "<h3>Always prepared</h3><ul class=\"ps-list ps-spells\">" + always + "</ul>";
  std::vector<std::string> chosen = preparedChosen(rec);
  // Orders by spell level and keeps the stored order within a level. An unknown name counts as
  // level 9, so choices of level 2, unknown and 1 print as 1, 2, unknown.
  std::stable_sort(chosen.begin(), chosen.end(), [](const std::string& a, const std::string& b) {
    const Spell* x = findSpell(a);
    const Spell* y = findSpell(b);
    return (x ? x->level : 9) < (y ? y->level : 9);
  });
  std::string prepared;
  for (const std::string& name : chosen) prepared += spellLine(name);
  // The heading stays even when nothing is chosen, with a note in place of the list.
  body += "<h3>Prepared</h3>" + (prepared.empty() ? std::string("<p class=\"ps-note\">None prepared.</p>")
                                                  : "<ul class=\"ps-list ps-spells\">" + prepared + "</ul>");
  return block("Spells", body, "ps-spellbook");
}

// The Gadgeteer's counterpart of paladinSpells, sharing its block style. The two optional numbers
// are skipped when absent and overcharge when it isn't positive, but the block is printed even
// with no gadgets.
std::string gadgets(const Json& rec, const Derived& d) {
  std::string body = "<div class=\"ps-pairs\">";
  if (d.gadDC) body += pair("Gadget save DC", n(*d.gadDC));
  if (d.gadAtk) body += pair("Gadget attack", esc(sMod(*d.gadAtk)));
  if (d.overcharge > 0) body += pair("Overcharge", "+" + n(d.overcharge));
  body += "</div>";
  std::string list;
  for (const Json* g : allGadgets(rec)) list += "<li>" + esc(gadgetName(*g)) + "</li>";
  body += list.empty() ? std::string("<p class=\"ps-note\">No gadgets yet.</p>")
                       : "<ul class=\"ps-list ps-spells\">" + list + "</ul>";
  return block("Gadgets", body, "ps-spellbook");
}

// Gives a printable name in every case: a dash for a null item, "Item" for a blank name. The
// result is plain text, so callers must pass it through isolated or esc before it joins the
// markup.
std::string itemName(const Json* item) {
  if (!item) return "\u2014";
  const std::string name(trimmed(text(*item, "name")));
  return name.empty() ? "Item" : name;
}

std::string money(const Json& rec) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> COINS{
      {{"cr", "CR"}, {"pp", "pp"}, {"gp", "gp"}, {"ep", "ep"}, {"sp", "sp"}, {"cp", "cp"}}};
  const Json* cur = get(rec, "currency");
  std::string out;
  for (const auto& [key, label] : COINS)
    if (const long long v = cur ? wholeOf(*cur, {key}) : 0; v != 0)
      out += (out.empty() ? "" : " \u00b7 ") + n(v) + " " + std::string(label);
  return out;
}

}  // namespace

std::string classPart(const Json& rec, const Derived& d) { return features(rec, d) + uses(rec, d); }

// The gadgets page is tested first, so it wins over the class test. A character with neither gets
// an empty string and no block.
std::string spellPart(const Json& rec, const Derived& d) {
  if (d.gadgetsPage) return gadgets(rec, d);
  if (d.cls == ClassKey::Paladin) return paladinSpells(rec, d);
  return {};
}

// Two views of the same items: first what the loadout puts in use, then a table of the whole pack.
// A worn item therefore shows up in both. The item index comes from d and must be set, since it is
// dereferenced straight away.
std::string gearPart(const Json& rec, const Derived& d) {
  const ItemIndex& idx = *d.basis().items;
  const Loadout lo = loadoutSlots(rec, d.basis(), idx);
  std::string worn;
  if (lo.armour) worn += pair("Armour", isolated(itemName(lo.armour)));
  if (lo.shield) worn += pair("Shield", isolated(itemName(lo.shield)));
  std::string weapons;
  for (const Json* w : lo.weapons) weapons += (weapons.empty() ? "" : ", ") + isolated(itemName(w));
  if (!weapons.empty()) worn += pair("Weapons", weapons);
  // Grafts are grouped by slot, with one line for each slot that holds something.
  for (const GraftSlot& g : lo.grafts) {
    std::string names;
    for (const Json* it : g.grafts) names += (names.empty() ? "" : ", ") + isolated(itemName(it));
    if (!names.empty()) worn += pair(std::string(g.slot) + " graft", names);
  }
  // The count in the label is the number of attuned items against the limit, as in "Attuned (2 of
  // 3)". With nothing attuned the line is left out, limit included.
  if (!lo.attuned.empty()) {
    std::string names;
    for (const Json* it : lo.attuned) names += (names.empty() ? "" : ", ") + isolated(itemName(it));
    worn += pair("Attuned (" + n(static_cast<long long>(lo.attuned.size())) + " of " + n(lo.attuneMax) + ")", names);
  }
  // This one flag decides the weight cell, its heading and the Carried line. The cell and the
  // heading must change together, or the columns shift: four with weights on, three without.
  const bool weight = weightOn(rec);
  std::string rows;
  for (const Json* it : idx.items()) {
    const long long qty = wholeOf(*it, {"qty"});
    // Charges and container are joined with a semicolon only when both exist, as in "3/7 charges;
    // in Backpack". The string holds markup and isn't escaped again below, so text from the record
    // has to go through isolated first.
    std::string notes;  // markup
    if (const long long max = wholeOf(*it, {"chargesMax"}); max > 0)
      notes = n(wholeOf(*it, {"charges"})) + "/" + n(max) + " charges";
    if (const std::string in(trimmed(text(*it, "container"))); !in.empty())
      notes += (notes.empty() ? "" : "; ") + std::string("in ") + isolated(in);
    // The check mark follows idx.live, and a quantity of zero or less is printed as 1, since the
    // item is listed at all.
    rows += "<tr><th>" + esc(itemName(it)) + (idx.live(*it) ? " <span class=\"ps-quiet\">\u2713</span>" : "") +
            "</th><td class=\"ps-num\">" + n(std::max(qty, 1LL)) + "</td>" +
            (weight ? "<td class=\"ps-num\">" + esc(twoDecimals(itemWt(*it))) + "</td>" : "") +
            "<td class=\"ps-quiet\">" + notes + "</td></tr>";
  }
  std::string body = worn;
  if (!rows.empty())
    body += "<table class=\"ps-table ps-pack\"><thead><tr><th>Pack <span class=\"ps-quiet\">(\u2713 equipped or "
            "attuned)</span></th><th>Qty</th>" +
            std::string(weight ? "<th>lb</th>" : "") + "<th></th></tr></thead><tbody>" + rows + "</tbody></table>";
  // With weights on this line is always added, so the Equipment block then prints even for a
  // character who owns nothing.
  if (weight) body += pair("Carried", esc(twoDecimals(carriedWeight(rec)) + " lb of " + capacityText(rec)));
  if (const std::string coins = money(rec); !coins.empty()) body += pair("Money", esc(coins));
  return body.empty() ? body : block("Equipment", body, "ps-gear");
}

std::string featPart(const Json& rec) {
  std::string rows;
  // A feat with a blank name is skipped whole, its bonus included.
  for (const Json& f : listOf(rec, "feats")) {
    const std::string name(trimmed(text(f, "name")));
    if (name.empty()) continue;
    // Only a flag that is present and false marks the feat as not active; a missing flag counts as
    // active. An inactive feat keeps its bonus summary, after "not active; ".
    const Json* on = present(f, "active");
    const Json* bonus = get(f, "bonus");
    std::string sum = bonus && hasBonus(*bonus) ? fxSummary(*bonus) : "";
    if (on && !truthy(*on)) sum = "not active" + (sum.empty() ? "" : "; " + sum);
    rows += "<li><b>" + esc(name) + "</b>" + (sum.empty() ? "" : " <span class=\"ps-quiet\">" + esc(sum) + "</span>") +
            "</li>";
  }
  return rows.empty() ? rows : block("Feats", "<ul class=\"ps-list\">" + rows + "</ul>", "ps-feat-block");
}

// Prints the ship's registry line and its main numbers, then a weapon table if there are weapons.
// The character's derived numbers are needed as well, because shipWeaponNumbers works out the
// to-hit bonus from them.
std::string shipPart(const Json& rec, const Derived& d) {
  const Json& ship = shipOf(rec);
  const std::string name(trimmed(text(ship, "name")));
  const Json& weapons = listOf(ship, "weapons");
  // One sign of a ship is enough to print the block: a name, a weapon or a hull maximum above
  // zero. A ship with weapons but no name appears as "Unnamed ship".
  if (name.empty() && weapons.empty() && shipNum(ship, "mhpMax") <= 0) return {};
  std::vector<std::string> reg;
  // Blank details are dropped before joining, so no separator is left dangling. The engine class
  // is always added last, which means the line is never empty.
  for (std::string_view key : {"size", "faction", "model"})
    if (std::string v(trimmed(text(ship, key))); !v.empty()) reg.push_back(v);
  reg.push_back("engine class " + n(shipClass(ship)));
  std::string line;
  for (const std::string& p : reg) line += (line.empty() ? "" : " \u00b7 ") + isolated(p);
  std::string body = "<p class=\"ps-reg\"><b>" + esc(name.empty() ? "Unnamed ship" : name) + "</b> \u00b7 " + line +
                     "</p><div class=\"ps-pairs\">" +
                     pair("Hull", n(shipNum(ship, "mhpCur")) + " / " + n(shipNum(ship, "mhpMax")) + " Mega HP") +
                     pair("Shields", n(shipNum(ship, "spCur")) + " / " + n(shipNum(ship, "spMax"))) +
                     pair("AC", n(shipNum(ship, "ac"))) + pair("Speed", n(shipNum(ship, "speed"))) + "</div>";
  std::string rows;
  for (const Json& w : weapons) {
    const ShipWeaponNumbers num = shipWeaponNumbers(w, d);
    const std::string range(trimmed(text(w, "range")));
    // Range and ammunition share the last cell. The test is on the optional and not on its value,
    // so a weapon that counts ammunition and has run out still prints "0 ammo".
    std::string notes = range.empty() ? range : isolated(range);  // markup
    if (const std::optional<long long> ammo = ammoCount(w))
      notes += (notes.empty() ? "" : "; ") + n(*ammo) + " ammo";
    rows += "<tr><th>" + esc(shipWeaponName(w)) + "</th><td class=\"ps-num\">" + esc(sMod(num.toHit)) + "</td><td>" +
            esc(trimmed(text(w, "dmg"))) + "</td><td class=\"ps-quiet\">" + notes + "</td></tr>";
  }
  if (!rows.empty())
    body += "<table class=\"ps-table\"><thead><tr><th>Ship weapon</th><th>To hit</th><th>Damage</th><th></th></tr>"
            "</thead><tbody>" +
            rows + "</tbody></table>";
  return block("Ship", body, "ps-ship");
}

std::string storyPart(const Json& rec) {
  // The order here is the printed order. Each entry pairs the key inside bio with its label, so a
  // new field needs a new entry and a larger array size.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> FIELDS{{{"age", "Age"},
                                                                                         {"height", "Height"},
                                                                                         {"weight", "Weight"},
                                                                                         {"eyes", "Eyes"},
                                                                                         {"skin", "Skin / plating"},
                                                                                         {"marks", "Marks"},
                                                                                         {"appearance", "Description"},
                                                                                         {"traits", "Traits"},
                                                                                         {"ideals", "Ideals"},
                                                                                         {"bonds", "Bonds"},
                                                                                         {"flaws", "Flaws"},
                                                                                         {"backstory", "Backstory"},
                                                                                         {"allies", "Allies"},
                                                                                         {"treasure", "Treasure"},
                                                                                         {"notes", "Notes"}}};
  const Json* bio = get(rec, "bio");
  std::string body;
  // Blank fields are skipped, and a record without bio gives no block at all.
  if (bio)
    for (const auto& [key, label] : FIELDS)
      if (const std::string v(trimmed(text(*bio, key))); !v.empty()) body += pair(label, isolated(v));
  return body.empty() ? body : block("Biography & notes", body, "ps-story");
}

}  // namespace vk::print
