/*
 * Checks a rest from two sides: the rows that announce what it will do, and the changes doRest
 * makes to the character's JSON record. A typical test builds a record, reads the preview, applies
 * the rest and compares the result with values worked out by hand. The preview has to be read
 * first, because doRest changes the record it is given. The last test works the other way round:
 * it takes the rows doRest returns and holds the changed record to what their text says.
 */
#include "rules/engine/rests.hpp"

#include "derived_fixtures.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace vk;
using namespace vk::test;

namespace {

// Looks rows up by label, so a test need not know their position. The map sorts by label and a
// repeated label keeps its last text, so order and duplicates can't be checked through it. On the
// result, [] gives an empty text for a missing row, while at() throws and fails the test.
std::map<std::string, std::string> rowsOf(const std::vector<RestRow>& rows) {
  std::map<std::string, std::string> out;
  for (const RestRow& r : rows) out[r.label] = r.text;
  return out;
}

// Keeps the order of the rows, and repeated labels too, which rowsOf loses.
std::vector<std::string> labels(const std::vector<RestRow>& rows) {
  std::vector<std::string> out;
  for (const RestRow& r : rows) out.push_back(r.label);
  return out;
}

// Names in record order, so a comparison also proves that the effects left over were not
// reshuffled.
std::vector<std::string> effectNames(const Json& rec) {
  std::vector<std::string> out;
  for (const Json& e : rec["effects"]) out.push_back(e["name"]);
  return out;
}

// The number after the last arrow of a row ("3 → 5 uses" gives 5), or -1 without one.
long long target(const std::string& text) {
  // The searched text is four bytes long in UTF-8, three for the arrow and one for the space,
  // hence at + 4 below. std::stoll stops at the first character that is no digit, so "0 → 1
  // (regain one)" gives 1; it throws if no number follows the arrow.
  const auto at = text.rfind("\u2192 ");
  return at == std::string::npos ? -1 : std::stoll(text.substr(at + 4));
}

}  // namespace

// At 0 there is no row and the level stays 0 instead of going to -1; 3 becomes 2 and 6 becomes 5.
TEST(Rests, ExhaustionComesDownByOne) {
  for (auto [before, after] : {std::pair{0, 0}, {3, 2}, {6, 5}}) {
    Json rec = character("Paladin", 5);
    rec["exhaustion"] = before;
    // The count is 1 or 0, so this checks that the row is there exactly when there is something to
    // lower.
    EXPECT_EQ(rowsOf(restPreview(rec, true)).count("Exhaustion"), before > 0 ? 1u : 0u);
    doRest(rec, true);
    EXPECT_EQ(rec["exhaustion"], after) << before;
  }
}

// Bless (concentration, 1 minute), Divine Favor (1 minute), an 8-hour effect, one until removed, a
// one-shot smite and a concentration effect of no known duration.
TEST(Rests, WhichEffectsEnd) {
  // Ward outlasts both rests with its 8 hours, and Manual has neither a duration nor a flag that
  // would end it.
  Json rec = character("Paladin", 5);
  rec["effects"] = Json::array({effect("Bless", {{"conc", true}, {"dur", "Conc., 1 min"}}),
                                effect("Divine Favor", {{"dur", "1 minute"}}), effect("Ward", {{"dur", "8 hours"}}),
                                effect("Manual", Json::object()), effect("Smite", {{"oneShot", true}}),
                                effect("Aura", {{"conc", true}})});
  // Each name between isolate marks, so that its own letters never reorder the sentence.
  EXPECT_EQ(
      rowsOf(restPreview(rec, true))["Effects ending"],
      "\u2068Bless\u2069 (Conc., 1 min), \u2068Divine Favor\u2069 (1 minute), \u2068Smite\u2069, \u2068Aura\u2069");
  // Aura separates the two rests: it has the concentration flag but no duration, so only the Long
  // Rest ends it. Bless goes in both, here because of its 1 minute.
  EXPECT_EQ(rowsOf(restPreview(rec, false))["Effects ending"],
            "\u2068Bless\u2069 (Conc., 1 min), \u2068Divine Favor\u2069 (1 minute), \u2068Smite\u2069")
      << "a Short Rest ends what lasts under an hour, but not concentration as such";
  // The Short Rest works on a copy, so the Long Rest below still starts from all six effects.
  Json shortRec = rec;
  doRest(shortRec, false);
  EXPECT_EQ(effectNames(shortRec), (std::vector<std::string>{"Ward", "Manual", "Aura"}));
  doRest(rec, true);
  EXPECT_EQ(effectNames(rec), (std::vector<std::string>{"Ward", "Manual"}));
}

