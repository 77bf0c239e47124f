// The loader over the seed files in fuzz/corpus/: what each layout loads as, the refusals, and the
// round trip load -> save -> load for every file.
#include "record/limits.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace vk;
namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(VK_SOURCE_DIR) / "fuzz" / "corpus";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

LoadResult load(const std::string& file) { return readRecordText(readFile(kCorpus / file)); }

std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> k;
  for (auto it = j.begin(); it != j.end(); ++it) k.push_back(it.key());
  return k;
}

// One expectation: the value at a JSON pointer of the loaded record, or that nothing is there.
struct Case {
  const char* file;
  const char* pointer;
  Json expected;  // kAbsent: the key must not exist
};
const Json kAbsent = "<absent>";

// The edge cases of each layout, as loaded from the seed files.
const std::vector<Case>& cases() {
  static const std::vector<Case> c = {
      // First layout: flat fields, Hit Dice text, death-save flags, the armour row by base AC.
      {"layout1-vect.json", "/species", "Vect"},
      {"layout1-vect.json", "/level", 5},
      {"layout1-vect.json", "/hd", Json{{"size", 10}, {"total", 5}, {"left", 4}}},
      {"layout1-vect.json", "/death", Json{{"s", 2}, {"f", 1}}},
      // The armour row of base AC 12 and the shield tick are read, then become equipped items.
      {"layout1-vect.json", "/armour",
       Json{{"id", ""}, {"shield", false}, {"misc", 1}, {"useEmbedded", true}, {"notes", "Old jacket"}}},
      {"layout1-vect.json", "/hp", Json{{"max", 44}, {"cur", 31}, {"temp", 3}, {"bonusApplied", 0}}},
      {"layout1-vect.json", "/speedBase", 30},
      {"layout1-vect.json", "/skillProf/Athletics", true},
      {"layout1-vect.json", "/skillProf/Piloting", true},
      {"layout1-vect.json", "/skillExp/Stealth", true},
      {"layout1-vect.json", "/skillExp/Athletics", false},
      {"layout1-vect.json", "/skillProf/Basket Weaving", kAbsent},
      {"layout1-vect.json", "/prepared", Json{"Bless", "Shield of Faith", "Aid"}},
      {"layout1-vect.json", "/currency/cr", 120},
      {"layout1-vect.json", "/currency/gp", 3},
      {"layout1-vect.json", "/bio/age", "31"},
      {"layout1-vect.json", "/bio/backstory", "Raised on a freighter."},
      {"layout1-vect.json", "/bio/treasure", "A brass key"},
      {"layout1-vect.json", "/resources/0/name", "Lucky"},
      {"layout1-vect.json", "/resources/0/cur", 2},
      {"layout1-vect.json", "/resources/1/name", "Resource"},
      {"layout1-vect.json", "/resources/2/name", "Ki"},
      {"layout1-vect.json", "/resources/2/cur", 2},
      {"layout1-vect.json", "/resources/2/max", 5},
      {"layout1-vect.json", "/resources/2/note", "Imported point pool."},
      {"layout1-vect.json", "/inventory/0/qty", 1},
      {"layout1-vect.json", "/inventory/0/wt", 10},
      {"layout1-vect.json", "/inventory/1/eq", true},
      {"layout1-vect.json", "/inventory/1/notes", "Three uses"},
      {"layout1-vect.json", "/inventory/2/name", "Ring of Warding"},
      {"layout1-vect.json", "/inventory/2/cat", "Wondrous"},
      {"layout1-vect.json", "/inventory/2/attuned", true},
      {"layout1-vect.json", "/inventory/2/acBonus", 1},
      {"layout1-vect.json", "/inventory/2/notes", "Imported attunement slot."},
      {"layout1-vect.json", "/inventory/3/name", "Tactical Nanofiber Vest"},
      {"layout1-vect.json", "/inventory/3/base", "Tactical Nanofiber Vest"},
      {"layout1-vect.json", "/inventory/3/eq", true},
      {"layout1-vect.json", "/inventory/4/name", "Shield"},
      {"layout1-vect.json", "/inventory/4/eq", true},
      {"layout1-vect.json", "/inventory/5", kAbsent},  // slots without a name add nothing
      {"layout1-vect.json", "/feats/1/name", "Old Guard"},
      {"layout1-vect.json", "/effects/0/name", "Old Guard"},
      {"layout1-vect.json", "/effects/0/source", "Feat / trait"},
      {"layout1-vect.json", "/effects/0/ac", 1},
      {"layout1-vect.json", "/effects/0/dmgFlat", 2},
      {"layout1-vect.json", "/effects/0/note", "+1 AC"},
      {"layout1-vect.json", "/effects/1", kAbsent},
      {"layout1-vect.json", "/ship/size", "Scout"},
      {"layout1-vect.json", "/ship/vkClass", 9},
      {"layout1-vect.json", "/ship/mhpMax", 300},
      {"layout1-vect.json", "/ship/notes", "Leaks"},
      {"layout1-vect.json", "/ship/weapons/0/kind", "Fore"},
      {"layout1-vect.json", "/ship/weapons/0/ammo", kAbsent},
      {"layout1-vect.json", "/ship/weapons/1/ammo", 4},
      {"layout1-vect.json", "/ship/systems/0/notes", "Imported HP: 20"},
      {"layout1-vect.json", "/ship/systems/1/notes", "Works"},
      {"layout1-vect.json", "/ship/crew/0/role", "Pilot"},
      {"layout1-vect.json", "/_extra", Json{{"conditions", Json{"Poisoned"}}}},
      {"layout1-hd-spaces.json", "/hd", Json{{"size", 8}, {"total", 3}, {"left", 3}}},
      {"layout1-hd-spaces.json", "/death/f", 2},
      {"layout1-hd-spaces.json", "/hp/cur", 20},  // no current HP in the file: starts full
      {"layout1-hd-spaces.json", "/armour/id", ""},
      {"layout1-hd-spaces.json", "/currency", Json{{"cr", 0}, {"pp", 1}, {"gp", 0}, {"ep", 2}, {"sp", 3}, {"cp", 4}}},
      {"layout1-hd-spaces.json", "/className", "Gadgeteer"},
      // Second layout: lists of ticks, older list names, attack field names.
      {"layout2-lists.json", "/death", Json{{"s", 2}, {"f", 0}}},
      {"layout2-lists.json", "/prepared", Json{"Bless", "Cure Wounds"}},
      {"layout2-lists.json", "/slots", Json{{"1", 2}, {"2", 1}, {"3", 0}, {"4", 0}, {"5", 0}}},
      {"layout2-lists.json", "/saveProf",
       Json{{"str", true}, {"dex", false}, {"con", false}, {"int", false}, {"wis", true}, {"cha", false}}},
      {"layout2-lists.json", "/hp/cur", 12},
      {"layout2-lists.json", "/hp/temp", 4},
      {"layout2-lists.json", "/hd", Json{{"size", 8}, {"total", 7}, {"left", 7}}},
      {"layout2-lists.json", "/conc/spell", "Bless"},
      {"layout2-lists.json", "/attacks/0/abil", "str"},
      {"layout2-lists.json", "/attacks/0/dice", "1d8"},
      {"layout2-lists.json", "/attacks/0/type", "slashing"},
      {"layout2-lists.json", "/attacks/0/misc", 1},
      {"layout2-lists.json", "/attacks/0/dmgMisc", 2},
      {"layout2-lists.json", "/attacks/0/addMod", false},
      {"layout2-lists.json", "/attacks/0/mmod", kAbsent},
      {"layout2-lists.json", "/attacks/1/proficient", false},
      {"layout2-lists.json", "/attacks/1/mmod", true},
      {"layout2-lists.json", "/currency/gp", 2.5},
      {"layout2-lists.json", "/currency/cr", 15},
      {"layout2-lists.json", "/_extra", Json{{"turnTracker", Json{{"round", 3}}}}},
      // A feat's bonus becomes an effect with the feat's numbers only, even when it is named Bless.
      {"layout2-lists.json", "/effects/0/name", "Bless"},
      {"layout2-lists.json", "/effects/0/atk", 1},
      {"layout2-lists.json", "/effects/0/saveDice", ""},
      // Third layout: counts, grafts, gadgets, drones, the redesigned ship sections.
      {"layout3-counts.json", "/death", Json{{"s", 1}, {"f", 2}}},
      {"layout3-counts.json", "/hp/cur", 0},  // a character saved while down stays down
      {"layout3-counts.json", "/armour/custom", "kept"},
      {"layout3-counts.json", "/armour/shield", false},  // read as ticked, now the Shield item below
      {"layout3-counts.json", "/armour/id", ""},
      {"layout3-counts.json", "/effects/0/saveDice", "1d4"},
      {"layout3-counts.json", "/effects/0/active", false},
      {"layout3-counts.json", "/effects/1/name", "Effect"},
      {"layout3-counts.json", "/effects/1/dur", "1 min"},
      {"layout3-counts.json", "/effects/1/junk", kAbsent},
      {"layout3-counts.json", "/effects/0/dur", kAbsent},
      {"layout3-counts.json", "/effects/2/saveDice", ""},  // a cleared die stays cleared
      // The grafts as read, now Graft items; the worn armour and the shield follow them.
      {"layout3-counts.json", "/grafts", kAbsent},
      {"layout3-counts.json", "/inventory/0/name", "Power Arm"},
      {"layout3-counts.json", "/inventory/0/cat", "Graft"},
      {"layout3-counts.json", "/inventory/0/eq", true},
      {"layout3-counts.json", "/inventory/0/notes", "+2 Athletics"},
      {"layout3-counts.json", "/inventory/0/slot", "arm"},
      {"layout3-counts.json", "/inventory/0/bonus", Json{{"skills", Json{{"n", 2}, {"list", "Athletics"}}}}},
      {"layout3-counts.json", "/inventory/1/name", "Lens"},
      {"layout3-counts.json", "/inventory/1/eq", false},
      {"layout3-counts.json", "/inventory/1/notes", "See far"},
      {"layout3-counts.json", "/inventory/1/bonus", kAbsent},
      {"layout3-counts.json", "/inventory/2/name", "Carbonic Suit"},
      {"layout3-counts.json", "/inventory/2/eq", true},
      {"layout3-counts.json", "/inventory/3/name", "Shield"},
      {"layout3-counts.json", "/convertNotes",
       Json{"The attack \"Pistol\" wasn't linked to a weapon (no item called Swarm Pistol)."}},
      {"layout3-counts.json", "/gadg/aiSkills", Json{"Data"}},
      {"layout3-counts.json", "/gadg/macHp", nullptr},
      {"layout3-counts.json", "/gadg/extraNote", "kept"},
      {"layout3-counts.json", "/gadg/gadgets/1", Json{{"id", "g2"}, {"used", 1}, {"k", "shield"}}},
      {"layout3-counts.json", "/gadg/gadgets/0/used", 0},
      {"layout3-counts.json", "/gadg/gadgets/2", kAbsent},  // an entry without k is dropped
      {"layout3-counts.json", "/gadg/drones",
       Json{{{"hp", 10}, {"notes", ""}, {"name", "Bolt"}}, {{"hp", 4}, {"notes", "scratched"}}}},
      {"layout3-counts.json", "/gadg/used", Json{{"serum", 1}}},
      {"layout3-counts.json", "/settings/closed", Json{{"ship", Json{"hull"}}, {"character", Json{"abilities"}}}},
      {"layout3-counts.json", "/settings/panels/ship", Json{{"order", Json{"map"}}, {"pinned", Json::array()}}},
      {"layout3-counts.json", "/settings/trackWeight", true},
      {"layout3-counts.json", "/settings/textSize", "large"},
      // Current layout: unknown fields kept, the Oath of the Sun, trailing fields.
      {"layout4-unknown.json", "/_extra",
       Json{{"fromOlder", true},
            {"turnTracker", Json{{"round", 2}, {"order", Json{"Quill", "Goblin"}}}},
            {"conditions", Json{"Blinded", "Prone"}}}},
      {"layout4-unknown.json", "/conditions", kAbsent},
      {"layout4-unknown.json", "/oath", "sun"},
      {"layout4-unknown.json", "/_rid", "r1x9"},
      {"layout4-unknown.json", "/settings/mystery", Json{{"a", 1}}},
      {"layout4-unknown.json", "/settings/trackWeight", kAbsent},
      {"layout4-unknown.json", "/convertNotes", Json{"Check your armour.", "7"}},
      {"layout4-unknown.json", "/env", Json{{"deadMagic", true}}},
      {"layout4-unknown.json", "/ship/image", "data:image/png;base64,AAAA"},
      {"layout4-unknown.json", "/ship/palette", Json{{"a", "#12abEF"}, {"b", "#000000"}}},
      {"layout4-unknown.json", "/npcs/1", Json{{"id", "n2"}, {"name", "Ros"}, {"mood", "grim"}}},
      {"layout4-unknown.json", "/npcs/0/name", "Vell"},
      {"layout4-unknown.json", "/npcs/2", kAbsent},
      {"layout4-unknown.json", "/log", Json{"Session one", Json{{"t", 1}}}},
      {"layout4-unknown.json", "/grafts", kAbsent},
      {"layout4-saved.json", "/oath", "sun"},
      {"layout4-saved.json", "/subclass", ""},
      // Odd values: wrong kinds, out of range, a repeated key, 1e999, non-ASCII names.
      {"odd-types.json", "/name", "Zoë Null"},
      {"odd-types.json", "/player", ""},
      {"odd-types.json", "/level", 1},
      {"odd-types.json", "/xp", 0},
      {"odd-types.json", "/abilities",
       Json{{"str", 18}, {"dex", 0}, {"con", 9007199254740991LL}, {"int", -1}, {"wis", 0}, {"cha", 10}}},
      {"odd-types.json", "/abilitySwap", Json{"str", "pie"}},  // any pair is kept as read
      {"odd-types.json", "/skillProf/Stealth", true},
      {"odd-types.json", "/profs", Json::array()},
      {"odd-types.json", "/hp", Json{{"max", 40}, {"cur", 40}, {"temp", -2}, {"bonusApplied", 0}}},
      {"odd-types.json", "/hd/total", 1},
      {"odd-types.json", "/death", Json{{"s", 3}, {"f", 0}}},
      {"odd-types.json", "/exhaustion", 6},
      {"odd-types.json", "/attacks/0/misc", 2},
      {"odd-types.json", "/attacks/0/proficient", false},
      {"odd-types.json", "/attacks/1", kAbsent},
      {"odd-types.json", "/effects", Json::array()},
      {"odd-types.json", "/inventory/0/qty", 0},
      {"odd-types.json", "/inventory/1", kAbsent},
      {"odd-types.json", "/slots", Json{{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}}},
      {"odd-types.json", "/ship/vkClass", 1},
      {"odd-types.json", "/ship/recharges", 2},
      {"odd-types.json", "/ship/expS", 3},
      {"odd-types.json", "/ship/palette", kAbsent},
      {"odd-types.json", "/ship/image", kAbsent},
      {"odd-types.json", "/settings/textSize", "normal"},
      {"odd-types.json", "/log", Json::array()},
      {"odd-types.json", "/custom/play/0/title", "Hi"},
      {"odd-types.json", "/custom/gear", Json::array()},
      {"odd-types.json", "/_extra", Json{{"\xF0\x9D\x94\x98nknown key", "kept"}}},
  };
  return c;
}

}  // namespace

