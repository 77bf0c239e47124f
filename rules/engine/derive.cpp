#include "rules/engine/derive.hpp"

#include "rules/engine/armour_class.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/saves_skills.hpp"

namespace vk {

Derived derive(const Json& rec) {
  Derived d;
  d.atk = std::make_shared<const AttackBasis>(attackBasis(rec, basisOf(rec)));
  const Basis& b = d.basis();
  d.level = b.level;
  d.cls = classKey(rec);
  d.inventor = hasInventor(rec);
  d.gadgets = d.cls == ClassKey::Gadgeteer || d.inventor;
  // A Paladin with the Inventor feat keeps the Spells page and finds the gadgets there.
  d.gadgetsPage = d.cls == ClassKey::Gadgeteer || (d.inventor && d.cls != ClassKey::Paladin);

  d.scores = b.scores;
  for (std::size_t i = 0; i < ABILS.size(); ++i) {
    d.mods[i] = am(b.scores, ABILS[i]);
    d.saves[i] = saveBonus(rec, b, ABILS[i]);
  }
  d.pb = b.pb;
  d.exhPen = b.exhPen;
  d.initiative = initiative(rec, b);
  d.speed = speed(rec, b);
  d.ac = acData(rec, b, *b.items).total;
  d.passivePerception = passive(rec, b, "Perception");
  d.passiveInsight = passive(rec, b, "Insight");
  d.passiveInvestigation = passive(rec, b, "Investigation");
  d.hpMax = hpMax(rec, b);
  d.hpBonus = hpBonus(rec, b.level);

  if (d.cls == ClassKey::Paladin) {
    d.spellDC = spellDC(rec, b);
    d.spellAtk = spellAtk(rec, b);
  }
  if (d.gadgets) {
    d.gadDC = gadDC(rec, b);
    d.gadAtk = gadAtk(rec, b);
  }
  d.overcharge = overcharge(rec);
  d.cond = conditionEffects(rec);
  return d;
}

}  // namespace vk
