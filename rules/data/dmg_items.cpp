/*
 * Builds the catalogue entries of the DMG items from two constant tables. One table holds items
 * that come in three grades and is expanded to an entry per grade; the other holds items with a
 * single form, one entry each. Both kinds go through magicEntry with the source "DMG" and a
 * summary that ends in the same reminder to check the book. The list is made on the first call, 6
 * × 3 graded entries followed by 25 single ones, 43 in all, and is shared by later calls.
 */
#include "rules/data/magic_items.hpp"

#include <array>

namespace vk {

namespace {

// Joined straight onto the end of a summary, so the leading space belongs to the text.
constexpr std::string_view CHECK = " (summary — check your DMG)";

// The spellcasting foci, each in three grades (+1 Uncommon, +2 Rare, +3 Very Rare), all needing
// attunement and adding N to spell attack rolls and spell save DC. {N} in the summary is the grade.
struct Focus {
  std::string_view name, type, category;
  bool weaponPlus;  // also a +N weapon
  // May hold {N} any number of times; Moon Sickle has it twice, once for the weapon bonus and once
  // for the spell bonus.
  std::string_view summary;
};
// A row holds only what the three grades share. The rarity, the number in the name, the attunement
// and the bonus are added when the list is built, so a new focus needs one row here and the array
// size raised to match.
constexpr std::array<Focus, 6> FOCI{{
    {"Amulet of the Devout", "Wondrous Item", "Wondrous", false,
     "Holy symbol: +{N} to spell attack rolls and spell save DC, and once a day a use of Channel Divinity without spending one."},
    {"Arcane Grimoire", "Wondrous Item", "Wondrous", false,
     "Wizard's spellbook: +{N} to spell attack rolls and spell save DC, and Arcane Recovery brings back one more slot level."},
    {"Bloodwell Vial", "Wondrous Item", "Wondrous", false,
     "Sorcerer's vial: +{N} to spell attack rolls and spell save DC, and once a day spending Hit Point Dice restores Sorcery Points."},
    {"Moon Sickle", "Weapon (Sickle)", "Weapon", true,
     "Druid or ranger sickle: +{N} to attack and damage, +{N} to spell attack rolls and spell save DC, and extra healing from your spells."},
    {"Rhythm-Maker’s Drum", "Wondrous Item", "Wondrous", false,
     "Bard's drum: +{N} to spell attack rolls and spell save DC, and once a day it returns a use of Bardic Inspiration."},
    {"Rod of the Pact Keeper", "Rod", "Wondrous", false,
     "Warlock's rod: +{N} to spell attack rolls and spell save DC, and once a day it restores a Pact Magic slot."},
}};
// Indexed by grade - 1, so +1 reads "Uncommon" and +3 reads "Very Rare".
constexpr std::array<std::string_view, 3> GRADE_RARITY{"Uncommon", "Rare", "Very Rare"};

// Keeps the summary beside the catalogue row. The inner braces of a table line fill the row by
// position, so a value left out or swapped moves into a neighbouring field; the list of names
// above the table gives the order.
struct Single {
  MagicRow row;
  std::string_view summary;
};
// name, type, category, slot, rarity, attunement, page, base, plus, upgraded, charges, recharge, bonus
constexpr std::array<Single, 25> SINGLES{{
    {{"Alchemy Jug", "Wondrous Item", "Wondrous", "", "Uncommon", false, 0, "", 0, false, 0, "", ""},
     "Jug that pours a chosen liquid (water, wine, oil, acid and more) in set amounts each day."},
    {{"Axe of the Dwarvish Lords", "Weapon (Battleaxe)", "Weapon", "", "Artifact", true, 0, "", 3, false, 0, "", ""},
     "+3 artifact axe of the dwarven kings with extra powers for its wielder, and a curse."},
    {{"Blackrazor", "Weapon (Greatsword)", "Weapon", "", "Legendary", true, 0, "", 3, false, 0, "", ""},
     "+3 sentient greatsword that feeds on the souls it takes and shares the stolen life with you."},
    {{"Book of Exalted Deeds", "Wondrous Item", "Wondrous", "", "Artifact", true, 0, "", 0, false, 0, "", ""},
     "Holy tome that improves a good reader's Wisdom and blesses them; it harms evil readers."},
    {{"Book of Vile Darkness", "Wondrous Item", "Wondrous", "", "Artifact", true, 0, "", 0, false, 0, "", ""},
     "Tome of evil lore that changes its reader, trading darkness for power."},
    {{"Cap of Water Breathing", "Wondrous Item", "Wondrous", "", "Uncommon", false, 0, "", 0, false, 0, "", ""},
     "Forms a bubble of air round your head so you can breathe underwater."},
    {{"Deck of Many Things", "Wondrous Item", "Wondrous", "", "Legendary", false, 0, "", 0, false, 0, "", ""},
     "Cards you draw for huge, random fortunes and disasters."},
    {{"Drift Globe", "Wondrous Item", "Wondrous", "", "Uncommon", false, 0, "", 0, false, 0, "", ""},
     "Glass globe that gives off light or daylight and floats along after you."},
    {{"Efreeti Chain", "Armor (Chain Mail)", "Armour", "", "Legendary", true, 0, "Tactical Carbonic Hardsuit", 3,
      false, 0, "", R"j({"resist":"Fire (immune)"})j"},
     "+3 chain mail that makes you immune to fire and lets you speak with fire creatures and walk on molten rock."},
    {{"Eye of Vecna", "Wondrous Item", "Wondrous", "", "Artifact", true, 0, "", 0, false, 0, "", ""},
     "Artifact eye that grants sight beyond sight and dark spells, at a terrible price."},
    {{"Hand of Vecna", "Wondrous Item", "Wondrous", "", "Artifact", true, 0, "", 0, false, 0, "", ""},
     "Artifact hand that grants great strength, a chilling touch and dark spells, at a terrible price."},
    {{"Instrument of the Bards", "Wondrous Item", "Wondrous", "", "Varies", true, 0, "", 0, false, 0, "", ""},
     "A master-made instrument that lets a bard cast extra spells through it; each kind is different."},
    {{"Keoghtom’s Ointment", "Wondrous Item", "Consumable", "", "Uncommon", false, 0, "", 0, false, 0, "", ""},
     "Jar of salve with a few doses; each heals wounds and cures poison and disease."},
    {{"Mariner’s Armor", "Armor (Any)", "Armour", "", "Uncommon", false, 0, "", 0, false, 0, "", ""},
     "Armour that gives you a swim speed and carries you up when you sink."},
    {{"Moon-Touched Sword", "Weapon (Any Sword)", "Weapon", "", "Common", false, 0, "", 0, false, 0, "", ""},
     "Sword that shines with moonlight when drawn in the dark."},
    {{"Potion of Fire Breath", "Potion", "Consumable", "", "Uncommon", false, 0, "", 0, false, 0, "", ""},
     "For an hour after drinking, you can breathe fire at a target a few times."},
    {{"Ruby of the War Mage", "Wondrous Item", "Wondrous", "", "Common", true, 0, "", 0, false, 0, "", ""},
     "Gem you fix to a weapon so you can use that weapon as a spellcasting focus."},
    {{"Shield of Expression", "Armor (Shield)", "Shield", "", "Common", false, 0, "", 0, false, 0, "", ""},
     "Shield whose painted face changes expression as you wish."},
    {{"Spellwrought Tattoo", "Wondrous Item", "Consumable", "", "Varies", false, 0, "", 0, false, 0, "", ""},
     "Magic tattoo holding one spell you can cast once, after which it fades."},
    {{"Sword of Kas", "Weapon (Longsword)", "Weapon", "", "Artifact", true, 0, "", 3, false, 0, "", ""},
     "+3 sentient artifact sword that hungers to destroy Vecna and grants extra damage and spells."},
    {{"Sword of Vengeance", "Weapon (Any Sword)", "Weapon", "", "Uncommon", true, 0, "", 1, false, 0, "", ""},
     "+1 cursed sword bound to a spirit that seeks revenge."},
    {{"Tentacle Rod", "Rod", "Wondrous", "", "Rare", true, 0, "", 0, false, 0, "", ""},
     "Rod with three tentacles that lash one target and can slow it when all three hit."},
    {{"Wand of Orcus", "Rod", "Weapon", "", "Artifact", true, 0, "", 3, false, 0, "", ""},
     "+3 artifact rod of a demon lord that strikes with necrotic power and raises the dead."},
    {{"Wave", "Weapon (Trident)", "Weapon", "", "Legendary", true, 0, "", 3, false, 0, "", ""},
     "+3 sentient trident of the sea: water breathing, a swim speed and harder strikes."},
    {{"Whelm", "Weapon (Warhammer)", "Weapon", "", "Legendary", true, 0, "", 3, false, 0, "", ""},
     "+3 sentient warhammer that returns when thrown and can stun with a shockwave."},
}};

// Returns a copy of the text with every {N} replaced by the number; a text without {N} comes back
// unchanged. With n = 2, "+{N} to attack and damage, +{N} to spell attack rolls" becomes "+2 to
// attack and damage, +2 to spell attack rolls".
std::string withGrade(std::string_view text, int n) {
  std::string out(text);
  const std::string g = std::to_string(n);
  // The search resumes just past the digits put in, so replaced text is not scanned again and each
  // pass leaves one placeholder fewer, which ends the loop. The 3 in the replacement is the length
  // of "{N}".
  for (std::size_t at = out.find("{N}"); at != std::string::npos; at = out.find("{N}", at + g.size()))
    out.replace(at, 3, g);
  return out;
}

}  // namespace

// The foci come first, grades +1 to +3 together, then the single items in table order. Callers
// share one constant list, so references to its entries stay valid while the program runs.
const std::vector<CatEntry>& DMG_ITEMS() {
  // The initialiser runs once, on the first call; the language makes other threads that arrive
  // meanwhile wait for it to finish.
  static const std::vector<CatEntry> list = [] {
    std::vector<CatEntry> out;
    for (const auto& f : FOCI) {
      for (int n = 1; n <= 3; ++n) {
        // The grade is part of the name, which keeps the three entries apart: keys are made from
        // names, so "Amulet of the Devout +2" ends in amulet-of-the-devout-2. Without it the three
        // would share one key and be merged in the catalogue. It is a named variable because the
        // row only views its text.
        const std::string name = std::string(f.name) + " +" + std::to_string(n);
        // The fixed +N is set only for a focus that is also a weapon: Moon Sickle +2 gets 2, while
        // Arcane Grimoire +2 gets 0 and carries its grade in the bonus record alone. Page 0 means
        // that no page is known.
        MagicRow row{name, f.type, f.category, "", GRADE_RARITY[n - 1], true, 0, "", f.weaponPlus ? n : 0, false, 0, "", ""};
        CatEntry e = magicEntry("DMG", row, {}, withGrade(f.summary, n) + std::string(CHECK));
        // Set on the finished entry because the number changes with the grade and the row's own
        // bonus text is empty. Grade 2 gives 2 for both the save DC and the spell attack.
        e.bonus = Json{{"dc", n}, {"spellAtk", n}};
        out.push_back(std::move(e));
      }
    }
    // A single item's bonus can come only from its row, as JSON text; Efreeti Chain is the one row
    // here that has it.
    for (const auto& s : SINGLES) out.push_back(magicEntry("DMG", s.row, {}, std::string(s.summary) + std::string(CHECK)));
    return out;
  }();
  return list;
}

}  // namespace vk
