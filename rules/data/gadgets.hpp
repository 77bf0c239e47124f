/*
 * Describes what a Gadgeteer can build, in two compile-time tables: gadget options found by key,
 * and magic items found by name. The two meet in the repeatable "magic" option, which stands for
 * one chosen item and leaves uses and damage to that item's row. Option damage is held as numbers
 * so that it can grow with level, while item damage is fixed text. An empty optional means that no
 * limit or no damage is recorded, so test it before reading. The Sentry Turret and Spectrum Visor
 * are marked by flags, and their details stand in separate constants.
 */
#pragma once
// Gadget options (VK p.76-79) and the magic items a Gadgeteer can build as gadgets.
#include "common/find.hpp"
#include "rules/data/uses.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace vk {

// Damage of a gadget option: `count` dice of `faces` faces at level 1, growing by one die at levels
// 11 and 17 unless `fixed`. `save` is the full ability name.
struct GadgetDice {
  // The starting count even for an option that needs a higher level. Omni-Grenade needs level 5
  // and begins at 4d8, then rolls 5d8 from level 11 and 6d8 from level 17.
  int count;
  // Never changes with level; only the number of dice grows. Rows fill this struct by position, so
  // swapping count and faces would still compile and turn 2d8 into 8d2.
  int faces;
  // Display text that may name several choices, such as "Cold (Freeze) or Fire (Heat)". Don't
  // compare it with a single damage type.
  std::string_view type;
  std::string_view save;
  // True for all six damaging options at present. Like `fixed` it is a bool set by position, so
  // mind the order of the last two values.
  bool halfOnSave;  // half damage on a successful save
  // Set only for the multirocket launcher, which stays at 12d6 at level 17, where growth would
  // have given 14d6.
  bool fixed;
};

// One buildable option. The fields are independent: an option may have limited uses without
// damage, as the EMP does, damage without limited uses, as the Flux Cannon does, or both, as the
// Omni-Grenade does.
struct Gadget {
  // The stable identity that findGadget matches; the name is for display. It need not resemble the
  // name, as "v1812" shows.
  std::string_view key;
  std::string_view name;
  // A level 1 entry adds no wait of its own, but the class table allows no gadgets until level 2,
  // so check both this and the number known.
  int level;  // Gadgeteer level needed
  // No value means the option itself has no tracked limit. For "magic" the limit, if there is one,
  // belongs to the chosen item.
  std::optional<Uses> uses;
  // Left empty for the Sentry Turret although it deals damage: its shot is an attack roll with
  // dice that do not grow, so it uses TURRET_DMG instead.
  std::optional<GadgetDice> damage;
  // True only for "magic", because each copy stands for a different item. For the other options a
  // second copy should be refused.
  bool repeatable;  // may be taken more than once
  // Marks the option that brings the TURRET_ constants into play, so callers need not compare
  // keys.
  bool turret;
  // Marks the option that offers a choice from VISOR_MODES.
  bool visor;
  // Must match a GAD_SPELLS name exactly. Only the EMP sets it, and its concentration and
  // Constitution save come from that spell's row.
  std::string_view spell;    // a spell the gadget casts without a slot, spending its use
  std::string_view summary;  // short rules summary
};