// The record stores uses spent, while the row shows uses left. With two uses, 2 spent reads "0 →
// 1" and leaves 1 spent. With 0 spent the row is still listed as "2 → 2", and the stored count
// must not drop to -1.
TEST(Rests, ChannelDivinityOnAShortRest) {
  const struct {
    long long used, usedAfter;
    std::string row;
  } cases[] = {
      {2, 1, "0 \u2192 1 (regain one expended use)"},
      {0, 0, "2 \u2192 2 (regain one expended use)"},
  };
  for (const auto& c : cases) {
    Json rec = character("Paladin", 3);  // two uses
    rec["used"]["cd"] = c.used;
    EXPECT_EQ(rowsOf(restPreview(rec, false))["Channel Divinity"], c.row);
    doRest(rec, false);
    EXPECT_EQ(rec["used"]["cd"], c.usedAfter);
  }
}

// Bio-Serum comes back one at a time on a Short Rest; the Jetpack's charges come back by a roll.
TEST(Rests, TrackedUses) {
  // Three serums spent out of three means 0 left. The Jetpack's count sits under "g_" plus the
  // gadget's id, and the expected 2/4 follows that entry, not the "used" 0 inside the gadget
  // itself.
  Json rec = gadgeteer("surgeon", 5, {10, 10, 10, 16, 10, 10});
  rec["gadg"]["gadgets"] = Json::array({Json{{"id", "jp"}, {"k", "magic"}, {"item", "Jetpack"}, {"used", 0}}});
  rec["gadg"]["used"] = Json{{"serum", 3}, {"g_jp", 2}};
  EXPECT_EQ(rowsOf(gadgRestPreview(rec, false))["Bio-Serum"], "0 \u2192 1 (regain one)");
  // A copy keeps the spent counts at 3 and 2 for the Long Rest half of the test.
  Json shortRec = rec;
  doRest(shortRec, false);
  EXPECT_EQ(shortRec["gadg"]["used"]["serum"], 2);
  EXPECT_EQ(shortRec["gadg"]["used"]["g_jp"], 2) << "a Long Rest use stays spent";

  const auto longRows = rowsOf(restPreview(rec, true));
  EXPECT_EQ(longRows.at("Bio-Serum"), "0 \u2192 3");
  // The row has no arrow because the result depends on a die. The target helper therefore gives -1
  // for such a row, which the last test uses to leave it out.
  EXPECT_EQ(longRows.at("Jetpack"), "2/4 \u2014 regains 1d4 charges: roll it and add them on the Class page");
  doRest(rec, true);
  EXPECT_EQ(rec["gadg"]["used"]["serum"], 0);
  EXPECT_EQ(rec["gadg"]["used"]["g_jp"], 2) << "rolled at dawn, restored by hand";
}

// Both companions start damaged, the M.A.C. at 4 and the second drone at 3, so the final values
// can only come from the rest. The first drone is already at 10 and would prove nothing, which is
// why drone 1 is read at the end.
TEST(Rests, GadgeteerCompanionsOnALongRest) {
  Json rec = gadgeteer("drone", 6);
  rec["gadg"]["proto"] = "mac";
  rec["gadg"]["macHp"] = 4;
  rec["gadg"]["drones"] = Json::array({Json{{"hp", 10}, {"notes", ""}}, Json{{"hp", 3}, {"notes", ""}}});
  const auto rows = rowsOf(restPreview(rec, true));
  EXPECT_EQ(rows.at("M.A.C."), "4 \u2192 35 HP");
  EXPECT_EQ(rows.at("Drones"), "repaired or replaced to 10 HP (Drone Replacements, during the rest)");
  EXPECT_EQ(rowsOf(restPreview(rec, false)).count("M.A.C."), 0u);
  doRest(rec, true);
  EXPECT_EQ(macHp(rec), 35);
  EXPECT_EQ(rec["gadg"]["drones"][1]["hp"], 10);
}

