/*
 * Builds the species and background lists from the rules tables and picks the subclass control
 * from the record's class key. Both lists start with an entry of empty value, which stands for no
 * choice yet.
 */
#include "ui/parts/identity_options.hpp"

#include "rules/data/backgrounds.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/paladin.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/class_key.hpp"

namespace vk {

std::vector<Opt> speciesOptions() {
  std::vector<Opt> o{{"", "\u2014 choose \u2014"}};
  for (const auto& s : SPECIES_LIST) o.emplace_back(std::string(s.name));
  // These two are added by hand after the table's names, so they stay last however the table
  // grows.
  o.emplace_back("Human");
  o.emplace_back("Other");
  return o;
}

std::vector<Opt> backgroundOptions() {
  std::vector<Opt> o{{"", "\u2014 choose \u2014"}};
  for (const auto& b : BACKGROUNDS) o.emplace_back(std::string(b.name));
  return o;
}

std::string subclassField(const Json& rec) {
  switch (classKey(rec)) {
    case ClassKey::Paladin: {
      std::vector<Opt> oaths;
      for (const Oath& o : OATHS) oaths.emplace_back(std::string(o.key), std::string(o.name));
      return sField(rec, "Sacred Oath", "oath", oaths);
    }
    case ClassKey::Gadgeteer: {
      std::vector<Opt> subs{{"", "\u2014 choose at level 3 \u2014"}};
      for (const GadSub& s : GAD_SUBS) subs.emplace_back(std::string(s.key), std::string(s.name));
      return sField(rec, "Gadgeteer subclass", "gadg.sub", subs);
    }
    // Leaves the switch for the free-text field below, where a class key without a case of its own
    // would also end up.
    case ClassKey::Other:
      break;
  }
  return tField(rec, "Subclass", "subclass");
}

}  // namespace vk
