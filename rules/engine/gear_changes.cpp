/*
 * Puts into words what live gear does to the sheet, and gathers the senses and resistances that
 * items and feats grant. gearChanges walks the indexed items, passes over those whose magic is not
 * live, and hands each of the others to itemLines, which reads the bonus field by field and writes
 * through a LineWriter. The writer keeps AC lines in one list and the rest in another, so joining
 * the two at the end puts AC first without sorting. itemSenses goes through bonusHolders instead,
 * because feats count there too.
 */
#include "rules/engine/gear_changes.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/abilities.hpp"

#include <algorithm>

namespace vk {

namespace {

// Whole-number fields that add to a named number, in the order their lines are written.
struct NumberLine {
  std::string_view field;
  std::string_view before;
  std::string_view after;
};
// itemLines loops over this table, so a row is all that another plain whole-number bonus needs.
// Attack and damage are left out because their wording depends on whether the item is scoped.
constexpr NumberLine OTHER_NUMBERS[] = {{"speed", "Speed ", " ft"},
                                        {"hpMax", "HP maximum ", ""},
                                        {"init", "Initiative ", ""},
                                        {"spellAtk", "Spell attack ", ""},
                                        {"dc", "Spell save DC ", ""}};

bool isArmourOrShield(const Json& item) {
  const std::string cat = text(item, "cat");
  return cat == "Armour" || cat == "Shield";
}

// Collects one item's lines, AC lines apart from the rest.
class LineWriter {
 public:
  // Both lists are held by reference and belong to gearChanges, so they must outlive the writer.
  // Each item gets a writer of its own, which is how every line carries the right source.
  LineWriter(std::vector<GearLine>& ac, std::vector<GearLine>& other, std::string source)
      : ac_(ac), other_(other), source_(std::move(source)) {}

  void ac(std::string text) { ac_.push_back({std::move(text), source_, true}); }
  void line(std::string text) { other_.push_back({std::move(text), source_, false}); }
  // "{before}{n}{after}" when the field is a non-zero whole number.
  void number(const Json& bonus, std::string_view field, std::string_view before, std::string_view after = "") {
    if (long long n = wholeOf(bonus, {field}); n != 0) line(std::string(before) + sMod(n) + std::string(after));
  }
  // "Damage +{dice} {type}{after}" when the bonus has damage dice.
  void dice(const Json& bonus, std::string_view after) {
    // The type is optional: "1d6" with "fire" gives "Damage +1d6 fire", and without a type "Damage
    // +1d6".
    const std::string dice = firstText(bonus, {"dmgDice"});
    if (dice.empty()) return;
    const std::string type = firstText(bonus, {"dmgType"});
    line("Damage +" + dice + (type.empty() ? "" : " " + type) + std::string(after));
  }

