/*
 * Pins down the exact JSON a record takes in memory and in its file: which keys appear, in what
 * order, and how loose input becomes stored values. Table-driven tests parse small JSON texts,
 * pass them through normItem, cleanBonus or cleanAsi and compare the results. Others start from a
 * fresh defaults() record and check its keys or the text from toFileText and toCompactText. The
 * Numbers tests cover the number reading and formatting helpers on their own. Each test builds its
 * own data, so the tests can run in any order.
 */
#include "common/num.hpp"
#include "record/record.hpp"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace vk;

namespace {

// Returns the keys in iteration order. The order checks below depend on Json keeping insertion
// order; with a sorted object type "_extra" would come ahead of "schema" and they would fail.
std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> k;
  for (auto it = j.begin(); it != j.end(); ++it) k.push_back(it.key());
  return k;
}

}  // namespace

TEST(Record, NewRecordFileTextKeyOrder) {
  Json r = defaults();
  auto k = keysOf(r);
  // Stops the test on a wrong size, because the checks below index up to k[58].
  ASSERT_EQ(k.size(), 59u);
  EXPECT_EQ((std::vector<std::string>{k[0], k[1], k[2], k[3]}),
            (std::vector<std::string>{"schema", "app", "_rid", "name"}));
  EXPECT_EQ(k[57], "settings");
  EXPECT_EQ(k[58], "_extra");
  // Every default field is known, in KNOWN_TOP's order, followed by the three trailing fields.
  for (std::size_t i = 0; i < k.size(); ++i) EXPECT_EQ(k[i], KNOWN_TOP[i]) << i;
  // These names have a fixed place in KNOWN_TOP but are absent from a new record, so they begin at
  // 59, the size of the default key list.
  EXPECT_EQ(KNOWN_TOP[59], "grafts");
  EXPECT_EQ(KNOWN_TOP[60], "convertNotes");
  EXPECT_EQ(KNOWN_TOP[61], "env");
  EXPECT_EQ(KNOWN_TOP[62], "activeConditions");

  std::string text = toFileText(r);
  // rfind with position 0 can match only at the start of the text, so a result of 0 means the text
  // begins with this header.
  EXPECT_EQ(text.rfind("{\n  \"schema\": 4,\n  \"app\": \"vk-crew-cadrex\",\n  \"_rid\": \"\",\n  \"name\": \"\",", 0),
            0u);
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.find("\n  \"settings\": {\n    \"textSize\": \"normal\""), std::string::npos);
  // The expected ending is 17 characters long, counting its two newlines, so a newline added after
  // the closing brace would fail here too.
  EXPECT_EQ(text.substr(text.size() - 17), "\n  \"_extra\": {}\n}");
}

TEST(Record, NestedDefaults) {
  Json r = defaults();
  EXPECT_EQ(keysOf(r["skillProf"]).size(), 21u);
  EXPECT_EQ(keysOf(r["skillProf"])[4], "Data");
  EXPECT_EQ(keysOf(r["skillExp"])[20], "Technology");
  EXPECT_EQ(r["saveProf"],
            (Json{{"str", false}, {"dex", false}, {"con", false}, {"int", false}, {"wis", true}, {"cha", true}}));
  EXPECT_EQ(keysOf(r["gadg"]).front(), "sub");
  EXPECT_EQ(keysOf(r["gadg"]).back(), "used");
  EXPECT_EQ(r["gadg"]["visor"], "Darkvision");
  EXPECT_TRUE(r["gadg"]["macHp"].is_null());
  EXPECT_EQ(keysOf(r["ship"]).size(), 26u);
  EXPECT_EQ(keysOf(r["ship"]).back(), "crew");
  EXPECT_EQ(keysOf(r["bio"]).back(), "treasure");
  EXPECT_EQ(keysOf(r["custom"]),
            (std::vector<std::string>{"play", "character", "class", "feats", "spells", "gear", "ship", "journal"}));
  // Asked with contains because r["settings"]["trackWeight"] on a non-const record would add the
  // key as null.
  EXPECT_FALSE(r["settings"].contains("trackWeight"));
  EXPECT_TRUE(r["portrait"].is_null());
  EXPECT_TRUE(r["abilitySwap"].is_null());
}

TEST(Record, NonAsciiWrittenAsItselfAndCompactForm) {
  Json r = defaults();
  r["name"] = "Zoë · Null";
  EXPECT_NE(toFileText(r).find("\"name\": \"Zoë · Null\""), std::string::npos);
  std::string compact = toCompactText(r);
  EXPECT_EQ(compact.find('\n'), std::string::npos);
  EXPECT_EQ(compact.rfind("{\"schema\":4,\"app\":\"vk-crew-cadrex\",", 0), 0u);
  EXPECT_EQ(*parseJson(compact), r);
}