TEST(Migrate, SeedFilesLoadAsExpected) {
  std::string loadedFile;
  LoadResult r;
  for (const Case& c : cases()) {
    if (loadedFile != c.file) {
      loadedFile = c.file;
      r = load(c.file);
      ASSERT_TRUE(r.ok()) << c.file << ": " << r.error;
    }
    Json::json_pointer ptr(c.pointer);
    if (c.expected == kAbsent) {
      EXPECT_FALSE(r.record.contains(ptr)) << c.file << " " << c.pointer << " = " << r.record.value(ptr, Json()).dump();
    } else {
      ASSERT_TRUE(r.record.contains(ptr)) << c.file << " " << c.pointer;
      EXPECT_EQ(r.record.at(ptr), c.expected) << c.file << " " << c.pointer;
    }
  }
}

// Every bounded field is held to its range on load: far above comes in at the top, far below at
// the bottom.
TEST(Migrate, BoundedFieldsLoadWithinTheirLimits) {
  for (const FieldLimit& limit : FIELD_LIMITS) {
    std::string pointer = "/" + std::string(limit.path);
    for (char& c : pointer)
      if (c == '.') c = '/';
    Json::json_pointer ptr(pointer);
    for (auto [given, want] : {std::pair{limit.hi + 50, limit.hi}, std::pair{limit.lo - 50, limit.lo}}) {
      Json src = Json::object();
      src[ptr] = given;
      LoadResult r = migrate(src);
      ASSERT_TRUE(r.ok()) << limit.path;
      EXPECT_EQ(r.record.at(ptr), want) << limit.path << " given " << given;
    }
  }
}

