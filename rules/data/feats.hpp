#pragma once
// The feat catalogue: the setting's 65 feats and the 10 core feats its backgrounds grant, with the
// category order and a note per category on how such a feat is gained.
#include <array>
#include <string_view>

namespace vk {

struct Feat {
  std::string_view name;      // the key ("Vect: Upgraded" for a species or faction feat)
  std::string_view category;  // one of FEAT_CATS
  int page;                   // sourcebook page; 0 for a core-rules feat
  std::string_view summary;   // short rules summary
  bool repeatable = false;    // may be taken more than once
};

inline constexpr std::array<std::string_view, 5> FEAT_CATS{"Origin", "General", "Species", "Ship",
                                                          "Faction"};

struct FeatCatNote {
  std::string_view category;
  std::string_view note;
};
extern const std::array<FeatCatNote, 5> FEAT_CAT_NOTE;
// The note of a category; empty for a category outside FEAT_CATS.
std::string_view featCatNote(std::string_view cat);

extern const std::array<Feat, 10> CORE_FEATS;
extern const std::array<Feat, 65> VK_FEATS;
// The catalogue as the interface lists it: the setting's feats first, then the core feats.
const std::array<Feat, 75>& ALL_FEATS();
// The catalogue entry of an exact name, or nullptr (a custom feat).
const Feat* findFeat(std::string_view name);

}  // namespace vk