TEST(Record, InvalidUtf8IsReplacedNotThrown) {
  Json r = defaults();
  // The literal is split because a hex escape takes in every hex digit that follows: "\xffb" would
  // be read as one escape, not as the byte FF and then b.
  r["name"] = std::string(
      "a\xff"
      "b");
  std::string t;
  EXPECT_NO_THROW(t = toFileText(r));
  // EF BF BD is U+FFFD in UTF-8. The one bad byte becomes one replacement character, and the
  // letters on both sides survive.
  EXPECT_NE(t.find("a\xEF\xBF\xBD"
                   "b"),
            std::string::npos);
}

// One normItem case, with input and expectation as JSON text. keyCount is the exact size of the
// result, which catches a stray key that the subset comparison would miss.
struct ItemCase {
  const char* what;
  const char* in;
  const char* expectSubset;  // every key here must match exactly
  std::size_t keyCount;
};

// An item has 15 fixed keys, and optional ones are added only when they hold something. In "extras
// in order", rech, ref, base, plus, upgraded and in make 15 + 6 = 21, while the empty magic text
// is left out. A plus of 0.4 is cut to 0 and then dropped, so that case stays at 15.
TEST(Record, NormItemCases) {
  const ItemCase cases[] = {
      {"rope with text weight", R"({"name":"Rope","weight":"10"})",
       R"({"name":"Rope","cat":"Gear","qty":1,"wt":10,"cost":0,"eq":false,"notes":""})", 15},
      {"empty qty", R"({"qty":""})", R"({"qty":1})", 15},
      {"negative qty", R"({"qty":-2})", R"({"qty":0})", 15},
      {"text qty", R"({"qty":"3"})", R"({"qty":3})", 15},
      {"fractional qty cut", R"({"qty":2.9})", R"({"qty":2})", 15},
      {"null qty", R"({"qty":null})", R"({"qty":1})", 15},
      {"old names", R"({"category":"Armour","equipped":true,"requiresAttunement":1,"ac_bonus":"2","info":"old"})",
       R"({"cat":"Armour","eq":true,"attuneReq":true,"acBonus":2,"notes":"old"})", 15},
      {"cat beats category", R"({"cat":"Weapon","category":"Gear"})", R"({"cat":"Weapon"})", 15},
      {"empty bonus kept empty", R"({"bonus":{}})", R"({"bonus":{}})", 16},
      {"bonus not an object ignored", R"({"bonus":[1]})", R"({})", 15},
      {"extras in order",
       R"({"in":"x1","plus":"2","rech":6,"ref":"srd:ring","upgraded":true,"base":"Longsword","magic":""})",
       R"({"rech":"6","ref":"srd:ring","base":"Longsword","plus":2,"upgraded":true,"in":"x1"})", 21},
      {"zero plus dropped", R"({"plus":0.4})", R"({})", 15},
      {"decimal weight kept", R"({"wt":0.5,"cost":"12 cr"})", R"({"wt":0.5,"cost":12})", 15},
      {"id kept", R"({"id":"abc"})", R"({"id":"abc"})", 15},
      {"unknown keys dropped", R"({"foo":1,"name":"X"})", R"({"name":"X"})", 15},
  };
  for (const auto& c : cases) {
    Json out = normItem(*parseJson(c.in));
    // The size is checked before the lookups below, since out[key] adds a null entry when the key
    // is missing.
    EXPECT_EQ(out.size(), c.keyCount) << c.what << ": " << out.dump();
    Json want = *parseJson(c.expectSubset);
    for (auto it = want.begin(); it != want.end(); ++it)
      EXPECT_EQ(out[it.key()], it.value()) << c.what << " key " << it.key();
    auto k = keysOf(out);
    // The fixed keys come first and in this order, whatever order the input used and whichever
    // optional keys follow.
    EXPECT_EQ(std::vector<std::string>(k.begin(), k.begin() + 15),
              (std::vector<std::string>{"id", "name", "cat", "qty", "wt", "cost", "eq", "attuneReq", "attuned",
                                        "acBonus", "charges", "chargesMax", "ammo", "container", "notes"}))
        << c.what;
  }
  // The input names "in" first and "bonus" last, yet the result has them the other way round:
  // optional keys follow the normaliser's own order.
  Json extras = normItem(*parseJson(R"({"in":"x1","plus":2,"rech":"dawn","upgraded":true,"bonus":{"ac":1}})"));
  auto k = keysOf(extras);
  EXPECT_EQ(std::vector<std::string>(k.begin() + 15, k.end()),
            (std::vector<std::string>{"bonus", "rech", "plus", "upgraded", "in"}));
  // An item without an id is given a new one of 8 characters, while the "id kept" case shows that
  // an existing id is left alone.
  EXPECT_EQ(normItem(Json{{"name", "a"}})["id"].get<std::string>().size(), 8u);
}