// abilitySwap: a list of exactly two is kept as read, whatever its letter case; anything else
// loads as no swap.
TEST(Migrate, AbilitySwapKeepsAPairAsRead) {
  struct SwapCase {
    Json given;
    Json want;
  };
  const SwapCase cases[] = {
      {Json{"STR", "dex"}, Json{"STR", "dex"}},
      {Json{"wis", "cha"}, Json{"wis", "cha"}},
      {Json{"str", "dex", "con"}, nullptr},
      {Json{"str"}, nullptr},
      {Json::array(), nullptr},
      {"str", nullptr},
      {Json{{"0", "str"}, {"1", "dex"}}, nullptr},
  };
  for (const SwapCase& c : cases) {
    LoadResult r = migrate(Json{{"abilitySwap", c.given}});
    ASSERT_TRUE(r.ok()) << c.given.dump();
    EXPECT_EQ(r.record["abilitySwap"], c.want) << c.given.dump();
  }
}

TEST(Migrate, RefusesWhatIsNotACharacter) {
  struct Refusal {
    const char* file;
    std::string_view error;
  };
  for (const Refusal& c :
       {Refusal{"not-object-number.json", NOT_A_CHARACTER}, Refusal{"not-object-list.json", NOT_A_CHARACTER},
        Refusal{"not-json.json", NOT_JSON}, Refusal{"too-deep.json", NESTED_TOO_DEEP}}) {
    LoadResult r = load(c.file);
    EXPECT_EQ(r.error, c.error) << c.file;
    EXPECT_TRUE(r.record.is_null()) << c.file;
  }
  EXPECT_EQ(migrate(Json()).error, NOT_A_CHARACTER);  // nothing stored at all
  EXPECT_EQ(migrate(Json("text")).error, NOT_A_CHARACTER);
  EXPECT_EQ(readRecordText(std::string(MAX_FILE_BYTES + 1, ' ')).error, FILE_TOO_LARGE);
}

