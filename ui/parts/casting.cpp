/*
 * Offers the ways to cast a spell, carries out the chosen one and adjusts the spent slots by hand.
 * castDlg only reads the record and puts name, level and mode into its buttons; cast-do reads them
 * back and calls castSpell, which tests the rules again before it changes anything. Casts and slot
 * changes share one pattern: remember, change the record, commit.
 */
#include "ui/parts/casting.hpp"

#include "common/num.hpp"
#include "rules/data/spells.hpp"
#include "rules/engine/casting.hpp"
#include "rules/engine/dead_magic.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/smite.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"

namespace vk {

namespace {

// An lvl of 7 becomes 5 and -2 becomes 0. Level 0 gets through to castSpell, while slotSpend and
// slotRestore ignore it.
int levelArg(const Json& a) { return static_cast<int>(clamp<long long>(whole(argText(a, "lvl")), 0, 5)); }

// A cast button: disabled with its reason while a Dead Magic Zone is on or nothing is left.
std::string castBtn(const Json& rec, std::string_view label, std::string_view name, int level, std::string_view mode,
                    bool usable, std::string_view classes = "") {
  std::string attrs = arg("name", name) + arg("lvl", level);
  // mode is the name of an argument, free or ritual, and gets the value 1. cast-do takes any text
  // there that isn't empty as yes.
  if (!mode.empty()) attrs += arg(mode, "1");
  // The zone's reason is tested first, so it is shown even when no slot is left either.
  if (std::string zone = castBlocked(rec); !zone.empty()) attrs += " disabled title=\"" + esc(zone) + "\"";
  else if (!usable) attrs += " disabled";
  return btn(label, "cast-do", attrs, classes);
}

void slotSpend(Sheet& sh, int level) {
  if (level < 1 || level > 5) return;
  if (slotLeft(sh.rec, level) <= 0) {
    sh.toast("No " + ord(level) + " level slots left");
    return;
  }
  sh.remember("spell slot");
  Json& slots = objectAt(sh.rec, "slots");
  const std::string key = std::to_string(level);
  // slots counts what is spent, not what is left, so spending adds one: 2 becomes 3. The test for
  // a free slot comes before remember, so a refusal leaves no undo step.
  slots[key] = spentCount(get(slots, key)) + 1;
  sh.commit();
}

void slotRestore(Sheet& sh, int level) {
  if (level < 1 || level > 5) return;
  sh.remember("spell slot");
  Json& slots = objectAt(sh.rec, "slots");
  const std::string key = std::to_string(level);
  // Restoring takes one off the spent count and stops at 0, so the stored count can't go negative.
  slots[key] = std::max(0LL, spentCount(get(slots, key)) - 1);
  sh.commit();
}

void slotsReset(Sheet& sh) {
  sh.remember("spell slots");
  Json& slots = objectAt(sh.rec, "slots");
  for (int l = 1; l <= 5; ++l) slots[std::to_string(l)] = 0;
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"cast-open", [](Sheet& sh, const Json& a) { castDlg(sh, argText(a, "name")); }},
    {"spell-view", [](Sheet& sh, const Json& a) { castDlg(sh, argText(a, "name")); }},
    {"quick-cast", [](Sheet& sh, const Json& a) { castDlg(sh, argText(a, "name")); }},
    {"cast-do",
     [](Sheet& sh, const Json& a) {
       // The dialog closes before the cast is tried, so it is gone even when castSpell refuses and
       // shows a toast.
       sh.closeDlg();
       castSpell(sh, argText(a, "name"), levelArg(a), !argText(a, "free").empty(), !argText(a, "ritual").empty());
     }},
    {"smite-free", [](Sheet& sh, const Json&) { castSpell(sh, "Divine Smite", 1, true, false); }},
    {"slot-spend", [](Sheet& sh, const Json& a) { slotSpend(sh, levelArg(a)); }},
    {"slot-restore", [](Sheet& sh, const Json& a) { slotRestore(sh, levelArg(a)); }},
    {"slots-reset", [](Sheet& sh, const Json&) { slotsReset(sh); }},
};

}  // namespace

bool castSpell(Sheet& sh, std::string_view name, int level, bool free, bool ritual) {
  const CastMode mode{free, ritual};
  // The test comes before remember, so a refused cast changes nothing and adds no undo step. It
  // gets the same mode as applyCast, because a free or ritual cast can follow other rules.
  if (std::string why = castRefusal(sh.rec, name, level, mode); !why.empty()) {
    sh.toast(why);
    return false;
  }
  sh.remember("cast " + std::string(name));
  applyCast(sh.rec, name, level, mode);
  sh.commit();
  return true;
}

void castDlg(Sheet& sh, std::string_view name) {
  const Json& rec = sh.rec;
  const Spell* s = findSpell(name);
  std::string body;
  if (!s) {
    body += "<p class=\"hint\">Custom entry \u2014 no stored rules text.</p><div class=\"row\">";
    // A custom entry has no level to start from, so each level from 1 to 5 with slots is offered.
    // A level whose slots are all spent still shows, but disabled.
    for (int l = 1; l <= 5; ++l) {
      if (slotMax(rec, l) <= 0) continue;
      const long long left = slotLeft(rec, l);
      body += castBtn(rec, "Cast with " + ord(l) + " slot (" + std::to_string(left) + " left)", name, l, "", left > 0);
    }
    body += "</div>";
    sh.openDlg(std::string(name), body);
    return;
  }
  std::string where = s->source == "vk" ? " \u00b7 Velkar " + pageRef(s->page) : " \u00b7 2024 core";
  body += "<p class=\"hint\">" + esc("Level " + std::to_string(s->level) + " " + std::string(s->school)) + where +
          "</p><p class=\"hint\">" +
          esc(std::string(s->castTime) + " \u00b7 " + std::string(s->range) + " \u00b7 " + std::string(s->duration)) +
          "</p><p>" + esc(s->summary) + "</p>";
  const Json* concRec = get(rec, "conc");
  const std::string conc = concRec ? text(*concRec, "spell") : "";
  // Casting the spell already concentrated on gives no warning, since no other spell would be
  // lost.
  if (s->concentration && !conc.empty() && conc != s->name)
    body += "<p class=\"note warn\"><b>Concentration:</b> " +
            esc("casting this ends your concentration on " + conc + ".") + "</p>";
  body += "<div class=\"row\">";
  if (freeCastOffered(rec, s->name)) body += castBtn(rec, "Cast free (class feature)", s->name, s->level, "free", true);
  // Starts at the spell's own level: a level 3 spell offers 3, 4 and 5, leaving out levels without
  // slots.
  for (int l = s->level; l <= 5; ++l) {
    if (slotMax(rec, l) <= 0) continue;
    const long long left = slotLeft(rec, l);
    body += castBtn(rec, ord(l) + " slot \u00b7 " + std::to_string(left) + " left", s->name, l, "", left > 0,
                    l == s->level ? "primary" : "");
  }
  if (s->ritual) body += castBtn(rec, "Cast as ritual", s->name, s->level, "ritual", true);
  body += "</div>";
  if (const Smite* sm = s->smite) {
    std::string hint = "Casting this adds its damage to your next hit as a one-shot effect, shown in the rail.";
    if (!sm->bonusAgainst.empty())
      hint += " Add " + std::string(sm->bonusDice) + " if the target is a " + std::string(sm->bonusAgainst) + ".";
    body += "<p class=\"hint\">" + esc(hint) + "</p>";
  }
  sh.openDlg(std::string(s->name), body);
}

ActionTable castingActions() { return ACTIONS; }

}  // namespace vk
