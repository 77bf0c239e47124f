/*
 * Turns an attack record into what a player adds to their own dice: a to-hit total with the lines
 * behind it, and a list of damage parts with its normal and critical text. attackBasis first
 * gathers what doesn't depend on the attack, and the other functions only read it, so one basis
 * serves many attacks. dmgParts alone decides what counts as damage; dmgString and critString just
 * format its list. atkToHit and atkBreakdown take the same terms, so a term added to one must be
 * added to the other.
 */
#include "rules/engine/attacks.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/attack_rules.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/dice.hpp"
#include "rules/engine/item_attacks.hpp"
#include "rules/engine/paladin_numbers.hpp"

namespace vk {

namespace {

long long bounded(long long v) { return clamp(v, -MAX_WHOLE, MAX_WHOLE); }

// A flag that is on unless the attack switches it off (proficient, addMod).
bool onUnlessOff(const Json& attack, std::string_view key) {
  const Json* v = present(attack, key);
  return !v || truthy(*v);
}

// What the attack's own weapon item, its graft and its mods add.
ItemAtkBonus ownItem(const AttackBasis& ab, const Json& attack) {
  // attackBasis fills `items` when the Basis came without it. An AttackBasis put together in
  // another way must do the same, since this dereferences it unchecked.
  return itemAtkBonus(*ab.basis.items, ab.basis.level, attack);
}

// An attack that doesn't mention `proficient` counts as proficient; a present value has to be
// falsy to give 0.
long long proficiency(const Basis& b, const Json& attack) { return onUnlessOff(attack, "proficient") ? b.pb : 0; }

// A part of dice written by the player or an item: its dice terms, its plain numbers as flat.
void addDiceText(std::vector<DmgPart>& parts, std::string label, std::string_view text, std::string type) {
  // "1d4+2" becomes a part with dice "1d4" and flat 2, so a critical hit doubles the die but not
  // the 2. Text that yields neither dice nor a number adds no part.
  const ParsedDice d = parseDice(text);
  if (d.dice.empty() && d.flat == 0) return;
  parts.push_back({std::move(label), diceText(d.dice), bounded(d.flat), std::move(type), false});
}

}  // namespace

AttackBasis attackBasis(const Json& rec) { return attackBasis(rec, basisOf(rec)); }

AttackBasis attackBasis(const Json& rec, Basis b) {
  AttackBasis ab;
  ab.basis = std::move(b);
  if (!ab.basis.items) ab.basis.items.emplace(rec);
  // Taken after the move, so it refers to the list `ab` now owns and not to the moved-from
  // parameter.
  const std::vector<LiveEntry>& live = ab.basis.live;
  ab.atk = effSum(live, "atk");
  for (const Rider& r : effDice(live, "dmgDice")) addDiceText(ab.liveDamage, r.source, r.dice, r.type);
  for (const LiveEntry& e : live) {
    const Json* flat = e.field("dmgFlat");
    if (!flat || whole(*flat) == 0) continue;
    const Json* type = e.field("dmgType");
    ab.liveDamage.push_back({e.name, "", whole(*flat), type ? textOf(*type) : "", false});
  }
  ab.dueling = text(rec, "fightingStyle") == DUELING_STYLE;
  const ClassKey cls = classKey(rec);
  const long long level = ab.basis.level;
  if (cls == ClassKey::Paladin && level >= RADIANT_STRIKES_LEVEL) {
    const bool sun = oath(rec).key == SUN_OATH_KEY && level >= INCANDESCENT_STRIKES_LEVEL;
    // The oath's dice replace the ordinary ones, so the character gets one Radiant Strikes part
    // and not two.
    ab.radiantDice = sun ? INCANDESCENT_STRIKES_DICE : RADIANT_STRIKES_DICE;
  }
  if (cls == ClassKey::Gadgeteer && level >= MASTERY_MODS_LEVEL) ab.masteryDice = masteryModsDice(level);
  return ab;
}

// A substring test over the whole property text: the word also matches inside a longer word.
bool hasProp(const Json& attack, std::string_view word) { return containsNoCase(firstText(attack, {"props"}), word); }

std::string_view atkAbility(const Json& attack, const Scores& scores) {
  // An `abil` that names no ability, such as the "auto" weaponAttack writes, falls through to the
  // choice below. The view returned is the one from ABILS, because `abil` is a local string that
  // dies with this call.
  const std::string abil = lowered(trimmed(firstText(attack, {"abil"})));
  for (std::string_view k : ABILS)
    if (k == abil) return k;
  // Finesse is tested before ranged, so a ranged Finesse weapon can still use Strength. Scores of
  // 16 and 16 tie and give "str"; 14 and 16 give "dex".
  if (hasProp(attack, "finesse")) return scoreOf(scores, "str") >= scoreOf(scores, "dex") ? "str" : "dex";
  if (flagOf(attack, {"ranged"}) || hasProp(attack, "blaster") || hasProp(attack, "ammunition")) return "dex";
  return "str";
}
std::string_view atkAbility(const Json& rec, const Json& attack) { return atkAbility(attack, effAb(rec)); }

// A proficiency bonus of 3, a modifier of 4 and a weapon bonus of 1, with nothing else, give 8.
// `exhPen` is added as it stands, so it must carry its own minus sign.
long long atkToHit(const AttackBasis& ab, const Json& attack) {
  const Basis& b = ab.basis;
  const long long mod = am(b.scores, atkAbility(attack, b.scores));
  // Each term is a record's whole number or a short sum of them: no overflow, and the lines add up.
  return proficiency(b, attack) + mod + wholeOf(attack, {"misc"}) + ownItem(ab, attack).atk + ab.atk + b.exhPen;
}
long long atkToHit(const Json& rec, const Json& attack) { return atkToHit(attackBasis(rec), attack); }

std::string atkDamageDice(const Json& attack) {
  std::string dice = firstText(attack, {"dice"});
  if (!flagOf(attack, {"twoHanded"})) return dice;
  const std::string props = firstText(attack, {"props"});
  // The search runs on the lowered copy but the dice are cut from `props`, so both must keep the
  // same character positions.
  const std::string lower = lowered(props);
  constexpr std::string_view VERSATILE = "versatile";
  // In "Versatile (1d10)" the word is found at 0 and ends at 9, the space is skipped, the
  // parentheses are at 10 and 15, and "1d10" is returned. A mention without usable parentheses
  // passes on to the next one; if none has them, the attack's ordinary dice stand.
  for (std::size_t at = lower.find(VERSATILE); at != std::string::npos; at = lower.find(VERSATILE, at + 1)) {
    std::size_t open = at + VERSATILE.size();
    while (open < props.size() && isSpaceChar(props[open])) ++open;
    if (open >= props.size() || props[open] != '(') continue;
    const std::size_t close = props.find(')', open);
    if (close == std::string::npos) continue;
    const std::string_view inside = trimmed(std::string_view(props).substr(open + 1, close - open - 1));
    if (!inside.empty()) return std::string(inside);
  }
  return dice;
}

std::vector<DmgPart> dmgParts(const AttackBasis& ab, const Json& attack) {
  const Basis& b = ab.basis;
  std::vector<DmgPart> parts;
  const std::string name = firstText(attack, {"name"});
  const std::string type = firstText(attack, {"type"});
  auto typeOr = [&type](const std::string& t) { return t.empty() ? type : t; };

  // The weapon's dice as typed (its plain numbers stay in them), with the ability modifier as its
  // flat (a firearm adds none). Without dice the modifier is a part of its own. With addMod off the
  // first part's flat is 0: the part stays, so Why? shows the modifier left out.
  const bool firearm = hasProp(attack, "firearm");
  const long long mod = firearm ? 0 : am(b.scores, atkAbility(attack, b.scores));
  const ParsedDice weapon = parseDice(atkDamageDice(attack));
  if (!weapon.terms.empty()) parts.push_back({name.empty() ? "Weapon" : name, weapon.terms, mod, type, true});
  else if (!firearm && mod != 0) parts.push_back({"Ability modifier", "", mod, type, false});
  // Has to run before further parts are added: until here the front can only be the weapon's dice
  // or the modifier part, so no other bonus is wiped.
  if (!parts.empty() && !onUnlessOff(attack, "addMod")) parts.front().flat = 0;

  if (const long long misc = wholeOf(attack, {"dmgMisc"}); misc != 0)
    parts.push_back({"Weapon bonus", "", misc, type, false});

  // Dueling adds 2 to one-handed melee damage.
  if (ab.dueling && !flagOf(attack, {"twoHanded"}) && !flagOf(attack, {"ranged"}) && !hasProp(attack, "two-handed"))
    parts.push_back({"Dueling", "", DUELING_DAMAGE, type, false});

  const ItemAtkBonus own = ownItem(ab, attack);
  for (const ItemAtkPart& p : own.parts)
    if (p.dmg != 0) parts.push_back({p.source, "", p.dmg, type, false});
  for (const ItemAtkDice& d : own.dice) addDiceText(parts, d.source, d.dice, typeOr(d.type));

  for (const DmgPart& p : ab.liveDamage) {
    // The type is filled in on the copy, since `ab` is shared: the same untyped effect takes each
    // attack's own type in turn.
    parts.push_back(p);
    parts.back().type = typeOr(p.type);
  }

  if (!ab.radiantDice.empty())
    parts.push_back({std::string(RADIANT_STRIKES), ab.radiantDice, 0, std::string(RADIANT_TYPE), false});

  // Mastery Mods: one more weapon die (two from level 17); a d10 or larger becomes a d8.
  if (ab.masteryDice > 0 && flagOf(attack, {"mmod"}) && !weapon.dice.empty()) {
    // The first dice term alone sets the size of the extra die. With two mastery dice, a 1d6
    // weapon gains 2d6 and a 1d10 weapon gains 2d8.
    const long long faces = weapon.dice.front().f;
    const DiceTerm extra{ab.masteryDice, faces >= MASTERY_MODS_BIG_DIE ? MASTERY_MODS_BIG_DIE_FACES : faces, 1};
    parts.push_back({std::string(MASTERY_MODS), diceText({extra}), 0, type, false});
  }
  return parts;
}
std::vector<DmgPart> dmgParts(const Json& rec, const Json& attack) { return dmgParts(attackBasis(rec), attack); }

std::string dmgString(const std::vector<DmgPart>& parts) {
  std::string out;
  long long flat = 0;
  for (const DmgPart& p : parts) {
    // Clamping at each step keeps the running sum in the record's whole-number range, however many
    // parts there are.
    flat = bounded(flat + p.flat);
    if (p.dice.empty()) continue;
    // Dice text that starts with a minus brings its own sign. Parts of "1d8" with flat 4 and "1d4"
    // with flat 1 give "1d8+1d4+5".
    if (!out.empty() && p.dice.front() != '-') out += '+';
    out += p.dice;
  }
  if (flat != 0) out += plus(flat);
  return out.empty() ? "\u2014" : out;
}
std::string critString(const std::vector<DmgPart>& parts) {
  // A copy, so the caller's parts keep their normal dice. "1d8" with flat 4 becomes "2d8+4"; a
  // part whose text holds no dice term stays unchanged.
  std::vector<DmgPart> crit = parts;
  bool dice = false;
  for (DmgPart& p : crit) {
    if (parseDice(p.dice).dice.empty()) continue;
    p.dice = critDice(p.dice);
    dice = true;
  }
  return dice ? dmgString(crit) : std::string();
}
std::string dmgString(const AttackBasis& ab, const Json& attack) { return dmgString(dmgParts(ab, attack)); }
std::string dmgString(const Json& rec, const Json& attack) { return dmgString(dmgParts(rec, attack)); }

std::vector<AtkLine> atkBreakdown(const AttackBasis& ab, const Json& attack) {
  const Basis& b = ab.basis;
  const std::string_view abil = atkAbility(attack, b.scores);
  std::vector<AtkLine> lines{{"Proficiency bonus", proficiency(b, attack)},
                             {std::string(abilName(abil)) + " modifier", am(b.scores, abil)}};
  // Leaves out zero lines, which can't change the sum. The first two lines don't go through it and
  // so remain even at 0.
  auto line = [&lines](std::string label, long long v) {
    if (v != 0) lines.push_back({std::move(label), v});
  };
  line("Weapon bonus", wholeOf(attack, {"misc"}));
  for (const ItemAtkPart& p : ownItem(ab, attack).parts) line(p.source, p.atk);
  line("Effects, feats & items", ab.atk);
  line("Exhaustion", b.exhPen);
  return lines;
}
std::vector<AtkLine> atkBreakdown(const Json& rec, const Json& attack) {
  return atkBreakdown(attackBasis(rec), attack);
}

}  // namespace vk
