// The sheet's storage and file flows against an in-memory host: boot, autosave, undo, the roster,
// the backup, a new sheet, importing, and Save / Load in the desktop, file-handle and plain variants.
#include "record/files.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "record/roster.hpp"
#include "record/store.hpp"
#include "support/fake_host.hpp"
#include "ui/frame/data_actions.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::FakeHost;

namespace {

// Copies as std::string, because the fake store is keyed by strings and the quota sums below need
// the key lengths.
const std::string LIVE(KEY_LIVE), BACKUP(KEY_BACKUP), ROSTER(KEY_ROSTER), PATHS(KEY_PATHS);

// An empty rid stands for a character that has not been given an id yet. The roster and the
// remembered paths then have to manage without one.
Json named(const std::string& name, const std::string& rid = "") {
  Json r = defaults();
  r["name"] = name;
  r["_rid"] = rid;
  return r;
}

Json viewOf(Sheet& sh) { return *parseJson(sh.view()); }
std::string pill(Sheet& sh) { return sh.saveText; }
Json rosterOf(FakeHost& h) { return rosterGet(h, true); }

// A booted sheet; the store may be seeded before boot.
struct Fixture {
  // host must stay declared before sh: the sheet is built on a reference to it, and members are
  // constructed in order and destroyed in reverse.
  FakeHost host;
  Sheet sh{host};
  // The mode has to be set before the sheet boots. The boot messages are cleared so that later
  // checks see just what the test's own steps said; tests about those messages drive a Sheet
  // directly.
  void boot(const std::string& mode = "plain") {
    host.mode = mode;
    sh.boot();
    host.toasts.clear();
  }
  void click(const std::string& action, const Json& args = Json::object()) { sh.click(action, toCompactText(args)); }
  // Answers the newest request.
  void answer(bool ok, const std::string& text) {
    // ASSERT leaves this helper, not the test that called it, so the test runs on after the
    // failure.
    ASSERT_FALSE(host.requests.empty());
    sh.answer(host.requests.back().id, ok, text);
  }
  // Answered requests stay in the list. A test can therefore show that nothing followed an answer
  // by finding the same kind still newest.
  const FakeHost::Request& req() { return host.requests.back(); }
  void type(const std::string& path, const std::string& value) { sh.input(path, "text", value, true); }
};

// A file's text with the given fields laid over a fresh record.
std::string fileText(const std::string& fields) {
  // The overlay is shallow: a field given here replaces the default one whole, nested parts
  // included. Old-format saves are written out raw in their tests instead, since this starts from
  // a current record.
  Json r = defaults();
  Json over = *parseJson(fields);
  for (auto& [k, v] : over.items()) r[k] = v;
  return toFileText(r);
}

}  // namespace

// ---- boot ----

TEST(Boot, StoreStatesAndTexts) {
  // The toasts column lists every message in order with its delay in milliseconds, so an extra
  // message fails a row just as a missing one does.
  struct Case {
    const char* what;
    bool broken;
    std::map<std::string, std::string> store;
    const char* pill;
    const char* name;
    std::vector<std::pair<std::string, int>> toasts;
  };
  // Compact text is the form autosave writes, so this row boots from what a former run would have
  // left.
  const std::string beacon = toCompactText(named("Beacon", "r1"));
  const std::string legacy = R"({"name":"Old Hand","race":"Vect","hpMax":20})";
  const char* none =
      "No saved character found. Press \u201cSet up\u201d to make one with the guide, or use Load to open a .json "
      "character file.";
  const char* unreadable = "Stored data could not be read \u2014 starting a blank sheet. Your old data is untouched.";
  // A broken store hides what it holds: the "no store" row has a good record in it and must still
  // start blank. Texts such as [1,2] and 5 are valid JSON but no character, and are treated like
  // text that does not parse.
  const Case cases[] = {
      {"empty store", false, {}, "New sheet \u00b7 autosaves here", "", {{none, 700}}},
      {"no store", true, {{LIVE, beacon}}, "New sheet \u00b7 storage unavailable", "", {{none, 700}}},
      {"stored record", false, {{LIVE, beacon}}, "Loaded from browser", "Beacon", {}},
      {"stored record wins over legacy",
       false,
       {{LIVE, beacon}, {std::string(KEY_LEGACY), legacy}},
       "Loaded from browser",
       "Beacon",
       {}},
      {"legacy record",
       false,
       {{std::string(KEY_LEGACY), legacy}},
       "Loaded from browser",
       "Old Hand",
       {{"Migrated your save from the previous tool. The old copy is kept as a backup.", 600}}},
      {"unreadable record", false, {{LIVE, "{\"name\":"}}, "New sheet \u00b7 autosaves here", "", {{unreadable, 400}}},
      {"not a character", false, {{LIVE, "[1,2]"}}, "New sheet \u00b7 autosaves here", "", {{unreadable, 400}}},
      {"unreadable legacy",
       false,
       {{std::string(KEY_LEGACY), "5"}},
       "New sheet \u00b7 autosaves here",
       "",
       {{unreadable, 400}}},
  };
  for (const auto& c : cases) {
    // Fixture is not used here because its boot() throws away the toasts this loop compares.
    FakeHost h;
    h.store = c.store;
    h.storeBroken = c.broken;
    Sheet sh(h);
    Json v = *parseJson(sh.boot());
    EXPECT_EQ(v["pill"]["text"], c.pill) << c.what;
    EXPECT_EQ(text(sh.rec, "name"), c.name) << c.what;
    // The sizes must match before the loop below may index both lists.
    ASSERT_EQ(h.toasts.size(), c.toasts.size()) << c.what;
    for (std::size_t i = 0; i < c.toasts.size(); ++i) {
      EXPECT_EQ(h.toasts[i].text, c.toasts[i].first) << c.what;
      EXPECT_EQ(h.toasts[i].delayMs, c.toasts[i].second) << c.what;
    }
    // Booting is not a change: whatever was found, nothing is waiting to be saved and there is no
    // step to undo.
    EXPECT_FALSE(sh.dirty) << c.what;
    EXPECT_FALSE(v["undo"].get<bool>()) << c.what;
    // No entry under this key may be left behind in the store once the sheet has started.
    EXPECT_EQ(h.store.count("__t"), 0u) << c.what;
  }
}

TEST(Boot, LegacyTextIsCopiedToTheBackupAsFound) {
  FakeHost h;
  // The uneven spacing is deliberate: parsing and rewriting the record would lose it, so equality
  // below proves a copy byte for byte.
  const std::string legacy = R"({"name" : "Old Hand", "race":"Vect"})";
  h.store[std::string(KEY_LEGACY)] = legacy;
  Sheet sh(h);
  sh.boot();
  EXPECT_EQ(h.store.at(BACKUP), legacy);
  EXPECT_EQ(h.store.at(std::string(KEY_LEGACY)), legacy) << "the legacy key is never written";
  EXPECT_EQ(h.store.count(LIVE), 0u) << "written back with the next change";
  // The first edit is what creates the live record. Until then a migrated character exists just in
  // memory and under the old key.
  sh.input("name", "text", "Old Hand II", false);
  EXPECT_NE(h.store.at(LIVE).find("Old Hand II"), std::string::npos);
}

// Autosave would overwrite the unreadable text at the first edit, so boot copies it to a key of
// its own first. The copy outlives later edits until the user drops it.
TEST(Boot, UnreadableRecordIsSetAsideBeforeTheFirstChange) {
  Fixture f;
  const std::string bad = "{\"name\":\"Beacon\", oops";
  f.host.store[LIVE] = bad;
  f.boot();
  EXPECT_EQ(f.host.store.at(LIVE), bad) << "untouched until something changes";
  EXPECT_EQ(f.host.store.at(std::string(KEY_UNREADABLE)), bad);
  f.type("name", "Fresh");
  EXPECT_NE(f.host.store.at(LIVE).find("Fresh"), std::string::npos);
  EXPECT_EQ(f.host.store.at(std::string(KEY_UNREADABLE)), bad);

  // Settings offers the kept text as long as its key exists. Dropping it removes the key and
  // redraws the open dialog without the offer.
  f.click("settings");
  EXPECT_NE(f.sh.dlgBody.find("unreadable-download"), std::string::npos);
  f.click("unreadable-download");
  ASSERT_EQ(f.host.downloads.size(), 1u);
  EXPECT_EQ(f.host.downloads[0].second, bad);
  f.click("unreadable-drop");
  EXPECT_EQ(f.host.store.count(std::string(KEY_UNREADABLE)), 0u);
  EXPECT_EQ(f.sh.dlgBody.find("unreadable-download"), std::string::npos);
}

