// A value typed into a bound field or added by an action is stored as the loader reads it, so the
// written file reads back to the same file.
#include "record/settle.hpp"

#include "common/path.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace vk;

namespace {

// A loaded character with one of each list entry the cases type into.
Json loaded() {
  LoadResult r = readRecordText(R"({
    "schema": 4, "level": 4, "subclass": "Oath of Gamma",
    "hp": {"max": 30, "cur": 22, "temp": 0},
    "hd": {"size": 10, "total": 4, "left": 2},
    "inventory": [{"id": "i1", "name": "Rope", "wt": 10, "cost": 1, "in": "i2"},
                  {"id": "i2", "name": "Pack", "wt": 5, "cost": 2}],
    "attacks": [{"id": "a1", "name": "Sword", "dice": "1d8", "itemId": "i1"}],
    "effects": [{"id": "e1", "name": "Bless"}],
    "containers": [{"id": "c1", "name": "Backpack"}],
    "ship": {"mhpMax": 40, "mhpCur": 30, "slotsTotal": 10}
  })");
  EXPECT_TRUE(r.ok()) << r.error;
  return r.record;
}

// The record written, read back and written again.
std::string writtenAgain(const Json& rec) {
  LoadResult back = readRecordText(toFileText(rec));
  return back.ok() ? toFileText(back.record) : "refused: " + back.error;
}

}  // namespace

TEST(Settle, TypedValuesAreStoredAsTheFileReadsThem) {
  struct Case {
    const char* what;
    const char* path;  // where the value is typed
    Json typed;
    const char* check;  // where the stored form shows
    const char* want;   // its compact text, or nullptr when the field is left out
  };
  const Case cases[] = {
      {"a fraction in Hit Dice left is cut", "hd.left", 3.5, "hd.left", "3"},
      {"a fraction in hit points is cut", "hp.max", 3.5, "hp.max", "3"},
      {"a negative fraction is cut toward zero", "hp.temp", -2.7, "hp.temp", "-2"},
      {"a fraction in hull points is cut", "ship.mhpMax", 3.5, "ship.mhpMax", "3"},
      {"an ability score is whole", "abilities.dex", 15.7, "abilities.dex", "15"},
      {"a level past 20 is 20", "level", 27, "level", "20"},
      {"a level picked as text is a number", "level", "5", "level", "5"},
      {"no Hit Dice counted is one per level", "hd.total", 0, "hd.total", "4"},
      {"no system slots is the usual 8", "ship.slotsTotal", "", "ship.slotsTotal", "8"},
      {"a Sun subclass takes the Sun oath", "subclass", "Oath of the Sun", "oath", "\"sun\""},
      {"a whole weight held as a fraction is written whole", "inventory.0.wt", 13.0, "inventory.0.wt", "13"},
      {"a weight with a fraction keeps it", "inventory.0.wt", 2.5, "inventory.0.wt", "2.5"},
      {"an item not upgraded leaves the flag out", "inventory.0.upgraded", false, "inventory.0.upgraded", nullptr},
      {"an upgraded item keeps the flag", "inventory.0.upgraded", true, "inventory.0.upgraded", "true"},
      {"an attack tied to no item leaves the tie out", "attacks.0.itemId", "", "attacks.0.itemId", nullptr},
      {"an attack keeps its item", "attacks.0.itemId", "i2", "attacks.0.itemId", "\"i2\""},
      {"an effect without a name is an Effect", "effects.0.name", "", "effects.0.name", "\"Effect\""},
      {"a container without a name is a Container", "containers.0.name", "", "containers.0.name", "\"Container\""},
      {"a text is kept as typed", "name", "  Vel <b>", "name", "\"  Vel <b>\""},
      {"a name no part reads is kept as typed", "_extra.mine", 2.5, "_extra.mine", "2.5"},
  };
  for (const Case& c : cases) {
    Json rec = loaded();
    ASSERT_TRUE(setPath(rec, c.path, c.typed)) << c.what;
    settle(rec, c.path);
    const Json* got = getPath(rec, c.check);
    if (c.want) {
      ASSERT_TRUE(got) << c.what;
      EXPECT_EQ(toCompactText(*got), c.want) << c.what;
    } else {
      EXPECT_FALSE(got) << c.what;
    }
    EXPECT_EQ(toFileText(rec), writtenAgain(rec)) << c.what;
  }
}