// Every seed file that loads: saving it and loading the save gives the same file text; the source
// value is left as it was; the record is of the current layout with its keys in record order.
TEST(Migrate, RoundTripOverEverySeedFile) {
  const std::vector<std::string> order = [] {
    std::vector<std::string> k;
    for (auto name : KNOWN_TOP) k.emplace_back(name);
    return k;
  }();
  int loaded = 0;
  for (const auto& entry : fs::directory_iterator(kCorpus)) {
    std::string text = readFile(entry.path());
    std::string name = entry.path().filename().string();
    LoadResult first = readRecordText(text);
    if (!first.ok()) continue;
    ++loaded;

    Json raw = *parseJson(text);
    const Json before = raw;
    ASSERT_TRUE(migrate(raw).ok()) << name;
    EXPECT_EQ(raw, before) << name << ": migrate changed its source";

    EXPECT_EQ(first.record["schema"], 4) << name;
    EXPECT_EQ(first.record["app"], "vk-crew-cadrex") << name;
    std::vector<std::string> keys = keysOf(first.record);
    // Keys follow KNOWN_TOP's order; only the three trailing fields are optional.
    std::size_t pos = 0;
    for (const auto& k : keys) {
      while (pos < order.size() && order[pos] != k) ++pos;
      EXPECT_LT(pos, order.size()) << name << ": key out of order or unknown: " << k;
    }
    EXPECT_GE(keys.size(), 59u) << name;

    std::string t1 = toFileText(first.record);
    LoadResult second = readRecordText(t1);
    ASSERT_TRUE(second.ok()) << name << ": " << second.error;
    EXPECT_EQ(toFileText(second.record), t1) << name;
  }
  EXPECT_GE(loaded, 7);
}