TEST(Boot, OldStoredRecordKeepsItsPreconvertCopyOrMakesRoom) {
  // The record has no schema field and so counts as old. Its id o1 becomes the end of the key that
  // keeps the text from before conversion.
  const std::string old = R"({"name":"Old Timer","_rid":"o1","hpMax":30,"hpCur":12})";
  {
    FakeHost h;
    h.store[LIVE] = old;
    Sheet sh(h);
    sh.boot();
    EXPECT_EQ(h.store.at("vk_preconvert_o1"), old);
    EXPECT_EQ(*get(*parseJson(h.store.at(LIVE)), "schema"), 4) << "the converted record is written at once";
  }
  {
    // Room for the old text and nothing more: the copy is dropped for the character.
    FakeHost h;
    h.store[LIVE] = old;
    std::size_t converted = toCompactText(readRecordText(old).record).size();
    // This guards the setup: with a converted record over three times the old length, the old text
    // and its copy fit at first, and the squeeze comes when the converted one is written.
    ASSERT_GT(converted, 3 * old.size());
    // The quota leaves 10 characters beside the converted record, while the copy needs 70: 16 for
    // its key and 54 for its text. One of the two has to go, and it must be the copy.
    h.quota = LIVE.size() + converted + 10;
    Sheet sh(h);
    sh.boot();
    EXPECT_EQ(h.store.count("vk_preconvert_o1"), 0u);
    EXPECT_EQ(text(*parseJson(h.store.at(LIVE)), "name"), "Old Timer");
    ASSERT_FALSE(h.toasts.empty());
    EXPECT_EQ(h.toasts.front().text,
              "Browser storage was full, so the copy from before 1.2 wasn't kept. Save a .json of your old file if "
              "you need it.");
  }
}

// ---- autosave, pill, undo ----

TEST(EditCycle, AutosaveAndPill) {
  Fixture f;
  f.boot();
  f.type("name", "Beacon");
  EXPECT_EQ(f.host.store.at(LIVE), toCompactText(f.sh.rec));
  EXPECT_EQ(pill(f.sh), "Saved in browser \u00b7 export to back up");
  // Being stored in the browser does not make the sheet clean. dirty stands for changes that are
  // in no file, which is why the pill asks for an export.
  EXPECT_TRUE(f.sh.dirty);

  f.host.quota = 0;  // the store fills up
  f.type("name", "Beacon II");
  EXPECT_EQ(pill(f.sh), "Could not save to this browser \u2014 export a .json backup now");
  EXPECT_EQ(f.sh.saveKind, "err");
  // The closing quote in the searched text matters: without it "Beacon II" would match too, and a
  // write that should have failed would go unnoticed.
  EXPECT_NE(f.host.store.at(LIVE).find("\"Beacon\""), std::string::npos) << "the stored record stays";
  f.host.quota = SIZE_MAX;  // the next change tries again
  f.type("name", "Beacon III");
  EXPECT_NE(f.host.store.at(LIVE).find("Beacon III"), std::string::npos);
  // A successful write must clear the error state, or the pill would keep warning about a problem
  // that is over.
  EXPECT_EQ(f.sh.saveKind, "dirty");

  Fixture none;
  none.host.storeBroken = true;
  none.boot();
  // Without a store, leaving is questioned once there is something to lose; a blank sheet can be
  // closed without a word.
  EXPECT_FALSE(none.sh.confirmLeave());
  none.type("name", "Beacon");
  EXPECT_EQ(pill(none.sh), "UNSAVED \u2014 storage unavailable");
  EXPECT_TRUE(none.sh.confirmLeave());
  none.click("export");  // a downloaded copy is a saved one
  EXPECT_FALSE(none.sh.confirmLeave());
}

// Step i remembers the state before it, so its snapshot holds xp i - 1. Of 41 steps the oldest is
// dropped, leaving snapshots with xp 1 to 40: the first undo gives 40 and the fortieth gives 1,
// never 0.
TEST(EditCycle, FortyUndoSteps) {
  Fixture f;
  f.boot();
  for (int i = 1; i <= 41; ++i) {
    // remember() has to come before the change, since it keeps the record as it stands at that
    // moment. Called afterwards, undo would restore the new value.
    f.sh.remember(i == 41 ? "" : "step " + std::to_string(i));
    f.sh.rec["xp"] = i;
    f.sh.commit();
  }
  EXPECT_EQ(f.sh.undoStack.size(), 40u);
  EXPECT_TRUE(viewOf(f.sh)["undo"].get<bool>());
  f.click("undo");
  EXPECT_EQ(f.host.lastToast(), "Undone: change") << "a step without a label";
  EXPECT_EQ(f.sh.rec["xp"], 40);
  // The store must follow an undo, or a reload would bring back the state just undone.
  EXPECT_EQ((*parseJson(f.host.store.at(LIVE)))["xp"], 40) << "undo writes the store";
  for (int i = 0; i < 39; ++i) f.click("undo");
  EXPECT_EQ(f.host.lastToast(), "Undone: step 2") << "the first step was dropped";
  EXPECT_EQ(f.sh.rec["xp"], 1);
  EXPECT_FALSE(viewOf(f.sh)["undo"].get<bool>());
  // One undo too many says so and leaves the record alone.
  f.click("undo");
  EXPECT_EQ(f.host.lastToast(), "Nothing to undo");
  EXPECT_EQ(f.sh.rec["xp"], 1);
}

// Typing adds no undo step of its own. The snapshot taken before the note is the whole record, so
// restoring it also takes away the name typed later.
TEST(EditCycle, UndoAlsoTakesBackLaterTyping) {
  Fixture f;
  f.boot();
  f.click("custom-add", {{"page", "play"}});
  f.type("name", "Typed after the step");
  f.click("undo");
  EXPECT_EQ(f.host.lastToast(), "Undone: note");
  EXPECT_EQ(text(f.sh.rec, "name"), "");
}

// ---- roster ----

TEST(Roster, StoreGivesAnIdThatTheNextFileCarries) {
  Fixture f;
  f.boot();
  f.type("name", "Beacon");
  f.click("roster-save");
  // An id is given when the character is first stored, and it goes into the live record as well as
  // the entry. Without that, a second store would add another entry instead of replacing the
  // first.
  std::string id = text(f.sh.rec, "_rid");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(f.host.lastToast(), "Stored a copy of Beacon in this browser");
  Json entry = rosterOf(f.host)[id];
  // The fake host has a fixed clock and date format, which makes the stored time a constant to
  // compare with.
  EXPECT_EQ(entry["saved"], "date:1700000000000");
  EXPECT_EQ(entry["data"]["_rid"], id);
  EXPECT_EQ(text(*parseJson(f.host.store.at(LIVE)), "_rid"), id) << "the id is stored with the live record";
  EXPECT_EQ(f.sh.dlgTitle, "Settings & data") << "reopened to show the entry";
  EXPECT_NE(f.sh.dlgBody.find("<span class=\"badge\">loaded</span>"), std::string::npos);
  EXPECT_EQ(f.sh.dlgBody.find("None stored yet."), std::string::npos);

  // The file carries the id too, so loading it later can be matched with the stored copy.
  f.click("export");
  ASSERT_EQ(f.host.downloads.size(), 1u);
  EXPECT_EQ(text(*parseJson(f.host.downloads[0].second), "_rid"), id);

  // An empty name changes the wording in two places: the message says "this character" and the
  // entry is listed as "Unnamed".
  f.type("name", "");
  f.click("roster-save");
  EXPECT_EQ(f.host.lastToast(), "Stored a copy of this character in this browser");
  EXPECT_EQ(rosterOf(f.host).size(), 1u) << "the same id replaces its entry";
  EXPECT_EQ(rosterOf(f.host)[id]["name"], "Unnamed");
}

// Switching first puts the character being left into the roster, then replaces the live record,
// and the whole switch is one undo step.
TEST(Roster, SwitchStoresTheOneBeingLeftAndUndoBringsItBack) {
  Fixture f;
  Json roster = Json::object();
  roster["g1"] = rosterEntry(named("Gadget Friend", "g1"), "earlier");
  f.host.store[ROSTER] = toCompactText(roster);
  f.boot();
  f.type("name", "Beacon");
  f.click("settings");
  EXPECT_NE(f.sh.dlgBody.find("data-act=\"roster-load\" data-id=\"g1\""), std::string::npos);
  // Moving to another page first makes the return to the play page visible; on a fresh sheet the
  // check below could pass by accident.
  f.click("tab", {{"page", "gear"}});
  f.click("roster-load", {{"id", "g1"}});
  EXPECT_EQ(text(f.sh.rec, "name"), "Gadget Friend");
  EXPECT_EQ(text(f.sh.rec, "_rid"), "g1");
  EXPECT_EQ(f.sh.tab, "play");
  EXPECT_FALSE(f.sh.dlgOpen);
  Json stored = rosterOf(f.host);
  ASSERT_EQ(stored.size(), 2u);
  // Beacon had no id before the switch, so its entry has to be found by name.
  std::string beaconId;
  for (auto& [id, e] : stored.items())
    if (e["name"] == "Beacon") beaconId = id;
  ASSERT_FALSE(beaconId.empty()) << "the character being left was stored";
  EXPECT_EQ(text(*parseJson(f.host.store.at(LIVE)), "name"), "Gadget Friend");

  f.click("undo");
  EXPECT_EQ(f.host.lastToast(), "Undone: switch character");
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon");
  // The undo step was taken after the id was given. Were it older, the restored Beacon would have
  // no id and the next store would make a second entry for it.
  EXPECT_EQ(text(f.sh.rec, "_rid"), beaconId);
}

