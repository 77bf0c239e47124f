// The local store's keys and helpers, the roster's store, and the file-name and path rules.
#include "record/files.hpp"
#include "record/record.hpp"
#include "record/roster.hpp"
#include "record/store.hpp"
#include "support/fake_host.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::FakeHost;

namespace {
// Builds a record on top of defaults(). With no second argument _rid stays empty, so ownerKey
// falls back to the name.
Json named(const char* name, const char* rid = "") {
  Json r = defaults();
  r["name"] = name;
  r["_rid"] = rid;
  return r;
}
}  // namespace

TEST(Store, ProbeAndSaveLocal) {
  FakeHost ok;
  EXPECT_TRUE(probeStore(ok));
  EXPECT_TRUE(ok.store.empty()) << "the probe leaves nothing behind";
  FakeHost broken;
  broken.storeBroken = true;
  // A host whose store refuses writes is told apart by the probe's result alone.
  EXPECT_FALSE(probeStore(broken));

  Json rec = named("Beacon");
  // The second argument says whether the store works. False gives NoStorage and leaves the store
  // untouched, although this fake host would have accepted the write.
  EXPECT_EQ(saveLocal(ok, false, rec), SaveResult::NoStorage);
  EXPECT_TRUE(ok.store.empty());
  EXPECT_EQ(saveLocal(ok, true, rec), SaveResult::Written);
  EXPECT_EQ(ok.store.at("vk_cadrex_v3"), toCompactText(rec));
  EXPECT_EQ(ok.store.at("vk_cadrex_v3").find('\n'), std::string::npos);

  // The name grows from 6 to 100 characters, 94 more, while the quota leaves only 20 above the
  // value already stored, so the second save has to fail.
  ok.quota = ok.store.at("vk_cadrex_v3").size() + 20;
  rec["name"] = std::string(100, 'x');
  EXPECT_EQ(saveLocal(ok, true, rec), SaveResult::Failed);
  EXPECT_NE(ok.store.at("vk_cadrex_v3").find("Beacon"), std::string::npos) << "a failed write keeps the old value";
}

TEST(Store, OwnerKeys) {
  EXPECT_EQ(ownerKey(named("Beacon", "ab12")), "ab12");
  // Without an id the key is built from the name, behind a "name:" prefix that marks it as a name.
  // An empty name still gives a usable key, "name:".
  EXPECT_EQ(ownerKey(named("Beacon")), "name:Beacon");
  EXPECT_EQ(ownerKey(named("")), "name:");
  Json numeric = named("Beacon");
  numeric["_rid"] = 42;
  EXPECT_EQ(ownerKey(numeric), "name:Beacon") << "only a text id counts";
  // The key is "vk_preconvert_" followed by what ownerKey gives. Names go in unchanged, letters
  // outside ASCII included.
  EXPECT_EQ(preconvertKey(named("Beacon", "ab12")), "vk_preconvert_ab12");
  EXPECT_EQ(preconvertKey(named("Zoë")), "vk_preconvert_name:Zoë");
}

TEST(Store, KeepPreconvert) {
  struct Case {
    const char* what;
    const char* text;
    bool kept;
    const char* key;  // where it lands, or null
  };
  // Only an object in a layout older than 4 is worth keeping. A missing schema or one written as
  // text, such as "2", counts as old, while 4 and above do not.
  const Case cases[] = {
      {"not JSON", "{nope", false, nullptr},
      {"not an object", "[1,2]", false, nullptr},
      {"current layout", R"({"schema":4,"name":"A"})", false, nullptr},
      {"newer layout", R"({"schema":5,"name":"A"})", false, nullptr},
      {"layout 3 by id", R"({"schema":3,"_rid":"r1","name":"A"})", true, "vk_preconvert_r1"},
      {"no schema, by name", R"({"name":"Old Timer", "race":"Vect"})", true, "vk_preconvert_name:Old Timer"},
      {"schema as text", R"({"schema":"2","name":"T"})", true, "vk_preconvert_name:T"},
  };
  for (const auto& c : cases) {
    FakeHost h;
    // The raw text goes in beside its parsed record because the stored copy must equal what was
    // read, not a rewritten form of it.
    EXPECT_EQ(keepPreconvert(h, true, c.text, readRecordText(c.text)), c.kept) << c.what;
    if (c.key) {
      // ASSERT rather than EXPECT: at() below would throw on a missing key.
      ASSERT_EQ(h.store.count(c.key), 1u) << c.what;
      EXPECT_EQ(h.store.at(c.key), c.text) << c.what << ": kept exactly as read";
    } else {
      EXPECT_TRUE(h.store.empty()) << c.what;
    }
  }

  const std::string old = R"({"name":"A","hpMax":12})";
  FakeHost h;
  h.store["vk_preconvert_name:A"] = "first copy";
  // True means that a copy exists, not that this call wrote it. The caller gets the same answer
  // whether the copy is new or from an earlier run.
  EXPECT_TRUE(keepPreconvert(h, true, old, readRecordText(old))) << "an old save even when its copy is already there";
  EXPECT_EQ(h.store.at("vk_preconvert_name:A"), "first copy") << "the first copy is never replaced";

  FakeHost full;
  // The text alone has 23 characters, so it cannot fit in 10 whatever its key is.
  full.quota = 10;
  EXPECT_FALSE(keepPreconvert(full, true, old, readRecordText(old))) << "a copy that does not fit is not kept";
  FakeHost none;
  // With the flag false nothing is written, even though this host has room.
  EXPECT_FALSE(keepPreconvert(none, false, old, readRecordText(old)));
  EXPECT_TRUE(none.store.empty());
}

