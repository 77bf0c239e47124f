// What the Gadgets page may add, and the changes it makes to gadgets, the turret and containers.
#include "rules/engine/gadget_ops.hpp"

#include "record/migrate.hpp"
#include "record/record.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

using namespace vk;

namespace {

// The inventor flag replaces the whole feat list with a single Inventor feat, so no other feat can
// affect a case.
Json character(std::string cls, long long level, Json gadgets = Json::array(), bool inventor = false) {
  Json r = defaults();
  r["className"] = std::move(cls);
  r["level"] = level;
  r["gadg"]["gadgets"] = std::move(gadgets);
  if (inventor) r["feats"] = Json::array({Json{{"name", "Inventor"}, {"on", true}}});
  return r;
}

// An empty item leaves the "item" key out altogether, which is not the same stored form as the
// empty string addGadget writes for a fresh Magic Item.
Json owned(std::string k, std::string id, std::string item = "") {
  Json g{{"id", std::move(id)}, {"k", std::move(k)}};
  if (!item.empty()) g["item"] = std::move(item);
  return g;
}

}  // namespace

TEST(GadgetCatalogue, ReasonsInOrder) {
  // findGadget's result is dereferenced unchecked, so these ids must stay in the catalogue;
  // without one the test would crash and not report a failed check.
  const Gadget& flux = *findGadget("flux");
  const Gadget& magic = *findGadget("magic");
  const Gadget& omni = *findGadget("omni");
  // Gadgeteer level 2 knows three.
  const struct {
    const char* what;
    Json rec;
    const Gadget* g;
    const char* reason;
  } cases[] = {
      {"free to take", character("Gadgeteer", 2), &flux, ""},
      {"taken", character("Gadgeteer", 2, Json::array({owned("flux", "a")})), &flux, "taken"},
      {"repeatable is never taken", character("Gadgeteer", 2, Json::array({owned("magic", "a")})), &magic, ""},
      {"taken comes before the limit",
       character("Gadgeteer", 2, Json::array({owned("flux", "a"), owned("boots", "b"), owned("visor", "c")})), &flux,
       "taken"},
      {"at your limit",
       character("Gadgeteer", 2, Json::array({owned("rocket", "a"), owned("boots", "b"), owned("visor", "c")})), &flux,
       "at your limit"},
      {"Inventor: level 1 only", character("Bard", 20, Json::array(), true), &omni, "not for Inventor"},
      {"Inventor: no Magic Item", character("Bard", 20, Json::array(), true), &magic, "not for Inventor"},
      {"Inventor: a level 1 gadget", character("Bard", 20, Json::array(), true), &flux, ""},
      {"a Gadgeteer Inventor takes anything", character("Gadgeteer", 5, Json::array(), true), &omni, ""},
  };
  // An empty reason means the gadget may be added. Where two reasons apply, the table fixes which
  // one shows: a full list of three that already holds "flux" says "taken", and the same number
  // without it says "at your limit".
  for (const auto& c : cases) EXPECT_EQ(gadgetBlock(c.rec, *c.g), c.reason) << c.what;
}

TEST(GadgetCatalogue, AddRefusals) {
  // Three gadgets fill the limit of a level 2 Gadgeteer, and the refusal repeats that number. The
  // second record holds only one, so there the refusal can come only from owning the same gadget.
  const Json full =
      character("Gadgeteer", 2, Json::array({owned("rocket", "a"), owned("boots", "b"), owned("visor", "c")}));
  EXPECT_EQ(gadgetAddRefusal(full, *findGadget("flux")), "You are at your Gadget limit (3)");
  const Json one = character("Gadgeteer", 2, Json::array({owned("flux", "a")}));
  EXPECT_EQ(gadgetAddRefusal(one, *findGadget("flux")), "You already have Flux Cannon");
  EXPECT_EQ(gadgetAddRefusal(one, *findGadget("boots")), "");
}

TEST(GadgetCatalogue, FreeGadgetsCountOnBothSides) {
  // The "holo" subclass brings two gadgets that are not in the stored list. They raise the full
  // count from 1 to 3 and the full limit by the same 2, so they use up none of the places the
  // level gives.
  const Json holo = [] {
    Json r = character("Gadgeteer", 6, Json::array({owned("flux", "a")}));
    r["gadg"]["sub"] = "holo";
    return r;
  }();
  EXPECT_EQ(gadgetsOwned(holo), 1);
  EXPECT_EQ(gadgetsOwnedAll(holo), 3);
  EXPECT_EQ(gadgetLimitAll(holo), gadgetMax(holo) + 2);
}

