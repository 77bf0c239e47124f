/*
 * Holds the spell table and the lookup by name. Display text sits in each row, while numbers that
 * apply to rolls sit in separate constants: a row points through .effect at a bonus that lasts for
 * the spell's duration, or through .smite at extra damage on a hit, and no row sets both. The
 * constants live in an unnamed namespace, so other code reaches them only through a row. Summary
 * and constant state the same figures independently, so a change to one has to be made in the
 * other. Rows run from level 1 to 5, then start again at 1 for the granted ones.
 */
#include "rules/data/spells.hpp"

#include "common/find.hpp"

namespace vk {

namespace {

// Casting time of the smites that follow a melee hit.
constexpr std::string_view MELEE_SMITE = "Bonus Action, immediately after hitting with a Melee weapon or Unarmed Strike";

// The machine-readable parts of the telling rows.
constexpr SpellEffect BLESS{.atkDice = "1d4",
                            .saveDice = "1d4",
                            .note = "Bless: add 1d4 to each attack roll and saving throw until the spell ends."};
// Rolled damage and its type go in separate fields, so the extra die keeps its own type instead of
// taking the weapon's: a longsword hit for 1d8 Slashing gains 1d4 Radiant beside it. Only the
// fields named here are set and the rest keep the defaults of SpellEffect, so this effect touches
// neither attack rolls, saves nor AC. Unlike Magic Weapon it carries no note, as the row's summary
// grants the die to your weapon hits in general and not to one chosen weapon. Designated
// initializers must follow the order in which the struct declares its members, or the compiler
// rejects them.
constexpr SpellEffect DIVINE_FAVOR{.dmgDice = "1d4", .dmgType = "Radiant"};
// A flat number and not dice, since the row promises a fixed +2: a creature with AC 16 has AC 18
// while the spell lasts. The constant says nothing about who gets the bonus. The row allows a
// creature of your choice within 60 feet, so the caster is not always the one it belongs to.
// Duration and concentration are not part of the effect either; they stay in the row, which keeps
// this value purely about what changes on a roll or score. The spell gives the same +2 at every
// slot level, so there is nothing here to edit for a higher slot.
constexpr SpellEffect SHIELD_OF_FAITH{.ac = 2};
// Describes the lowest casting, with a level 2 slot: +1 to the attack roll and +1 to damage, so a
// 1d8+3 weapon that hits on +5 becomes 1d8+4 on +6. The damage part uses dmgFlat because it is a
// constant, not a die, and no damage type is given because it simply raises the weapon's own
// damage. The struct holds a single set of numbers, with no scaling by slot and no link to one
// weapon. Both limits are therefore told to the player in the note, and a level 3 casting means
// changing atk and dmgFlat to 2 by hand.
constexpr SpellEffect MAGIC_WEAPON{
    .atk = 1,
    .dmgFlat = 1,
    .note = "Magic Weapon: counts only for the weapon you touched, so switch this effect off while "
            "you attack with any other. With a level 3+ slot the bonus is +2: edit the effect."};
// Carries the same values as the Divine Favor constant but stays separate, so that either spell
// can be changed without altering the other. The rows around them differ: this one is a level 3
// aura that needs concentration and also serves allies within 30 feet, while the other affects
// only the caster and needs none. If both are in force on one hit, each adds its own die, giving
// 2d4 Radiant in total. Concentration is stated twice in a row, as the flag and as the "Conc."
// prefix of the duration, and the two have to agree whenever a row is edited.
constexpr SpellEffect CRUSADERS_MANTLE{.dmgDice = "1d4", .dmgType = "Radiant"};
// The damage bonus is a die here, not a flat number as with Magic Weapon, so dmgDice is set and
// dmgFlat is left at its default. No dmgType is given because the caster picks one of five types
// when casting; writing one in would be wrong for the other four choices, so the note names them
// instead. The values are those of a level 3 slot: a 1d8+3 weapon deals 1d8+3 plus 1d4 of the
// chosen type, with +1 to hit. For a level 5 slot the player edits atk to 2 and dmgDice to 2d4.
constexpr SpellEffect ELEMENTAL_WEAPON{
    .atk = 1,
    .dmgDice = "1d4",
    .note = "Elemental Weapon: counts only for the weapon you touched; the extra die is the damage "
            "type you chose (Acid, Cold, Fire, Lightning or Thunder). A level 5 slot makes it +2 and "
            "2d4: edit the effect."};

// The constant does not hold the spell's own level; that stands in the row, and perLevel counts
// extra dice for each slot level above it. The die added has the size used in base, as the summary
// shows. With a level 3 slot, two levels above 1, the damage is 2d8 + 2d8 = 4d8. Against an Undead
// the bonus die is added once, whatever the slot, making 5d8. bonusAgainst is text naming the
// creature types, and bonusDice belongs with it: one without the other describes no usable bonus,
// so the two are set together.
constexpr Smite DIVINE_SMITE{
    .base = "2d8", .type = "Radiant", .perLevel = 1, .bonusAgainst = "Fiend or Undead", .bonusDice = "1d8"};
// Covers the damage dealt at the moment of the hit: 1d6 with a level 1 slot and 1d6 + 2d6 = 3d6
// with a level 3 slot. The burning at the start of each of the target's turns, and the
// Constitution save that ends it, are described only in the row's summary, because a Smite holds
// one base amount and not a repeating one. By that summary the burn grows at the same rate, so it
// too would be 3d6 with a level 3 slot and has to be rolled separately on each turn.
constexpr Smite SEARING_SMITE{.base = "1d6", .type = "Fire", .perLevel = 1};
// With a level 4 slot, three above the spell's own level, this gives 2d6 + 3d6 = 5d6 Thunder. The
// Strength save does not appear here because it decides only the push of 10 feet and falling
// Prone; the damage applies whether or not the target saves, so it must not be halved or dropped
// on a success. Side effects of that kind stay in the row's summary, and the constant is limited
// to what gets rolled as damage.
constexpr Smite THUNDEROUS_SMITE{.base = "2d6", .type = "Thunder", .perLevel = 1};
// One die at level 1 and one more for each slot level above, so a level 2 slot deals 1d6 + 1d6 =
// 2d6 Psychic. The count is per level above the row's level and not per slot level as such: adding
// a die for the first level too would give 2d6 already at level 1. The Frightened condition and
// its repeated Wisdom save do not change with the slot and are told in the summary alone.
constexpr Smite WRATHFUL_SMITE{.base = "1d6", .type = "Psychic", .perLevel = 1};
// The one smite here that follows a ranged hit, which is why ranged is set and why its row spells
// out its own casting time in place of MELEE_SMITE; the flag and that text have to change
// together. SMITE_CHOSEN stands where the other smites name a damage type, since the caster picks
// the type with each casting. Code that shows or applies the type must test for that constant
// before treating the field as a type name. The dice work like the others: a level 2 slot deals
// 2d6 + 1d6 = 3d6 of the chosen type.
constexpr Smite BALLISTIC_SMITE{.base = "2d6", .type = SMITE_CHOSEN, .perLevel = 1, .ranged = true};
// Has the same base dice as Thunderous Smite, but its row is level 2, so the same slot yields
// fewer dice: a level 4 slot is two levels above and gives 2d6 + 2d6 = 4d6, where the level 1
// spell reaches 5d6. Moving the row to another level would therefore change the damage without any
// edit here. The Advantage on attacks against the target lasts as long as concentration does and
// is told in the summary; it is not modelled as an effect, because .effect is left unset on the
// smite rows.
constexpr Smite SHINING_SMITE{.base = "2d6", .type = "Radiant", .perLevel = 1};
// Scales in d8, following its base, so a level 5 slot, two above the row's level 3, deals 3d8 +
// 2d8 = 5d8 Radiant. Changing the die in base without thinking of the slot dice would break the
// match with the summary, which promises 1d8 per level. The damage is dealt once, on the hit; the
// Constitution saves at the end of the target's turns only end the Blinded condition and never
// lead to more dice.
constexpr Smite BLINDING_SMITE{.base = "3d8", .type = "Radiant", .perLevel = 1};
// The row is level 4, so a level 4 slot adds nothing and deals the plain 4d6, and a level 5 slot
// adds a single die for 5d6 Psychic. The Wisdom save decides only whether the target is Stunned,
// so these dice apply even when it succeeds. Unlike the Shining, Blinding and Banishing smites,
// its row does not ask for concentration, so casting it leaves another concentration spell
// running.
constexpr Smite STAGGERING_SMITE{.base = "4d6", .type = "Psychic", .perLevel = 1};
// The zero is written out because this smite gains no dice from higher slots, as its summary says,
// and a reader can see that scaling was considered and not forgotten. Whatever slot is spent, the
// damage stays 5d10 Force. The 50 Hit Point test in the summary comes after this damage is taken
// off: a target at 80 that takes 30 is left at 50 and must make the Charisma save, while one left
// at 51 need not. The roll therefore has to be settled before the banishment is.
constexpr Smite BANISHING_SMITE{.base = "5d10", .type = "Force", .perLevel = 0};

}  // namespace

// Facts of the core rows: SRD 5.2.1 where it has the spell (see rules/data/facts/srd_spells.json),
// otherwise the 2024 Player's Handbook. The setting's rows carry their sourcebook page.
const std::array<Spell, 72> SPELLS{{
    // Level 1
    {.name = "Bless", .level = 1, .school = "Enchantment", .castTime = "Action", .range = "30 feet",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "Up to three creatures in range add 1d4 to every attack roll and saving throw they make while it "
                "lasts. One more creature per slot level above 1.",
     .effect = &BLESS},
    {.name = "Command", .level = 1, .school = "Enchantment", .castTime = "Action", .range = "60 feet",
     .duration = "Instantaneous",
     .summary = "Speak a one-word order to a creature you can see; unless it passes a Wisdom save it obeys on its "
                "next turn: Approach, Drop, Flee, Grovel (falls Prone) or Halt. One more creature per slot level "
                "above 1."},
    {.name = "Compelled Duel", .level = 1, .school = "Enchantment", .castTime = "Bonus Action", .range = "30 feet",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "A creature that fails a Wisdom save has Disadvantage on attacks against anyone but you and can't "
                "willingly move more than 30 feet from you. It ends if you attack or cast at another foe, an ally "
                "damages the target, or you end a turn over 30 feet away."},
    {.name = "Cure Wounds", .level = 1, .school = "Abjuration", .castTime = "Action", .range = "Touch",
     .duration = "Instantaneous",
     .summary = "A creature you touch regains 2d8 + your spellcasting modifier Hit Points; 2d8 more per slot level "
                "above 1."},
    {.name = "Detect Evil and Good", .level = 1, .school = "Divination", .castTime = "Action", .range = "Self",
     .duration = "Conc., 10 min", .concentration = true,
     .summary = "You sense where Aberrations, Celestials, Elementals, Fey, Fiends and Undead are within 30 feet, and "
                "any Hallow there. A foot of stone, dirt or wood, an inch of metal or thin lead blocks it."},
    {.name = "Detect Magic", .level = 1, .school = "Divination", .castTime = "Action or Ritual", .range = "Self",
     .duration = "Conc., 10 min", .concentration = true, .ritual = true,
     .summary = "You sense magic within 30 feet; a Magic action shows the aura on a visible creature or object and "
                "the school of any spell behind it. A foot of stone, dirt or wood, an inch of metal or thin lead "
                "blocks it."},
    {.name = "Detect Poison and Disease", .level = 1, .school = "Divination", .castTime = "Action or Ritual",
     .range = "Self", .duration = "Conc., 10 min", .concentration = true, .ritual = true,
     .summary = "You sense the location and kind of poisons, poisonous or venomous creatures and magical contagions "
                "within 30 feet. A foot of stone, dirt or wood, an inch of metal or thin lead blocks it."},
    {.name = "Divine Favor", .level = 1, .school = "Transmutation", .castTime = "Bonus Action", .range = "Self",
     .duration = "1 minute", .summary = "While it lasts, your weapon hits deal an extra 1d4 Radiant damage.",
     .effect = &DIVINE_FAVOR},
    {.name = "Divine Smite", .level = 1, .school = "Evocation", .castTime = MELEE_SMITE, .range = "Self",
     .duration = "Instantaneous",
     .summary = "The creature you just hit takes an extra 2d8 Radiant damage, 1d8 more if it is a Fiend or Undead. "
                "+1d8 per slot level above 1.",
     .smite = &DIVINE_SMITE},
    {.name = "Heroism", .level = 1, .school = "Enchantment", .castTime = "Action", .range = "Touch",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "A willing creature can't be Frightened and gains Temporary Hit Points equal to your spellcasting "
                "modifier at the start of each of its turns. One more creature per slot level above 1."},
    {.name = "Protection from Evil and Good", .level = 1, .school = "Abjuration", .castTime = "Action",
     .range = "Touch", .duration = "Conc., 10 min", .concentration = true,
     .summary = "Aberrations, Celestials, Elementals, Fey, Fiends and Undead have Disadvantage on attacks against "
                "the willing creature you touch and can't possess, charm or frighten it; it has Advantage on new "
                "saves against such effects. Needs holy water worth 25 GP, used up."},
    {.name = "Purify Food and Drink", .level = 1, .school = "Transmutation", .castTime = "Action or Ritual",
     .range = "10 feet", .duration = "Instantaneous", .ritual = true,
     .summary = "Removes poison and rot from nonmagical food and drink in a 5-foot-radius sphere."},
    {.name = "Searing Smite", .level = 1, .school = "Evocation", .castTime = MELEE_SMITE, .range = "Self",
     .duration = "1 minute",
     .summary = "Your hit deals an extra 1d6 Fire damage and sets the target burning: 1d6 Fire at the start of each "
                "of its turns until it succeeds on a Constitution save. All of it +1d6 per slot level above 1.",
     .smite = &SEARING_SMITE},
    {.name = "Shield of Faith", .level = 1, .school = "Abjuration", .castTime = "Bonus Action", .range = "60 feet",
     .duration = "Conc., 10 min", .concentration = true,
     .summary = "A creature of your choice in range gains +2 AC while it lasts.", .effect = &SHIELD_OF_FAITH},
    {.name = "Thunderous Smite", .level = 1, .school = "Evocation", .castTime = MELEE_SMITE, .range = "Self",
     .duration = "Instantaneous",
     .summary = "Your hit booms with an extra 2d6 Thunder damage; a creature that fails a Strength save is pushed 10 "
                "feet away and knocked Prone. +1d6 per slot level above 1.",
     .smite = &THUNDEROUS_SMITE},
    {.name = "Wardaway", .level = 1, .school = "Abjuration", .castTime = "Action", .range = "Touch",
     .duration = "1 hour",
     .summary = "A protective ward that turns harm away from the creature it is laid on. Casting time, range, "
                "duration and exact terms are unconfirmed: check the full text."},
    {.name = "Wrathful Smite", .level = 1, .school = "Evocation", .castTime = MELEE_SMITE, .range = "Self",
     .duration = "1 minute",
     .summary = "Your hit deals an extra 1d6 Psychic damage and the target is Frightened unless it passes a Wisdom "
                "save, repeating the save at the end of each of its turns. +1d6 per slot level above 1.",
     .smite = &WRATHFUL_SMITE},
    {.name = "Ballistic Smite", .level = 1, .school = "Evocation [Firearm]",
     .castTime = "Bonus Action, immediately after hitting with a Ranged weapon", .range = "Self",
     .duration = "Instantaneous", .source = "vk", .page = 383,
     .summary = "The ranged shot you just hit with deals an extra 2d6 damage of a type you choose; +1d6 per slot "
                "level above 1.",
     .smite = &BALLISTIC_SMITE},
    {.name = "Conjure Cover", .level = 1, .school = "Conjuration", .castTime = "Action", .range = "30 feet",
     .duration = "Conc., 10 min", .concentration = true, .source = "vk", .page = 384,
     .summary = "Calls up solid cover on the battlefield for you and your allies to shelter behind while you "
                "concentrate."},
    {.name = "Perforating Shot", .level = 1, .school = "Transmutation [Firearm]", .castTime = "Bonus Action",
     .range = "Self", .duration = "Instantaneous", .source = "vk", .page = 394,
     .summary = "Charges your next firearm shot to punch through armour and cover, or on through its target."},
    {.name = "Worldseek", .level = 1, .school = "Divination", .castTime = "10 minutes or Ritual", .range = "Self",
     .duration = "Conc., 1 hour", .concentration = true, .ritual = true, .source = "vk", .page = 400,
     .summary = "Senses the way toward a world or place you name, guiding navigation while you concentrate."},
    // Level 2
    {.name = "Aid", .level = 2, .school = "Abjuration", .castTime = "Action", .range = "30 feet", .duration = "8 hours",
     .summary = "Up to three creatures gain 5 to both their Hit Point maximum and current Hit Points while it lasts; "
                "5 more per slot level above 2."},
    {.name = "Dueling Ground", .level = 2, .school = "Abjuration", .castTime = "Action or Ritual", .range = "30 feet",
     .duration = "1 hour", .ritual = true,
     .summary = "Marks out a magical arena for a formal duel between willing combatants. Casting time, range, "
                "duration and exact terms are unconfirmed: check the full text."},
    {.name = "Find Steed", .level = 2, .school = "Conjuration", .castTime = "Action", .range = "30 feet",
     .duration = "Instantaneous",
     .summary = "Summons a loyal Large otherworldly steed (Celestial, Fey or Fiend) that shares your Initiative and "
                "serves as your mount; it vanishes at 0 Hit Points or when you die. A higher slot strengthens it, "
                "and from level 4 it can fly."},
    {.name = "Gentle Repose", .level = 2, .school = "Necromancy", .castTime = "Action or Ritual", .range = "Touch",
     .duration = "10 days", .ritual = true,
     .summary = "Remains you touch don't decay or rise as Undead, and the days don't count toward the time limit of "
                "spells such as Raise Dead."},
    {.name = "Lesser Restoration", .level = 2, .school = "Abjuration", .castTime = "Bonus Action", .range = "Touch",
     .duration = "Instantaneous",
     .summary = "Ends one condition on a creature you touch: Blinded, Deafened, Paralyzed or Poisoned."},
    {.name = "Locate Object", .level = 2, .school = "Divination", .castTime = "Action", .range = "Self",
     .duration = "Conc., 10 min", .concentration = true,
     .summary = "You sense the direction of a familiar object, or the nearest of a kind, within 1,000 feet, and "
                "which way it moves. Lead in the way blocks it."},
    {.name = "Magic Weapon", .level = 2, .school = "Transmutation", .castTime = "Bonus Action", .range = "Touch",
     .duration = "Conc., 1 hour", .concentration = true,
     .summary = "A nonmagical weapon you touch becomes magic with +1 to attack and damage rolls; +2 with a level 3-5 "
                "slot.",
     .effect = &MAGIC_WEAPON},
    {.name = "Pinky Swear", .level = 2, .school = "Enchantment", .castTime = "Action", .range = "Touch",
     .duration = "24 hours",
     .summary = "Seals a promise between willing creatures with magic, so that breaking it has a cost. Casting time, "
                "range, duration and exact terms are unconfirmed: check the full text."},
    {.name = "Prayer of Healing", .level = 2, .school = "Abjuration", .castTime = "10 minutes", .range = "30 feet",
     .duration = "Instantaneous",
     .summary = "Up to five creatures who stay in range for the whole casting get the benefits of a Short Rest and "
                "regain 2d8 Hit Points; once per creature until it finishes a Long Rest. +1d8 per slot level above 2."},
    {.name = "Protection from Poison", .level = 2, .school = "Abjuration", .castTime = "Action", .range = "Touch",
     .duration = "1 hour",
     .summary = "Ends the Poisoned condition on a creature you touch; while it lasts the creature has Advantage on "
                "saves against being Poisoned and Resistance to Poison damage."},
    {.name = "Searing Orb", .level = 2, .school = "Evocation", .castTime = "Action", .range = "60 feet",
     .duration = "Instantaneous",
     .summary = "Hurls a blazing orb of searing energy at a foe. Casting time, range, damage and exact terms are "
                "unconfirmed: check the full text."},
    {.name = "Shining Smite", .level = 2, .school = "Transmutation", .castTime = MELEE_SMITE, .range = "Self",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "Your hit deals an extra 2d6 Radiant damage; while it lasts the target sheds light in 5 feet, "
                "attacks against it have Advantage and it can't benefit from being Invisible. +1d6 per slot level "
                "above 2.",
     .smite = &SHINING_SMITE},
    {.name = "Warding Bond", .level = 2, .school = "Abjuration", .castTime = "Action", .range = "Touch",
     .duration = "1 hour",
     .summary = "A willing creature within 60 feet of you gets +1 AC and saving throws and Resistance to all damage, "
                "but you take the same damage it takes. Needs a pair of platinum rings worth 50 GP each."},
    {.name = "Zone of Truth", .level = 2, .school = "Enchantment", .castTime = "Action", .range = "60 feet",
     .duration = "10 minutes",
     .summary = "Creatures in a 15-foot-radius sphere that fail a Charisma save can't tell a deliberate lie there; "
                "you know who failed. They may still dodge questions."},
    {.name = "Geodesic Shield", .level = 2, .school = "Abjuration", .castTime = "Action", .range = "Self",
     .duration = "Conc., 10 min", .concentration = true, .source = "vk", .page = 388,
     .summary = "Raises a dome of interlocking force panels that shelters those inside while you concentrate."},
    // Level 3
    {.name = "Aura of Vitality", .level = 3, .school = "Abjuration", .castTime = "Action", .range = "Self",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "A 30-foot aura moves with you; when you cast it and at the start of each of your turns, one "
                "creature in it regains 2d6 Hit Points."},
    {.name = "Blinding Smite", .level = 3, .school = "Evocation", .castTime = MELEE_SMITE, .range = "Self",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "Your hit deals an extra 3d8 Radiant damage and Blinds the target, which makes a Constitution save "
                "at the end of each of its turns to end it. +1d8 per slot level above 3.",
     .smite = &BLINDING_SMITE},
    {.name = "Create Food and Water", .level = 3, .school = "Conjuration", .castTime = "Action", .range = "30 feet",
     .duration = "Instantaneous",
     .summary = "Creates 45 pounds of plain, nourishing food and 30 gallons of clean water; the food spoils after 24 "
                "hours."},
    {.name = "Crusader's Mantle", .level = 3, .school = "Evocation", .castTime = "Action", .range = "Self",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "You and your allies within a 30-foot aura deal an extra 1d4 Radiant damage on each weapon or "
                "Unarmed Strike hit.",
     .effect = &CRUSADERS_MANTLE},
    {.name = "Daylight", .level = 3, .school = "Evocation", .castTime = "Action", .range = "60 feet",
     .duration = "1 hour",
     .summary = "Sunlight fills a 60-foot-radius sphere with Bright Light and 60 feet beyond with Dim Light, or "
                "shines from an object; it dispels magical Darkness of level 3 or lower that it overlaps."},
    {.name = "Dispel Magic", .level = 3, .school = "Abjuration", .castTime = "Action", .range = "120 feet",
     .duration = "Instantaneous",
     .summary = "Ends every spell of level 3 or lower on a creature, object or effect; for each higher one, succeed "
                "on a spellcasting check against DC 10 + its level. A higher slot ends spells up to its level "
                "outright."},
    {.name = "Elemental Weapon", .level = 3, .school = "Transmutation", .castTime = "Action", .range = "Touch",
     .duration = "Conc., 1 hour", .concentration = true,
     .summary = "A nonmagical weapon you touch gets +1 to attack rolls and deals an extra 1d4 damage of a type you "
                "pick: Acid, Cold, Fire, Lightning or Thunder. A level 5 slot makes it +2 and 2d4.",
     .effect = &ELEMENTAL_WEAPON},
    {.name = "Magic Circle", .level = 3, .school = "Abjuration", .castTime = "1 minute", .range = "10 feet",
     .duration = "1 hour",
     .summary = "A 10-foot-radius, 20-foot-high cylinder keeps chosen kinds of creature (Celestials, Elementals, "
                "Fey, Fiends, Undead) from entering, hampers their attacks into it and shields those inside from "
                "their charms and fear; it can be reversed to trap them. +1 hour per slot level above 3."},
    {.name = "Remove Curse", .level = 3, .school = "Abjuration", .castTime = "Action", .range = "Touch",
     .duration = "Instantaneous",
     .summary = "Ends every curse on a creature or object you touch; a cursed magic item keeps its curse but its "
                "owner's attunement breaks."},
    {.name = "Revivify", .level = 3, .school = "Necromancy", .castTime = "Action", .range = "Touch",
     .duration = "Instantaneous",
     .summary = "A creature that died within the last minute returns with 1 Hit Point (not from old age, and lost "
                "body parts stay lost). Uses up a diamond worth 300 GP."},
    {.name = "Greater Mending", .level = 3, .school = "Transmutation", .castTime = "1 minute", .range = "Touch",
     .duration = "Instantaneous", .source = "vk", .page = 388,
     .summary = "Repairs serious damage to an object, machine or vehicle, far beyond what a simple mending fixes."},
    {.name = "Hardlight Gauntlet", .level = 3, .school = "Evocation", .castTime = "Bonus Action", .range = "Self",
     .duration = "1 minute", .source = "vk", .page = 390,
     .summary = "Forms a gauntlet of solid light around your hand to strike, grip and guard with."},
    {.name = "Polybrachia", .level = 3, .school = "Transmutation", .castTime = "Action", .range = "Self",
     .duration = "Conc., 1 min", .concentration = true, .source = "vk", .page = 394,
     .summary = "You grow extra arms while you concentrate, able to hold and use more things at once."},
    // Level 4
    {.name = "Aura of Life", .level = 4, .school = "Abjuration", .castTime = "Action", .range = "Self",
     .duration = "Conc., 10 min", .concentration = true,
     .summary = "In a 30-foot aura, you and your allies resist Necrotic damage and can't have your Hit Point maximum "
                "reduced; an ally starting its turn there at 0 Hit Points regains 1."},
    {.name = "Aura of Purity", .level = 4, .school = "Abjuration", .castTime = "Action", .range = "Self",
     .duration = "Conc., 10 min", .concentration = true,
     .summary = "In a 30-foot aura, you and your allies resist Poison damage and have Advantage on saves against "
                "being Blinded, Charmed, Deafened, Frightened, Paralyzed, Poisoned or Stunned."},
    {.name = "Banishment", .level = 4, .school = "Abjuration", .castTime = "Action", .range = "30 feet",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "A creature that fails a Charisma save is sent to a harmless demiplane, Incapacitated, until the "
                "spell ends; an Aberration, Celestial, Elemental, Fey or Fiend kept there the full minute goes home "
                "instead. One more creature per slot level above 4."},
    {.name = "Death Ward", .level = 4, .school = "Abjuration", .castTime = "Action", .range = "Touch",
     .duration = "8 hours",
     .summary = "The first time the creature you touch would drop to 0 Hit Points it drops to 1 instead, or an "
                "effect that would kill it outright is negated; then the spell ends."},
    {.name = "Locate Creature", .level = 4, .school = "Divination", .castTime = "Action", .range = "Self",
     .duration = "Conc., 1 hour", .concentration = true,
     .summary = "You sense the direction of a familiar creature, or the nearest of a kind you have seen, within "
                "1,000 feet, and which way it moves. Lead or a changed form foils it."},
    {.name = "Staggering Smite", .level = 4, .school = "Enchantment", .castTime = MELEE_SMITE, .range = "Self",
     .duration = "Instantaneous",
     .summary = "Your hit deals an extra 4d6 Psychic damage; a target that fails a Wisdom save is Stunned until the "
                "end of your next turn. +1d6 per slot level above 4.",
     .smite = &STAGGERING_SMITE},
    {.name = "Speedcycle", .level = 4, .school = "Conjuration", .castTime = "Action", .range = "30 feet",
     .duration = "Conc., 1 hour", .concentration = true, .source = "vk", .page = 396,
     .summary = "Conjures a fast magical cycle that you can ride while you concentrate."},
    // Level 5
    {.name = "Banishing Smite", .level = 5, .school = "Conjuration", .castTime = MELEE_SMITE, .range = "Self",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "Your hit deals an extra 5d10 Force damage; if that leaves the target at 50 Hit Points or fewer, it "
                "must pass a Charisma save or be banished to a harmless demiplane, Incapacitated, until the spell "
                "ends. No extra dice from higher slots.",
     .smite = &BANISHING_SMITE},
    {.name = "Circle of Power", .level = 5, .school = "Abjuration", .castTime = "Action", .range = "Self",
     .duration = "Conc., 10 min", .concentration = true,
     .summary = "In a 30-foot aura, you and your allies have Advantage on saves against spells and magical effects, "
                "and take no damage instead of half on a successful save."},
    {.name = "Destructive Wave", .level = 5, .school = "Evocation", .castTime = "Action", .range = "Self",
     .duration = "Instantaneous",
     .summary = "Creatures you choose within 30 feet make a Constitution save: 5d6 Thunder plus 5d6 Radiant or "
                "Necrotic (your pick) and Prone on a failure, half damage and no Prone on a success."},
    {.name = "Dispel Evil and Good", .level = 5, .school = "Abjuration", .castTime = "Action", .range = "Self",
     .duration = "Conc., 1 min", .concentration = true,
     .summary = "Celestials, Elementals, Fey, Fiends and Undead have Disadvantage on attacks against you. End it "
                "early to free a creature from their charm, fear or possession, or to send one within 5 feet home on "
                "a failed Charisma save."},
    {.name = "Geas", .level = 5, .school = "Enchantment", .castTime = "1 minute", .range = "60 feet",
     .duration = "30 days",
     .summary = "A creature that fails a Wisdom save is Charmed and bound to your command; acting against it deals "
                "5d10 Psychic damage, at most once a day. Remove Curse or Greater Restoration ends it."},
    {.name = "Greater Restoration", .level = 5, .school = "Abjuration", .castTime = "Action", .range = "Touch",
     .duration = "Instantaneous",
     .summary = "Removes one of these from a creature you touch: an Exhaustion level, Charmed or Petrified, a curse, "
                "or a reduction to an ability score or its Hit Point maximum. Uses up diamond dust worth 100 GP."},
    {.name = "Raise Dead", .level = 5, .school = "Necromancy", .castTime = "1 hour", .range = "Touch",
     .duration = "Instantaneous",
     .summary = "A creature dead no longer than 10 days (and not Undead) returns with 1 Hit Point and −4 to D20 "
                "Tests, easing by 1 per Long Rest. Uses up a diamond worth 500 GP."},
    {.name = "Summon Celestial", .level = 5, .school = "Conjuration", .castTime = "Action", .range = "90 feet",
     .duration = "Conc., 1 hour", .concentration = true,
     .summary = "Calls a Celestial spirit, Avenger or Defender, that acts right after you and follows your spoken "
                "orders until it drops to 0 Hit Points or the spell ends. Needs a reliquary worth 500 GP."},
    // Granted only: Gamma Knight oath spells that are not on the Paladin list.
    {.name = "Hardlight Blaster", .level = 1, .school = "Conjuration", .castTime = "Bonus Action", .range = "Self",
     .duration = "1 minute", .source = "vk", .page = 389, .granted = true,
     .summary = "Conjures a blaster made of solid light in your hand that you can fire at foes."},
    {.name = "Hardlight Trap", .level = 2, .school = "Conjuration", .castTime = "Action", .range = "60 feet",
     .duration = "Conc., 1 min", .concentration = true, .source = "vk", .page = 390, .granted = true,
     .summary = "Sets a snare of solid light that catches and holds a creature while you concentrate."},
    {.name = "Hold Person", .level = 2, .school = "Enchantment", .castTime = "Action", .range = "60 feet",
     .duration = "Conc., 1 min", .concentration = true, .granted = true,
     .summary = "A Humanoid that fails a Wisdom save is Paralyzed, saving again at the end of each of its turns. One "
                "more Humanoid per slot level above 2."},
    {.name = "Hardlight Construction", .level = 3, .school = "Conjuration", .castTime = "Action", .range = "60 feet",
     .duration = "1 hour", .source = "vk", .page = 389, .granted = true,
     .summary = "Builds a structure of solid light, such as a wall, bridge or shelter, in the shape you choose."},
    {.name = "Freedom of Movement", .level = 4, .school = "Abjuration", .castTime = "Action", .range = "Touch",
     .duration = "1 hour", .granted = true,
     .summary = "A willing creature ignores Difficult Terrain, can't be slowed, Paralyzed or Restrained by magic, "
                "gains a Swim Speed equal to its Speed and can spend 5 feet of movement to slip nonmagical bonds or "
                "a grapple. One more creature per slot level above 4."},
    {.name = "Guardian of Faith", .level = 4, .school = "Conjuration", .castTime = "Action", .range = "30 feet",
     .duration = "8 hours", .granted = true,
     .summary = "An invulnerable Large spectral guardian stands in range; an enemy that comes within 10 feet of it "
                "makes a Dexterity save, taking 20 Radiant damage, or half on a success. It vanishes after dealing "
                "60 damage."},
    {.name = "Hold Monster", .level = 5, .school = "Enchantment", .castTime = "Action", .range = "90 feet",
     .duration = "Conc., 1 min", .concentration = true, .granted = true,
     .summary = "A creature that fails a Wisdom save is Paralyzed, saving again at the end of each of its turns. One "
                "more creature per slot level above 5."},
    {.name = "Wall of Force", .level = 5, .school = "Evocation", .castTime = "Action", .range = "120 feet",
     .duration = "Conc., 10 min", .concentration = true, .granted = true,
     .summary = "An invisible, indestructible wall of force: a flat surface of up to ten 10-foot panels or a dome or "
                "globe of up to 10-foot radius. Nothing passes through it and Dispel Magic can't end it; "
                "Disintegrate destroys it."},
}};

// Hands the whole table to the shared findRow, with a member pointer telling it to search by the
// name field. Names therefore act as keys and must stay unique; all 72 are distinct now, granted
// rows included, so the caller checks .granted on the result if it matters. Names saved elsewhere
// stop matching once a row is renamed. The result is a pointer to const, so callers can read a
// spell but not alter it. When adding a row, raise the array size too: too small a size fails to
// compile, while too large a one leaves default rows at the end.
const Spell* findSpell(std::string_view name) { return findRow(SPELLS, &Spell::name, name); }

}  // namespace vk