// A copy is checked before anything is written. The roster text must stay the same to the byte,
// which also shows that Beacon was not stored on the way to a refused switch.
TEST(Roster, SwitchRefusals) {
  struct Case {
    const char* what;
    const char* entries;
    const char* id;
    const char* toast;
  };
  const Case cases[] = {
      {"entry gone", "{}", "zz", "That copy is gone"},
      {"data no longer migrates", R"({"b1":{"name":"Broken","cls":"Paladin 1","saved":"x","data":5}})", "b1",
       "Could not load that copy: File does not contain a character object."},
      {"data missing", R"({"b1":{"name":"Broken"}})", "b1",
       "Could not load that copy: File does not contain a character object."},
  };
  for (const auto& c : cases) {
    Fixture f;
    // The entries are raw text, so damage that rosterEntry() would not produce can be put in the
    // store.
    f.host.store[ROSTER] = c.entries;
    f.boot();
    f.type("name", "Beacon");
    Json before = f.sh.rec;
    f.click("roster-load", {{"id", c.id}});
    EXPECT_EQ(f.host.lastToast(), c.toast) << c.what;
    EXPECT_EQ(f.sh.rec, before) << c.what;
    EXPECT_TRUE(f.sh.undoStack.empty()) << c.what;
    EXPECT_EQ(f.host.store.at(ROSTER), c.entries) << c.what;
  }
}

// A switch must not destroy the one copy of a character. If the roster cannot take the character
// being left, and it is in no file since its last change, the switch is refused before anything
// changes.
TEST(Roster, SwitchStopsWhenTheCharacterBeingLeftFitsNowhere) {
  Fixture f;
  Json roster = Json::object();
  roster["g1"] = rosterEntry(named("Gadget Friend", "g1"), "earlier");
  f.host.store[ROSTER] = toCompactText(roster);
  f.boot();
  f.type("name", "Beacon");
  // The sum adds key and value lengths, the same measure the quota is set in, so the spare room is
  // exactly 8 characters.
  std::size_t used = 0;
  for (auto& [k, v] : f.host.store) used += k.size() + v.size();
  f.host.quota = used + 8;  // a few more characters fit, a roster copy does not
  f.click("roster-load", {{"id", "g1"}});
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon");
  EXPECT_TRUE(f.sh.undoStack.empty());
  EXPECT_EQ(f.host.lastToast(),
            "Could not switch: browser storage is full, so Beacon can't be kept here first. Save it to a .json file or "
            "delete a stored character in Settings, then try again.");

  // The store is as full as before; what changed is that the export made the sheet clean, so
  // losing the live copy no longer loses work.
  f.click("export");  // now it is in a file
  f.click("roster-load", {{"id", "g1"}});
  EXPECT_EQ(text(f.sh.rec, "name"), "Gadget Friend") << "a character saved to a file may be replaced";
}

TEST(Roster, DeleteAsksAndLeavesTheLiveCharacter) {
  Fixture f;
  f.boot();
  f.type("name", "Beacon");
  f.click("roster-save");
  std::string id = text(f.sh.rec, "_rid");
  // The answers are used in order: the first click is declined, the second confirmed.
  f.host.confirmAnswers = {false, true};
  f.click("roster-del", {{"id", id}});
  EXPECT_EQ(rosterOf(f.host).size(), 1u) << "declined";
  f.click("roster-del", {{"id", id}});
  EXPECT_EQ(f.host.questions.back(),
            "Delete this stored copy from the browser? The character currently loaded is not affected.");
  EXPECT_TRUE(rosterOf(f.host).empty());
  EXPECT_EQ(f.host.lastToast(), "Stored copy deleted");
  // Deleting removes the stored entry and nothing else. The live record even keeps its id, so
  // storing it again uses the same one.
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon");
  EXPECT_EQ(text(f.sh.rec, "_rid"), id);
  EXPECT_NE(f.sh.dlgBody.find("None stored yet."), std::string::npos);
  EXPECT_TRUE(f.sh.undoStack.empty()) << "roster changes are not undo steps";
}

// ---- backup and blank sheet ----

TEST(Backup, Restore) {
  // An empty toast marks the row that succeeds, and the checks on undo steps and the live record
  // below branch on it.
  struct Case {
    const char* what;
    const char* backup;  // null: none stored
    const char* toast;
    const char* name;
  };
  const Case cases[] = {
      {"nothing stored", nullptr, "No pre-import backup stored", "Live"},
      {"unreadable", "{oops", "Backup could not be read", "Live"},
      {"not a character", "\"text\"", "Backup could not be read", "Live"},
      {"restored", R"({"schema":4,"name":"Backed Up"})", "", "Backed Up"},
  };
  for (const auto& c : cases) {
    Fixture f;
    if (c.backup) f.host.store[BACKUP] = c.backup;
    f.boot();
    f.type("name", "Live");
    f.click("tab", {{"page", "ship"}});
    // The messages from the steps above are cleared, because the successful row expects
    // lastToast() to be empty.
    f.host.toasts.clear();
    f.click("restore-backup");
    EXPECT_EQ(f.host.lastToast(), c.toast) << c.what;
    EXPECT_EQ(text(f.sh.rec, "name"), c.name) << c.what;
    // A refused restore must not leave an undo step, or the next undo would appear to do nothing.
    EXPECT_EQ(f.sh.undoStack.size(), *c.toast ? 0u : 1u) << c.what;
    if (!*c.toast) {
      EXPECT_EQ(f.sh.tab, "play");
      EXPECT_EQ(text(*parseJson(f.host.store.at(LIVE)), "name"), "Backed Up");
      f.click("undo");
      EXPECT_EQ(f.host.lastToast(), "Undone: restore backup");
      EXPECT_EQ(text(f.sh.rec, "name"), "Live");
    }
  }
}

// A blank sheet replaces the live character alone. The backup and the roster are compared as raw
// text, so even a harmless rewrite of them would be noticed.
TEST(Backup, NewBlankSheet) {
  Fixture f;
  f.host.store[BACKUP] = "backup text";
  f.host.store[ROSTER] = R"({"a":{"name":"A"}})";
  f.boot();
  f.type("name", "Beacon");
  // One refusal is queued. Once it is used up, the second new-sheet click further down goes
  // through as confirmed.
  f.host.confirmAnswers = {false};
  f.click("new-sheet");
  EXPECT_EQ(f.host.questions.back(),
            "Replace the character in this browser with a blank sheet? Save a copy first if you want to keep it.");
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon");
  f.click("settings");
  f.click("new-sheet");
  EXPECT_EQ(f.sh.rec, defaults());
  EXPECT_EQ(f.sh.tab, "character");
  EXPECT_EQ(f.sh.dlgTitle, "New character") << "the settings dialog gives way to the guide it offers";
  EXPECT_EQ(f.host.store.at(BACKUP), "backup text");
  EXPECT_EQ(f.host.store.at(ROSTER), R"({"a":{"name":"A"}})");
  // The replaced character is still one undo away, although nothing put it in the roster or the
  // backup.
  f.click("undo");
  EXPECT_EQ(f.host.lastToast(), "Undone: new sheet");
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon");
}

// ---- importing ----

TEST(Import, Refusals) {
  struct Case {
    const char* what;
    std::string text;
    std::string reason;
  };
  std::string big = fileText(R"({"name":"Big"})");
  // The limit is 25 * 1024 * 1024 = 26214400 bytes, and this text is one byte longer. JSON allows
  // trailing spaces, so the padding leaves the content valid and size is the sole reason to refuse
  // it.
  big += std::string(26214401 - big.size(), ' ');
  std::string exact = fileText(R"({"name":"Exact"})");
  exact += std::string(26214400 - exact.size(), ' ');
  // The invalid UTF-8 text is split into two literals because a hex escape takes every hex digit
  // that follows: joined, \xfe would swallow the "ac" of "acon".
  const Case cases[] = {
      {"26 MB", big, "File is larger than 25 MB."},
      {"not JSON", "name: Beacon", "That file is not valid JSON."},
      {"empty file", "", "That file is not valid JSON."},
      {"a number", "5", "File does not contain a character object."},
      {"a list", "[{\"name\":\"A\"}]", "File does not contain a character object."},
      {"invalid UTF-8",
       "{\"name\":\"Be\xff\xfe"
       "acon\"}",
       "That file is not valid JSON."},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.host.store[BACKUP] = "old backup";
    f.boot();
    f.type("name", "Beacon");
    Json before = f.sh.rec;
    // The whole store is copied after the edit, so the comparison below catches a write under any
    // key, not just the roster and the backup.
    auto stored = f.host.store;
    EXPECT_FALSE(importFile(f.sh, "x.json", c.text)) << c.what;
    EXPECT_EQ(f.host.lastToast(), "Could not load: " + c.reason) << c.what;
    EXPECT_EQ(pill(f.sh), "Load failed") << c.what;
    EXPECT_EQ(f.sh.rec, before) << c.what;
    EXPECT_TRUE(f.sh.undoStack.empty()) << c.what;
    EXPECT_EQ(f.host.store, stored) << c.what << ": roster and backup as they were";
  }
  Fixture f;
  f.boot();
  // Without this counterpart, a limit that is off by one byte would pass the refusal above.
  EXPECT_TRUE(importFile(f.sh, "exact.json", exact)) << "exactly 25 MiB is read";
}

