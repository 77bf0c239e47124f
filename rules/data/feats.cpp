/*
 * Holds the feats and the notes on how each category of feat is gained, and looks both up by text.
 * The feats are kept in two tables, the core rules' and the setting's, so that each can be
 * maintained by itself. ALL_FEATS joins them into one array on first use, and findFeat searches
 * that array, so a caller needn't know which table a feat came from. The category text in a feat's
 * row is also the key for featCatNote, which ties the notes to the feats.
 */
#include "rules/data/feats.hpp"

#include "common/find.hpp"

namespace vk {

// The category texts must match those in the feat rows letter for letter, because they are what
// featCatNote is asked for. The five here cover each category that the two feat tables use. A feat
// given a new category needs a row here as well, with the array size raised in step, or its note
// comes back empty. A note speaks of the category as a whole, such as who grants the feat and
// when; what a single feat does belongs in that feat's own text.
const std::array<FeatCatNote, 5> FEAT_CAT_NOTE{{
    {"Origin", "Your background grants one Origin feat at level 1; its row on the Character page names it."},
    {"General",
     "You may take a General feat at level 4 and at each later Ability Score Improvement, in place "
     "of the score increase, if you meet its prerequisite."},
    {"Species",
     "A species feat replaces the Origin feat of your background and is open only to its species "
     "(VK p.148)."},
    {"Ship", "The GM grants a Ship feat for the crew role you fill aboard your ship (VK p.151)."},
    {"Faction", "The GM awards a Faction feat when you earn standing with that faction (VK p.152)."},
}};

// Turns a missing row into empty text, so a caller can show the result without testing a pointer
// first. "Ship" gives the sentence about crew roles, while a category that has no row gives an
// empty view. The view doesn't own its characters: they belong to the constant table above, so it
// can be kept without copying.
std::string_view featCatNote(std::string_view cat) {
  // The category is passed on as it was given; nothing here trims it or changes its case.
  const FeatCatNote* n = findRow(FEAT_CAT_NOTE, &FeatCatNote::category, cat);
  // The null test has to come before the note is read, since an unknown category leaves no row to
  // read from.
  return n ? n->note : std::string_view{};
}

// Core feats that the backgrounds grant without the setting reprinting them (2024 rules).
const std::array<Feat, 10> CORE_FEATS{{
    {"Ability Score Improvement", "General", 0,
     "From level 4: raise one ability score by 2, or two scores by 1 each; no score can go above 20 "
     "this way.",
     true},
    {"Alert", "Origin", 0,
     "Add your Proficiency Bonus to Initiative rolls. Right after rolling Initiative you may trade "
     "your result with a willing ally in the same fight, unless either of you is Incapacitated."},
    {"Magic Initiate", "Origin", 0,
     "Pick the Cleric, Druid or Wizard list: learn two of its cantrips and one level 1 spell, using "
     "Intelligence, Wisdom or Charisma (your choice) to cast them. The level 1 spell is always "
     "prepared; cast it once without a slot per Long Rest, or with your own slots. Each new level "
     "lets you swap one of these spells. Take it again for another list.",
     true},
    {"Savage Attacker", "Origin", 0,
     "Once per turn when a weapon attack hits, roll its damage dice twice and keep the roll you "
     "prefer."},
    {"Skilled", "Origin", 0,
     "Gain proficiency in three skills or tools, in any mix. You can take it more than once.", true},
    {"Tough", "Origin", 0,
     "Your Hit Point maximum rises by twice your character level, and by 2 more with every level you "
     "gain."},
    {"Lucky", "Origin", 0,
     "You hold Luck Points equal to your Proficiency Bonus and get them all back after a Long Rest. "
     "Spend one to give yourself Advantage on a D20 Test, or to give Disadvantage to an attack roll "
     "made against you."},
    {"Healer", "Origin", 0,
     "As a Utilize action, spend one use of a Healer's Kit to let a creature within 5 feet spend one "
     "of its Hit Dice: you roll it and it regains that many Hit Points plus your Proficiency Bonus. "
     "When you roll dice to heal with a spell or this feat, reroll any die showing 1 and keep the "
     "new roll."},
    {"Crafter", "Origin", 0,
     "Gain proficiency with three kinds of Artisan's Tools and a 20% discount on nonmagical items "
     "you buy. When you finish a Long Rest you can make one piece of simple gear with tools you are "
     "proficient with; it lasts until your next Long Rest."},
    {"Musician", "Origin", 0,
     "Gain proficiency with three musical instruments. As you finish a Short or Long Rest you can "
     "play for the group: up to your Proficiency Bonus in allies who hear you gain Heroic "
     "Inspiration."},
}};

// The setting's feats in book order. Their rules are the sourcebook's; each summary says what the
// feat is for, and the page holds the full text.
const std::array<Feat, 65> VK_FEATS{{
    // Origin
    {"Affluent", "Origin", 143,
     "Origin feat of a wealthy upbringing: money and the contacts it buys. Granted by the "
     "Aristocrat background."},
    {"Creative", "Origin", 143,
     "Origin feat of an artist or entertainer: creative training and a talent for catching an "
     "audience. Granted by the Artist and Holo-Influencer backgrounds."},
    {"Gambler", "Origin", 143,
     "Origin feat of a risk-taker: games of chance and a knack for pushing your luck. Granted by the "
     "Salvager and Scoundrel backgrounds."},
    {"Industrious", "Origin", 143,
     "Origin feat of hard physical work: practical tool skills and staying power on the job. Granted "
     "by the Galactic Colonist and Miner backgrounds."},
    {"Jinx", "Origin", 143,
     "Origin feat of someone followed by bad luck, who can turn misfortune onto others. Granted by "
     "the Exile and Haunted backgrounds."},
    {"Silver-Tongued", "Origin", 143,
     "Origin feat of a practised talker: persuasion, negotiation and a way with words. Granted by "
     "the Interpreter and Lawyer backgrounds."},
    {"Technical", "Origin", 144,
     "Origin feat of technical training: working with computers, devices and their tools. Granted "
     "by the Programmer and Technologist backgrounds."},
    // General
    {"Blaster Master", "General", 144,
     "Skill with blasters, the setting's energy firearms: makes you a better shot with them."},
    {"Brutal Grip", "General", 144,
     "Raw grip strength for heavy weapons and for grappling foes."},
    {"Chronomancy Initiate", "General", 144,
     "A first step into time magic: gain minor chronomancy to bend moments in your favour."},
    {"Demolitionist", "General", 144,
     "Training with explosives: grenades, charges and breaching get more effective in your hands."},
    {"Field Commander", "General", 145,
     "Battlefield leadership: direct and rally your allies during a fight."},
    {"Flex Caster", "General", 145,
     "Adaptable spellcasting: more freedom in how you use the magic you have prepared."},
    {"Focused Critical", "General", 145,
     "Your Critical Hits land harder or with extra effect."},
    {"Grafter", "General", 145,
     "At ease with grafts: install and run the setting's Construct grafts more freely."},
    {"Gun-Mage Adept", "General", 145,
     "Blend firearms with spellcasting, channelling magic through your gun."},
    {"Hacker", "General", 145,
     "Break into computer systems: better at Hacking and Intelligence (Data) work."},
    {"Heavy Gunner", "General", 146,
     "Handle heavy and two-handed guns with control and punch."},
    {"Inventor", "General", 146,
     "Gadget-building for any class: you can use the Gadgeteer's Gadgets and may hold 2 more of "
     "them."},
    {"Iron Hero", "General", 146,
     "Hard to put down: stand up to punishment and keep fighting."},
    {"Laser Swordsmaster", "General", 146,
     "Mastery of the laser sword and its energy-blade techniques."},
    {"Magitechnician", "General", 146,
     "Expertise in Magical Technology: understand, operate and fix magic-powered devices."},
    {"Marksman's Luck", "General", 147,
     "A shooter's fortune: a chance to turn a bad ranged shot into a good one."},
    {"Mechanic", "General", 147,
     "Keep machines running: repair and maintain devices, vehicles and ships."},
    {"Merc", "General", 147,
     "A mercenary's toolkit: professional combat habits and the edge of a soldier for hire."},
    {"Metabolistic Magic", "General", 147,
     "Fuel spellcasting from your own body's reserves."},
    {"Precognitive", "General", 147,
     "Flashes of what is about to happen: warning of danger and a head start when it comes."},
    {"Pyromaniac", "General", 147,
     "A love of fire: your fire-based attacks and magic burn hotter."},
    {"Shock Trooper", "General", 148,
     "Front-line assault training: hit hard when you charge into a fight."},
    {"Showman", "General", 148,
     "A crowd-pleaser's flair: dazzle, distract or win over onlookers."},
    // Species
    {"Amoeboid: Shapeshifter", "Species", 148,
     "Amoeboid feat: reshape your fluid body more freely."},
    {"Avia-Ra: Night Blessed", "Species", 148,
     "Avia-Ra feat: a blessing of the night that favours you in darkness."},
    {"Dragonborn: Multiscale", "Species", 148,
     "Dragonborn feat: scales that draw on more than one draconic lineage."},
    {"Dwarf: Adamantine Clan", "Species", 149,
     "Dwarf feat: the adamantine toughness of an old dwarven clan."},
    {"Elf: Ironwood Dryad", "Species", 149,
     "Elf feat: kinship with the ironwood trees and their hardy magic."},
    {"Gnome: Technopath", "Species", 149,
     "Gnome feat: an instinctive bond with technology, gnomish machines above all."},
    {"Halfling: Lilliputian", "Species", 149,
     "Halfling feat: make the most of being very small."},
    {"Human: Dilettante", "Species", 149,
     "Human feat: a taste of many trades, picking up a little of everything."},
    {"Nautilid: Leviathan Suit", "Species", 150,
     "Nautilid feat: upgrades your Aqua Suit with sonar, giving Blindsight 10 feet (30 feet "
     "underwater)."},
    {"Orc: Warzone Nomad", "Species", 150,
     "Orc feat: hardened by a life moving between war zones."},
    {"Skathéri: Exomorph", "Species", 150,
     "Skathéri feat: an adapted outer form for hostile worlds."},
    {"Tiefling: Cyberfiend", "Species", 150,
     "Tiefling feat: fiendish heritage fused with cybernetics."},
    {"Vect: Upgraded", "Species", 150,
     "Vect feat: upgraded systems, including Improved Optics that can switch your Thermalsight to "
     "Blindsight 10 feet or Darkvision 120 feet."},
    {"Wrothian: Latent Psionics", "Species", 150,
     "Wrothian feat: awaken psionic powers sleeping in your mind."},
    // Ship
    {"Artillerist", "Ship", 151, "Gunner feat: better work with your ship's heavy guns."},
    {"Ace Pilot", "Ship", 151, "Pilot feat: outstanding flying at the helm of your ship."},
    {"Arcane Cannoneer", "Ship", 151, "Gunner feat: add magic to the fire of ship weapons."},
    {"Battleframe Dragoon", "Ship", 151, "Pilot feat for Battleframes, the setting's war mecha."},
    {"Chief Engineer", "Ship", 151,
     "Engineer feat: keep the ship's systems, shields and engine running under strain."},
    {"Dogfighter", "Ship", 152, "Pilot feat: close, fast fighting between small craft."},
    {"Intrepid Captain", "Ship", 152, "Captain feat: lead the crew boldly from the captain's chair."},
    {"Versatile Passenger", "Ship", 152,
     "Passenger feat: lend a hand at whatever station needs it."},
    // Faction
    {"Astrogations Inc.: Starguide", "Faction", 152,
     "Astrogations Inc. feat: a Starguide's navigation know-how and company backing."},
    {"The Cabal: Soul Broker", "Faction", 152,
     "The Cabal feat: a Soul Broker's dealings in souls and secret bargains."},
    {"Church of the Sun Above: Adherent", "Faction", 152,
     "Church of the Sun Above feat: the faith and blessings of an Adherent."},
    {"The Coalition: Recruit", "Faction", 153,
     "The Coalition feat: a Recruit's training and the Coalition's support."},
    {"DD&D: Artifactor", "Faction", 153,
     "DD&D feat: an Artifactor's skill with artifacts and magic items."},
    {"The Firm: Contractor", "Faction", 153,
     "The Firm feat: a Contractor's jobs, resources and connections."},
    {"Galactic Bank: Trustee", "Faction", 153,
     "Galactic Bank feat: a Trustee's access to the bank's money and influence."},
    {"Grax's Guys for Cheap: Grax's Guy", "Faction", 153,
     "Grax's Guys for Cheap feat: one of Grax's hired hands, cheap and ready for anything."},
    {"Lakshay: Oni", "Faction", 154, "Lakshay feat: the ways and powers of an Oni."},
    {"The Tower: Agent", "Faction", 154,
     "The Tower feat: an Agent's training, cover and resources."},
    {"Scale and Fang: Scaleguard", "Faction", 154,
     "Scale and Fang feat: a Scaleguard's fighting skill and loyalty."},
    {"Sepulcher Knight: Deputy", "Faction", 154,
     "Sepulcher Knight feat: a Deputy's authority and vigilance."},
    {"S.S. St. Vincent: Archon", "Faction", 154,
     "S.S. St. Vincent feat: an Archon's standing aboard the St. Vincent."},
}};

// Joins the two tables, the setting's 65 feats and then the 10 core ones, into one array of 75.
// Affluent is at index 0, S.S. St. Vincent: Archon at 64, Ability Score Improvement at 65 and
// Musician at 74. The 75 is written out by hand and must stay the sum of the two table sizes: when
// a feat is added, raise the size of its table and each 75 here and in the declaration together.
// The result is a reference to one shared array, which findFeat relies on.
const std::array<Feat, 75>& ALL_FEATS() {
  // Built on the first call rather than at program start, and only once even when several threads
  // make that call together. Later calls cost no copying.
  static const std::array<Feat, 75> all = [] {
    // The braces give every place a defined value before the loops fill it. Should the tables ever
    // hold fewer than 75 rows between them, the places left at the end would be blank feats, which
    // a list of feats would show as empty lines.
    std::array<Feat, 75> a{};
    // Shared by both loops: it isn't reset between them, so the second table carries on where the
    // first stopped, at 65.
    std::size_t i = 0;
    // Neither loop checks the index against the array's end. The sizes alone keep the writes
    // inside it, so a table that grew without the 75 growing too would write past the last place.
    for (const auto& f : VK_FEATS) a[i++] = f;
    // The core feats go last, so the setting's feats keep the same index here as in their own
    // table. Swapping the loops would shift all of the setting's feats by 10 and change the order
    // seen by code that walks the array.
    for (const auto& f : CORE_FEATS) a[i++] = f;
    // The finished array initialises the static above, which is constant from then on, so nothing
    // may be added or changed after this point.
    return a;
  }();
  // Handing out a reference avoids copying 75 rows on each call and keeps the addresses of the
  // rows the same from call to call.
  return all;
}

// The name must be the full text of the row, including the part before the colon: "Elf: Ironwood
// Dryad", not "Ironwood Dryad". Nothing is converted before the comparison, and names such as
// "Marksman's Luck" are written with the straight apostrophe, so text with a typographic one has
// to be changed by the caller first. No name occurs in both tables, so the order of the joined
// array doesn't affect which feat is found. Callers must allow for a null result when the name is
// unknown, as featCatNote does with the same search.
const Feat* findFeat(std::string_view name) { return findRow(ALL_FEATS(), &Feat::name, name); }

}  // namespace vk
