#pragma once
// The panels of the Ship & crew page and the actions each one carries. The page (ui/pages/ship.cpp)
// puts them in order and joins their action tables.
#include "ui/frame/action.hpp"
#include "ui/frame/page.hpp"
#include "ui/frame/panel.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

inline constexpr std::string_view SHIP_PAGE = "ship";

// Ship registry: the picture, hull, shields, tiles, jumps, warnings and the Explosion block.
Panel shipRegistryPanel(const PageCtx& ctx);
ActionTable shipRegistryActions();  // ship-hp, ship-sp, ship-sp-regen, ship-sp-full, ship-fill, exp-*

// The ship picture at the registry's left, and its removal.
std::string shipPictureBlock(const Json& rec);
ActionTable shipPictureActions();  // ship-pic-clear

// Your station, and a crew role's actions (with the Engineer's repair buttons) for the Ship rules.
Panel crewStationPanel(const PageCtx& ctx);
std::string crewRoleBody(const PageCtx& ctx, std::string_view role);
ActionTable crewStationActions();  // ship-repair

// The weapon cards with the player's own numbers.
Panel shipWeaponsPanel(const PageCtx& ctx);
ActionTable shipWeaponActions();  // shipw-atk, shipw-dmg, ship-mastery, ship-props

// The fit-out: slot meter, weapons, systems and upgrades.
Panel fitOutPanel(const PageCtx& ctx);
ActionTable fitOutActions();

// Registry details, statistics, crew roster, ship rules.
Panel shipDetailsPanel(const PageCtx& ctx);
Panel crewRosterPanel(const PageCtx& ctx);
Panel shipRulesPanel(const PageCtx& ctx);
ActionTable shipDetailsActions();  // ship-level, ship-level-do, ship-start-sys, ship-rest, crew-add, crew-del

// Void jumps.
Panel voidJumpsPanel(const PageCtx& ctx);
// The registry's "Make a jump" and "New day".
std::string jumpButtons(const Json& rec);
ActionTable voidJumpActions();  // jump-do, jump-roll, jump-recharge, jump-reset

// Shared small pieces.
// 12000 as "12,000".
std::string thousands(long long n);
// A small "Del" that acts as a button, carrying the action and the row's index.
std::string delButton(std::string_view action, std::size_t i, std::string_view what);
// An inline text, number or check control bound to a record path, named for assistive technology; a
// number cell with no value in the record shows whenAbsent.
std::string cellText(const Json& rec, std::string_view path, std::string_view label, std::string_view placeholder = "",
                     std::string_view title = "");
std::string cellNumber(const Json& rec, std::string_view path, std::string_view label,
                       std::string_view whenAbsent = {});
std::string cellCheck(const Json& rec, std::string_view path, std::string_view label);

}  // namespace vk
