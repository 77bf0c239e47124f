/*
 * Builds the text lines for a character's senses, resistances and save notes, which describe
 * abilities and change no number. senseInfo starts with the record's own `resists`, then appends
 * lines for species, visor, class and finally items, so that is also the order within each list.
 * Level, items and the scores behind the aura come from the Basis, which has to belong to the same
 * record.
 */
#include "rules/engine/senses.hpp"

#include "common/text.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/gear_changes.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/saves_skills.hpp"

#include <algorithm>

namespace vk {

namespace {

// A feat that is not switched off and whose name holds `part` in any letter case.
bool activeFeatNamed(const Json& rec, std::string_view part) {
  for (const Json& f : listOf(rec, "feats")) {
    const Json* on = present(f, "active");
    // A feat with no `active` value counts as switched on; only a stored value that is not truthy
    // turns it off.
    if ((!on || truthy(*on)) && containsNoCase(text(f, "name"), part)) return true;
  }
  return false;
}

bool ownsVisor(const Json& rec) {
  for (const Json* g : allGadgets(rec))
    if (const GadgetDef def = gadgetDef(*g); def.option && def.option->visor) return true;
  return false;
}

}  // namespace

SenseInfo senseInfo(const Json& rec) { return senseInfo(rec, basisOf(rec)); }

SenseInfo senseInfo(const Json& rec, const Basis& b) {
  SenseInfo s;
  // Blank entries are dropped, but a kept one goes in untrimmed.
  for (const Json& r : listOf(rec, "resists"))
    if (std::string t = textOf(r); !trimmed(t).empty()) s.resists.push_back(std::move(t));

  const std::string species = text(rec, "species");
  if (isVect(species)) {
    std::string sight = "Thermalsight 60 ft";
    if (activeFeatNamed(rec, "vect: upgraded"))
      sight += " (Improved Optics: can swap to Blindsight 10 ft or Darkvision 120 ft)";
    s.senses.push_back(sight);
    s.saves.emplace_back("Advantage on saves to avoid or end Charmed (Inflexible Mind)");
  }
  if (containsNoCase(species, "nautilid")) {
    if (suitInUse(rec, *b.items)) s.resists.emplace_back("Fire (Aqua Suit)");
    if (activeFeatNamed(rec, "leviathan suit"))
      s.senses.emplace_back("Blindsight 10 ft (30 ft underwater) \u2014 Sonar");
  }

  if (usesGadgets(rec) && ownsVisor(rec)) {
    const Json* g = get(rec, "gadg");
    std::string mode = g ? std::string(trimmed(text(*g, "visor"))) : std::string();
    // A visor with no mode chosen is shown as Darkvision. Aurasight alone gets the 30 ft text;
    // another mode is printed as stored, with 60 ft.
    if (mode.empty()) mode = "Darkvision";
    s.senses.push_back("Spectrum Visor: " + (mode == "Aurasight" ? std::string("Aurasight 30 ft")
                                                                 : mode + " 60 ft (+60 if you already have it)"));
  }
  const ClassKey cls = classKey(rec);
  if (cls == ClassKey::Gadgeteer && b.level >= 14)
    if (const GadSub* sub = gadSub(rec); sub && sub->key == "maker")
      s.resists.emplace_back("Immune: Poison, Psychic; Charmed, Frightened, Poisoned (Construct Perfection)");
  if (cls == ClassKey::Paladin) {
    // For a Paladin of level 6 or more, auraBonus returns 0 only while Incapacitated, as its
    // smallest working value is 1. That is why the level test in the else branch is enough to
    // explain the missing bonus.
    if (const long long n = auraBonus(rec, b); n > 0)
      s.saves.push_back("Aura of Protection +" + std::to_string(n) + " (included above)");
    else if (b.level >= 6)
      s.saves.emplace_back("Aura of Protection off while you are Incapacitated");
    if (b.level >= 10) s.resists.emplace_back("Immune: Frightened (Aura of Courage)");
    if (b.level >= 7 && oath(rec).key == "sun") s.resists.emplace_back("Cold, Fire (Aura of Warmth)");
  }

  const ItemSenses items = itemSenses(rec, *b.items);
  for (const SourcedText& t : items.senses) s.senses.push_back(t.text + " (" + t.source + ")");
  for (const SourcedText& t : items.resistances) s.resists.push_back(t.text + " (" + t.source + ")");
  return s;
}

}  // namespace vk
