#pragma once
// Short reference summaries of the weapon mastery properties and the weapon properties, in the
// order the reference lists show them. Each ends with its sourcebook page (the 2024 Finesse and
// Ammunition carry none). The rules the engine applies from properties live in the attack and item
// rules; these texts are for the player to read.
#include "common/find.hpp"

#include <array>
#include <string_view>

namespace vk {

struct PropSummary {
  std::string_view name;
  std::string_view text;
};

// The setting's own masteries (Automatic, Bludgeon, Explode, Jolt, Mounted, Overheat, Scatter,
// Shift, Sighted) are described only as far as the sheet knows them; their full effect is in the
// book at the page given.
inline constexpr std::array<PropSummary, 17> MASTERY_PROPS{{
    {"Automatic", "Rapid-fire mastery of the setting's automatic blasters; its exact effect is in the book (VK p.163)."},
    {"Bludgeon", "The setting's mastery for striking with a blaster or staff in close quarters; its exact effect is in the book (VK p.163)."},
    {"Cleave", "Once per turn, after a melee hit you can attack a second creature within 5 feet of the first and within reach; that attack adds no positive ability modifier to damage (VK p.163)."},
    {"Explode", "The setting's blast mastery for explosive weapons; its exact effect is in the book (VK p.163)."},
    {"Graze", "A missed attack still deals damage equal to the ability modifier you attack with, of the weapon's type (VK p.163)."},
    {"Jolt", "The setting's shock mastery for lightning weapons; its exact effect is in the book (VK p.163)."},
    {"Mounted", "The setting's mastery for heavy mounted guns; the die in brackets is part of it, and its exact effect is in the book (VK p.163)."},
    {"Nick", "The extra attack you get from a Light weapon comes as part of the Attack action, not as a Bonus Action, once per turn (VK p.164)."},
    {"Overheat", "The setting's mastery for guns that can be pushed past their limit; its exact effect is in the book (VK p.164)."},
    {"Push", "On a hit you can drive a Large or smaller target up to 10 feet straight away from you (VK p.164)."},
    {"Sap", "A creature you hit has Disadvantage on its next attack roll before the start of your next turn (VK p.164)."},
    {"Scatter", "The setting's spread-shot mastery for cannons; its exact effect is in the book (VK p.164)."},
    {"Shift", "The setting's repositioning mastery; its exact effect is in the book (VK p.164)."},
    {"Sighted", "The setting's mastery for scoped long guns; its exact effect is in the book (VK p.164)."},
    {"Slow", "A hit that deals damage cuts the target's Speed by 10 feet until the start of your next turn; more hits don't cut it further (VK p.164)."},
    {"Topple", "On a hit the target makes a Constitution save (DC 8 + the attack's ability modifier + your Proficiency Bonus) or falls Prone (VK p.164)."},
    {"Vex", "After a hit that deals damage, your next attack roll against that creature before the end of your next turn has Advantage (VK p.164)."},
}};

inline constexpr std::array<PropSummary, 13> WEAPON_PROPS{{
    {"Blaster", "A ranged energy weapon. The numbers in brackets are its normal and long range in feet; its attacks use Dexterity (VK p.161)."},
    {"Cooldown", "Fires only once when you take an action to shoot it, however many attacks that action would give you (VK p.161)."},
    {"Destructible", "Used up when it is used: each throw or shot takes one from your stack (VK p.161)."},
    {"Finesse", "Attack and damage can use Strength or Dexterity; the sheet takes the better of the two (Strength on a tie)."},
    {"Firearm", "You add no ability modifier to this weapon's damage (VK p.161)."},
    {"Heavy", "You attack with Disadvantage unless your Strength (melee) or Dexterity (ranged) is at least 13 (VK p.161)."},
    {"Light", "After attacking with it, you can make one extra attack as a Bonus Action with a different Light weapon; that attack adds no positive ability modifier to damage (VK p.161)."},
    {"Reach", "Your reach is 5 feet longer when you attack with it (VK p.161)."},
    {"Recoil", "A hard-kicking gun; what firing it asks of you is in the book (VK p.161)."},
    {"Thrown", "You can throw it for a ranged attack with the ability you would use in melee; the bracketed numbers are normal and long range in feet (VK p.161)."},
    {"Two-Handed", "You need both hands to attack with it (VK p.161)."},
    {"Versatile", "Use it in one hand or two; in two hands it deals the damage in brackets (VK p.161)."},
    {"Ammunition", "Needs ammunition to fire: each attack spends one piece, and you can recover half after the fight."},
}};

// The mastery summary for a weapon's mastery text, read without a bracketed tail ("Mounted (2d8)"
// finds Mounted); nullptr when it is no mastery property.
constexpr const PropSummary* findMastery(std::string_view mastery) {
  std::size_t cut = mastery.find('(');
  if (cut != std::string_view::npos) mastery = mastery.substr(0, cut);
  while (!mastery.empty() && mastery.back() == ' ') mastery.remove_suffix(1);
  return findRow(MASTERY_PROPS, &PropSummary::name, mastery);
}

// The weapon property summary of exactly that name, or nullptr.
constexpr const PropSummary* findWeaponProp(std::string_view name) {
  return findRow(WEAPON_PROPS, &PropSummary::name, name);
}

}  // namespace vk