// A flag set on an item that has a host goes where the file keeps it, before the host.
TEST(Settle, AnAddedFieldTakesTheFilesPlace) {
  Json rec = loaded();
  ASSERT_TRUE(setPath(rec, "inventory.0.upgraded", true));
  settle(rec, "inventory.0.upgraded");
  std::string order;
  for (const auto& [k, v] : rec["inventory"][0].items())
    if (k == "upgraded" || k == "in") order += k + " ";
  EXPECT_EQ(order, "upgraded in ");
  EXPECT_EQ(toFileText(rec), writtenAgain(rec));
}

// An entry an action adds is stored whole as the loader reads it.
TEST(Settle, AnAddedEntryIsStoredAsRead) {
  Json rec = loaded();
  rec["inventory"].push_back(Json{{"name", "Crate"}, {"wt", 13.0}, {"qty", 2.9}, {"upgraded", false}});
  settle(rec, "inventory.2");
  const Json& item = rec["inventory"][2];
  EXPECT_EQ(toCompactText(item["wt"]), "13");
  EXPECT_EQ(toCompactText(item["qty"]), "2");
  EXPECT_FALSE(item.contains("upgraded"));
  EXPECT_EQ(text(item, "id").size(), 8u) << "an entry gets its id when added, not on the next load";
  EXPECT_EQ(toFileText(rec), writtenAgain(rec));
}

// A bonus being filled in holds rows the loader would drop; the rows around the one typed into
// stay as they are, and nothing shifts into its place.
TEST(Settle, ARowStillBeingFilledInIsLeftAlone) {
  Json rec = loaded();
  rec["inventory"][0]["bonus"] =
      Json{{"abil",
            Json::array({Json{{"k", ""}, {"mode", "add"}, {"v", 0}}, Json{{"k", "str"}, {"mode", "add"}, {"v", 2}}})}};
  ASSERT_TRUE(setPath(rec, "inventory.0.bonus.abil.0.v", 3));
  settle(rec, "inventory.0.bonus.abil.0.v");
  const Json& rows = rec["inventory"][0]["bonus"]["abil"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["v"], 3);
  EXPECT_EQ(rows[0]["k"], "");
  EXPECT_EQ(rows[1]["v"], 2);
}

// Each top-level field is read back by the part of the loader that reads it: a loaded record's own
// parts read as themselves.
TEST(Settle, EveryPartReadsBackAsLoaded) {
  Json rec = loaded();
  rec["name"] = "Vel";
  rec["xp"] = 300;
  rec["abilities"]["str"] = 16;
  rec["initMisc"] = 2;
  rec["exhaustion"] = 1;
  rec["used"]["loh"] = 5;
  rec["profs"] = Json::array({"Shields"});
  rec["bio"]["age"] = "31";
  rec["currency"]["cr"] = 70;
  rec["settings"]["textSize"] = "large";
  rec["env"] = Json{{"deadMagic", true}};
  const LoadResult again = migrate(rec);
  ASSERT_TRUE(again.ok());
  for (std::string_view key : KNOWN_TOP) {
    std::optional<ReadPart> part = readPart(again.record, key);
    if (key == "schema" || key == "app" || key == "_extra") {
      EXPECT_FALSE(part) << key;
      continue;
    }
    ASSERT_TRUE(part) << key << " has no reader";
    const std::string name(key);
    EXPECT_EQ(part->record.contains(name), again.record.contains(name)) << key;
    if (again.record.contains(name))
      EXPECT_EQ(toCompactText(part->record[name]), toCompactText(again.record[name])) << key;
  }
}