// A ship weapon's catalogue price: read as a number, written after the notes, left out when 0.
TEST(Migrate, ShipWeaponCost) {
  const struct {
    Json cost;
    Json read;  // null: no cost key
  } cases[] = {{nullptr, nullptr}, {0, nullptr}, {"0", nullptr}, {"abc", nullptr},
               {500, 500},         {"400", 400}, {12.5, 12.5}};
  for (const auto& c : cases) {
    Json src = defaults();
    Json w{{"name", "Ram"}, {"notes", "Fixed"}, {"ammo", 3}};
    if (!c.cost.is_null()) w["cost"] = c.cost;
    src["ship"]["weapons"] = Json::array({w});
    LoadResult r = migrate(src);
    ASSERT_TRUE(r.ok()) << r.error;
    const Json& back = r.record["ship"]["weapons"][0];
    ASSERT_EQ(back.contains("cost"), !c.read.is_null()) << c.cost;
    if (c.read.is_null()) continue;
    EXPECT_EQ(back["cost"], c.read) << c.cost;
    std::vector<std::string> keys;
    for (const auto& [k, v] : back.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "kind", "atk", "dmg", "range", "mastery", "notes", "cost",
                                              "ammo"}));
    const std::string text = toFileText(r.record);
    EXPECT_EQ(toFileText(readRecordText(text).record), text) << "reads back the same";
  }
}

