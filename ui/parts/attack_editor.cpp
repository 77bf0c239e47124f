/*
 * Builds the two dialogs about one entry of the record's attacks list and handles the four actions
 * on that list. Edit, delete and explain turn their arguments into an index with attackIndex;
 * adding appends an attack and opens the editor on it. The editor's fields are bound to record
 * paths that hold the index, so an attack is named by its position and not by its id. The
 * explanation only reads the record: one attackBasis result feeds the to-hit rows, the total and
 * the damage parts.
 */
#include "ui/parts/attack_editor.hpp"

#include "common/num.hpp"
#include "record/record.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/attack_rules.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/attacks.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <optional>

namespace vk {

namespace {

constexpr std::string_view EDITOR_TITLE = "Edit attack";
constexpr std::string_view FIREARM_NOTE = " \u00b7 Firearm: no ability modifier is added to damage (VK p.161)";

// Null when the list is missing or isn't an array, so callers need a single test before they use
// it.
const Json* attacksOf(const Json& rec) {
  const Json* list = get(rec, "attacks");
  return list && list->is_array() ? list : nullptr;
}

std::optional<std::size_t> attackIndex(const Sheet& sh, const Json& args) { return argIndex(args, attacksOf(sh.rec)); }

// The Weapon item choice: none, or any inventory weapon (by name) whose id an attack can name.
std::vector<Opt> weaponItemOptions(const Json& rec) {
  std::vector<Opt> opts{{"", "\u2014 none (a custom attack) \u2014"}};
  const Json* inv = get(rec, "inventory");
  if (!inv || !inv->is_array()) return opts;
  for (const Json& item : *inv) {
    if (text(item, "cat") != "Weapon") continue;
    const std::string id = firstText(item, {"id"});
    // The "none" choice has an empty value, so a weapon without an id is left out: picking it
    // would read as none.
    if (id.empty()) continue;
    const std::string name = firstText(item, {"name"});
    opts.push_back({id, name.empty() ? std::string("Weapon") : name});
  }
  return opts;
}

std::vector<Opt> abilityOptions() {
  std::vector<Opt> opts{{"auto", "Automatic (finesse / ranged aware)"}};
  for (const AbilName& a : ABIL_NAME) opts.push_back({std::string(a.key), std::string(a.name)});
  return opts;
}

// What the character's class lets an attack use instead of Strength or Dexterity.
std::string_view classHint(const Json& rec) {
  // The text is advice only and sets no field. The return after the switch covers a value that
  // matches no case.
  switch (classKey(rec)) {
    case ClassKey::Paladin:
      if (oath(rec).key != "gamma") return {};
      return "Gamma Blade: set Ability to Charisma to use Charismatic Attacks, and tick Ranged for Projected Blade "
             "(30/120 ft).";
    case ClassKey::Gadgeteer:
      return "Experimental Frame integrated weapons and M.A.C. use Intelligence: set Ability to Intelligence.";
    case ClassKey::Other:
      return {};
  }
  return {};
}

std::string editorBody(const Json& rec, std::size_t index) {
  // Fields are bound by place in the list: index 2 and the field name give attacks.2.name. The
  // paths stay right only while no attack before this one is removed.
  const std::string at = "attacks." + std::to_string(index) + ".";
  auto path = [&](const char* field) { return at + field; };
  std::string grid = "<div class=\"fgrid\">";
  grid += tField(rec, "Name", path("name"));
  grid += sField(rec, "Weapon item", path("itemId"), weaponItemOptions(rec));
  grid += sField(rec, "Ability", path("abil"), abilityOptions());
  grid += tField(rec, "Damage dice", path("dice"), "1d8");
  grid += tField(rec, "Damage type", path("type"), "Radiant");
  grid += nField(rec, "Attack bonus", path("misc"));
  grid += nField(rec, "Damage bonus", path("dmgMisc"));
  grid += tField(rec, "Properties", path("props"), "Finesse, Versatile (1d10)");
  grid += tField(rec, "Mastery", path("mastery"));
  grid += "</div>";

  std::string ticks = "<div class=\"row\">";
  ticks += checkField(rec, "Two-handed (uses Versatile damage)", path("twoHanded"));
  ticks += checkField(rec, "Ranged", path("ranged"));
  ticks += checkField(rec, "Proficient", path("proficient"));
  ticks += checkField(rec, "Add ability modifier to damage", path("addMod"));
  const long long level = charLevel(rec);
  // The tick is drawn only when isGadg holds and the level has reached MASTERY_MODS_LEVEL. Below
  // that level nothing here clears a stored mmod.
  if (isGadg(rec) && level >= MASTERY_MODS_LEVEL) {
    const std::string dice = masteryModsDice(level) == 1 ? "one die" : "two dice";
    ticks += checkField(rec, "Mastery Mods (+" + dice + ")", path("mmod"));
  }
  ticks += "</div>";

  std::string buttons = "<div class=\"row\">" + btn("Done", "dlg-close", "", "primary") +
                        btn("Delete attack", "atk-del", arg("i", static_cast<long long>(index)), "danger") + "</div>";
  std::string hint;
  if (std::string_view h = classHint(rec); !h.empty()) hint = "<p class=\"hint\">" + esc(h) + "</p>";
  return grid + ticks + aField(rec, "Notes", path("notes")) + buttons + hint;
}

std::string whyBody(const Json& rec, const Json& attack) {
  const AttackBasis ab = attackBasis(rec);
  const long long toHit = atkToHit(ab, attack);
  // Riders are dice, so they can't be summed into toHit, which is a number. They get rows of their
  // own and are joined to the total as text.
  const std::vector<Rider> riders = effDice(ab.basis.live, "atkDice");

  std::string hit = "<div class=\"dsec\"><h4>To hit</h4>";
  for (const AtkLine& l : atkBreakdown(ab, attack)) hit += whyRow(l.label, sMod(l.value));
  for (const Rider& r : riders) hit += whyRow(r.source, "+" + r.dice, true);
  hit += "<p class=\"hint\">" + esc("Total " + sMod(toHit) + riderText(riders)) +
         (riders.empty() ? "" : esc(" \u2014 the dice are rolled with the attack")) + "</p></div>";

  const std::vector<DmgPart> parts = dmgParts(ab, attack);
  std::string dmg = "<div class=\"dsec\"><h4>Damage</h4>";
  // A part that has dice shows them and not its flat number: 1d8 with the type Radiant reads "1d8
  // Radiant". A part without dice shows its flat value instead.
  for (const DmgPart& p : parts)
    dmg += whyRow(p.label, (p.dice.empty() ? sMod(p.flat) : p.dice) + (p.type.empty() ? "" : " " + p.type));
  dmg += "<p class=\"hint\">" + esc("Total " + dmgString(parts)) +
         (hasProp(attack, "firearm") ? esc(FIREARM_NOTE) : std::string()) + "</p>";
  if (const std::string crit = critString(parts); !crit.empty())
    dmg += "<p class=\"hint crit\">" + esc("Crit " + crit) + "</p>";
  dmg += "</div>";
  return hit + dmg + "<div class=\"row\">" + btn("Done", "dlg-close", "", "primary") + "</div>";
}

void atkAdd(Sheet& sh) {
  sh.remember("attack");
  Json& list = sh.rec["attacks"];
  // A missing list comes back as null here and, like any other value that isn't an array, is
  // replaced by an empty array before the push.
  if (!list.is_array()) list = Json::array();
  list.push_back(Json{{"id", uid()},
                      {"name", "New attack"},
                      {"weaponKey", ""},
                      {"abil", "auto"},
                      {"dice", "1d8"},
                      {"type", ""},
                      {"props", ""},
                      {"mastery", ""},
                      {"misc", 0},
                      {"dmgMisc", 0},
                      {"twoHanded", false},
                      {"gwf", false},
                      {"ranged", false},
                      {"proficient", true},
                      {"addMod", true},
                      {"ammoKey", ""},
                      {"notes", ""}});
  sh.commit("attack");
  // The new attack is the last one: with three attacks before, the size is now 4 and index 3
  // opens.
  atkEdit(sh, list.size() - 1);
}

// The index must be in range, which atk-del ensures through attackIndex. After the erase the same
// index means the next attack, if there is one, so the editor is closed before the commit and not
// left bound to the wrong entry.
void atkDel(Sheet& sh, std::size_t index) {
  sh.remember("attack");
  sh.rec["attacks"].erase(index);
  sh.closeDlg();
  sh.commit("attack");
}

constexpr Action ACTIONS[] = {
    {"atk-add", [](Sheet& sh, const Json&) { atkAdd(sh); }},
    {"atk-edit",
     [](Sheet& sh, const Json& a) {
       if (auto i = attackIndex(sh, a)) atkEdit(sh, *i);
     }},
    {"atk-del",
     [](Sheet& sh, const Json& a) {
       if (auto i = attackIndex(sh, a)) atkDel(sh, *i);
     }},
    {"atk-why",
     [](Sheet& sh, const Json& a) {
       if (auto i = attackIndex(sh, a)) atkWhy(sh, *i);
     }},
};

}  // namespace

// The range is tested here too, because callers outside the action table can pass any index: with
// 3 attacks, index 3 opens nothing.
void atkEdit(Sheet& sh, std::size_t index) {
  const Json* list = attacksOf(sh.rec);
  if (!list || index >= list->size()) return;
  sh.openDlg(std::string(EDITOR_TITLE), editorBody(sh.rec, index));
}

void atkWhy(Sheet& sh, std::size_t index) {
  const Json* list = attacksOf(sh.rec);
  if (!list || index >= list->size()) return;
  const Json& attack = (*list)[index];
  const std::string name = firstText(attack, {"name"});
  sh.openDlg("Why: " + (name.empty() ? std::string("Attack") : name), whyBody(sh.rec, attack));
}

ActionTable attackActions() { return ACTIONS; }

}  // namespace vk