// Listed alphabetically by display name, not by key or level. The designated initialisers must
// follow the order of the members in Gadget, so moving a member means reordering every row.
// Writing {} for uses or damage gives an empty optional, not a zero-valued one. The summaries
// repeat the dice, levels and rests in words, so a changed number needs its text changed too.
inline constexpr std::array<Gadget, 13> GADGETS{{
    {.key = "autohacker", .name = "Auto-Hacker", .level = 1, .uses = {}, .damage = {}, .repeatable = false,
     .turret = false, .visor = false, .spell = {},
     .summary = "A device that does the hacking for you, cracking electronic locks, terminals and systems."},
    {.key = "emp", .name = "EMP", .level = 11, .uses = Uses{fixedMax(1), Recovery::Short}, .damage = {},
     .repeatable = false, .turret = false, .visor = false, .spell = "Electromagical Pulse",
     .summary = "Once per Short or Long Rest, cast Electromagical Pulse without a spell slot, at your gadget save DC."},
    {.key = "flux", .name = "Flux Cannon", .level = 1, .uses = {},
     .damage = GadgetDice{2, 8, "Cold (Freeze) or Fire (Heat)", "Constitution", true, false}, .repeatable = false,
     .turret = false, .visor = false, .spell = {},
     .summary = "Blast a target with freezing cold or searing heat: 2d8 Cold or Fire, half on a successful "
                "Constitution save. One more die at levels 11 and 17."},
    {.key = "magic", .name = "Magic Item", .level = 1, .uses = {}, .damage = {}, .repeatable = true, .turret = false,
     .visor = false, .spell = {},
     .summary = "Build one item from the Magic Item Gadgets table; its uses and damage are the item's. Take this "
                "again for each further item."},
    {.key = "boots", .name = "Magnet Boots", .level = 1, .uses = {}, .damage = {}, .repeatable = false, .turret = false,
     .visor = false, .spell = {}, .summary = "Magnetised boots that hold you fast to metal surfaces."},
    {.key = "missiles", .name = "Micro-Missiles", .level = 1, .uses = {},
     .damage = GadgetDice{2, 4, "Force", "Dexterity", true, false}, .repeatable = false, .turret = false,
     .visor = false, .spell = {},
     .summary = "Launch a volley of tiny missiles: 2d4 Force, half on a successful Dexterity save. One more die at "
                "levels 11 and 17."},
    {.key = "omni", .name = "Omni-Grenade", .level = 5, .uses = Uses{fixedMax(1), Recovery::Short},
     .damage = GadgetDice{4, 8, "Fire, Cold (Ice) or Lightning", "Dexterity", true, false}, .repeatable = false,
     .turret = false, .visor = false, .spell = {},
     .summary = "Once per Short or Long Rest, throw a grenade set to Fire, Cold (Ice) or Lightning: 4d8, half on a "
                "successful Dexterity save. One more die at levels 11 and 17."},
    {.key = "psionic", .name = "Psionic Ray", .level = 1, .uses = {},
     .damage = GadgetDice{2, 6, "Psychic", "Wisdom", true, false}, .repeatable = false, .turret = false, .visor = false,
     .spell = {},
     .summary = "A ray that strikes the mind: 2d6 Psychic, half on a successful Wisdom save. One more die at levels "
                "11 and 17."},
    {.key = "rocket", .name = "Rocket Fists", .level = 1, .uses = {},
     .damage = GadgetDice{2, 6, "Bludgeoning", "Dexterity", true, false}, .repeatable = false, .turret = false,
     .visor = false, .spell = {},
     .summary = "Fire rocket-driven fists: 2d6 Bludgeoning, half on a successful Dexterity save. One more die at "
                "levels 11 and 17."},
    {.key = "turret", .name = "Sentry Turret", .level = 5, .uses = {}, .damage = {}, .repeatable = false,
     .turret = true, .visor = false, .spell = {},
     .summary = "Deploy a turret with 3 × your level hit points and AC 15. It shoots with your gadget attack bonus "
                "for 2d6 Radiant."},
    {.key = "visor", .name = "Spectrum Visor", .level = 1, .uses = {}, .damage = {}, .repeatable = false,
     .turret = false, .visor = true, .spell = {},
     .summary = "A visor with three modes, Aurasight, Darkvision and Thermalsight; switching takes a Magic action."},
    {.key = "stasis", .name = "Stasis Generator", .level = 11, .uses = Uses{fixedMax(1), Recovery::Long}, .damage = {},
     .repeatable = false, .turret = false, .visor = false, .spell = {},
     .summary = "Once per Long Rest, lock a target in a stasis field."},
    {.key = "v1812", .name = "Version 1812 Multirocket Launcher", .level = 11,
     .uses = Uses{fixedMax(1), Recovery::Long}, .damage = GadgetDice{12, 6, "Fire", "Dexterity", true, true},
     .repeatable = false, .turret = false, .visor = false, .spell = {},
     .summary = "Once per Long Rest, unleash a rocket barrage: 12d6 Fire, half on a successful Dexterity save. The "
                "dice never grow."},
}};

// The Sentry Turret's fixed numbers: hit points per Gadgeteer level, Armour Class and its shot.
inline constexpr int TURRET_HP_PER_LEVEL = 3;
// Does not rise with level, unlike the hit points: a turret has 15 hit points at level 5 and 30 at
// level 10, with AC 15 at both.
inline constexpr int TURRET_AC = 15;
// Ready-made text and not a GadgetDice, since the shot neither grows at levels 11 and 17 nor
// allows a save. The "turret" summary quotes the same dice.
inline constexpr std::string_view TURRET_DMG = "2d6 Radiant";

// The Spectrum Visor's modes (the record's `gadg.visor`).
inline constexpr std::array<std::string_view, 3> VISOR_MODES{"Aurasight", "Darkvision", "Thermalsight"};

// The gadget option with this key; nullptr for an unknown key.
constexpr const Gadget* findGadget(std::string_view key) { return findRow(GADGETS, &Gadget::key, key); }