// Zero bonuses are dropped and numeric text is read as a number. A skills entry with n 0 survives
// only if another flag such as half gives it meaning. Of the five abil rows in the long case two
// remain: "luck" is not an ability, "mul" is not an accepted mode, and adding 0 changes nothing. A
// list or map left empty by this is removed as well.
TEST(Record, CleanBonusCases) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"ac":0,"atk":"2","skills":{"n":0,"list":"Stealth"}})", R"({"atk":2})"},
      {R"({"skills":{"n":0,"half":true,"list":"Stealth"}})", R"({"skills":{"n":0,"half":true,"list":"Stealth"}})"},
      {R"({"skills":{"n":2}})", R"({"skills":{"n":2,"list":""}})"},
      {R"({"skills":{"n":1,"list":"Data","unskilledOnly":true}})",
       R"({"skills":{"n":1,"list":"Data","unskilledOnly":true}})"},
      {R"({"senses":"Darkvision 60","ac":1,"check":"-1","dmgDice":"1d4"})",
       R"({"ac":1,"check":-1,"dmgDice":"1d4","senses":"Darkvision 60"})"},
      {R"({"abil":[{"k":"str","mode":"set","v":19},{"k":"luck","mode":"add","v":1},{"k":"dex","mode":"mul","v":2},{"k":"con","mode":"add","v":0},{"k":"wis","mode":"add","v":"2","max":20}]})",
       R"({"abil":[{"k":"str","mode":"set","v":19},{"k":"wis","mode":"add","v":2,"max":20}]})"},
      {R"({"abil":[{"k":"luck","mode":"add","v":1}]})", R"({})"},
      {R"({"saveAb":{"cha":1,"str":"2","dex":0,"zzz":4}})", R"({"saveAb":{"str":2,"cha":1}})"},
      {R"({"saveAb":{"dex":0}})", R"({})"},
      {R"("not an object")", R"({})"},
      {R"({"hpMax":2.7,"speed":-10.2})", R"({"speed":-10,"hpMax":2})"},
  };
  for (const auto& [in, want] : cases) {
    Json out = cleanBonus(*parseJson(in));
    // Comparing dumped text makes key order count, and also tells a whole 2 from 2.0.
    EXPECT_EQ(out.dump(), parseJson(want)->dump()) << in;
  }
}

TEST(Record, CleanAsiCases) {
  // Abilities come out in a fixed order, so str precedes cha although the input has cha first; the
  // zero and the unknown "luck" are dropped.
  EXPECT_EQ(cleanAsi(*parseJson(R"({"cha":1,"str":"2","dex":0,"luck":3})")).dump(), R"({"str":2,"cha":1})");
  EXPECT_EQ(cleanAsi(Json::array()).dump(), "{}");
}

TEST(Record, UidIsShortBase36AndDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < 20000; ++i) {
    std::string id = uid();
    ASSERT_LE(id.size(), 8u);
    ASSERT_FALSE(id.empty());
    for (char c : id) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << id;
    seen.insert(id);
  }
  // The set swallows duplicates, so a full count means no id repeated. If ids are spread evenly
  // over 36^8 values, about 2.8 trillion, the roughly 200 million pairs among 20000 draws give a
  // chance repeat in about one run in 14000.
  EXPECT_EQ(seen.size(), 20000u);
}

