/*
 * Finds the row of a page in one constant table and draws the page from it. The heading, the line
 * below it and the accent colours are copied from the row first, then the row's own build function
 * fills in the rest. A key that matches no row leads to the first one. The second names "feats"
 * and "reference" are known to resolveTab alone, so a key that may be one of them must pass
 * through it before the other functions see it.
 */
#include "ui/app/page_table.hpp"

#include "ui/frame/sheet.hpp"
#include "ui/pages/character/character.hpp"
#include "ui/pages/class/class.hpp"
#include "ui/pages/gear/gear.hpp"
#include "ui/pages/journal/journal.hpp"
#include "ui/pages/play/play.hpp"
#include "ui/pages/ship/ship.hpp"
#include "ui/pages/spells/spells.hpp"

namespace vk {

// clang-format off
constexpr std::array<PageDef, 7> PAGES{{
    {"play", "At the table", "At the table", "Your abilities, your skills, and what is currently true",
     "", "", buildPlayPage, playActions},
    {"character", "Character", "Character", "Identity, ability scores, saves and skills",
     "#7cc4ff", "#3b78b0", buildCharacterPage, characterActions},
    {"class", "Class & feats", "Class", "",
     "#7cc4ff", "#3b78b0", buildClassPage, classActions},
    {"spells", "Spells", "Spells", "Slots, prepared list and the full Paladin spell list",
     "#c99bff", "#6b4a9a", buildSpellsPage, spellsActions},
    {"gear", "Equipment", "Equipment", "What you carry, what you have on, and what it does for you",
     "", "", buildGearPage, gearActions},
    {"ship", "Ship & crew", "Ship & crew", "Your ship, your station and its fit-out. Velkar ship rules, VK p.205-224",
     "#ffa53d", "#3d7cc9", buildShipPage, shipActions},
    {"journal", "Journal & reference", "Journal & reference", "Your story and contacts, and the whole sourcebook",
     "#6fd6c4", "#2c6e66", buildJournalPage, journalActions},
}};
// clang-format on

std::string resolveTab(std::string_view key) {
  // Without these two lines the second names would match no row and fall through to the play page.
  if (key == "feats") return "class";
  if (key == "reference") return "journal";
  for (const auto& p : PAGES)
    if (p.key == key) return std::string(key);
  return "play";
}

const PageDef& pageDef(std::string_view key) {
  for (const auto& p : PAGES)
    if (p.key == key) return p;
  // The first row must stay the play page, so that this fallback agrees with the one in
  // resolveTab.
  return PAGES[0];
}

std::string_view pageLabel(const Derived& d, std::string_view key) {
  // Only the label changes. The key stays "spells", so the tab, its actions and its stored
  // arrangement work the same for both kinds of page.
  if (key == "spells" && d.gadgetsPage) return "Gadgets";
  return pageDef(key).label;
}

PageOut buildPage(const Sheet& sh, const Derived& d, std::string_view key) {
  const PageDef& def = pageDef(key);
  PageOut out;
  out.title = def.title;
  out.subtitle = def.line;
  out.accent = {std::string(def.pri), std::string(def.priD)};
  // The build function runs last and receives the output with its heading set, so a page can
  // replace the title or the line with its own.
  def.build(PageCtx{sh, sh.rec, d}, out);
  return out;
}

}  // namespace vk