// A Load keeps the replaced character in three places: the backup, the roster and an undo step.
// Each is checked by itself.
TEST(Import, ReplacesBacksUpStoresAndCountsKeptFields) {
  Fixture f;
  f.boot();
  f.type("name", "Beacon");
  f.click("tab", {{"page", "journal"}});
  Json beacon = f.sh.rec;
  // The two extra fields are unknown to the record. They are kept and counted, and the message
  // tells the user so.
  ASSERT_TRUE(importFile(f.sh, "Visitor.json", fileText(R"({"name":"Visitor","conditions":[],"turn":2})")));
  EXPECT_EQ(f.host.lastToast(), "Loaded Visitor.json (kept 2 unrecognised fields)");
  EXPECT_EQ(text(f.sh.rec, "name"), "Visitor");
  EXPECT_EQ(f.sh.handle, "Visitor.json");
  EXPECT_EQ(f.sh.tab, "play");
  EXPECT_EQ(text(*parseJson(f.host.store.at(LIVE)), "name"), "Visitor");
  Json backup = *parseJson(f.host.store.at(BACKUP));
  EXPECT_EQ(text(backup, "name"), "Beacon");
  // toFileText() spreads a record over lines while the store gets it compact, so a line break here
  // would mean the file form was stored and space wasted.
  EXPECT_EQ(f.host.store.at(BACKUP).find('\n'), std::string::npos) << "compact";
  Json roster = rosterOf(f.host);
  ASSERT_EQ(roster.size(), 1u);
  EXPECT_EQ(roster.begin().value()["name"], "Beacon");

  f.click("undo");
  EXPECT_EQ(f.host.lastToast(), "Undone: import");
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon");

  // The same message with a count of one, which needs the singular "field".
  ASSERT_TRUE(importFile(f.sh, "One.json", fileText(R"({"name":"One","conditions":[]})")));
  EXPECT_EQ(f.host.lastToast(), "Loaded One.json (kept 1 unrecognised field)");
}

// An untouched sheet would just clutter the roster with an empty entry. The backup is still
// written, so it always matches the last Load.
TEST(Import, BlankSheetIsNotStoredInTheRoster) {
  Fixture f;
  f.boot();
  ASSERT_TRUE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})")));
  EXPECT_EQ(f.host.lastToast(), "Loaded A.json");
  EXPECT_TRUE(rosterOf(f.host).empty());
  EXPECT_EQ(*parseJson(f.host.store.at(BACKUP)), defaults());
}

// The store takes a few more characters, not a roster copy of the live character.
void fillUp(FakeHost& h) {
  // Call this after the last edit that must succeed: the quota is fixed at what is stored now plus
  // 8 characters, so later writes that need more will fail.
  std::size_t used = 0;
  for (auto& [k, v] : h.store) used += k.size() + v.size();
  h.quota = used + 8;
}

// When the store has no room for the character being replaced, the file already read is held in
// pendingLoad and the user decides. Nothing is changed before the answer.
TEST(Import, AsksBeforeReplacingACharacterKeptNowhere) {
  const std::string question =
      "<p>Beacon can't be kept in this browser (browser storage is full) and is in no file yet. Loading A.json "
      "replaces it.</p>";
  struct Case {
    const char* what;
    const char* answer;  // the button clicked; "" for none (the question is closed)
    const char* live;    // the name live afterwards
    bool downloaded;     // Beacon went to a file first
  };
  const Case cases[] = {
      {"cancel", "dlg-close", "Beacon", false},
      {"replace anyway", "load-replace", "A", false},
      {"save it to a file first", "load-save-first", "A", true},
  };
  for (const auto& c : cases) {
    Fixture f;
    // An earlier backup is put there so the test can tell that asking alone does not overwrite it.
    f.host.store[BACKUP] = toCompactText(named("Earlier", "e1"));
    f.boot();
    f.type("name", "Beacon");
    fillUp(f.host);
    EXPECT_FALSE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})"))) << c.what;
    EXPECT_EQ(f.sh.dlgTitle, "Load A.json") << c.what;
    EXPECT_NE(f.sh.dlgBody.find(question), std::string::npos) << c.what << f.sh.dlgBody;
    for (const char* button : {">Save it to a file first<", ">Replace anyway<", ">Cancel<"})
      EXPECT_NE(f.sh.dlgBody.find(button), std::string::npos) << button;
    EXPECT_TRUE(f.host.toasts.empty()) << "the question alone speaks: " << f.host.lastToast();
    EXPECT_EQ(text(*parseJson(f.host.store.at(BACKUP)), "name"), "Earlier") << "the backup is untouched while asking";
    EXPECT_TRUE(f.sh.undoStack.empty());

    f.click(c.answer);
    EXPECT_FALSE(f.sh.dlgOpen) << c.what;
    // Cancelling must drop the held file as well, or a later action could finish a load the user
    // turned down.
    EXPECT_FALSE(f.sh.pendingLoad) << c.what;
    EXPECT_EQ(text(f.sh.rec, "name"), c.live) << c.what;
    // Saving first downloads the old character and then goes on with the load by itself, without a
    // second click.
    ASSERT_EQ(f.host.downloads.size(), c.downloaded ? 1u : 0u) << c.what;
    if (c.downloaded) EXPECT_EQ(f.host.downloads[0].first, "Beacon_Velkar.json");
    if (std::string(c.live) == "A") {
      EXPECT_EQ(f.host.lastToast(), "Loaded A.json") << c.what;
      f.click("undo");
      // The store had no room for a copy, so this undo step in memory is what can bring Beacon
      // back.
      EXPECT_EQ(text(f.sh.rec, "name"), "Beacon") << c.what << ": the undo step holds it";
    } else {
      EXPECT_TRUE(f.sh.undoStack.empty());
    }
  }
}

TEST(Import, TheBackupAloneIsNoKeeping) {
  // Room for the backup, not for a roster copy: a second Load would overwrite that backup.
  Fixture f;
  f.boot();
  f.type("name", "Beacon");
  std::size_t used = 0;
  for (auto& [k, v] : f.host.store) used += k.size() + v.size();
  // The spare room is the backup's key and text plus 60 characters. The backup alone would fit, so
  // a version that counted it as enough would load here without asking.
  f.host.quota = used + BACKUP.size() + toCompactText(f.sh.rec).size() + 60;
  EXPECT_FALSE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})")));
  EXPECT_TRUE(f.sh.dlgOpen);
  // The backup must not be written while the question is open, since the user may still cancel.
  EXPECT_EQ(f.host.store.count(BACKUP), 0u);

  // A character in a file with no change since may go.
  f.click("dlg-close");
  // Exporting makes the sheet clean, so the same Load in the same full store now runs without a
  // question and writes the backup.
  f.click("export");
  EXPECT_TRUE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})")));
  EXPECT_EQ(text(f.sh.rec, "name"), "A");
  EXPECT_EQ(text(*parseJson(f.host.store.at(BACKUP)), "name"), "Beacon");
}

TEST(Import, AnEditedSheetWithNoNameIsStoredToo) {
  Fixture f;
  f.boot();
  // A sheet counts as blank by its content, not by its missing name: one filled field is enough
  // for it to be stored.
  f.type("race", "Vect");
  ASSERT_TRUE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})")));
  Json roster = rosterOf(f.host);
  ASSERT_EQ(roster.size(), 1u);
  EXPECT_EQ(roster.begin().value()["name"], "Unnamed");
  EXPECT_EQ(text(roster.begin().value()["data"], "race"), "Vect");
}

// The same question without a store. Its reason reads "unavailable" instead of "full", and a
// character without a name is called "This character".
TEST(Import, WithoutAStoreAsksBeforeReplacingUnsavedWork) {
  Fixture f;
  f.host.storeBroken = true;
  f.boot();
  EXPECT_TRUE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})"))) << "a blank sheet is replaced freely";
  EXPECT_FALSE(f.sh.dlgOpen);
  // Clearing the name and setting the race turns the loaded A into changed, nameless work that
  // exists nowhere else.
  f.type("name", "");
  f.type("race", "Vect");
  EXPECT_FALSE(importFile(f.sh, "B.json", fileText(R"({"name":"B"})")));
  EXPECT_NE(f.sh.dlgBody.find("This character can't be kept in this browser (browser storage is unavailable) and is "
                              "in no file yet. Loading B.json replaces it."),
            std::string::npos)
      << f.sh.dlgBody;
  f.click("dlg-close");
  EXPECT_EQ(text(f.sh.rec, "race"), "Vect");
  // After a cancel the question must come again for the next Load; the earlier answer does not
  // carry over.
  EXPECT_FALSE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})")));
  f.click("load-replace");
  EXPECT_EQ(text(f.sh.rec, "name"), "A");
}