 private:
  std::vector<GearLine>& ac_;
  std::vector<GearLine>& other_;
  std::string source_;
};

void abilityLines(const Json& bonus, LineWriter& out) {
  const Json* changes = present(bonus, "abil");
  if (!changes || !changes->is_array()) return;
  for (const Json& c : *changes) {
    const std::string_view name = abilName(text(c, "k"));
    const long long v = wholeOf(c, {"v"});
    // The value is tested before the mode, so a score set to 0 writes no line, just like an
    // increase of 0.
    if (name.empty() || v == 0) continue;
    const std::string mode = text(c, "mode");
    // A set score is a plain number ("Strength 19"), an added one shows its sign and its cap
    // ("Strength +2 (max 20)"). A negative set value goes through sMod for its minus sign. Any
    // other mode writes nothing.
    if (mode == "set") {
      out.line(std::string(name) + " " + (v < 0 ? sMod(v) : std::to_string(v)));
    } else if (mode == "add") {
      const long long max = wholeOf(c, {"max"});
      out.line(std::string(name) + " " + sMod(v) + (max != 0 ? " (max " + std::to_string(max) + ")" : ""));
    }
  }
}

void saveLines(const Json& bonus, LineWriter& out) {
  out.number(bonus, "save", "Saves ");
  // Walking ABILS rather than the object's own keys fixes the order of the lines and passes over
  // keys that are no ability.
  if (const Json* sa = present(bonus, "saveAb"); sa && sa->is_object())
    for (std::string_view k : ABILS)
      if (long long v = wholeOf(*sa, {k}); v != 0) out.line(std::string(abilName(k)) + " saves " + sMod(v));
  out.number(bonus, "check", "Ability checks ");
}

// The skills named (three or fewer by name, more by count, "Skills" for every skill), the value, and
// whether only unskilled checks get it.
void skillLine(const Json& bonus, long long pb, LineWriter& out) {
  const Json* sk = present(bonus, "skills");
  if (!sk || !sk->is_object()) return;
  // `half` wins over `n`. The division drops the fraction, so a proficiency bonus of 3 gives +1
  // and one of 4 gives +2.
  const long long v = flagOf(*sk, {"half"}) ? pb / 2 : wholeOf(*sk, {"n"});
  if (v == 0) return;
  const std::string list = firstText(*sk, {"list"});
  // The parts are views, so the text they are cut from stays in a variable of its own until the
  // line is written.
  const std::vector<std::string_view> names = commaParts(list);
  std::string what;
  if (names.empty()) {
    what = "Skills";
  } else if (names.size() > 3) {
    what = std::to_string(names.size()) + " skills";
  } else {
    for (std::string_view n : names) what += (what.empty() ? "" : ", ") + std::string(n);
  }
  out.line(what + " " + sMod(v) + (flagOf(*sk, {"unskilledOnly"}) ? " (unskilled)" : ""));
}

void itemLines(const ItemIndex& idx, long long level, const Json& item, LineWriter& out) {
  const bool scoped = itemScoped(item);
  // The +N is read apart from the bonus object, so an item without a bonus still gets its line.
  // Armour with a +1 and a bonus `ac` of 1 gets two "AC +1" lines, one here and one below.
  if (long long p = itemPlus(idx, level, item); p != 0) {
    if (isArmourOrShield(item)) out.ac("AC " + sMod(p));
    if (scoped) out.line("Attacks and damage " + sMod(p) + " (its own attacks)");
  }
  const Json* found = get(item, "bonus");
  if (!found || !found->is_object()) return;
  const Json& bonus = *found;
  // A scoped item keeps these three fields to its own attacks, and the suffix tells the player so.
  // The same fields of any other item are written further down without it.
  if (scoped) {
    out.number(bonus, "atk", "Attacks ", " (its weapon only)");
    out.number(bonus, "dmgFlat", "Damage ", " (its weapon only)");
    out.dice(bonus, " (its weapon only)");
  }
  if (long long n = wholeOf(bonus, {"ac"}); n != 0) out.ac("AC " + sMod(n));
  abilityLines(bonus, out);
  saveLines(bonus, out);
  skillLine(bonus, pbAt(level), out);
  for (const NumberLine& n : OTHER_NUMBERS) out.number(bonus, n.field, n.before, n.after);
  if (!scoped) {
    out.number(bonus, "atk", "Attacks ");
    out.number(bonus, "dmgFlat", "Damage ");
    out.dice(bonus, "");
  }
  if (std::string s = firstText(bonus, {"senses"}); !s.empty()) out.line(std::move(s));
  if (std::string r = firstText(bonus, {"resist"}); !r.empty()) out.line("Resistance: " + r);
}

}  // namespace

std::vector<LiveEntry> bonusHolders(const Json& rec, const ItemIndex& idx) {
  std::vector<LiveEntry> out = bonusSources(rec, idx);
  // The partition has to be stable: it moves items ahead of feats while each group keeps the order
  // bonusSources gave it.
  std::stable_partition(out.begin(), out.end(), [](const LiveEntry& e) { return e.kind == SourceKind::Item; });
  return out;
}
std::vector<LiveEntry> bonusHolders(const Json& rec) { return bonusHolders(rec, ItemIndex(rec)); }

ItemSenses itemSenses(const Json& rec, const ItemIndex& idx) {
  ItemSenses out;
  for (const LiveEntry& e : bonusHolders(rec, idx)) {
    // The two fields are read separately, so one holder can add to both lists, and an empty text
    // adds to neither.
    if (const Json* s = e.field("senses"))
      if (std::string t = textOf(*s); !t.empty()) out.senses.push_back({std::move(t), e.name});
    if (const Json* r = e.field("resist"))
      if (std::string t = textOf(*r); !t.empty()) out.resistances.push_back({std::move(t), e.name});
  }
  return out;
}
ItemSenses itemSenses(const Json& rec) { return itemSenses(rec, ItemIndex(rec)); }

std::vector<GearLine> gearChanges(const ItemIndex& idx, long long level) {
  std::vector<GearLine> ac, other;
  for (const Json* item : idx.items()) {
    if (!idx.magicLive(*item)) continue;
    std::string source = firstText(*item, {"name"});
    LineWriter out(ac, other, source.empty() ? "Item" : std::move(source));
    itemLines(idx, level, *item, out);
  }
  ac.insert(ac.end(), std::make_move_iterator(other.begin()), std::make_move_iterator(other.end()));
  return ac;
}
// The index lasts only for this call, which is enough because each line owns its strings.
std::vector<GearLine> gearChanges(const Json& rec) { return gearChanges(ItemIndex(rec), charLevel(rec)); }

}  // namespace vk
