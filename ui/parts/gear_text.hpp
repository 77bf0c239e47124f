#pragma once
// Small texts the Equipment page writes in several places: pounds, catalogue sources and the tags of
// a catalogue match, and the plural of a count.
#include "rules/data/catalogue.hpp"

#include <string>
#include <string_view>

namespace vk {

// A weight or a sum rounded to 2 decimals, written as the record writes numbers ("82.5", "150").
std::string twoDecimals(double v);

// "Velkar", "SRD 5.2.1", "DMG"; an unknown source as it stands.
std::string srcLabel(std::string_view source);

// The tags of a catalogue match in the Pack search, joined by " · ": the source ("DMG summary" for a
// DMG entry), the category ("{slot} graft", "any graft"), the rarity, and "attunement" when required.
std::string catTags(const CatEntry& e);
// The meta of a catalogue button in a slot dialog: the source (or "DMG summary"), the rarity and
// "attunement", joined by " · ".
std::string catMeta(const CatEntry& e);

// "1 item", "3 items".
std::string counted(long long n, std::string_view one, std::string_view many);

}  // namespace vk