// A magic item a Gadgeteer can build as a gadget. Zero in `quantity` (consumables granted),
// `blasterBonus` (+N of an Enchanted Battery, put on that blaster's attack by the player), `holding`
// (extradimensional capacity in pounds) or `attackBonus` (a fixed attack bonus) means none. Item uses
// always recover on a Long Rest: consumables come back then, and charges that recharge at dawn are
// restored then.
struct GadgetItem {
  // The item's only identity, as there is no separate key. Hologrammer's Dazzling Devices also
  // refers to Flashbang and Invisibomb by these names.
  std::string_view name;
  // Where it is not zero it equals the maximum in `uses`, because each consumable is one use:
  // three Attractor Mines are three uses. Change both together. Zero with uses present means one
  // lasting item with charges or a limit per rest.
  int quantity;
  // One of four steps: 2, 5, 11 or 17. This applies on top of the "magic" option's own level of 1.
  int level;  // Gadgeteer level needed
  int page;
  // No value for items that work without a counter, such as Hoverboard. Where present it was built
  // by longUses, which is how the shared Long Rest recovery is kept.
  std::optional<Uses> uses;
  std::string_view save;    // full ability name; empty without a save
  // Plain text with no growth by level, unlike GadgetDice: Flamethrower deals 3d6 at level 5 and
  // at level 20.
  std::string_view damage;  // dice; empty when it deals none
  // Filled exactly where `damage` is, so the two should be set or left empty together.
  std::string_view type;    // damage type
  // Grows with the tier of the battery: +1 at level 2, +2 at level 11 and +3 at level 17. It
  // applies to attack and damage rolls of the blaster, not to the gadget's own attack.
  int blasterBonus;
  int holding;
  // Only the Shoulder Cannon sets it. Its +9 is its own and takes the place of the bonus worked
  // out from Intelligence and proficiency.
  int attackBonus;
  std::string_view summary;  // short rules summary
};

namespace gitem_rows {
// Fixes the recovery to a Long Rest, so an item row states only its maximum and, for partly
// recharging items, the dice regained. An empty Aimbot with "1d4+1" gets back 2 to 5 of its 5
// charges, whereas its maximum would cap a larger gain. Pass string literals for `regain`, as the
// view does not keep the text alive.
constexpr Uses longUses(int max, std::string_view regain = {}) { return {fixedMax(max), Recovery::Long, regain}; }
}  // namespace gitem_rows