TEST(Import, AskingHoldsTheLoadAndItsFollowUp) {
  // Desktop: the path is remembered for the loaded character once the question is answered.
  Fixture f;
  f.boot("desktop");
  f.type("name", "Beacon");
  fillUp(f.host);
  f.click("import");
  // The first answer is the path chosen in the dialog, the second the text read from it. The
  // question can appear after the second at the earliest, as it depends on what the file holds.
  f.answer(true, "/home/p/A.json");
  f.answer(true, fileText(R"({"name":"A","_rid":"a1"})"));
  ASSERT_TRUE(f.sh.dlgOpen);
  f.click("load-save-first");
  // Saving first runs the full desktop save for Beacon, dialog and write included. The load waits
  // until the write is reported as done.
  EXPECT_EQ(f.req().kind, "save-dialog");
  f.answer(true, "/home/p/Beacon.json");
  EXPECT_EQ(f.req().kind, "write_text_file");
  f.answer(true, "");
  EXPECT_EQ(text(f.sh.rec, "name"), "A");
  EXPECT_EQ(savePathOf(f.sh), "") << "the store is full: the path is kept for the run";
  // The entry is filed under the loaded character's id and holds the path A was read from, not the
  // one Beacon was just saved to. Mixing them up would make the next Save overwrite the wrong
  // file.
  EXPECT_EQ(f.sh.memPaths.value("a1", ""), "/home/p/A.json");
}

// ---- the same character, two states ----

TEST(Import, SameCharacterInAnotherStateAsks) {
  // "Keep both" gives the loaded character a new id so that s1 stays with Star. "Replace" lets it
  // take over s1 along with its entry. In both, Beacon is stored on leaving, which makes two
  // entries; after a cancel there is still one.
  struct Case {
    const char* what;
    const char* answer;
    const char* live;      // the name live afterwards
    bool otherId;          // the live character's id is not s1
    const char* storedAs;  // the name the roster keeps under s1
    std::size_t stored;    // entries in the roster afterwards (Beacon's copy beside s1 once loaded)
  };
  const Case cases[] = {
      {"keep both", "load-keep-both", "Star II", true, "Star", 2},
      {"replace the stored copy", "load-replace-stored", "Star II", false, "Star II", 2},
      {"cancel", "dlg-close", "Beacon", true, "Star", 1},
  };
  for (const auto& c : cases) {
    Fixture f;
    Json roster = Json::object();
    roster["s1"] = rosterEntry(named("Star", "s1"), "3/4/2025, 09:00");
    f.host.store[ROSTER] = toCompactText(roster);
    f.boot();
    f.type("name", "Beacon");
    EXPECT_FALSE(importFile(f.sh, "star.json", fileText(R"({"name":"Star II","_rid":"s1"})"))) << c.what;
    EXPECT_NE(f.sh.dlgBody.find("A different copy of Star II is stored in this browser (stored 3/4/2025, 09:00)."),
              std::string::npos)
        << f.sh.dlgBody;
    for (const char* button : {">Keep both<", ">Replace the stored copy<", ">Cancel<"})
      EXPECT_NE(f.sh.dlgBody.find(button), std::string::npos) << button;
    f.click(c.answer);
    EXPECT_EQ(text(f.sh.rec, "name"), c.live) << c.what;
    // After a cancel the live record is Beacon, which is not s1 either, so that row expects true
    // although nothing was loaded.
    EXPECT_EQ(text(f.sh.rec, "_rid") != "s1", c.otherId) << c.what;
    Json after = rosterOf(f.host);
    EXPECT_EQ(text(after["s1"], "name"), c.storedAs) << c.what;
    EXPECT_EQ(after.size(), c.stored) << c.what;
  }
}

// The question depends on the id and the content together: an equal copy under the same id needs
// no answer, and a different id is another character.
TEST(Import, SameCharacterQuestionCases) {
  struct Case {
    const char* what;
    const char* liveRid;  // the live character's id ("" for a new one)
    const char* file;
    const char* asks;  // the question's opening, or "" for none
  };
  const Case cases[] = {
      {"same state", "", R"({"name":"Star","_rid":"s1"})", ""},
      {"no name in the file", "", R"({"_rid":"s1","race":"Vect"})", "A different copy of this character is stored"},
      {"another id", "", R"({"name":"Star","_rid":"s2","race":"Vect"})", ""},
      {"the live character itself, changed since", "s1", R"({"name":"Star","_rid":"s1"})",
       "A different copy of Star is stored in this browser (stored date:1700000000000)."},
  };
  for (const auto& c : cases) {
    Fixture f;
    Json roster = Json::object();
    roster["s1"] = rosterEntry(named("Star", "s1"), "earlier");
    f.host.store[ROSTER] = toCompactText(roster);
    // The last row starts with the stored character itself live and then edits it. Leaving it
    // stores the edited state at the fake clock's time, replacing the "earlier" entry. The file,
    // without the race, then differs from that entry, so the question names the new time.
    if (*c.liveRid) f.host.store[LIVE] = toCompactText(named("Star", c.liveRid));
    f.boot();
    if (*c.liveRid) f.type("race", "Vect");
    bool replaced = importFile(f.sh, "star.json", fileText(c.file));
    if (*c.asks) {
      EXPECT_FALSE(replaced) << c.what;
      EXPECT_NE(f.sh.dlgBody.find(c.asks), std::string::npos) << c.what << ": " << f.sh.dlgBody;
    } else {
      EXPECT_TRUE(replaced) << c.what;
      EXPECT_FALSE(f.sh.dlgOpen) << c.what;
    }
  }
}

// ---- a damaged roster or backup ----

TEST(Roster, DamagedListIsKeptAsideBeforeAWrite) {
  const char* texts[] = {"not json at all", "[{\"name\":\"A\"}]", "5", "{\"a\":", "\"text\""};
  for (const char* bad : texts) {
    Fixture f;
    f.host.store[ROSTER] = bad;
    f.boot();
    f.type("name", "Beacon");
    // Opening Settings is enough to set the damaged text aside, before any write to the roster.
    f.click("settings");
    EXPECT_NE(f.sh.dlgBody.find("A damaged list of stored characters was kept aside."), std::string::npos) << bad;
    EXPECT_EQ(f.host.store.at(std::string(KEY_ROSTER_DAMAGED)), bad);
    f.click("roster-save");
    EXPECT_EQ(rosterOf(f.host).size(), 1u) << bad;
    // Storing a character starts a new list, and the kept text must survive that unchanged.
    EXPECT_EQ(f.host.store.at(std::string(KEY_ROSTER_DAMAGED)), bad) << bad;
    // The what argument picks which kept text is meant; the same two actions also serve the
    // unreadable record and the damaged backup.
    f.click("unreadable-download", {{"what", "roster"}});
    ASSERT_EQ(f.host.downloads.size(), 1u);
    EXPECT_EQ(f.host.downloads[0], std::make_pair(std::string("damaged_roster_Velkar.json"), std::string(bad)));
    f.click("unreadable-drop", {{"what", "roster"}});
    EXPECT_EQ(f.host.store.count(std::string(KEY_ROSTER_DAMAGED)), 0u);
    EXPECT_EQ(f.sh.dlgBody.find("A damaged list"), std::string::npos);
  }
}

TEST(Roster, DamagedListIsKeptAsideByEveryWriter) {
  // No settings opened first: a switch, a Load and a store each set the list aside themselves.
  const std::string bad = "{\"b1\": oops";
  // The key is read through storeGet() so that a missing one gives false and a clear failure,
  // where at() would throw.
  auto damaged = [&](Fixture& f) {
    auto kept = f.host.storeGet(std::string(KEY_ROSTER_DAMAGED));
    return kept && *kept == bad;
  };
  {
    Fixture f;
    f.host.store[ROSTER] = bad;
    f.boot();
    f.type("name", "Beacon");
    ASSERT_TRUE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})")));
    EXPECT_TRUE(damaged(f)) << "a Load";
  }
  {
    Fixture f;
    f.host.store[ROSTER] = bad;
    f.boot();
    f.type("name", "Beacon");
    // rosterSave() is called directly here, so no dialog has a chance to set the list aside first.
    EXPECT_TRUE(rosterSave(f.sh, false));
    EXPECT_TRUE(damaged(f)) << "a store";
  }
  {
    // Too full for a second copy: the damaged text moves aside, the new list takes its place.
    Fixture f;
    f.host.store[ROSTER] = bad;
    f.boot();
    f.type("name", "Beacon");
    fillUp(f.host);
    f.host.quota += ROSTER.size();
    f.click("roster-save");
    // Which key holds the damaged text depends on how the room works out, so either is accepted.
    // What must not happen is that it is gone from both.
    EXPECT_TRUE(damaged(f) || f.host.store.at(ROSTER) == bad) << "the damaged list is in one key or the other";
  }
}

