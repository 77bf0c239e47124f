#pragma once
// What the player typed into the pages' search and filter fields. It belongs to the device's
// session, not to the character: never written to the record, kept across page changes.
#include <string>

namespace vk {

struct PageSearch {
  std::string reference;           // Journal & reference: the sourcebook search
  std::string spell;               // Spells: the spell list search
  std::string spellLevel = "all";  // Spells: the level filter
  std::string pack;                // Equipment: the pack search
  std::string feat;                // Class & feats: the feat list search
  int referencePage = 1;           // Journal & reference: the page shown

  // Stores a search field's text by the field's data-query name ("ref", "spell", "inv", "feat"), or
  // the spell-level filter's choice ("spellLvl"); an unknown name is ignored.
  void set(const std::string& name, const std::string& text) {
    if (name == "ref") reference = text;
    else if (name == "spell") spell = text;
    else if (name == "spellLvl") spellLevel = text;
    else if (name == "inv") pack = text;
    else if (name == "feat") feat = text;
  }
};

}  // namespace vk