TEST(GadgetChanges, AddGivesFreshIdsAndAFullTurret) {
  // The list is deliberately untidy: two gadgets share the id "x" and one entry is no object.
  // Adding must cope with both and must keep the old entries where they are, so the new ones land
  // at positions 3 and 4.
  Json r = character("Gadgeteer", 5, Json::array({owned("flux", "x"), owned("boots", "x"), Json("junk")}));
  r["gadg"]["turretHp"] = 0;
  addGadget(r, *findGadget("turret"));
  addGadget(r, *findGadget("magic"));
  const Json& list = r["gadg"]["gadgets"];
  // Must hold before list[4] is read, because indexing a const array past its end is undefined.
  ASSERT_EQ(list.size(), 5u);
  std::set<std::string> ids;
  for (const Json& g : list)
    if (g.is_object()) ids.insert(g["id"].get<std::string>());
  // The shared "x" counts once in the set, so 3 means "x" plus two ids that differ from it and
  // from each other.
  EXPECT_EQ(ids.size(), 3u) << "the two new ids are new";
  EXPECT_EQ(list[4]["item"], "");
  EXPECT_EQ(r["gadg"]["turretHp"], 15) << "0 stored means a fresh turret";
  // Only a stored 0 is refilled when a turret is added. With 4 left of 15, adding another turret
  // leaves the 4 alone.
  r["gadg"]["turretHp"] = 4;
  addGadget(r, *findGadget("turret"));
  EXPECT_EQ(r["gadg"]["turretHp"], 4) << "a damaged turret stays damaged";
}

TEST(GadgetChanges, AnAddedGadgetIsWrittenAsItReadsBack) {
  Json r = character("Gadgeteer", 5);
  addGadget(r, *findGadget("boots"));
  addGadget(r, *findGadget("magic"));
  // Goes out to file text and back in. If addGadget left out a field that reading fills in, or
  // wrote one in another form, the two lists would differ.
  const LoadResult back = readRecordText(toFileText(r));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.record["gadg"]["gadgets"], r["gadg"]["gadgets"]);
}

TEST(GadgetChanges, RemoveTakesItsSpentUsesAlong) {
  Json r = character("Gadgeteer", 11, Json::array({owned("emp", "e"), owned("omni", "o")}));
  // Spent uses are kept under "g_" plus the gadget's id. Removing position 0, whose id is "e",
  // must drop "g_e" and leave "g_o" for the gadget that stays.
  r["gadg"]["used"] = Json{{"g_e", 1}, {"g_o", 1}};
  EXPECT_TRUE(removeGadget(r, 0));
  EXPECT_EQ(r["gadg"]["gadgets"].size(), 1u);
  EXPECT_EQ(r["gadg"]["used"], (Json{{"g_o", 1}}));
  // One gadget is left, so position 5 does not exist; the call answers false and does not throw.
  EXPECT_FALSE(removeGadget(r, 5));
}

TEST(GadgetChanges, MagicItemHeldElsewhere) {
  Json r =
      character("Gadgeteer", 6, Json::array({owned("magic", "a", "Jetpack"), owned("magic", "b"), owned("flux", "c")}));
  // The last argument is the position of the gadget that is asking, and that gadget is left out of
  // the search. Position 1 finds the Jetpack held at 0, while position 0 finds no other holder.
  EXPECT_TRUE(itemHeldElsewhere(r, "Jetpack", 1));
  EXPECT_FALSE(itemHeldElsewhere(r, "Jetpack", 0)) << "its own choice";
  EXPECT_FALSE(itemHeldElsewhere(r, "Flashbang", 1));
  r["gadg"]["sub"] = "holo";  // Dazzling Devices: Flashbang and Invisibomb come free
  EXPECT_TRUE(itemHeldElsewhere(r, "Flashbang", 1));
  // The id "a" stays the same when the item changes, so the count of 2 spent on the Jetpack would
  // carry over to the Gravity Gun if setGadgetItem did not erase it.
  r["gadg"]["used"] = Json{{"g_a", 2}};
  EXPECT_TRUE(setGadgetItem(r, 0, "Gravity Gun"));
  EXPECT_EQ(r["gadg"]["gadgets"][0]["item"], "Gravity Gun");
  EXPECT_FALSE(r["gadg"]["used"].contains("g_a")) << "a new item starts with every use";
}