// One bad entry must not condemn the list. Entries of the wrong type are shown, refused when
// loaded, and written back as they were when another character is stored.
TEST(Roster, OddEntriesAreShownAndKept) {
  Fixture f;
  const std::string odd = R"({"n":5,"s":"text","e":{},"x":{"name":7,"data":[1]}})";
  f.host.store[ROSTER] = odd;
  f.boot();
  f.type("name", "Beacon");
  f.click("settings");
  EXPECT_EQ(f.sh.dlgBody.find("None stored yet."), std::string::npos);
  EXPECT_EQ(f.sh.dlgBody.find("A damaged list"), std::string::npos) << "a list of odd entries is still a list";
  f.click("roster-load", {{"id", "x"}});
  EXPECT_EQ(f.host.lastToast(), "Could not load that copy: File does not contain a character object.");
  f.click("roster-save");
  Json roster = rosterOf(f.host);
  // The four odd entries and Beacon.
  EXPECT_EQ(roster.size(), 5u);
  EXPECT_EQ(roster["n"], 5);
  EXPECT_EQ(roster["x"]["data"], Json::parse("[1]"));
}

// A Load replaces the backup, and a backup that cannot be read may still be worth rescuing by
// hand. It is therefore moved to its own key before the new one is written.
TEST(Backup, DamagedBackupIsKeptAsideBeforeALoadReplacesIt) {
  Fixture f;
  f.host.store[BACKUP] = "garbage";
  f.boot();
  f.type("name", "Beacon");
  ASSERT_TRUE(importFile(f.sh, "A.json", fileText(R"({"name":"A"})")));
  EXPECT_EQ(f.host.store.at(std::string(KEY_BACKUP_DAMAGED)), "garbage");
  EXPECT_EQ(text(*parseJson(f.host.store.at(BACKUP)), "name"), "Beacon");
  f.click("settings");
  EXPECT_NE(f.sh.dlgBody.find("A damaged copy from before a Load was kept aside."), std::string::npos);
  f.click("unreadable-download", {{"what", "backup"}});
  ASSERT_EQ(f.host.downloads.size(), 1u);
  EXPECT_EQ(f.host.downloads[0].second, "garbage");
}

TEST(Import, OldSaveKeepsItsCopyOrMakesRoom) {
  // This save has no id, so its copy is filed under "name:" and the character's name.
  const std::string old = R"({"name":"Old Timer","race":"Vect","hdTotal":"5d10"})";
  Fixture f;
  f.boot();
  ASSERT_TRUE(importFile(f.sh, "old.json", old));
  EXPECT_EQ(f.host.store.at("vk_preconvert_name:Old Timer"), old);
  f.click("settings");
  EXPECT_NE(f.sh.dlgBody.find("Download the save from before 1.2"), std::string::npos);
  f.click("preconvert-download");
  ASSERT_EQ(f.host.downloads.size(), 1u);
  // The download is the text as it was read, not a rewritten record, so an older program can still
  // open it.
  EXPECT_EQ(f.host.downloads[0], std::make_pair(std::string("Old Timer_before_1.2.json"), old));
  f.click("preconvert-drop");
  EXPECT_EQ(f.host.store.count("vk_preconvert_name:Old Timer"), 0u);
  EXPECT_EQ(f.host.lastToast(), "Deleted the copy from before 1.2");
  EXPECT_FALSE(f.sh.dlgOpen);

  Fixture full;
  full.boot();
  // Room for the copy, not for the copy and the converted record.
  full.host.quota = std::string("vk_preconvert_name:Old Timer").size() + old.size() + LIVE.size() +
                    toCompactText(defaults()).size() + BACKUP.size() + toCompactText(defaults()).size();
  ASSERT_TRUE(importFile(full.sh, "old.json", old));
  EXPECT_EQ(full.host.store.count("vk_preconvert_name:Old Timer"), 0u);
  EXPECT_EQ(text(*parseJson(full.host.store.at(LIVE)), "name"), "Old Timer") << "the character wins";
  // The warning is the newest message, so it is not hidden behind the one about the finished load.
  EXPECT_EQ(full.host.lastToast(),
            "Browser storage was full, so the copy from before 1.2 wasn't kept. Save a .json of your old file if you "
            "need it.");
  // Dropping the copy made room and the record was then written, so the pill must not show an
  // error.
  EXPECT_EQ(full.sh.saveKind, "dirty");
}

// ---- files: desktop ----

TEST(DesktopFiles, SaveAsksOnceThenOverwrites) {
  Fixture f;
  f.boot("desktop");
  f.type("name", "Beacon");
  f.click("export");
  ASSERT_EQ(f.req().kind, "save-dialog");
  EXPECT_EQ(f.req().args["title"], "Save character");
  EXPECT_EQ(f.req().args["defaultPath"], "Beacon_Velkar.json");
  EXPECT_EQ(f.req().args["filters"], fileFilters());
  // The chosen name has no extension, and the write below must go to beacon.json. The check
  // ignores case: Other.JSON further down is left as it is.
  f.answer(true, "/home/ana/beacon");
  ASSERT_EQ(f.req().kind, "write_text_file");
  EXPECT_EQ(f.req().args["path"], "/home/ana/beacon.json");
  std::string contents = f.req().args["contents"];
  EXPECT_EQ(contents, toFileText(f.sh.rec));
  EXPECT_NE(contents.back(), '\n');
  f.answer(true, "");
  EXPECT_EQ(f.host.lastToast(), "Saved to /home/ana/beacon.json");
  EXPECT_EQ(pill(f.sh), "Saved beacon.json");
  EXPECT_FALSE(f.sh.dirty);
  // The path is filed under the character, here by name since it has no id, and no sooner than the
  // write succeeded.
  EXPECT_EQ(rememberedPath(f.host, "name:Beacon"), "/home/ana/beacon.json");

  // Counting the requests shows that the second Save sends the write alone, with no dialog before
  // it.
  std::size_t n = f.host.requests.size();
  f.click("export");
  ASSERT_EQ(f.host.requests.size(), n + 1);
  EXPECT_EQ(f.req().kind, "write_text_file") << "no second question";
  EXPECT_EQ(f.req().args["path"], "/home/ana/beacon.json");

  f.click("export-as");
  EXPECT_EQ(f.req().kind, "save-dialog");
  EXPECT_EQ(f.req().args["defaultPath"], "/home/ana/beacon.json") << "Save as proposes the current file";
  f.answer(true, "/home/ana/Other.JSON");
  EXPECT_EQ(f.req().args["path"], "/home/ana/Other.JSON");
  f.answer(true, "");
  // "Save as" changes where plain Save goes from now on, not just this one time.
  f.click("export");
  EXPECT_EQ(f.req().args["path"], "/home/ana/Other.JSON");

  f.click("settings");
  EXPECT_NE(f.sh.dlgBody.find("Save writes to: <code>/home/ana/Other.JSON</code>"), std::string::npos);
}

TEST(DesktopFiles, CancelAndFailureChangeNothing) {
  Fixture f;
  f.boot("desktop");
  f.type("name", "Beacon");
  f.click("settings");
  EXPECT_NE(f.sh.dlgBody.find("Save writes to: not chosen yet (Save will ask)"), std::string::npos);
  f.host.toasts.clear();
  f.click("export");
  // An answer that is ok but empty means the dialog was cancelled. It is not an error: no message
  // appears, and since the dialog is still the newest request, no write was sent.
  f.answer(true, "");  // cancelled
  EXPECT_TRUE(f.host.toasts.empty());
  EXPECT_EQ(f.req().kind, "save-dialog");
  EXPECT_TRUE(f.sh.dirty);

  f.click("export");
  f.answer(true, "/ro/beacon.json");
  f.answer(false, "/ro/beacon.json: Permission denied");
  EXPECT_EQ(f.host.lastToast(), "Could not save: /ro/beacon.json: Permission denied");
  EXPECT_EQ(pill(f.sh), "Save failed");
  EXPECT_EQ(f.sh.saveKind, "err");
  // A path that could not be written must not be remembered, or every later Save would fail there
  // without asking for a better one.
  EXPECT_EQ(rememberedPath(f.host, "name:Beacon"), "") << "nothing remembered";
  EXPECT_TRUE(f.sh.dirty);

  f.click("export");
  // The dialog itself can fail as well, which is reported like a failed write.
  f.answer(false, "dialog broke");
  EXPECT_EQ(f.host.lastToast(), "Could not save: dialog broke");

  f.click("import");
  f.answer(true, "");  // cancelled
  // The dialog is still the newest request, so no read was sent after the cancel.
  EXPECT_EQ(f.req().kind, "open-dialog");
  f.click("import");
  f.answer(true, "/home/ana/missing.json");
  f.answer(false, "/home/ana/missing.json: No such file or directory");
  EXPECT_EQ(f.host.lastToast(), "Could not load: /home/ana/missing.json: No such file or directory");
  EXPECT_EQ(pill(f.sh), "Load failed");
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon");
}

