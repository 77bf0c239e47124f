/*
 * Holds the Gadgeteer class as compile-time tables plus small lookups that turn a stored key or a
 * spell name into a row pointer. A character's level selects a row of the class table and decides
 * which feature rows apply. The stored subclass key leads to a GadSub row, which points on to its
 * own feature and use lists. Spells are linked by name alone, so the Hologram Projector table and
 * the feature texts must spell them exactly as the spell table does. Nothing here changes at run
 * time: the rules texts are prose for display, and spent uses or points have to be kept elsewhere.
 */
#pragma once
// The setting's Gadgeteer (VK p.71): class table, AI Companion skills, features, Alpha Prototypes,
// granted spells, the Hologram Projector table, the seven subclasses and their tracked uses.
// Gadget options and magic item gadgets are in gadgets.hpp.
#include "common/find.hpp"
#include "rules/data/classes.hpp"
#include "rules/data/uses.hpp"

#include <array>
#include <span>
#include <string_view>

namespace vk {

// One row of the Gadgeteer table.
struct GadRow {
  // How many skills the player picks from AI_SKILLS. The AI Futurist's extra skill from Novel
  // Intelligence is not included: at level 5 the row gives 2, and that subclass has 3.
  int aiSkills;      // AI Companion skills
  // Zero at level 1 because Gadgets is a level 2 feature. At level 11 the row is GAD_TABLE[10],
  // which gives 8. The Hologrammer's free Flashbang and Invisibomb come on top of this limit.
  int gadgetsKnown;  // gadgets known
  // A flat bonus, not a number of dice. It is 0 at level 1, before the feature exists, then 2 at
  // level 2 and 6 from level 17, the same figures the Overcharge text quotes, so change both
  // together.
  int overcharge;    // extra Lightning damage once per turn
};

// Indexed by Gadgeteer level - 1 (levels 1-20).
inline constexpr std::array<GadRow, 20> GAD_TABLE{{
    {1, 0, 0}, {1, 3, 2}, {1, 4, 2}, {1, 5, 2},                                   // 1-4
    {2, 6, 3}, {2, 6, 3}, {2, 6, 3}, {2, 6, 3},                                   // 5-8
    {3, 7, 4}, {3, 7, 4}, {3, 8, 4}, {3, 8, 4},                                   // 9-12
    {4, 9, 5}, {4, 9, 5}, {4, 9, 5}, {4, 9, 5},                                   // 13-16
    {5, 10, 6}, {5, 10, 6}, {5, 10, 6}, {5, 10, 6},                               // 17-20
}};

// The skills an AI Companion can back with Advantage on Intelligence checks.
inline constexpr std::array<std::string_view, 7> AI_SKILLS{"Arcana",   "Data",     "History",   "Investigation",
                                                           "Nature",   "Religion", "Technology"};

// Rows run in ascending order of the level that grants them, which is the first value. A feature
// that improves later has one row at its first level and tells the rest in its text: Ability Score
// Improvement sits at 4 and mentions 8, 12 and 16. The limits of Bluescreen Protocol and
// Troubleshooter are prose here; their counters are the rows of GAD_CORE_USES, whose levels 15 and
// 18 must stay in step. The array size must follow the number of rows: too small fails to compile,
// too large leaves blank features at the end.
inline constexpr std::array<Feature, 14> GAD_FEATURES{{
    {1, "AI Companion", "",
     "An AI rides along in your gear. Pick skills from the AI Companion list (the AI Skills column says how many) "
     "and gain Advantage on Intelligence checks with them; you may swap one when you gain a level."},
    {1, "Alpha Prototype", "",
     "Build one prototype: the Experimental Frame, the M.A.C. or the Utility Matrix. You may swap it when you "
     "gain a level."},
    {1, "Weapon Mastery", "", "You can use the mastery properties of weapons you choose to master."},
    {2, "Gadgets", "",
     "Build Gadgets from the options list, up to the Gadgets column. Saves against them use DC 8 + Intelligence "
     "modifier + Proficiency Bonus, attacks add Intelligence modifier + Proficiency Bonus, and only you can use "
     "them. Replace one when you gain a level, or a consumed or lost one after a Long Rest."},
    {2, "Overcharge", "",
     "Once per turn, a hit can deal extra Lightning damage equal to the Overcharge column (+2 at level 2, up to +6 "
     "at level 17)."},
    {3, "Gadgeteer Subclass", "",
     "Specialise as an AI Futurist, Cyber Surgeon, Drone Jockey, Hologrammer, Jumper, Mastermaker or Quantum "
     "Mechanic; subclass features follow at levels 3, 6, 10 and 14."},
    {4, "Ability Score Improvement", "",
     "Take the Ability Score Improvement feat (+2 to one score or +1 to two, to at most 20) or another feat you "
     "qualify for. Again at levels 8, 12 and 16."},
    {5, "Extra Attack", "", "When you take the Attack action, you make two attacks instead of one."},
    {7, "Buffer Protocol", "", "A protective protocol your gear runs to buffer you from harm."},
    {11, "Mastery Mods", "",
     "Tick Mastery Mods on an attack to add one more weapon damage die (a d8 for d10 and d12 weapons); two dice "
     "from level 17."},
    {15, "Bluescreen Protocol", "", "A system-crashing protocol, once per Short or Long Rest."},
    {18, "Troubleshooter", "", "Troubleshoot your way out of a failure; once per Short or Long Rest."},
    {19, "Epic Boon", "", "Take an Epic Boon feat or another feat you qualify for."},
    {20, "Gadget Reconstruction", "", "The Gadgeteer's capstone: rebuild and rework your gadgets on the fly."},
}};

// One of the three level 1 prototype choices. A character has one at a time and may swap it on
// gaining a level, so a single key is enough to record the choice.
struct GadProto {
  // Stored in character records, so it must stay stable: after a rename, findAlphaPrototype
  // returns nullptr for records that still hold the old key. The display name can change freely.
  std::string_view key;
  std::string_view name;
  int page;
  // Formulas appear here as prose and are not evaluated by this table. For example, the M.A.C.'s 5
  // + 5 × level gives 20 hit points at level 3, and the Experimental Frame with Dexterity +2 and
  // Intelligence +4 gives a base AC of 16.
  std::string_view text;
};

// Keyed; the record's `gadg.proto`.
inline constexpr std::array<GadProto, 3> GAD_PROTOS{{
    {"frame", "Experimental Frame", 74,
     "Powered armour that counts as Heavy armour; don or doff it as a Bonus Action. While worn, your base AC is "
     "10 + Dexterity modifier + Intelligence modifier in place of other armour (a Shield still adds), and at the "
     "start of each turn you gain temporary hit points equal to your level. Its integrated melee weapons can use "
     "Intelligence."},
    {"mac", "M.A.C.", 74,
     "A companion Construct with 5 + 5 × your level hit points, AC 15 and Speed 30 ft. It fights with an "
     "Integrated Mace (1d6 + 2 + Intelligence modifier Bludgeoning) and an Integrated Phaser (2d4 Lightning) at "
     "your gadget attack bonus, and has your level in d8 Hit Point Dice. At 0 HP it is Incapacitated until patched "
     "up; rebuilding it costs 250 CR. A Long Rest restores it to full."},
    {"matrix", "Utility Matrix", 75,
     "A rig of four tools: Blink Button, Cloaking Device, Forcefield Projector and Grappling Hook. Each takes a "
     "Bonus Action and can't be used again until the end of your next turn."},
}};

// The Alpha Prototype with this key; nullptr for an unknown key.
constexpr const GadProto* findAlphaPrototype(std::string_view key) { return findRow(GAD_PROTOS, &GadProto::key, key); }

// A tool of the Utility Matrix prototype. It has no key, so the name is what tells one tool from
// another.
struct UtilityOpt {
  std::string_view name;
  std::string_view summary;
};

// The same four tools, in the same order, as the "matrix" row of GAD_PROTOS lists in its text; a
// change to one needs the other. The limit until the end of your next turn is shorter than a rest,
// so it is stated in that text and not as a tracked use. The floor in the Forcefield Projector
// means an Intelligence modifier of -1 adds 0 to AC instead of lowering it.
inline constexpr std::array<UtilityOpt, 4> UTILITY_OPTS{{
    {"Blink Button", "Blink across a short distance in an instant."},
    {"Cloaking Device", "Cloak yourself from sight for a short while."},
    {"Forcefield Projector", "Add your Intelligence modifier (at least 0) to AC until the start of your next turn."},
    {"Grappling Hook", "Fire a hook and line to haul yourself up or across."},
}};

// A spell a Gadgeteer feature grants. `level` 0 is a cantrip; `page` is the setting's page (0 for a
// 2024 core spell). Its save DC is the gadget save DC.
struct GadSpell {
  // Doubles as the lookup key. HOLO_TABLE and the EMP gadget refer to spells by this exact text,
  // so a rename must be made there too.
  std::string_view name;
  // The spell's own level, not the Gadgeteer level that unlocks it: Blur is a level 2 spell but
  // reaches a Hologrammer at level 5.
  int level;
  bool concentration;
  int page;
  // The ability rolled against the gadget DC. For Silent Image, Major Image and Hallucinatory
  // Terrain the summary describes an Intelligence (Investigation) check to see through the
  // illusion, so a value here does not always mean a saving throw that stops an effect.
  std::string_view save;     // full ability name; empty without a save
  std::string_view summary;  // short rules summary
};

// Keyed by spell name.
inline constexpr std::array<GadSpell, 13> GAD_SPELLS{{
    {"Moment to Think", 0, false, 391, "", "A cantrip that buys you a moment to think (Temporal Relativism)."},
    {"Delay", 1, false, 385, "Wisdom",
     "A creature makes a Wisdom save or is delayed in time; a Quantum Mechanic casts it free on rolling "
     "Initiative."},
    {"Electromagical Pulse", 4, true, 386, "Constitution",
     "A concentration pulse that scrambles technology and magic; creatures caught in it make a Constitution save."},
    {"Color Spray", 1, false, 0, "Constitution",
     "Creatures in a 15-foot Cone from you each make a Constitution save or are Blinded through your next turn."},
    {"Silent Image", 1, true, 0, "Intelligence",
     "A purely visual illusion, no bigger than a 15-foot Cube, within 60 feet for up to 10 minutes; a Magic "
     "action moves it. A Study action and an Intelligence (Investigation) check against your DC exposes it."},
    {"Blur", 2, true, 0, "",
     "For up to a minute, attackers roll with Disadvantage against you unless they have Blindsight or "
     "Truesight."},
    {"Invisibility", 2, true, 0, "",
     "A creature you touch is Invisible for up to an hour, ending as soon as it attacks, casts or harms anyone."},
    {"Hypnotic Pattern", 3, true, 0, "Wisdom",
     "Creatures that see a 30-foot Cube within 120 feet make a Wisdom save or are Charmed, Incapacitated and at "
     "Speed 0 for up to a minute; damage or a shake from someone else ends it."},
    {"Major Image", 3, true, 0, "Intelligence",
     "An illusion up to a 20-foot Cube within 120 feet, with sound, smell and temperature, for up to 10 minutes; "
     "it cannot harm. An Intelligence (Investigation) check against your DC exposes it."},
    {"Greater Invisibility", 4, true, 0, "",
     "A creature you touch is Invisible for up to a minute, even while it attacks or casts."},
    {"Hallucinatory Terrain", 4, false, 0, "Intelligence",
     "Takes 10 minutes: a 150-foot Cube of natural terrain within 300 feet looks, sounds and smells like another "
     "kind for 24 hours. An Intelligence (Investigation) check against your DC sees through it."},
    {"Mislead", 5, true, 0, "",
     "You turn Invisible and a phantom double takes your place, for up to an hour. A Magic action moves and "
     "works the double, and you see and hear through it; attacking, dealing damage or casting ends your "
     "invisibility."},
    {"Seeming", 5, false, 0, "Charisma",
     "For 8 hours, change how any creatures you choose within 30 feet look; an unwilling one may make a Charisma "
     "save."},
}};

// The granted spell of exactly that name; nullptr when there is none.
constexpr const GadSpell* findGadgeteerSpell(std::string_view name) {
  // The comparison is on the whole name, so a caller must pass the spelling used in the table.
  // Check the result before using it, since a name outside these 13 spells gives nullptr. A
  // returned row belongs to the table and must not be freed.
  return findRow(GAD_SPELLS, &GadSpell::name, name);
}

// Hologrammer: from Gadgeteer level `level`, cast either of `spells` for `points` Hologram points.
struct HoloRow {
  // A minimum, so rows add up: a level 9 Hologrammer may cast from the rows for 3, 5 and 9, six
  // spells in all.
  int level;
  // Cost of one casting, paid from the "holo" pool in HOLO_USES. It equals the level of both
  // spells in the row. With 9 points at level 9, three castings of Hypnotic Pattern at 3 points
  // each empty the pool.
  int points;
  // Both names must exist in GAD_SPELLS, which holds their level, save and summary; a misspelling
  // would compile but find no spell.
  std::array<std::string_view, 2> spells;
};

// Ordered by rising level, with the cost going up by one per row. The Hologram Projector feature
// text quotes the range of 1 to 5 points, so a further row or a changed cost needs that text
// changed as well.
inline constexpr std::array<HoloRow, 5> HOLO_TABLE{{
    {3, 1, {"Color Spray", "Silent Image"}},
    {5, 2, {"Blur", "Invisibility"}},
    {9, 3, {"Hypnotic Pattern", "Major Image"}},
    {13, 4, {"Greater Invisibility", "Hallucinatory Terrain"}},
    {17, 5, {"Mislead", "Seeming"}},
}};

// Ties a subclass to its rows without copying them. The spans let subclasses with four or five
// features share one type.
struct GadSub {
  // Stored in character records and matched by findGadgeteerSubclass, so a rename would leave
  // existing characters without a subclass.
  std::string_view key;
  std::string_view name;
  int page;
  std::string_view blurb;
  // A view that owns nothing. It stays valid because the arrays in gad_sub_rows live for the whole
  // program; never point it at a temporary or local array.
  std::span<const Feature> features;
  // Empty for the Mastermaker, whose features have no counters, so a loop over it simply does
  // nothing. The maxima depend on the character's level or Intelligence, which is why no finished
  // number is stored.
  std::span<const FeatureUse> uses;  // tracked uses, maxima worked out on demand
};

namespace gad_sub_rows {
// Subclass features arrive at levels 3, 6, 10 and 14, as the class feature text promises, and the
// other lists below keep to the same levels. Novel Intelligence raises the number of AI skills by
// one above GAD_TABLE; code that shows the allowance has to add it.
inline constexpr std::array<Feature, 5> AI{{
    {3, "Advanced Subroutines", "",
     "When you roll Initiative, set your AI running one subroutine: Adaptive Accuracy or Predictive Avoidance."},
    {3, "Novel Intelligence", "", "Your AI Companion backs one more skill and knows every language."},
    {6, "Tactical Analysis", "", "Your AI analyses the fight and feeds you tactics."},
    {10, "Reactive Hack", "", "Your AI hacks in reaction to a threat."},
    {14, "Hyperintelligence", "",
     "Uses equal to your Intelligence modifier (at least 1), all back on a Long Rest."},
}};
// The maximum follows the Intelligence modifier with a floor of one: +4 gives 4 uses, while 0 or
// -1 still gives 1.
inline constexpr std::array<FeatureUse, 1> AI_USES{{
    featureUse("hyper", "Hyperintelligence", 14, INT_MOD_MIN1, Recovery::Long),
}};

// Two features are linked: Lazarus Bolt can be made available again early by spending two
// Bio-Serum uses. With Intelligence +3, that leaves one of three serum uses. The exchange is
// described only in the text, as the use rows hold just a maximum and a recovery.
inline constexpr std::array<Feature, 5> SURGEON{{
    {3, "Skilled Surgeon", "",
     "Proficiency in Medicine, and you add your Intelligence modifier (at least +1) to Medicine checks."},
    {3, "Bio-Serum", "",
     "Uses equal to your Intelligence modifier (at least 1); one returns on a Short Rest, all on a Long Rest. On "
     "yourself it restores hit points equal to your level and lets you spend a Hit Die; you can also use it on an "
     "ally."},
    {6, "Lazarus Bolt", "",
     "A reviving bolt, once per Long Rest; spending two Bio-Serum uses makes it available again."},
    {10, "Experimental Trials", "", "Experimental treatments push your serums further."},
    {14, "Biotech Field", "", "Once per Long Rest, raise a biotech field worth 100 hit points."},
}};
// Bio-Serum differs from the other two in its recovery: Short1 returns a single use on a Short
// Rest and all of them on a Long Rest. The Biotech Field row counts raising the field, once, and
// not the 100 hit points it is worth.
inline constexpr std::array<FeatureUse, 3> SURGEON_USES{{
    featureUse("serum", "Bio-Serum", 3, INT_MOD_MIN1, Recovery::Short1),
    featureUse("lazarus", "Lazarus Bolt", 6, fixedMax(1), Recovery::Long),
    featureUse("biotech", "Biotech Field", 14, fixedMax(1), Recovery::Long),
}};

// Later features change earlier numbers without a new row for each step: Swarm Tactics at level 6
// also covers the third drone from level 10. The Omega Upgrade figures replace those of Drone
// Commander and are not added, so the blaster goes from 2d4 to 2d6.
inline constexpr std::array<Feature, 4> DRONE{{
    {3, "Drone Commander", "",
     "Command a drone (10 HP, AC 13, Fly 40 ft) with an Intelligent Blaster (2d4 Radiant), a Revival Protocol "
     "(2d8 HP, once per day) and a Shield Projector (+1d6 AC against the next hit). Swift Command: uses equal to "
     "your Intelligence modifier (at least 1) per Long Rest."},
    {6, "Swarm Tactics", "", "Command a second drone, and a third from level 10."},
    {10, "Sacrificial Dive", "", "Once per Short Rest, dive a drone into a foe."},
    {14, "Omega Upgrade", "",
     "Your drones become Omega drones: blaster 2d6 Radiant, Revival Protocol 4d8 HP, Shield Projector +1d8 AC."},
}};
// Swift Command has no feature row of its own, since it is part of Drone Commander. Matching uses
// to features by name would therefore miss it.
inline constexpr std::array<FeatureUse, 2> DRONE_USES{{
    featureUse("swift", "Swift Command", 3, INT_MOD_MIN1, Recovery::Long),
    featureUse("dive", "Sacrificial Dive", 10, fixedMax(1), Recovery::Short),
}};

// Three features draw on one pool of Hologram points: the projector's spells, two points to renew
// Illusory Decoy, and two for Holographic Burst. At level 10, one burst and one renewed decoy
// leave 6 of 10 points for spells. Dazzling Devices names two rows of GADGET_ITEMS. Cognitohazard
// adds half the level, which is 3d6 + 7 at level 14.
inline constexpr std::array<Feature, 5> HOLO{{
    {3, "Hologram Projector", "",
     "Hologram points equal to your level, all back on a Long Rest; spend them to cast the illusion spells of the "
     "Hologram Projector table (1 to 5 points)."},
    {3, "Illusory Decoy", "",
     "Once per Short Rest, project a decoy of yourself; two Hologram points make it available again."},
    {6, "Dazzling Devices", "",
     "You gain the Flashbang and Invisibomb magic item gadgets free, outside your gadget limit."},
    {10, "Holographic Burst", "", "Spend two Hologram points for a burst of light dealing 2d8 Radiant."},
    {14, "Cognitohazard", "",
     "An image that harms the mind: 3d6 + half your level Psychic, Wisdom save against your gadget DC."},
}};
// The point pool is modelled as a use whose maximum is the Gadgeteer level, so spending a 3-point
// spell takes three from it at once. The decoy recovers on a Short Rest, sooner than the points
// that can renew it.
inline constexpr std::array<FeatureUse, 2> HOLO_USES{{
    featureUse("holo", "Hologram points", 3, PER_LEVEL, Recovery::Long),
    featureUse("decoy", "Illusory Decoy", 3, fixedMax(1), Recovery::Short),
}};

// Improved Slip Gate adds effects to the gates of level 3 and has no counter of its own. Shield
// Gate at level 10 with Intelligence +4 gives 14 temporary hit points.
inline constexpr std::array<Feature, 4> JUMPER{{
    {3, "Slip Gate", "",
     "Open slip gates to jump through space; uses equal to your Intelligence modifier (at least 1), one back on a "
     "Short Rest, all on a Long Rest."},
    {6, "Dimensional Pit", "", "Once per Short Rest, open a pit into another dimension."},
    {10, "Improved Slip Gate", "",
     "Tele-Frag: a foe at your exit takes 4d6 Force (Dexterity save against your gadget DC). Shield Gate: "
     "temporary hit points equal to your level + Intelligence modifier."},
    {14, "Displacement", "", "Displace a creature through space; saves use your gadget DC."},
}};
// Slip Gate regains one use on a Short Rest, while Dimensional Pit is fully back after one; with
// Intelligence +3 and all gates spent, a Short Rest brings back one gate and the pit.
inline constexpr std::array<FeatureUse, 2> JUMPER_USES{{
    featureUse("gate", "Slip Gate", 3, INT_MOD_MIN1, Recovery::Short1),
    featureUse("pit", "Dimensional Pit", 6, fixedMax(1), Recovery::Short),
}};

// The one subclass without a matching use array, so its GAD_SUBS row passes an empty span. The two
// ability increases have different caps: Reconfigure stops at 20, while Construct Perfection can
// take Intelligence from 20 to 22.
inline constexpr std::array<Feature, 5> MAKER{{
    {3, "Advanced Construct Grafts", "", "You can fit and run more advanced construct grafts."},
    {3, "Reconfigure", "", "+2 to Strength, Dexterity, Wisdom or Charisma (your choice, to at most 20)."},
    {6, "Engineered Identity", "", "Your construct self carries an engineered identity."},
    {10, "Expendable Parts", "", "Some of your parts are expendable: you can give them up when it counts."},
    {14, "Construct Perfection", "", "+2 Intelligence (to at most 22), and you gain a construct's immunities."},
}};

// Temporal Relativism relies on the Moment to Think and Delay rows of GAD_SPELLS. Schrödinger's
// Defense is spent by its result and not by the attempt: a 10 avoids the damage and uses it up, a
// 9 takes the damage and leaves it ready for the next hit.
inline constexpr std::array<Feature, 5> QUANTUM{{
    {3, "Temporal Relativism", "",
     "You know the Moment to Think cantrip, and you can cast Delay free when you roll Initiative."},
    {3, "Uncertainty Principle", "", "Your position and motion grow uncertain to anyone watching."},
    {6, "Quantum Tunneling", "",
     "Tunnel through matter; uses equal to your Intelligence modifier (at least 1) per Long Rest."},
    {10, "Schrödinger's Defense", "",
     "Once per Short Rest, when harm reaches you, roll a d20: on 10 or more you take no damage and the use is "
     "spent; on 9 or less you take the damage but keep the use."},
    {14, "Entanglement", "", "Once per Short Rest, call on quantum entanglement."},
}};
// The "schro" counter must go down only on a roll of 10 or more, so it cannot be reduced when the
// feature is merely tried. The other two are spent when used.
inline constexpr std::array<FeatureUse, 3> QUANTUM_USES{{
    featureUse("tunnel", "Quantum Tunneling", 6, INT_MOD_MIN1, Recovery::Long),
    featureUse("schro", "Schrödinger's Defense", 10, fixedMax(1), Recovery::Short),
    featureUse("entangle", "Entanglement", 14, fixedMax(1), Recovery::Short),
}};
}  // namespace gad_sub_rows

// Keyed; the record's `gadg.sub`.
inline constexpr std::array<GadSub, 7> GAD_SUBS{{
    {"ai", "AI Futurist", 79, "Your AI grows into a true mind that reads the fight for you.", gad_sub_rows::AI,
     gad_sub_rows::AI_USES},
    {"surgeon", "Cyber Surgeon", 80, "A combat medic healing with bio-serums and reviving bolts.",
     gad_sub_rows::SURGEON, gad_sub_rows::SURGEON_USES},
    {"drone", "Drone Jockey", 81, "Commands a squadron of combat drones.", gad_sub_rows::DRONE,
     gad_sub_rows::DRONE_USES},
    {"holo", "Hologrammer", 81, "Projects holograms that deceive, dazzle and hurt.", gad_sub_rows::HOLO,
     gad_sub_rows::HOLO_USES},
    {"jumper", "Jumper", 82, "Folds space with slip gates and teleports.", gad_sub_rows::JUMPER,
     gad_sub_rows::JUMPER_USES},
    {"maker", "Mastermaker", 83, "Rebuilds their own body with construct engineering.", gad_sub_rows::MAKER, {}},
    {"quantum", "Quantum Mechanic", 84, "Bends time and probability at the quantum scale.", gad_sub_rows::QUANTUM,
     gad_sub_rows::QUANTUM_USES},
}};

// The subclass with this key; nullptr for an unknown key.
constexpr const GadSub* findGadgeteerSubclass(std::string_view key) { return findRow(GAD_SUBS, &GadSub::key, key); }

// Tracked uses every Gadgeteer gains.
inline constexpr std::array<FeatureUse, 2> GAD_CORE_USES{{
    featureUse("bluescreen", "Bluescreen Protocol", 15, fixedMax(1), Recovery::Short),
    featureUse("trouble", "Troubleshooter", 18, fixedMax(1), Recovery::Short),
}};

}  // namespace vk