// The ship and its weapons, systems, upgrades and crew keep the fields the sheet does not know, in
// the file's order; the fields read under an older name are not kept twice. A picture or an
// ammunition count added after the load is written where the next load puts it.
TEST(Migrate, UnknownShipFieldsSurvive) {
  Json src = defaults();
  src["ship"] = Json{{"name", "Wren"},
                     {"dock", "Bay 4"},
                     {"classif", "Scout"},
                     {"weapons", Json::array({Json{{"name", "Ram"}, {"heat", 3}, {"facing", "Fore"}}})},
                     {"systems", Json::array({Json{{"name", "Sensors"}, {"hp", 20}, {"tier", "B"}}})},
                     {"upgrades", Json::array({Json{{"name", "Armour Plating"}, {"tag", Json{{"x", 1}}}}})},
                     {"crew", Json::array({Json{{"name", "Ros"}, {"pay", 40}}})},
                     {"zeta", nullptr}};
  LoadResult r = migrate(src);
  ASSERT_TRUE(r.ok()) << r.error;
  const Json& ship = r.record["ship"];
  EXPECT_EQ(ship["dock"], "Bay 4");
  EXPECT_TRUE(ship.contains("zeta"));
  EXPECT_EQ(ship["size"], "Scout");
  EXPECT_EQ(ship["weapons"][0]["heat"], 3);
  EXPECT_EQ(ship["weapons"][0]["kind"], "Fore");
  EXPECT_EQ(ship["systems"][0]["tier"], "B");
  EXPECT_EQ(ship["systems"][0]["notes"], "Imported HP: 20");
  EXPECT_EQ(ship["upgrades"][0]["tag"], Json({{"x", 1}}));
  EXPECT_EQ(ship["crew"][0]["pay"], 40);
  for (const char* read : {"classif"}) EXPECT_FALSE(ship.contains(read)) << read;
  EXPECT_FALSE(ship["weapons"][0].contains("facing"));
  EXPECT_FALSE(ship["systems"][0].contains("hp"));

  Json played = r.record;
  played["ship"]["weapons"][0]["ammo"] = 4;
  played["ship"]["image"] = "data:image/png;base64,AAAA";
  const std::string text = toFileText(played);
  LoadResult back = readRecordText(text);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(toFileText(back.record), text);

  // Other records keep their own rules: an effect still drops what it does not know.
  src["effects"] = Json::array({Json{{"name", "Bless"}, {"mood", "grim"}}});
  EXPECT_FALSE(migrate(src).record["effects"][0].contains("mood"));
}