TEST(DesktopFiles, LoadRemembersThePathForTheLoadedCharacter) {
  Fixture f;
  f.boot("desktop");
  f.click("import");
  ASSERT_EQ(f.req().kind, "open-dialog");
  EXPECT_EQ(f.req().args,
            (Json{{"title", "Load character"}, {"multiple", false}, {"directory", false}, {"filters", fileFilters()}}));
  // The file name for the message and the pill has to be cut at a backslash as well as a slash.
  f.answer(true, "C:\\Chars\\Beacon_Velkar.json");
  ASSERT_EQ(f.req().kind, "read_text_file");
  EXPECT_EQ(f.req().args["path"], "C:\\Chars\\Beacon_Velkar.json");
  f.answer(true, fileText(R"({"name":"Beacon"})"));
  EXPECT_EQ(f.host.lastToast(), "Loaded Beacon_Velkar.json");
  EXPECT_EQ(f.sh.handle, "Beacon_Velkar.json");

  f.click("export");
  EXPECT_EQ(f.req().kind, "write_text_file") << "Save writes back to the loaded file";
  EXPECT_EQ(f.req().args["path"], "C:\\Chars\\Beacon_Velkar.json");
  f.answer(true, "");

  // The remembered path belongs to Beacon. The blank sheet is another character, so Save has to
  // ask, and it proposes a neutral file name because there is no character name.
  f.click("new-sheet");
  f.click("export");
  EXPECT_EQ(f.req().kind, "save-dialog") << "a blank sheet never writes to Beacon's file";
  EXPECT_EQ(f.req().args["defaultPath"], "character_Velkar.json");
}

// A file the desktop program was asked to open goes the way of Load from the read on: no dialog, the
// same backup, messages and remembered path.
TEST(DesktopFiles, OpenFileLoadsAsLoadDoes) {
  Fixture f;
  f.boot("desktop");
  f.type("name", "Old Hand");
  std::size_t before = f.host.requests.size();
  f.click("open-file", {{"path", "/home/ana/Beacon_Velkar.json"}});
  // Exactly one request was added, and it is the read: the path is known already, so there is
  // nothing to ask.
  ASSERT_EQ(f.host.requests.size(), before + 1);
  ASSERT_EQ(f.req().kind, "read_text_file");
  EXPECT_EQ(f.req().args, (Json{{"path", "/home/ana/Beacon_Velkar.json"}}));
  f.answer(true, fileText(R"({"name":"Beacon"})"));
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon");
  EXPECT_EQ(f.host.lastToast(), "Loaded Beacon_Velkar.json");
  EXPECT_EQ(text(*parseJson(f.host.store[BACKUP]), "name"), "Old Hand") << "the replaced character is backed up";
  f.click("export");
  EXPECT_EQ(f.req().kind, "write_text_file") << "Save writes back to the opened file";
  EXPECT_EQ(f.req().args["path"], "/home/ana/Beacon_Velkar.json");
}

