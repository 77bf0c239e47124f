#pragma once
// Gadget options (VK p.76-79) and the magic items a Gadgeteer can build as gadgets.
#include "common/find.hpp"
#include "rules/data/uses.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace vk {

// Uses a gadget carries, tracked as "g_" + the gadget's id. `regain` is the dice of charges that come
// back by a roll at dawn (restored on a Long Rest); empty when all come back.
struct Uses {
  int max;
  Rec rec;
  std::string_view regain;
};

// Damage of a gadget option: `n` dice of `f` faces at level 1, growing by one die at levels 11 and 17
// unless `fixed`. `save` is the full ability name; `half` means half damage on a successful save.
struct GadgetDice {
  int n;
  int f;
  std::string_view type;
  std::string_view save;
  bool half;
  bool fixed;
};

struct Gadget {
  std::string_view k;
  std::string_view n;
  int lv;  // Gadgeteer level needed
  std::optional<Uses> uses;
  std::optional<GadgetDice> dmg;
  bool repeat;  // may be taken more than once
  bool turret;
  bool visor;
  std::string_view spell;  // a spell the gadget casts without a slot, spending its use
  std::string_view x;
};

inline constexpr std::array<Gadget, 13> GADGETS{{
    {.k = "autohacker", .n = "Auto-Hacker", .lv = 1, .uses = {}, .dmg = {}, .repeat = false, .turret = false,
     .visor = false, .spell = {},
     .x = "A device that does the hacking for you, cracking electronic locks, terminals and systems."},
    {.k = "emp", .n = "EMP", .lv = 11, .uses = Uses{1, Rec::Short, {}}, .dmg = {}, .repeat = false, .turret = false,
     .visor = false, .spell = "Electromagical Pulse",
     .x = "Once per Short or Long Rest, cast Electromagical Pulse without a spell slot, at your gadget save DC."},
    {.k = "flux", .n = "Flux Cannon", .lv = 1, .uses = {},
     .dmg = GadgetDice{2, 8, "Cold (Freeze) or Fire (Heat)", "Constitution", true, false}, .repeat = false,
     .turret = false, .visor = false, .spell = {},
     .x = "Blast a target with freezing cold or searing heat: 2d8 Cold or Fire, half on a successful Constitution "
          "save. One more die at levels 11 and 17."},
    {.k = "magic", .n = "Magic Item", .lv = 1, .uses = {}, .dmg = {}, .repeat = true, .turret = false,
     .visor = false, .spell = {},
     .x = "Build one item from the Magic Item Gadgets table; its uses and damage are the item's. Take this "
          "again for each further item."},
    {.k = "boots", .n = "Magnet Boots", .lv = 1, .uses = {}, .dmg = {}, .repeat = false, .turret = false,
     .visor = false, .spell = {}, .x = "Magnetised boots that hold you fast to metal surfaces."},
    {.k = "missiles", .n = "Micro-Missiles", .lv = 1, .uses = {},
     .dmg = GadgetDice{2, 4, "Force", "Dexterity", true, false}, .repeat = false, .turret = false, .visor = false,
     .spell = {},
     .x = "Launch a volley of tiny missiles: 2d4 Force, half on a successful Dexterity save. One more die at "
          "levels 11 and 17."},
    {.k = "omni", .n = "Omni-Grenade", .lv = 5, .uses = Uses{1, Rec::Short, {}},
     .dmg = GadgetDice{4, 8, "Fire, Cold (Ice) or Lightning", "Dexterity", true, false}, .repeat = false,
     .turret = false, .visor = false, .spell = {},
     .x = "Once per Short or Long Rest, throw a grenade set to Fire, Cold (Ice) or Lightning: 4d8, half on a "
          "successful Dexterity save. One more die at levels 11 and 17."},
    {.k = "psionic", .n = "Psionic Ray", .lv = 1, .uses = {},
     .dmg = GadgetDice{2, 6, "Psychic", "Wisdom", true, false}, .repeat = false, .turret = false, .visor = false,
     .spell = {},
     .x = "A ray that strikes the mind: 2d6 Psychic, half on a successful Wisdom save. One more die at levels 11 "
          "and 17."},
    {.k = "rocket", .n = "Rocket Fists", .lv = 1, .uses = {},
     .dmg = GadgetDice{2, 6, "Bludgeoning", "Dexterity", true, false}, .repeat = false, .turret = false,
     .visor = false, .spell = {},
     .x = "Fire rocket-driven fists: 2d6 Bludgeoning, half on a successful Dexterity save. One more die at levels "
          "11 and 17."},
    {.k = "turret", .n = "Sentry Turret", .lv = 5, .uses = {}, .dmg = {}, .repeat = false, .turret = true,
     .visor = false, .spell = {},
     .x = "Deploy a turret with 3 × your level hit points and AC 15. It shoots with your gadget attack bonus for "
          "2d6 Radiant."},
    {.k = "visor", .n = "Spectrum Visor", .lv = 1, .uses = {}, .dmg = {}, .repeat = false, .turret = false,
     .visor = true, .spell = {},
     .x = "A visor with three modes, Aurasight, Darkvision and Thermalsight; switching takes a Magic action."},
    {.k = "stasis", .n = "Stasis Generator", .lv = 11, .uses = Uses{1, Rec::Long, {}}, .dmg = {}, .repeat = false,
     .turret = false, .visor = false, .spell = {}, .x = "Once per Long Rest, lock a target in a stasis field."},
    {.k = "v1812", .n = "Version 1812 Multirocket Launcher", .lv = 11, .uses = Uses{1, Rec::Long, {}},
     .dmg = GadgetDice{12, 6, "Fire", "Dexterity", true, true}, .repeat = false, .turret = false, .visor = false,
     .spell = {},
     .x = "Once per Long Rest, unleash a rocket barrage: 12d6 Fire, half on a successful Dexterity save. The dice "
          "never grow."},
}};

// The Sentry Turret's fixed numbers: hit points per Gadgeteer level, Armour Class and its shot.
inline constexpr int TURRET_HP_PER_LEVEL = 3;
inline constexpr int TURRET_AC = 15;
inline constexpr std::string_view TURRET_DMG = "2d6 Radiant";

// The Spectrum Visor's modes (the record's `gadg.visor`).
inline constexpr std::array<std::string_view, 3> VISOR_MODES{"Aurasight", "Darkvision", "Thermalsight"};

// The gadget option with this key; nullptr for an unknown key.
constexpr const Gadget* findGadget(std::string_view key) { return findRow(GADGETS, &Gadget::k, key); }

// A magic item a Gadgeteer can build as a gadget. Zero in `q` (consumables granted), `bonus` (+N of an
// Enchanted Battery, put on that blaster's attack by the player), `holding` (extradimensional capacity
// in pounds) or `atk` (a fixed attack bonus) means none. Item uses always recover on a Long Rest:
// consumables come back then, and charges that recharge at dawn are restored then.
struct GadgetItem {
  std::string_view n;
  int q;
  int lv;
  int p;
  std::optional<Uses> uses;
  std::string_view save;
  std::string_view dmg;
  std::string_view type;
  int bonus;
  int holding;
  int atk;
  std::string_view x;
};

namespace gitem_rows {
constexpr Uses longUses(int max, std::string_view regain = {}) { return {max, Rec::Long, regain}; }
}  // namespace gitem_rows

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
  return findRow(GADGET_ITEMS, &GadgetItem::n, name);
}

}  // namespace vk