// Sorted by required level and then by name, so a new item belongs inside its level group. The
// rows are positional: the three zeros or bonuses before the summary are blasterBonus, holding and
// attackBonus in that order, and a number in the wrong place still compiles. The 2000 of Deck of
// Holding is in the middle slot, the 9 of Shoulder Cannon in the last.
inline constexpr std::array<GadgetItem, 33> GADGET_ITEMS{{
    {"Attractor Mine", 3, 2, 179, gitem_rows::longUses(3), "Strength", "", "", 0, 0, 0,
     "Three mines that drag creatures toward them; a Strength save resists the pull."},
    {"Blaster Mod (Beam Module)", 0, 2, 180, gitem_rows::longUses(1), "Dexterity", "", "", 0, 0, 0,
     "A blaster attachment that fires a beam once per Long Rest; targets make a Dexterity save."},
    {"Blaster Mod (Enchanted Battery +1)", 0, 2, 181, {}, "", "", "", 1, 0, 0,
     "Powers a blaster with +1 to its attack and damage rolls; put the bonus on that blaster's attack."},
    {"Blaster Mod (Extended Barrel)", 0, 2, 181, {}, "", "", "", 0, 0, 0,
     "A longer barrel that stretches a blaster's range."},
    {"Blaster Mod (Ricochet Barrel)", 0, 2, 181, {}, "", "", "", 0, 0, 0,
     "A barrel that lets a blaster's shots bounce off surfaces."},
    {"Blaster Mod (Scope)", 0, 2, 181, {}, "", "", "", 0, 0, 0, "A scope for steadier, longer aimed shots."},
    {"Blaster Mod (Thermal Sights)", 0, 2, 181, {}, "", "", "", 0, 0, 0,
     "Sights that pick out targets by their heat."},
    {"Bottled Lightning", 3, 2, 182, gitem_rows::longUses(3), "Dexterity", "2d8", "Lightning", 0, 0, 0,
     "Three bottles of lightning to hurl: 2d8 Lightning, Dexterity save."},
    {"Deck of Holding (Expanded Storage)", 0, 2, 185, {}, "", "", "", 0, 2000, 0,
     "An extradimensional store for up to 2,000 lb of gear; what it holds does not count toward your load."},
    {"Dome Projector", 1, 2, 186, gitem_rows::longUses(1), "", "", "", 0, 0, 0,
     "One projector that throws up a protective dome."},
    {"Flashbang", 1, 2, 189, gitem_rows::longUses(1), "Constitution", "", "", 0, 0, 0,
     "One grenade that overloads the senses with light and noise; Constitution save."},
    {"Gravity Nullifier", 3, 2, 191, gitem_rows::longUses(3), "", "", "", 0, 0, 0,
     "Three devices that switch gravity off for whatever they are stuck to."},
    {"Holo-Companion", 0, 2, 192, {}, "", "", "", 0, 0, 0, "A holographic companion that keeps you company."},
    {"Invisibomb", 1, 2, 193, gitem_rows::longUses(1), "", "", "", 0, 0, 0,
     "One bomb whose burst turns what it covers invisible."},
    {"Motion Tracker", 0, 2, 194, {}, "", "", "", 0, 0, 0, "Tracks anything moving nearby."},
    {"Shield Emitter", 0, 2, 198, gitem_rows::longUses(1), "", "", "", 0, 0, 0,
     "Projects an energy shield once per Long Rest."},
    {"Spider Pod", 3, 2, 199, gitem_rows::longUses(3), "", "", "", 0, 0, 0, "Three spider pods to deploy."},
    {"Universal Translator", 0, 2, 202, {}, "", "", "", 0, 0, 0, "Translates languages as they are spoken."},
    {"Weapon Wheel", 0, 2, 202, {}, "", "", "", 0, 0, 0, "Holds several weapons and swaps between them fast."},
    {"Blaster Mod (Aimbot)", 0, 5, 180, gitem_rows::longUses(5, "1d4+1"), "", "", "", 0, 0, 0,
     "Auto-aims a blaster; 5 charges, 1d4+1 back at dawn."},
    {"Blaster Mod (Electrocoil)", 0, 5, 180, {}, "", "", "", 0, 0, 0, "Charges a blaster's shots with electricity."},
    {"Diode Beam", 0, 5, 186, gitem_rows::longUses(3), "Dexterity", "3d8", "Radiant", 0, 0, 0,
     "Fires a radiant beam: 3d8 Radiant, Dexterity save; 3 charges."},
    {"Flamethrower", 0, 5, 188, gitem_rows::longUses(7, "1d6+1"), "Dexterity", "3d6", "Fire", 0, 0, 0,
     "Sprays fire: 3d6 Fire, Dexterity save; 7 charges, 1d6+1 back at dawn."},
    {"Gravity Gun", 0, 5, 191, gitem_rows::longUses(7, "1d6+1"), "Constitution", "", "", 0, 0, 0,
     "Grabs and throws things with gravity; Constitution save. 7 charges, 1d6+1 back at dawn."},
    {"Hoverboard", 0, 5, 192, {}, "", "", "", 0, 0, 0, "A board that hovers and carries you."},
    {"Jetpack", 0, 5, 193, gitem_rows::longUses(4, "1d4"), "", "", "", 0, 0, 0,
     "Lets you fly on its thrust; 4 charges, 1d4 back at dawn."},
    {"Scout Scanner", 0, 5, 198, gitem_rows::longUses(3), "", "", "", 0, 0, 0, "Scans an area for you; 3 charges."},
    {"Blaster Mod (Enchanted Battery +2)", 0, 11, 181, {}, "", "", "", 2, 0, 0,
     "Powers a blaster with +2 to its attack and damage rolls; put the bonus on that blaster's attack."},
    {"Drive Wheel", 0, 11, 186, gitem_rows::longUses(1), "", "", "", 0, 0, 0,
     "A drive wheel with one use per Long Rest."},
    {"Shoulder Cannon", 0, 11, 198, gitem_rows::longUses(1), "", "3d8", "Force", 0, 0, 9,
     "A shoulder-mounted cannon with its own +9 to hit, dealing 3d8 Force; once per Long Rest."},
    {"Blaster Mod (Enchanted Battery +3)", 0, 17, 181, {}, "", "", "", 3, 0, 0,
     "Powers a blaster with +3 to its attack and damage rolls; put the bonus on that blaster's attack."},
    {"Death Ray", 0, 17, 185, gitem_rows::longUses(1), "Dexterity", "", "", 0, 0, 0,
     "A deadly ray, once per Long Rest; the target makes a Dexterity save."},
    {"Skeleton Keycard", 0, 17, 199, {}, "", "", "", 0, 0, 0, "A keycard that opens electronic locks."},
}};

// The magic item gadget with this exact name; nullptr when there is none.
constexpr const GadgetItem* findGadgetItem(std::string_view name) {
  // Variants are separate rows, so the part in brackets must be included: "Blaster Mod (Enchanted
  // Battery +2)" is found, "Blaster Mod" is not. Handle nullptr before reading the row.
  return findRow(GADGET_ITEMS, &GadgetItem::name, name);
}

}  // namespace vk