// Uses the plain row list, since the order is what counts here. Constitution 14 gives the +2 in
// "1d10 +2 each", and the die size comes from the record's "hd".
TEST(Rests, ShortRestRowOrder) {
  Json rec = character("Paladin", 4, {10, 10, 14, 10, 10, 10});
  rec["hd"] = Json{{"size", 10}, {"total", 4}, {"left", 3}};
  rec["resources"] = Json::array({Json{{"name", "Luck"}, {"cur", 0}, {"max", 2}, {"recovery", "short"}}});
  const auto rows = restPreview(rec, false);
  EXPECT_EQ(labels(rows),
            (std::vector<std::string>{"Hit Dice", "Channel Divinity", "Custom resources", "Not restored"}));
  EXPECT_EQ(rows[0].text, "3 available \u2014 spend them below to heal (1d10 +2 each)");
  EXPECT_EQ(rows[2].text, "\u2068Luck\u2069 \u2014 restored");
  EXPECT_EQ(rows[3].text, "Hit Points (spend Hit Dice), spell slots, Lay On Hands, Exhaustion");
  // The closing row depends on the class: a Fighter's names Long Rest uses where the Paladin's
  // names spell slots and Lay On Hands.
  EXPECT_EQ(restPreview(character("Fighter", 4), false).back().text,
            "Hit Points (spend Hit Dice), Long Rest uses, Exhaustion");
}

