#include "rules/engine/dead_magic.hpp"

#include "common/read.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/item_state.hpp"

namespace vk {

std::vector<std::string> deadMagicSummary(const Json& rec) {
  if (!deadMagic(rec)) return {};
  std::vector<std::string> lines = {
      "Magic items and Magical Technology have stopped; gnomish tech still works. Magic armour and weapons lose "
      "their bonuses.",
      "Spells can't be cast, and spell effects are paused until you leave."};
  if (isConstruct(text(rec, "species"))) lines.push_back("You are a Construct: Incapacitated, Speed 0.");
  lines.push_back("The ship's systems are down. Class features are the GM's call.");
  return lines;
}

std::string castBlocked(const Json& rec) { return deadMagic(rec) ? "Spells can't be cast in a Dead Magic Zone" : ""; }

}  // namespace vk
