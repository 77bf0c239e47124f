#include "ui/parts/identity_options.hpp"

#include "rules/data/backgrounds.hpp"
#include "rules/data/peoples.hpp"

namespace vk {

std::vector<Opt> speciesOptions() {
  std::vector<Opt> o{{"", "\u2014 choose \u2014"}};
  for (const auto& s : SPECIES_LIST) o.emplace_back(std::string(s.name));
  o.emplace_back("Human");
  o.emplace_back("Other");
  return o;
}

std::vector<Opt> backgroundOptions() {
  std::vector<Opt> o{{"", "\u2014 choose \u2014"}};
  for (const auto& b : BACKGROUNDS) o.emplace_back(std::string(b.name));
  return o;
}

}  // namespace vk