// Text is read up to where it stops being a number: "3 lb" gives 3, and "1e" gives 1 because the
// exponent has no digits. Values that are not finite, such as "1e999", give 0, as do booleans,
// null and arrays.
TEST(Numbers, LenientReading) {
  const std::pair<Json, double> cases[] = {
      {Json("3 lb"), 3},   {Json(" -2.5x"), -2.5}, {Json(".5"), 0.5},  {Json("abc"), 0},   {Json(""), 0},
      {Json("1e3"), 1000}, {Json("1e"), 1},        {Json("-"), 0},     {Json("+4"), 4},    {Json(true), 0},
      {Json(nullptr), 0},  {Json::array({5}), 0},  {Json(7.25), 7.25}, {Json("1e999"), 0}, {Json("Infinity"), 0},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(num(in), want) << in.dump();
  EXPECT_EQ(int_(Json("-3.9")), -3);
  EXPECT_EQ(int_(Json(3.9)), 3);
  // A double beyond the range of long long is held at the limit, since casting it directly would
  // be undefined behaviour.
  EXPECT_EQ(int_(1e300), std::numeric_limits<long long>::max());
}

// The modifier is half of score minus 10, rounded down: 9 gives -1, where plain integer division
// of -1 by 2 would give 0. sMod writes negatives with the minus sign U+2212, plus with an ASCII
// hyphen.
TEST(Numbers, Texts) {
  const std::tuple<long long, long long, const char*, const char*> mods[] = {
      {10, 0, "+0", "+0"},      {11, 0, "+0", "+0"}, {9, -1, "\u22121", "-1"}, {8, -1, "\u22121", "-1"},
      {1, -5, "\u22125", "-5"}, {20, 5, "+5", "+5"}, {30, 10, "+10", "+10"},   {0, -5, "\u22125", "-5"},
  };
  for (const auto& [score, m, s, p] : mods) {
    EXPECT_EQ(mod(score), m) << score;
    EXPECT_EQ(sMod(m), s) << score;
    EXPECT_EQ(plus(m), p) << score;
  }
  EXPECT_EQ(ord(1), "1st");
  EXPECT_EQ(ord(2), "2nd");
  EXPECT_EQ(ord(3), "3rd");
  EXPECT_EQ(ord(4), "4th");
  EXPECT_EQ(ord(11), "11th");
  EXPECT_EQ(ord(21), "21th");
  EXPECT_EQ(clamp(27LL, 1LL, 20LL), 20);
}

// Garbage thrown at the lenient readers: any JSON value must give a record of the right shape.
TEST(Record, GarbageNeverThrows) {
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937 rng(1234);
  std::function<Json(int)> gen = [&](int depth) -> Json {
    // Past depth 4 only the six scalar cases can be drawn, which ends the recursion.
    switch (rng() % (depth > 4 ? 6 : 8)) {
      case 0:
        return nullptr;
      case 1:
        return rng() % 2 == 0;
      case 2:
        return static_cast<double>(static_cast<int>(rng())) / 7.0;
      case 3:
        // Gives -1e308, 0 or 1e308, finite values far outside any integer type.
        return 1e308 * ((rng() % 3) - 1.0);
      case 4:
        return std::string(rng() % 5, static_cast<char>('0' + rng() % 60));
      case 5:
        return "NaN";
      case 6: {
        Json a = Json::array();
        for (int i = rng() % 4; i > 0; --i) a.push_back(gen(depth + 1));
        return a;
      }
      default: {
        // Names the cleaners look for, so that garbage lands in fields they read. The modulo below
        // must match this list's length of 19.
        static const char* keys[] = {"qty", "wt",   "id",     "name", "bonus", "abil", "k",    "mode", "v",  "skills",
                                     "n",   "half", "saveAb", "str",  "plus",  "in",   "list", "max",  "cat"};
        Json o = Json::object();
        for (int i = rng() % 6; i > 0; --i) o[keys[rng() % 19]] = gen(depth + 1);
        return o;
      }
    }
  };
  for (int i = 0; i < 3000; ++i) {
    Json v = gen(0);
    Json item, bonus, asi;
    ASSERT_NO_THROW(item = normItem(v)) << v.dump();
    ASSERT_NO_THROW(bonus = cleanBonus(v)) << v.dump();
    ASSERT_NO_THROW(asi = cleanAsi(v)) << v.dump();
    ASSERT_GE(item.size(), 15u);
    // Whatever was in qty, even an object or a huge number, the stored quantity is an integer.
    ASSERT_TRUE(item["qty"].is_number_integer());
    ASSERT_TRUE(bonus.is_object());
    ASSERT_NO_THROW(toFileText(item));
  }
}

// A trailing field set later keeps record order: env goes before the conditions marked already.
TEST(Record, PutTopKeepsTrailingOrder) {
  Json r = defaults();
  // The three fields are put in a different order from the one expected below, so appending each
  // at the end would fail.
  putTop(r, "activeConditions", Json{"Prone"});
  putTop(r, "env", Json{{"deadMagic", true}});
  putTop(r, "convertNotes", Json{"note"});
  std::vector<std::string> k = keysOf(r);
  EXPECT_EQ((std::vector<std::string>(k.end() - 4, k.end())),
            (std::vector<std::string>{"_extra", "convertNotes", "env", "activeConditions"}));
  putTop(r, "env", Json{{"deadMagic", false}});  // replaced where it stands
  EXPECT_EQ(keysOf(r), k);
  EXPECT_EQ(r["env"]["deadMagic"], false);
}