TEST(Store, KeepUnreadable) {
  // JSON cut off inside a string, 12 characters long, so it cannot be parsed.
  const std::string bad = "{\"name\":\"Bea";
  FakeHost roomy;
  roomy.store["vk_cadrex_v3"] = bad;
  EXPECT_TRUE(keepUnreadable(roomy, bad));
  EXPECT_EQ(roomy.store.at("vk_cadrex_unreadable_v1"), bad);
  EXPECT_EQ(roomy.store.at("vk_cadrex_v3"), bad);

  FakeHost tight;  // room for one copy only: it moves
  tight.store["vk_cadrex_v3"] = bad;
  // Keys count towards the quota. The live entry takes 12 + 12 = 24 characters and the copy 23 +
  // 12 = 35, so a quota of 40 holds either one but not both. The live entry has to go for the copy
  // to be written.
  tight.quota = std::string("vk_cadrex_unreadable_v1").size() + bad.size() + 5;
  EXPECT_TRUE(keepUnreadable(tight, bad));
  EXPECT_EQ(tight.store.at("vk_cadrex_unreadable_v1"), bad);
  EXPECT_EQ(tight.store.count("vk_cadrex_v3"), 0u);

  FakeHost full;  // not even that: the live key keeps it
  full.store["vk_cadrex_v3"] = bad;
  // The quota is now 24, less than the 35 the copy needs even in an empty store. The text must
  // still be under the live key afterwards, whatever was tried in between.
  full.quota = std::string("vk_cadrex_v3").size() + bad.size();
  EXPECT_FALSE(keepUnreadable(full, bad));
  EXPECT_EQ(full.store.at("vk_cadrex_v3"), bad);
  EXPECT_EQ(full.store.count("vk_cadrex_unreadable_v1"), 0u);
}

TEST(Roster, ReadsLeniently) {
  // The number is the count of entries expected. Text that is not a JSON object reads as an empty
  // roster, while an entry with no fields, like "b", still counts.
  const std::pair<const char*, std::size_t> stored[] = {
      {"not json", 0}, {"[1]", 0}, {"\"x\"", 0}, {R"({"a":{"name":"A"},"b":{}})", 2}};
  for (auto [textIn, n] : stored) {
    FakeHost h;
    h.store["vk_cadrex_roster"] = textIn;
    EXPECT_EQ(rosterGet(h, true).size(), n) << textIn;
    EXPECT_TRUE(rosterGet(h, false).empty()) << "nothing without a working store";
  }
}

TEST(Roster, PutReportsAFullStore) {
  FakeHost h;
  Json roster = Json::object();
  roster["a"] = rosterEntry(named("A"), "then");
  EXPECT_TRUE(rosterPut(h, roster));
  EXPECT_TRUE(h.toasts.empty());
  // A copy taken before the failing write, to show below that the old roster survives it.
  const std::string before = h.store.at("vk_cadrex_roster");
  roster["b"] = rosterEntry(named(std::string(500, 'b').c_str()), "now");
  // The new name alone needs 500 more characters and the quota allows 100.
  h.quota = before.size() + 100;
  EXPECT_FALSE(rosterPut(h, roster));
  // rosterPut tells the user itself when it fails. After the successful put above it stayed
  // silent.
  EXPECT_EQ(h.lastToast(), "Browser storage is full \u2014 export characters to .json instead");
  EXPECT_EQ(h.store.at("vk_cadrex_roster"), before);
}