TEST(DesktopFiles, OpenFileThatFailsSaysSo) {
  // These rows fail while reading, so the host's text is shown after "Could not load: " as it is.
  // The list after the loop is read without trouble and refused for its content.
  struct Case {
    const char* what;
    bool readOk;
    std::string answer;
    std::string toast;
  };
  const Case cases[] = {
      {"missing", false, "/home/ana/gone.json: No such file or directory",
       "Could not load: /home/ana/gone.json: No such file or directory"},
      {"too large", false, "File is larger than 25 MB.", "Could not load: File is larger than 25 MB."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.boot("desktop");
    f.type("name", "Old Hand");
    f.click("open-file", {{"path", "/home/ana/gone.json"}});
    f.answer(c.readOk, c.answer);
    EXPECT_EQ(f.host.lastToast(), c.toast);
    EXPECT_EQ(pill(f.sh), "Load failed");
    EXPECT_EQ(text(f.sh.rec, "name"), "Old Hand");
  }
  // A file that is not a character is refused as Load refuses it.
  Fixture f;
  f.boot("desktop");
  f.type("name", "Old Hand");
  f.click("open-file", {{"path", "/home/ana/list.json"}});
  f.answer(true, "[1, 2]");
  // rfind() from position 0 tests for a prefix, so the check does not depend on the exact reason.
  EXPECT_EQ(f.host.lastToast().rfind("Could not load: ", 0), 0u) << f.host.lastToast();
  EXPECT_EQ(pill(f.sh), "Load failed");
  EXPECT_EQ(text(f.sh.rec, "name"), "Old Hand");
}

// A web page cannot read a file by its path, so the action must send nothing there. A missing path
// is ignored in the same way.
TEST(DesktopFiles, OpenFileAsksNothingOutsideTheDesktopOrWithoutAPath) {
  for (const char* mode : {"plain", "handles"}) {
    Fixture f;
    f.boot(mode);
    std::size_t before = f.host.requests.size();
    f.click("open-file", {{"path", "/home/ana/Beacon_Velkar.json"}});
    EXPECT_EQ(f.host.requests.size(), before) << mode;
  }
  Fixture f;
  f.boot("desktop");
  std::size_t before = f.host.requests.size();
  f.click("open-file", Json::object());
  EXPECT_EQ(f.host.requests.size(), before);
}

// With no store the path is held in memory, so the user is asked once per run rather than at each
// Save. The written file also counts as a saved copy, and leaving needs no question.
TEST(DesktopFiles, WithoutAStoreTheChosenPathHoldsForTheRun) {
  Fixture f;
  f.host.storeBroken = true;
  f.boot("desktop");
  f.type("name", "Beacon");
  f.click("export");
  f.answer(true, "/home/ana/b.json");
  f.answer(true, "");
  EXPECT_FALSE(f.sh.confirmLeave());
  f.click("export");
  EXPECT_EQ(f.req().kind, "write_text_file");
  EXPECT_EQ(f.req().args["path"], "/home/ana/b.json");
}

TEST(DesktopFiles, ATypedChangeDuringASaveKeepsTheSheetDirty) {
  Fixture f;
  f.host.storeBroken = true;
  f.boot("desktop");
  f.type("name", "Beacon");
  f.click("export");
  f.answer(true, "/home/ana/b.json");
  // The write carries the text from before this edit. When its success arrives, the sheet must not
  // be marked clean, or the edit could be lost without a warning.
  f.type("name", "Beacon 2");  // while the write is under way
  f.answer(true, "");
  EXPECT_TRUE(f.sh.dirty);
  EXPECT_TRUE(f.sh.confirmLeave());
}

// ---- files: writable handles and plain downloads ----

TEST(WebFiles, HandleIsKeptPerCharacter) {
  Fixture f;
  f.boot("handles");
  f.type("name", "Beacon");
  f.click("export");
  ASSERT_EQ(f.req().kind, "pick-save");
  EXPECT_EQ(f.req().args["suggestedName"], "Beacon_Velkar.json");
  EXPECT_EQ(f.req().args["filters"], fileFilters());
  f.answer(true, "Beacon_Velkar.json");
  ASSERT_EQ(f.req().kind, "write-handle");
  EXPECT_EQ(f.req().args["contents"], toFileText(f.sh.rec));
  f.answer(true, "Beacon_Velkar.json");
  EXPECT_EQ(f.host.lastToast(), "Saved to Beacon_Velkar.json");
  EXPECT_EQ(pill(f.sh), "Saved Beacon_Velkar.json");

  f.click("export");
  EXPECT_EQ(f.req().kind, "write-handle") << "the kept handle";
  f.answer(false, "The file was moved.");
  EXPECT_EQ(f.host.lastToast(), "Could not save: The file was moved.");
  EXPECT_EQ(pill(f.sh), "Save failed");

  f.click("export-as");
  EXPECT_EQ(f.req().kind, "pick-save") << "Save as always asks";
  f.answer(true, "");  // cancelled
  // Without an id the handle is filed under the name, so renaming makes the sheet a different
  // owner. It asks again instead of writing over the old name's file.
  f.type("name", "Renamed");
  f.click("export");
  EXPECT_EQ(f.req().kind, "pick-save") << "another owner key, another file";
}

TEST(WebFiles, LoadThroughThePickerKeepsItsHandle) {
  Fixture f;
  f.boot("handles");
  f.click("import");
  // A load here takes three requests: pick the file, read it, and keep its handle for the loaded
  // character so that Save can write back to it.
  ASSERT_EQ(f.req().kind, "pick-open");
  f.answer(true, "Visitor.json");
  ASSERT_EQ(f.req().kind, "read-picked");
  // The limit goes along with the request, so the host can turn down a large file without handing
  // over its text.
  EXPECT_EQ(f.req().args["maxBytes"], 26214400);
  f.answer(true, fileText(R"({"name":"Visitor","_rid":"v1"})"));
  EXPECT_EQ(f.req().kind, "keep-picked");
  f.answer(true, "");
  EXPECT_EQ(text(f.sh.rec, "name"), "Visitor");
  f.click("export");
  EXPECT_EQ(f.req().kind, "write-handle") << "Save writes back to the opened file";

  // The host answers with two fixed codes, which are turned into sentences; any other text is
  // shown as it came.
  const std::pair<const char*, const char*> refusals[] = {
      {"too-large", "Could not load: File is larger than 25 MB."},
      {"not-utf8", "Could not load: Big.json: the file is not UTF-8 text."},
      {"The file could not be read.", "Could not load: The file could not be read."},
  };
  for (auto [answerText, toast] : refusals) {
    f.click("import");
    f.answer(true, "Big.json");
    f.answer(false, answerText);
    EXPECT_EQ(f.host.lastToast(), toast);
    EXPECT_EQ(pill(f.sh), "Load failed");
    EXPECT_EQ(text(f.sh.rec, "name"), "Visitor");
  }
  f.click("import");
  // Here the picker fails before a file is chosen, and the reason is reported like a failed read.
  f.answer(false, "The picker is not allowed here.");
  EXPECT_EQ(f.host.lastToast(), "Could not load: The picker is not allowed here.");
}

TEST(WebFiles, PlainDownloadsAndChooser) {
  Fixture f;
  f.boot("plain");
  EXPECT_FALSE(viewOf(f.sh)["files"]["saveAs"].get<bool>());
  // The accented letter and the exclamation mark are dropped from the file name while the space
  // stays, giving "Zo Null".
  f.type("name", "Zoë Null!");
  f.click("export");
  ASSERT_EQ(f.host.downloads.size(), 1u);
  EXPECT_EQ(f.host.downloads[0].first, "Zo Null_Velkar.json");
  EXPECT_EQ(f.host.downloads[0].second, toFileText(f.sh.rec));
  EXPECT_EQ(pill(f.sh), "Saved Zo Null_Velkar.json");
  EXPECT_FALSE(f.sh.dirty);
  // A download needs no answer from the host, so the sheet is clean at once and no request is
  // open.
  EXPECT_TRUE(f.host.requests.empty());

  f.click("import");
  ASSERT_EQ(f.req().kind, "choose-file");
  f.answer(true, "");  // the chooser was closed
  f.click("import");
  // The first answer is the chosen file's name, the second its text.
  f.answer(true, "A.json");
  f.answer(true, fileText(R"({"name":"A"})"));
  EXPECT_EQ(f.host.lastToast(), "Loaded A.json");
  EXPECT_EQ(f.req().kind, "read-picked") << "no handle to keep";
}

// "Save as" makes sense where a file can be written again. A plain download makes a new copy each
// time, so the button and the tip about the character's own file are left out.
TEST(WebFiles, SaveAsIsOfferedWhereFilesCanBeWrittenBack) {
  const std::pair<const char*, bool> modes[] = {{"desktop", true}, {"handles", true}, {"plain", false}};
  for (auto [mode, offered] : modes) {
    Fixture f;
    f.boot(mode);
    Json v = viewOf(f.sh);
    EXPECT_EQ(v["files"]["saveAs"].get<bool>(), offered) << mode;
    EXPECT_EQ(v["files"]["saveTip"], offered ? "Save to this character\u2019s .json file (asks where the first time)"
                                             : "Save a .json copy of this character")
        << mode;
    f.click("settings");
    EXPECT_EQ(f.sh.dlgBody.find("Save as\u2026") != std::string::npos, offered) << mode;
    // A path exists on the desktop alone, so the browser with handles offers "Save as" but shows
    // no path line.
    EXPECT_EQ(f.sh.dlgBody.find("Save writes to") != std::string::npos, std::string(mode) == "desktop") << mode;
  }
}

// ---- the Data section ----

TEST(DataSection, DependsOnTheStore) {
  Fixture ok;
  ok.boot();
  ok.click("settings");
  const std::string& body = ok.sh.dlgBody;
  for (const char* want :
       {"Browser storage: available \u00b7 key <code>vk_cadrex_v3</code>", "Restore the copy from before the last Load",
        "Characters in this browser", "None stored yet.", "Store current character",
        "<b>Danger zone.</b> This replaces the character currently loaded in this browser (store it "
        "above first if you want to keep it here). "})
    EXPECT_NE(body.find(want), std::string::npos) << want;
  EXPECT_EQ(body.find("Download the save from before 1.2"), std::string::npos);

  Fixture none;
  none.host.storeBroken = true;
  none.boot();
  none.click("settings");
  const std::string& b2 = none.sh.dlgBody;
  EXPECT_NE(b2.find("Browser storage: UNAVAILABLE \u2014 export often"), std::string::npos);
  EXPECT_NE(b2.find("This replaces the character currently loaded in this browser. "), std::string::npos);
  for (const char* absent : {"restore-backup", "Characters in this browser", "roster-save"})
    EXPECT_EQ(b2.find(absent), std::string::npos) << absent;
}

TEST(DataSection, RosterLinesEscapeTheirText) {
  Fixture f;
  Json roster = Json::object();
  // The name is markup on purpose: it must appear in the list as text, inside the list's own bold
  // tag.
  Json other = named("<b>Mal</b>", "m1");
  other["className"] = "Gadgeteer";
  other["level"] = 3;
  roster["m1"] = rosterEntry(other, "1/2/2025, 10:00");
  f.host.store[ROSTER] = toCompactText(roster);
  f.boot();
  f.click("settings");
  const std::string& body = f.sh.dlgBody;
  EXPECT_NE(body.find("<b>&lt;b&gt;Mal&lt;/b&gt;</b>"), std::string::npos);
  EXPECT_NE(body.find("Gadgeteer 3 \u00b7 stored 1/2/2025, 10:00"), std::string::npos);
  EXPECT_NE(body.find("Switch to"), std::string::npos);
  EXPECT_NE(body.find("data-act=\"roster-del\" data-id=\"m1\">Delete</span>"), std::string::npos);
  // The badge marks the entry that is live now. The live sheet is blank and has no id, so m1 must
  // not carry it.
  EXPECT_EQ(body.find("badge"), std::string::npos);
}

// ---- another tab edits ----

TEST(OtherTab, AWatchingSheetWritesNothingAndTakesWhatIsStored) {
  Fixture f;
  f.host.store[LIVE] = toCompactText(named("Beacon", "b1"));
  f.boot();
  f.click("tab", {{"page", "journal"}});
  f.click("settings");
  f.sh.readOnly = true;
  // The text typed here changes at most this sheet; the reload below discards it.
  f.type("name", "Typed here");
  EXPECT_EQ(text(*parseJson(f.host.store.at(LIVE)), "name"), "Beacon") << "nothing written while another tab edits";
  // A file picked before the handover may arrive after it. Loading it now would write the backup
  // and the live record under the other tab, so it is refused without touching the store.
  EXPECT_FALSE(importFile(f.sh, "late.json", fileText(R"({"name":"Late"})"))) << "a Load that ends after the handover";
  EXPECT_EQ(f.host.store.count(BACKUP), 0u);

  f.host.store[LIVE] = toCompactText(named("Beacon II", "b1"));  // the other tab stored a change
  Json view = *parseJson(f.sh.reloadStored());
  EXPECT_EQ(text(f.sh.rec, "name"), "Beacon II");
  EXPECT_EQ(view["brand"], "Beacon II");
  EXPECT_FALSE(f.sh.dlgOpen);
  EXPECT_EQ(f.sh.tab, "journal") << "the page shown stays";

  // Taking over: the stored record, and no undo step that could write back an older one.
  f.sh.readOnly = false;
  // This leaves an undo step, so that the empty stack after the reload means something.
  f.click("heal", {{"value", "1"}});
  f.type("race", "Vect");
  f.host.store[LIVE] = toCompactText(named("Beacon III", "b1"));
  f.sh.reloadStored();
  // An old step holds a record from before the other tab's change. Undoing to it would store that
  // record over the newer one.
  EXPECT_TRUE(f.sh.undoStack.empty());
  f.click("undo");
  EXPECT_EQ(f.host.lastToast(), "Nothing to undo");
  EXPECT_EQ(text(*parseJson(f.host.store.at(LIVE)), "name"), "Beacon III");
  // The edit goes on top of the reloaded record: the stored text must hold both the other tab's
  // name and the race typed here.
  f.type("race", "Vect");
  EXPECT_EQ(text(*parseJson(f.host.store.at(LIVE)), "name"), "Beacon III");
  EXPECT_EQ(text(*parseJson(f.host.store.at(LIVE)), "race"), "Vect");
}