TEST(Turret, HitPointsReadLenientlyAndStayInRange) {
  const struct {
    // The optional keeps a missing field apart from a stored null. Both read as full hit points,
    // as does an empty string, while a text without a number reads as 0.
    std::optional<Json> stored;  // none: absent
    long long step;
    long long before, after;
  } cases[] = {
      {std::nullopt, 0, 15, 15},  // level 5: 15 HP
      {Json(nullptr), 0, 15, 15}, {Json(""), 0, 15, 15}, {Json("7"), -1, 7, 6},  {Json("lots"), 5, 0, 5},
      {Json(2), -5, 2, 0},        {Json(15), 5, 15, 15}, {Json(99), -1, 15, 14}, {Json(-4), 1, 0, 1},
  };
  // The stored value is brought into 0 to 15 before the step is applied, and the result is kept
  // there too: 99 reads as 15 and a step of -1 gives 14, not 98; -4 reads as 0 and a step of 1
  // gives 1.
  for (const auto& c : cases) {
    Json r = character("Gadgeteer", 5);
    // Erased first, so the "absent" case is truly absent whatever the default record holds.
    r["gadg"].erase("turretHp");
    if (c.stored) r["gadg"]["turretHp"] = *c.stored;
    const std::string what = c.stored ? c.stored->dump() : "absent";
    EXPECT_EQ(turretHp(r), c.before) << what;
    turretStep(r, c.step);
    EXPECT_EQ(turretHp(r), c.after) << what << " " << c.step;
  }
}

TEST(Containers, OneHoldingContainerPerName) {
  Json r = character("Gadgeteer", 2);
  EXPECT_TRUE(addHoldingContainer(r, "Deck of Holding (Expanded Storage)", 2000));
  // The name alone decides here: the second call answers false and the list keeps its one entry.
  EXPECT_FALSE(addHoldingContainer(r, "Deck of Holding (Expanded Storage)", 2000));
  ASSERT_EQ(r["containers"].size(), 1u);
  const Json& c = r["containers"][0];
  EXPECT_EQ(c["capacity"], 2000);
  EXPECT_EQ(c["note"], "Extradimensional (Gadget)");
  EXPECT_EQ(c["holding"], true);
}

TEST(FeatureSpells, BySubclassAndLevel) {
  // Flattens each spell to "name|source", so one comparison covers the spells, their order and the
  // text that says what they cost.
  auto spells = [](const char* sub, long long level, Json gadgets = Json::array()) {
    Json r = character("Gadgeteer", level, std::move(gadgets));
    r["gadg"]["sub"] = sub;
    std::vector<std::string> out;
    for (const FeatureSpell& f : featureSpells(r)) out.push_back(std::string(f.spell->name) + "|" + f.source);
    return out;
  };
  EXPECT_TRUE(spells("quantum", 2).empty());
  EXPECT_EQ(spells("quantum", 3),
            (std::vector<std::string>{"Moment to Think|Temporal Relativism \u2014 cantrip",
                                      "Delay|Temporal Relativism \u2014 free when you roll Initiative"}));
  EXPECT_EQ(spells("holo", 5),
            (std::vector<std::string>{
                "Color Spray|Hologram Projector \u2014 1 point", "Silent Image|Hologram Projector \u2014 1 point",
                "Blur|Hologram Projector \u2014 2 points", "Invisibility|Hologram Projector \u2014 2 points"}));
  EXPECT_EQ(spells("holo", 17).size(), 10u);
  // "ai" adds no spell of its own at this level, so the one line comes from the owned "emp"
  // gadget.
  EXPECT_EQ(spells("ai", 11, Json::array({owned("emp", "e1")})),
            (std::vector<std::string>{"Electromagical Pulse|EMP Gadget \u2014 once per Short or Long Rest"}));
  Json r = character("Gadgeteer", 11, Json::array({owned("emp", "e1")}));
  // The use id is "g_" plus the gadget's id, the same key that removeGadget and setGadgetItem
  // clear from the spent uses. A change to one form has to reach the other.
  EXPECT_EQ(featureSpells(r)[0].useId, "g_e1");
}