TEST(Roster, KeyAndEntry) {
  Json rec = named("Beacon");
  // The record starts with an empty _rid, so rosterKey makes an id and writes it into the record
  // it was given. The second call finds that id and returns it.
  std::string id = rosterKey(rec);
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(text(rec, "_rid"), id) << "the new id travels with the record";
  EXPECT_EQ(rosterKey(rec), id) << "an existing id is kept";

  rec["className"] = "Gadgeteer";
  // The level is cut, not rounded: 5.7 is shown as 5, where rounding would give 6.
  rec["level"] = 5.7;
  Json e = rosterEntry(rec, "12/05/2025, 21:04:00");
  std::vector<std::string> keys;
  for (const auto& [k, v] : e.items()) keys.push_back(k);
  // Fields must come out in the order they were put in. Sorted by name, "cls" and "data" would
  // come first.
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "cls", "saved", "data"}));
  EXPECT_EQ(e["name"], "Beacon");
  EXPECT_EQ(e["cls"], "Gadgeteer 5");
  EXPECT_EQ(e["saved"], "12/05/2025, 21:04:00");
  EXPECT_EQ(e["data"], rec);
  EXPECT_EQ(rosterEntry(named(""), "t")["name"], "Unnamed");
}

TEST(Files, ProposedName) {
  // Characters that are not kept are dropped, not replaced, and the ends are trimmed. Path
  // separators go too, so a name cannot add a folder. If nothing is left, "character" stands in.
  // The double underscore in "K-9 _unit__Velkar" is the name's own followed by the suffix's.
  const std::pair<const char*, const char*> cases[] = {
      {"Beacon", "Beacon_Velkar.json"},
      {"Zoë Null!", "Zo Null_Velkar.json"},
      {"  K-9 _unit_  ", "K-9 _unit__Velkar.json"},
      {"", "character_Velkar.json"},
      {"???", "character_Velkar.json"},
      {"a/b\\c:d", "abcd_Velkar.json"},
      {"日本", "character_Velkar.json"},
  };
  for (auto [name, want] : cases) EXPECT_EQ(proposedFileName(named(name)), want) << name;
  EXPECT_EQ(proposedFileName(named("Beacon"), PRECONVERT_SUFFIX), "Beacon_before_1.2.json");
}

TEST(Files, JsonExtensionAndBaseName) {
  // Only the very end of the path counts, in either case. "b.json.bak" and a file called just
  // "json" both gain the extension.
  const std::pair<const char*, const char*> ext[] = {
      {"/home/a/beacon", "/home/a/beacon.json"}, {"/home/a/b.json", "/home/a/b.json"},
      {"C:\\x\\B.JSON", "C:\\x\\B.JSON"},        {"/a/b.Json", "/a/b.Json"},
      {"/a/b.json.bak", "/a/b.json.bak.json"},   {"/a/json", "/a/json.json"},
  };
  for (auto [in, want] : ext) EXPECT_EQ(withJsonExt(in), want) << in;
  // The cut comes after the last slash or backslash, whichever is later, so paths of both styles
  // work on either platform.
  const std::pair<const char*, const char*> base[] = {
      {"/home/a/Beacon_Velkar.json", "Beacon_Velkar.json"},
      {"C:\\Users\\a\\Beacon.json", "Beacon.json"},
      {"Beacon.json", "Beacon.json"},
      {"/mixed\\sep/x.json", "x.json"},
  };
  for (auto [in, want] : base) EXPECT_EQ(baseName(in), want) << in;
  EXPECT_EQ(toCompactText(fileFilters()), R"x([{"name":"Character (.json)","extensions":["json"]}])x");
}

TEST(Files, RememberedPaths) {
  FakeHost h;
  h.store["vk_file_paths_v1"] = "garbage";
  EXPECT_EQ(rememberedPath(h, "r1"), "") << "an unreadable map reads as empty";
  // Writing over the unreadable map starts a fresh one. The second path for r1 below replaces the
  // first, and other owners keep theirs.
  rememberPath(h, "r1", "/a/one.json");
  rememberPath(h, "name:Beacon", "/a/beacon.json");
  rememberPath(h, "r1", "/a/uno.json");
  EXPECT_EQ(rememberedPath(h, "r1"), "/a/uno.json");
  EXPECT_EQ(rememberedPath(h, "name:Beacon"), "/a/beacon.json");
  EXPECT_EQ(rememberedPath(h, "name:"), "");
  h.storeBroken = true;
  rememberPath(h, "r2", "/a/two.json");  // ignored
  EXPECT_EQ(rememberedPath(h, "r2"), "");
}

TEST(Files, LoadedMessage) {
  // The text is the value for _extra, with "null" meaning none. Its top-level fields are counted,
  // so an empty list still counts as one, and one takes the singular.
  const std::pair<const char*, const char*> cases[] = {
      {"null", "Loaded Beacon.json"},
      {R"({"conditions":[]})", "Loaded Beacon.json (kept 1 unrecognised field)"},
      {R"({"conditions":[],"turn":3})", "Loaded Beacon.json (kept 2 unrecognised fields)"},
  };
  for (auto [extra, want] : cases) {
    Json rec = defaults();
    Json e = *parseJson(extra);
    if (!e.is_null()) rec["_extra"] = e;
    EXPECT_EQ(loadedMessage("Beacon.json", rec), want);
  }
}
