/*
 * Holds the conditions as plain data and finds one by name. A row's flags state what the condition
 * does of itself to the character's rolls and speed; what it brings through another condition is
 * named in includes and is not copied into its flags. Code that wants the full effect therefore
 * looks up the row, then looks up each name in includes and combines the flags. The table is
 * constant and shared, so rows are handed out by pointer.
 */
#include "rules/data/conditions.hpp"

namespace vk {

// A field left out of a row keeps the header's default, and the fields given must follow their
// order of declaration or the row won't compile. Paralyzed shows how rows combine: its own
// incapacitated is false, and the true one is reached through includes. Unconscious likewise gets
// attackDis from Prone but sets speedZero itself, since neither row it includes has it. A when
// text limits the Disadvantage flags of its row, so Frightened's covers both attacks and checks.
// The size must match the number of rows: a spare place would become a condition with an empty
// name.
const std::array<Condition, 14> CONDITIONS{{
    {.name = "Blinded",
     .text = "You can't see, so any ability check that relies on sight fails. Attack rolls against you have "
     "Advantage and your own attack rolls have Disadvantage.",
     .attackDis = true, .note = "Checks that rely on sight fail; attack rolls against you have Advantage."},
    {.name = "Charmed",
     .text = "You can't attack the charmer or target it with harmful abilities or magic, and it has "
     "Advantage on ability checks to deal with you socially.",
     .note = "You can't attack the charmer or target it with harmful abilities or magic."},
    {.name = "Deafened",
     .text = "You can't hear, so any ability check that relies on hearing fails.",
     .note = "Checks that rely on hearing fail."},
    {.name = "Frightened",
     .text = "While the source of your fear is in your line of sight you have Disadvantage on ability checks "
     "and attack rolls, and you can't willingly move closer to it.",
     .attackDis = true, .checkDis = true, .when = "while the source of your fear is in sight", .note = "You can't willingly move closer to the source of your fear."},
    {.name = "Grappled",
     .text = "Your Speed is 0 and can't rise. You have Disadvantage on attacks against anyone but the "
     "grappler, who can drag or carry you; each foot it moves costs it an extra foot unless you are "
     "Tiny or at least two sizes smaller than it.",
     .attackDis = true, .when = "against anyone but the grappler", .speedZero = true},
    {.name = "Incapacitated",
     .text = "You can take no action, Bonus Action or Reaction, you can't speak and your Concentration "
     "ends. If you are Incapacitated when Initiative is rolled, you roll it with Disadvantage.",
     .incapacitated = true, .note = "Your Concentration ends, and you roll Initiative with Disadvantage."},
    {.name = "Invisible",
     .text = "Effects that need to see their target don't affect you unless their creator can somehow see "
     "you, and what you wear or carry is hidden too. Attack rolls against you have Disadvantage and "
     "yours have Advantage, except against a creature that can see you. You roll Initiative with "
     "Advantage.",
     .note = "Your attack rolls have Advantage and attack rolls against you have Disadvantage, unless the creature can see you; you roll Initiative with Advantage."},
    {.name = "Paralyzed",
     .text = "You are Incapacitated and your Speed is 0. You fail Strength and Dexterity saving throws "
     "automatically, attack rolls against you have Advantage, and any hit from an attacker within "
     "5 feet is a Critical Hit.",
     .failStrDex = true, .speedZero = true, .includes = {"Incapacitated"}, .note = "Attack rolls against you have Advantage; a hit from within 5 feet is a Critical Hit."},
    {.name = "Petrified",
     .text = "You and the nonmagical things you carry turn to an inert substance such as stone: ten times "
     "your weight, no ageing. You are Incapacitated with Speed 0, fail Strength and Dexterity "
     "saving throws automatically, and attack rolls against you have Advantage; you have Resistance "
     "to all damage and can't be Poisoned.",
     .failStrDex = true, .speedZero = true, .includes = {"Incapacitated"}, .note = "You have Resistance to all damage; attack rolls against you have Advantage."},
    {.name = "Poisoned",
     .text = "You have Disadvantage on attack rolls and ability checks.",
     .attackDis = true, .checkDis = true},
    {.name = "Prone",
     .text = "You can only crawl, or spend half your Speed to stand up, which ends the condition (not "
     "possible at Speed 0). Your attack rolls have Disadvantage; attack rolls against you have "
     "Advantage from within 5 feet and Disadvantage from farther away.",
     .attackDis = true, .note = "Crawl, or spend half your Speed to stand up; attack rolls against you have Advantage from within 5 feet."},
    {.name = "Restrained",
     .text = "Your Speed is 0 and can't rise. Attack rolls against you have Advantage, yours have "
     "Disadvantage, and you have Disadvantage on Dexterity saving throws.",
     .attackDis = true, .saveDis = "dex", .speedZero = true, .note = "Attack rolls against you have Advantage."},
    {.name = "Stunned",
     .text = "You are Incapacitated, you fail Strength and Dexterity saving throws automatically, and attack "
     "rolls against you have Advantage.",
     .failStrDex = true, .includes = {"Incapacitated"}, .note = "Attack rolls against you have Advantage."},
    {.name = "Unconscious",
     .text = "You are Incapacitated and Prone, drop whatever you hold and know nothing of your "
     "surroundings. Your Speed is 0, you fail Strength and Dexterity saving throws automatically, "
     "attack rolls against you have Advantage, and any hit from within 5 feet is a Critical Hit. "
     "You are still Prone when you come to.",
     .failStrDex = true, .speedZero = true, .includes = {"Incapacitated", "Prone"}, .note = "You drop what you hold; attack rolls against you have Advantage, and a hit from within 5 feet is a Critical Hit."},
}};

// Compares the whole name, case included, so "Prone" gives the eleventh row and "prone" gives
// nullptr. The pointer leads into the table itself and stays valid as long as the program runs;
// the caller doesn't own it.
const Condition* findCondition(std::string_view name) {
  // Taken by reference because the address is returned: the address of a copy would dangle as soon
  // as the loop ended.
  for (const Condition& c : CONDITIONS)
    if (c.name == name) return &c;
  // An empty slot of includes ends here too, since no row has an empty name, so code that follows
  // includes must expect nullptr. Exhaustion has no row and also gives nullptr.
  return nullptr;
}

}  // namespace vk