// A feat the player has not named yet keeps its notes, numbers and increases.
// A feat with no name and nothing in it is dropped on load; one that holds what the player wrote
// (notes, an increase, a bonus) is kept under its blank name.
TEST(Migrate, FeatsWithoutANameAreDroppedUnlessTheyHoldSomething) {
  struct Case {
    const char* what;
    Json feat;
    bool kept;
  };
  const Case cases[] = {
      {"a blank feat as the sheet makes it",
       Json{{"id", "f2"}, {"name", ""}, {"category", ""}, {"notes", ""}, {"active", true}, {"src", ""}}, false},
      {"a name of spaces and a category only", Json{{"name", "  "}, {"category", "Origin"}}, false},
      {"no name key at all", Json::object(), false},
      {"notes", Json{{"name", ""}, {"notes", "from the trainer"}}, true},
      {"an older description", Json{{"desc", "old text"}}, true},
      {"an increase", Json{{"name", ""}, {"asi", Json{{"str", 1}}}}, true},
      {"a bonus", Json{{"name", ""}, {"bonus", Json{{"ac", 1}}}}, true},
      {"a named feat", Json{{"name", "Alert"}}, true},
  };
  for (const Case& c : cases) {
    Json src = defaults();
    src["feats"] = Json::array({c.feat, Json{{"name", "Tough"}}});
    LoadResult r = migrate(src);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.record["feats"].size(), c.kept ? 2u : 1u) << c.what;
    EXPECT_EQ(r.record["feats"].back()["name"], "Tough") << c.what;
  }
}

// A file the sheet wrote loads and saves to exactly the same text: no key added, none dropped.
TEST(Migrate, SavedFileIsWrittenBackUnchanged) {
  std::string text = readFile(kCorpus / "layout4-saved.json");
  LoadResult r = readRecordText(text);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(toFileText(r.record), text);
}

// Depth: a record may nest 256 levels. An unknown top-level field moves one level down into
// _extra, so one that already sits at the limit is refused rather than written unreadable.
TEST(Migrate, NestingLimit) {
  auto nest = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  // {"_extra": {"deep": [[...]]}}: 1 + 1 + levels.
  EXPECT_TRUE(readRecordText("{\"_extra\": {\"deep\": " + nest(254) + "}}").ok());
  EXPECT_EQ(readRecordText("{\"_extra\": {\"deep\": " + nest(255) + "}}").error, NESTED_TOO_DEEP);
  EXPECT_TRUE(readRecordText("{\"deep\": " + nest(254) + "}").ok());
  EXPECT_EQ(readRecordText("{\"deep\": " + nest(255) + "}").error, NESTED_TOO_DEEP);
  LoadResult ok = readRecordText("{\"deep\": " + nest(254) + "}");
  EXPECT_TRUE(readRecordText(toFileText(ok.record)).ok());
  // The refusal says what is true of every refused file, one of exactly 256 levels included.
  for (const std::string& file : {"{\"deep\": " + nest(255) + "}", "{\"_extra\": " + nest(256) + "}"})
    EXPECT_EQ(readRecordText(file).error,
              "That file nests its data too deeply \u2014 the sheet keeps at most 256 levels.")
        << file.size();
}

TEST(ImportText, ParsesLikeABrowser) {
  // A repeated key keeps its first place and its last value, in small objects and in big ones
  // (which the parser indexes).
  std::string big = "{";
  for (int i = 0; i < 40; ++i) big += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  big += "\"k3\": \"again\"}";
  auto j = parseJson(big);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->size(), 40u);
  EXPECT_EQ((*j)["k3"], "again");
  EXPECT_EQ(keysOf(*j)[3], "k3");
  auto small = parseJson(R"({"a": 1, "b": 2, "a": 3})");
  ASSERT_TRUE(small);
  EXPECT_EQ(keysOf(*small), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ((*small)["a"], 3);

  // Numbers beyond a double read as null (a browser reads Infinity and writes null); strings that
  // look like such numbers are left alone.
  auto inf = parseJson(R"({"a": 1e999, "b": [-1e400, 2], "c": "1e999", "d": 1)" + std::string(400, '0') + "}");
  ASSERT_TRUE(inf);
  EXPECT_EQ(*inf, (Json{{"a", nullptr}, {"b", Json{nullptr, 2}}, {"c", "1e999"}, {"d", nullptr}}));
  EXPECT_FALSE(parseJson("{\"a\": 1e999"));
  EXPECT_EQ(parseJsonChecked(std::string(300, '[') + std::string(300, ']')).fault, ParseFault::TooDeep);
  EXPECT_EQ(parseJsonChecked("[1,").fault, ParseFault::NotJson);
}