// Whatever a preview row promises holds in the record once that rest is applied.
TEST(Rests, EveryPreviewRowComesTrue) {
  std::vector<Json> characters;
  // Several levels, so that rows which depend on level are met both present and absent; a row that
  // does not appear is simply not checked.
  for (long long lvl : {2, 6, 11, 20}) {
    Json p = character("Paladin", lvl, {14, 10, 14, 10, 10, 16});
    p["hp"] = Json{{"max", 10 * lvl}, {"cur", 1}, {"temp", 4}};
    p["hd"] = Json{{"size", 10}, {"total", lvl}, {"left", 0}};
    p["exhaustion"] = 2;
    // Slot counts come as a number, as text and as a negative number on purpose: after a Long Rest
    // each level must still read as full.
    p["slots"] = Json{{"1", 2}, {"2", "1"}, {"3", -4}};
    p["used"] = Json{{"loh", 7}, {"cd", 1}, {"palSmite", 1}, {"steed", 1}};
    p["conc"] = Json{{"spell", "Bless"}, {"note", ""}};
    p["death"] = Json{{"s", 1}, {"f", 2}};
    // Bless has no duration here, so it survives a Short Rest and ends on a Long one, while Haste
    // ends on both.
    p["effects"] = Json::array({effect("Bless", {{"conc", true}}), effect("Haste", {{"dur", "1 minute"}})});
    characters.push_back(p);
  }
  for (std::string sub : {"ai", "surgeon", "drone", "holo", "jumper", "maker", "quantum"}) {
    Json g = gadgeteer(sub, 18, {10, 10, 10, 18, 10, 10});
    // Spends every class use completely, so each one has something to regain.
    for (const TrackedUse& u : classResDefs(g)) g["gadg"]["used"][u.id] = u.max;
    g["gadg"]["proto"] = "mac";
    g["gadg"]["macHp"] = 1;
    g["gadg"]["drones"] = Json::array({Json{{"hp", 2}}});
    // One item recharges on each kind of rest, and neither starts full.
    g["inventory"] = Json::array({item("w", {{"name", "Wand"}, {"chargesMax", 3}, {"charges", 0}, {"rech", "long"}}),
                                  item("r", {{"name", "Orb"}, {"chargesMax", 3}, {"charges", 1}, {"rech", "short"}})});
    characters.push_back(g);
  }
  Json other = character("Bard", 7);
  // Boons starts above its maximum, 5 of 3: if a row names it, it must end at exactly 3. Tokens
  // recover by hand, so a rest is not expected to name them.
  other["resources"] = Json::array({Json{{"name", "Inspiration"}, {"cur", 0}, {"max", 4}, {"recovery", "short"}},
                                    Json{{"name", "Boons"}, {"cur", 5}, {"max", 3}, {"recovery", "dawn"}},
                                    Json{{"name", "Tokens"}, {"cur", 1}, {"max", 9}, {"recovery", "manual"}}});
  characters.push_back(other);

  for (const Json& before : characters)
    for (bool isLong : {false, true}) {
      Json after = before;
      // The record before the rest stays untouched, as it is needed below for the list of uses and
      // for comparing item charges.
      const std::vector<RestRow> rows = doRest(after, isLong);
      const std::string who =
          text(before, "className") + " " + std::to_string(charLevel(before)) + (isLong ? " long" : " short");
      std::vector<TrackedUse> uses = classResDefs(before);
      for (TrackedUse& u : gadgetResDefs(before)) uses.push_back(u);
      for (const RestRow& r : rows) {
        // Is -1 for a row without an arrow. Checks that rely on it either belong to rows that
        // state a number or test for want >= 0 first.
        const long long want = target(r.text);
        if (r.label == "Hit Points") EXPECT_EQ(hpCur(after), want) << who;
        if (r.label == "Temporary HP") EXPECT_EQ(hpTemp(after), 0) << who;
        // Long Rest only: the Short Rest row says "3 available" and has no arrow, so there is no
        // promised number to compare.
        if (r.label == "Hit Dice" && isLong) EXPECT_EQ(hitDiceLeft(after), want) << who;
        if (r.label == "Exhaustion") EXPECT_EQ(exhaustion(after), want) << who;
        if (r.label == "Channel Divinity") EXPECT_EQ(cdLeft(after), want) << who;
        if (r.label == "Lay On Hands") EXPECT_EQ(lohLeft(after), want) << who;
        if (r.label == "Spell slots")
          for (int l = 1; l <= 5; ++l) EXPECT_EQ(slotLeft(after, l), slotMax(after, l)) << who;
        if (r.label == "Paladin's Smite") EXPECT_EQ(after["used"]["palSmite"], 0) << who;
        if (r.label == "Faithful Steed") EXPECT_EQ(after["used"]["steed"], 0) << who;
        if (r.label == "M.A.C.") EXPECT_EQ(macHp(after), macMax(after)) << who;
        if (r.label == "Drones")
          for (const Json& d : after["gadg"]["drones"]) EXPECT_EQ(d["hp"], 10) << who;
        if (r.label == "Concentration") EXPECT_FALSE(concentrating(after)) << who;
        // Searches the row for each effect that was kept: finding its name would mean the row
        // announced an ending that did not happen.
        if (r.label == "Effects ending")
          for (const Json& e : after["effects"])
            EXPECT_EQ(r.text.find(e["name"].get<std::string>()), std::string::npos) << who << " kept " << e["name"];
        // Only resources named in the row are held to their maximum; the others may stay as they
        // were.
        if (r.label == "Custom resources")
          for (const Json& res : after["resources"])
            if (r.text.find(res["name"].get<std::string>()) != std::string::npos)
              EXPECT_EQ(res["cur"], res["max"]) << who << " " << res["name"];
        if (r.label == "Item charges")
          for (const Json& it : after["inventory"])
            if (r.text.find(it["name"].get<std::string>() + " (full)") != std::string::npos)
              EXPECT_EQ(it["charges"], it["chargesMax"]) << who << " " << it["name"];
        // Matches by display name, and skips rows that promise a die roll instead of a number.
        for (const TrackedUse& u : uses)
          if (r.label == u.name && want >= 0) EXPECT_EQ(resLeft(after, u), want) << who << " " << u.name;
      }
      // And the other way: an item the rest gave charges back to has its row.
      std::string itemRow;
      // Stays empty without an "Item charges" row, so any item that changed then fails the search
      // below.
      for (const RestRow& r : rows)
        if (r.label == "Item charges") itemRow = r.text;
      // The record is const, and reading a missing key of a const JSON object with [] is not
      // allowed, hence the contains test. The reference keeps the resulting temporary alive to the
      // end of the block.
      const Json& inv = before.contains("inventory") ? before["inventory"] : Json::array();
      // Items are paired by index, which relies on the rest keeping the inventory's order.
      for (std::size_t i = 0; i < inv.size(); ++i)
        if (after["inventory"][i]["charges"] != inv[i]["charges"])
          EXPECT_NE(itemRow.find(inv[i]["name"].get<std::string>() + " (full)"), std::string::npos)
              << who << " " << inv[i]["name"];
      if (isLong) {
        EXPECT_EQ(deathCount(after, "s") + deathCount(after, "f"), 0) << who;
        EXPECT_FALSE(concentrating(after)) << who;
      }
      // Previewing the same rest again on the result must list no endings, which shows that the
      // first one removed everything it should.
      EXPECT_EQ(rowsOf(restPreview(after, isLong)).count("Effects ending"), 0u) << who << ": a second rest ends none";
    }
}
