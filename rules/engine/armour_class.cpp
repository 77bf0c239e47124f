/*
 * Works out Armour Class in two stages: it gathers the candidate bases and keeps the highest, then
 * adds the shield, fighting style, item, manual, effect and feat bonuses as labelled lines whose
 * sum is the total. wornArmour makes the one choice of armour that Armour Class, the Stealth
 * penalty and the Strength requirement share, so they agree on which suit is worn. An active frame
 * shuts worn armour out of all three. The Basis and the ItemIndex passed in must come from the
 * same record.
 */
#include "rules/engine/armour_class.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "rules/data/catalogue.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"

#include <algorithm>

namespace vk {

namespace {

long long bounded(long long v) { return clamp(v, -MAX_WHOLE, MAX_WHOLE); }

bool isCat(const Json& item, std::string_view cat) { return text(item, "cat") == cat; }

// "Flight Jacket (Padded Armor) — 11 + Dex", with the cap and the bonus where they apply.
std::string armourOptionLabel(const WornArmour& w) {
  std::string label = w.label + " (" + std::string(w.row->name2024) + ") \u2014 " + std::to_string(w.row->baseAc);
  // A dexCap of 99 means the full modifier, as in armourValue; with 0 no Dexterity part is shown.
  // Keep the two functions in step.
  if (w.row->dexCap == 99) label += " + Dex";
  else if (w.row->dexCap > 0) label += " + Dex (max " + std::to_string(w.row->dexCap) + ")";
  if (w.plus != 0) label += " " + sMod(w.plus);
  return label;
}

}  // namespace

const ArmourRow* armourRowOf(const Json& item) {
  // The base wins over the name, so a renamed item still finds its row. A base that names no row
  // gives nullptr, without a second try by name.
  const std::string base = firstText(item, {"base"});
  return findArmour(base.empty() ? firstText(item, {"name"}) : base);
}

std::string withPlus(std::string_view name, long long p) {
  return p == 0 ? std::string(name) : std::string(name) + " " + sMod(p);
}

long long armourValue(const ArmourRow& row, long long dexMod, long long p) {
  long long dex = 0;
  // With base 14, cap 2 and p = 1, a modifier of +3 gives 14 + 2 + 1 = 17 and one of -1 gives 14.
  // With cap 0 even a penalty is ignored.
  if (row.dexCap == 99) dex = dexMod;
  else if (row.dexCap > 0) dex = std::min<long long>(dexMod, row.dexCap);
  return bounded(row.baseAc + dex + p);
}

std::optional<WornArmour> wornArmour(const Json& rec, const Basis& b, const ItemIndex& idx) {
  const long long dexMod = am(b.scores, "dex");
  std::optional<WornArmour> best;
  for (const Json* item : idx.items()) {
    if (!isCat(*item, "Armour") || !idx.live(*item)) continue;
    const ArmourRow* row = armourRowOf(*item);
    if (!row) continue;
    const long long p = itemPlus(idx, b.level, *item);
    const long long value = armourValue(*row, dexMod, p);
    // The strict comparison keeps the earlier item on a tie. The bonus is part of the value, so a
    // lighter suit with a high plus can win.
    if (!best || value > best->value) best = WornArmour{item, row, p, withPlus(row->name, p), value};
  }
  // The legacy field counts only when no live armour item has a row, so items take precedence over
  // it.
  if (best) return best;
  const Json* legacy = get(rec, "armour");
  if (const ArmourRow* row = legacy ? findArmour(firstText(*legacy, {"id"})) : nullptr)
    return WornArmour{nullptr, row, 0, std::string(row->name), armourValue(*row, dexMod, 0)};
  return std::nullopt;
}

std::optional<WornShield> wornShield(const Json& rec, const Basis& b, const ItemIndex& idx) {
  for (const Json* item : idx.items()) {
    if (!isCat(*item, "Shield") || !idx.live(*item)) continue;
    const long long p = itemPlus(idx, b.level, *item);
    // Returns at the first live shield without comparing bonuses, so a better shield later in the
    // inventory does not count.
    return WornShield{item, p, withPlus(SHIELD.name, p)};
  }
  const Json* legacy = get(rec, "armour");
  if (legacy && flagOf(*legacy, {"shield"})) return WornShield{nullptr, 0, std::string(SHIELD.name)};
  return std::nullopt;
}

std::vector<std::string> armourWarnings(const ItemIndex& idx) {
  int armours = 0, shields = 0;
  for (const Json* item : idx.items()) {
    if (!idx.live(*item)) continue;
    // Armour without a row is not counted, because wornArmour skips it too. Shields need no row.
    if (isCat(*item, "Armour") && armourRowOf(*item)) ++armours;
    if (isCat(*item, "Shield")) ++shields;
  }
  std::vector<std::string> out;
  if (armours > 1) out.emplace_back("Two armours equipped \u2014 the best one counts. Unequip the other.");
  if (shields > 1) out.emplace_back("Two shields equipped \u2014 only one counts.");
  return out;
}
std::vector<std::string> armourWarnings(const Json& rec) { return armourWarnings(ItemIndex(rec)); }

bool suitInUse(const Json& rec, const ItemIndex& idx) {
  const Json* armour = get(rec, "armour");
  const Json* useEmbedded = armour ? present(*armour, "useEmbedded") : nullptr;
  // Only an explicit false turns the suit off; a missing or non-boolean value leaves it on.
  const bool chosen = !(useEmbedded && useEmbedded->is_boolean() && !useEmbedded->get<bool>());
  return chosen && !idx.deadMagic() && hasSuitArmour(text(rec, "species"));
}

AcData acData(const Json& rec, const Basis& b, const ItemIndex& idx) {
  const long long dexMod = am(b.scores, "dex");
  AcData d;
  // Added unconditionally, so there is at least one option for front() below. It can also beat
  // worn armour: a Dexterity modifier of +4 gives 14 against a suit worth 13.
  d.options.push_back({"Unarmoured (10 + Dex)", UNARMOURED_AC + dexMod});
  if (const auto suit = suitArmour(text(rec, "species")); suit && suitInUse(rec, idx))
    d.options.push_back(
        {std::string(suit->label) + " (13 + Dex) \u2014 species trait, VK p." + std::to_string(suit->page),
         SUIT_AC + dexMod});
  const bool frame = frameActive(rec);
  // Stays empty while the frame is active, which is why the Defense test below also asks for the
  // frame.
  std::optional<WornArmour> worn;
  if (frame) {
    const GadProto* proto = findAlphaPrototype("frame");
    d.options.push_back(
        {std::string(proto->name) + " (10 + Dex + Int) \u2014 Alpha Prototype, VK p." + std::to_string(proto->page),
         FRAME_AC + dexMod + am(b.scores, "int")});
  } else if ((worn = wornArmour(rec, b, idx))) {
    d.options.push_back({armourOptionLabel(*worn), worn->value});
  }
  // A stable sort keeps the order of insertion on a tie, so unarmoured comes before the suit, and
  // the suit before the frame or armour.
  std::stable_sort(d.options.begin(), d.options.end(),
                   [](const AcLine& a, const AcLine& z) { return a.value > z.value; });

  d.lines.push_back(d.options.front());
  // Leaves out zero additions, which do not affect the total. The base is pushed directly and is
  // therefore listed whatever its value.
  auto line = [&d](std::string label, long long value) {
    if (value != 0) d.lines.push_back({std::move(label), value});
  };
  if (const auto shield = wornShield(rec, b, idx)) line(shield->label, SHIELD.acBonus + shield->plus);
  // Asks whether armour is worn, not whether it supplied the best base, so the bonus stays when
  // the unarmoured option wins. The species suit alone does not qualify.
  if (text(rec, "fightingStyle") == DEFENSE_STYLE && (worn || frame)) line("Fighting Style: Defense", DEFENSE_AC);
  long long carried = 0;
  for (const Json* item : idx.items())
    if (idx.live(*item)) carried = bounded(carried + wholeOf(*item, {"acBonus"}));
  // The items' own acBonus values share this one line, while the "ac" fields of item and feat
  // entries get a line each further down.
  line("Equipped items", carried);
  const Json* armour = get(rec, "armour");
  line("Misc / manual", armour ? wholeOf(*armour, {"misc"}) : 0);
  long long effects = 0;
  for (const LiveEntry& e : b.live)
    if (e.kind == SourceKind::Effect)
      if (const Json* v = e.field("ac")) effects = bounded(effects + whole(*v));
  // Effects are summed into a single line, so a +2 and a -2 cancel out and no line appears.
  line("Active effects", effects);
  // Items before feats, each in record order.
  for (SourceKind kind : {SourceKind::Item, SourceKind::Feat})
    for (const LiveEntry& e : b.live)
      if (e.kind == kind)
        if (const Json* v = e.field("ac")) line(e.name + (kind == SourceKind::Item ? " (item)" : " (feat)"), whole(*v));

  // Starts from 0 instead of the default 10, since the first line already holds the whole base.
  d.total = 0;
  for (const AcLine& l : d.lines) d.total = bounded(d.total + l.value);
  return d;
}

AcData acData(const Json& rec) { return acData(rec, basisOf(rec), ItemIndex(rec)); }

std::string stealthPenalty(const Json& rec, const Basis& b, const ItemIndex& idx) {
  if (frameActive(rec)) return {};
  const auto worn = wornArmour(rec, b, idx);
  return worn && worn->row->stealthDisadvantage ? std::string(worn->row->name) : std::string();
}

long long strReqFail(const Json& rec, const Basis& b, const ItemIndex& idx) {
  if (frameActive(rec)) return 0;
  const auto worn = wornArmour(rec, b, idx);
  // Meeting the requirement exactly is enough: with a minimum of 13, Strength 13 returns 0 and
  // Strength 12 returns 13.
  if (!worn || scoreOf(b.scores, "str") >= worn->row->minStrength) return 0;
  return worn->row->minStrength;
}

long long strReqFail(const Json& rec) { return strReqFail(rec, basisOf(rec), ItemIndex(rec)); }

}  // namespace vk