// A stable character reads back stable; the flag is written only while it holds.
TEST(Migrate, StableReadsBack) {
  for (const auto& [death, stable] : {std::pair{Json{{"s", 0}, {"f", 0}, {"stable", true}}, true},
                                      std::pair{Json{{"s", 0}, {"f", 1}, {"stable", false}}, false},
                                      std::pair{Json{{"s", 1}}, false}}) {
    Json src = defaults();
    src["death"] = death;
    LoadResult r = migrate(src);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.record["death"].contains("stable"), stable) << death;
  }
}

// The marked conditions: texts only, each once, unknown names kept; an empty or odd list leaves no
// field, and an older file's `conditions` stays in _extra.
TEST(Migrate, ActiveConditions) {
  const struct {
    const char* why;
    Json given;
    Json read;  // null: no field
  } cases[] = {
      {"a plain list", Json{"Poisoned", "Prone"}, Json{"Poisoned", "Prone"}},
      {"duplicates, non-texts and blanks dropped, unknown kept",
       Json{"Poisoned", 3, nullptr, "Poisoned", Json{{"name", "Prone"}}, "", "  ", "Slimed", Json{"Prone"}},
       Json{"Poisoned", "Slimed"}},
      {"empty", Json::array(), Json()},
      {"a text, not a list", "Poisoned", Json()},
      {"an object", Json{{"Poisoned", true}}, Json()},
  };
  for (const auto& c : cases) {
    Json src = defaults();
    src["activeConditions"] = c.given;
    LoadResult r = migrate(src);
    ASSERT_TRUE(r.ok()) << r.error;
    if (c.read.is_null()) EXPECT_FALSE(r.record.contains("activeConditions")) << c.why;
    else EXPECT_EQ(r.record["activeConditions"], c.read) << c.why;
    EXPECT_TRUE(r.record["_extra"].empty()) << c.why << ": a known name never goes to _extra";
  }

  Json old = defaults();
  old["conditions"] = Json{"Poisoned"};
  LoadResult r = migrate(old);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.record.contains("activeConditions"));
  EXPECT_EQ(r.record["_extra"], (Json{{"conditions", Json{"Poisoned"}}}));
}

// Written after env, as the last field, and read back to the same text.
TEST(Migrate, ActiveConditionsRoundTrip) {
  Json src = defaults();
  src["activeConditions"] = Json{"Restrained", "Grappled", "Hexed"};
  src["env"] = Json{{"deadMagic", true}};  // in the file after the conditions: the record puts it first
  LoadResult r = migrate(src);
  ASSERT_TRUE(r.ok()) << r.error;
  const std::string text = toFileText(r.record);
  const std::size_t env = text.find("\n  \"env\": "), marked = text.find("\n  \"activeConditions\": ");
  ASSERT_NE(marked, std::string::npos);
  EXPECT_LT(env, marked);
  EXPECT_EQ(text.substr(text.size() - 6), "\n  ]\n}") << "the last field";
  LoadResult again = readRecordText(text);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(toFileText(again.record), text);
}

// The Prone a drop to 0 hit points brought reads back, so healing after a reload still takes it off.
TEST(Migrate, FellProneReadsBack) {
  for (const auto& [death, kept] : {std::pair{Json{{"s", 0}, {"f", 1}, {"fellProne", true}}, true},
                                    std::pair{Json{{"s", 0}, {"f", 0}, {"fellProne", false}}, false},
                                    std::pair{Json{{"s", 0}}, false}}) {
    Json src = defaults();
    src["death"] = death;
    LoadResult r = migrate(src);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.record["death"].contains("fellProne"), kept) << death;
  }
}
