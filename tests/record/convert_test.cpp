// The conversion of saves from before 1.2: small old saves through the loader, the armour matcher,
// and an old save's stored and saved forms after one load and one edit in the sheet.
#include "record/convert.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "record/store.hpp"
#include "rules/data/catalogue.hpp"
#include "support/fake_host.hpp"
#include "ui/frame/data_actions.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vk;
using vk::test::FakeHost;

namespace {

const Json kAbsent = "<absent>";

Json load(const std::string& text) {
  LoadResult r = readRecordText(text);
  EXPECT_TRUE(r.ok()) << r.error << " for " << text;
  return r.record;
}

// One expectation on a loaded old save: the value at a JSON pointer, or that nothing is there.
struct Case {
  const char* what;
  const char* text;
  const char* pointer;
  Json expected;
};

TEST(Convert, OldSavesTable) {
  const std::string twoPistols =
      R"({"attacks":[{"name":"Zap","weaponKey":"Laser Pistol"}],
          "inventory":[{"id":"p1","name":"Laser Pistol","cat":"Weapon"},{"id":"p2","name":"Laser Pistol","cat":"Weapon"}]})";
  const std::string onePistol =
      R"({"attacks":[{"name":"Zap","weaponKey":"Laser Pistol"},{"name":"Set","weaponKey":"Laser Pistol","itemId":"x9"}],
          "inventory":[{"id":"p1","name":"Laser Pistol","cat":"Weapon"},{"id":"p2","name":"Laser Pistol","cat":"Gear"}]})";
  const std::string monoplate =
      R"({"inventory":[{"id":"m1","name":"+1 Monoplate Suit","cat":"Armour","bonus":{"ac":1,"atk":2}}],
          "armour":{"id":"Monoplate Suit"}})";
  const std::string shieldOn =
      R"({"armour":{"shield":true},"inventory":[{"id":"s1","name":"Buckler","cat":"Shield"},
          {"id":"s2","name":"Shield","cat":"Shield"}]})";
  const std::string shieldOff =
      R"({"armour":{"shield":false},"inventory":[{"id":"s1","name":"Buckler","cat":"Shield","eq":true},
          {"id":"s2","name":"Shield","cat":"Shield","eq":true},{"id":"s3","name":"Spare","cat":"Shield"}]})";
  const std::string embedded =
      R"j({"grafts":[{"slot":"Arms","name":"Embedded Weapon (Laser Sword)","fx":"","active":true}],
          "inventory":[{"id":"w1","name":"Laser Sword","cat":"Weapon"},{"id":"w2","name":"Laser Pistol","cat":"Weapon"}]})j";
  const std::string embeddedTwo =
      R"({"grafts":[{"slot":"Arms","name":"Embedded Weapon","fx":"holds a Laser Sword or a Laser Pistol"}],
          "inventory":[{"id":"w1","name":"Laser Sword","cat":"Weapon"},{"id":"w2","name":"Laser Pistol","cat":"Weapon"}]})";
  const std::string logicUnit = R"({"grafts":[{"slot":"Head","name":"Logic Unit","fx":"skills","skillB":1}]})";
  const std::string unworn =
      R"({"inventory":[{"id":"a1","name":"Scale Mail","cat":"Armour","eq":true},
          {"id":"a2","name":"Old Coat","cat":"Armour","eq":true}]})";
  const std::string twoSuits =
      R"({"armour":{"id":"Carbonic Suit"},"inventory":[{"id":"a1","name":"Flight Jacket","cat":"Armour","eq":true},
          {"id":"a2","name":"Chain Shirt","cat":"Armour"},{"id":"a3","name":"Carbonic Suit","cat":"Armour"}]})";
  const std::string catalogue =
      R"j({"inventory":[{"name":"Swarm Pistol","cat":"Weapon"},{"name":"Swarm Pistol","cat":"Gear"},
          {"name":"Swarm Pistol (spare)","cat":"Weapon","magic":"none"},{"name":"Swarm Pistol","cat":"Weapon","ref":"SRD:x"}]})j";
  const std::string current =
      R"({"schema":4,"grafts":[{"name":"Lens"}],"armour":{"id":"Carbonic Suit","shield":true},
          "attacks":[{"name":"Zap","weaponKey":"Laser Pistol"}]})";

  const std::vector<Case> cases = {
      // acBase 12 and no armour object: the first row of base AC 12 becomes an equipped item.
      {"acBase 12", R"({"acBase":12})", "/inventory/0",
       Json{{"id", "<any>"},
            {"name", "Tactical Nanofiber Vest"},
            {"cat", "Armour"},
            {"qty", 1},
            {"wt", 13},
            {"cost", 45},
            {"eq", true},
            {"attuneReq", false},
            {"attuned", false},
            {"acBonus", 0},
            {"charges", 0},
            {"chargesMax", 0},
            {"ammo", 0},
            {"container", ""},
            {"notes", ""},
            {"ref", "VK:tactical-nanofiber-vest"},
            {"magic", "none"},
            {"base", "Tactical Nanofiber Vest"}}},
      {"acBase 12", R"({"acBase":12})", "/armour/id", ""},
      {"acBase 12", R"({"acBase":12})", "/convertNotes", kAbsent},
      {"acBase 12", R"({"acBase":12})", "/schema", 4},
      // Two weapons of the attack's name: unlinked, "more than one".
      {"two pistols", twoPistols.c_str(), "/attacks/0/itemId", kAbsent},
      {"two pistols", twoPistols.c_str(), "/convertNotes",
       Json{"The attack \"Zap\" wasn't linked to a weapon (more than one item called Laser Pistol)."}},
      // One Weapon item of that name (the Gear one does not count); a linked attack stays as it was.
      {"one pistol", onePistol.c_str(), "/attacks/0/itemId", "p1"},
      {"one pistol", onePistol.c_str(), "/attacks/1/itemId", "x9"},
      {"one pistol", onePistol.c_str(), "/convertNotes", kAbsent},
      {"one pistol", onePistol.c_str(), "/inventory/0/ref", kAbsent},  // no catalogue entry of that name
      // "+1 Monoplate Suit": plus 1, magic, the row as base, the matching bonus ac gone; it is the worn one.
      {"+1 monoplate", monoplate.c_str(), "/inventory/0/base", "Monoplate Suit"},
      {"+1 monoplate", monoplate.c_str(), "/inventory/0/plus", 1},
      {"+1 monoplate", monoplate.c_str(), "/inventory/0/magic", "magic"},
      {"+1 monoplate", monoplate.c_str(), "/inventory/0/bonus", Json{{"atk", 2}}},
      {"+1 monoplate", monoplate.c_str(), "/inventory/0/eq", true},
      {"+1 monoplate", monoplate.c_str(), "/inventory/1", kAbsent},
      {"+1 monoplate", monoplate.c_str(), "/convertNotes",
       Json{"+1 Monoplate Suit is now equipped \u2014 it was your worn armour."}},
      // A worn armour that is no row: nothing worn, a note, nothing added.
      {"unknown armour", R"({"armour":{"id":"Ceramic Plate"}})", "/inventory", Json::array()},
      {"unknown armour", R"({"armour":{"id":"Ceramic Plate"}})", "/armour/id", ""},
      {"unknown armour", R"({"armour":{"id":"Ceramic Plate"}})", "/convertNotes",
       Json{"Your worn armour \"Ceramic Plate\" isn't in the armour table \u2014 add it as an item and set its AC by "
            "hand."}},
      // The shield ticked with two Shield items: the first is equipped, with a note.
      {"shield ticked", shieldOn.c_str(), "/inventory/0/eq", true},
      {"shield ticked", shieldOn.c_str(), "/inventory/1/eq", false},
      {"shield ticked", shieldOn.c_str(), "/inventory/2", kAbsent},
      {"shield ticked", shieldOn.c_str(), "/armour/shield", false},
      {"shield ticked", shieldOn.c_str(), "/convertNotes",
       Json{"Your shield was ticked on, so Buckler is now equipped."}},
      // Not ticked: every equipped Shield item is unequipped, a note each.
      {"shield not ticked", shieldOff.c_str(), "/inventory/0/eq", false},
      {"shield not ticked", shieldOff.c_str(), "/inventory/1/eq", false},
      {"shield not ticked", shieldOff.c_str(), "/convertNotes",
       Json{"Buckler is now unequipped \u2014 the shield wasn't ticked on.",
            "Shield is now unequipped \u2014 the shield wasn't ticked on."}},
      // Ticked with no Shield item: one is added, equipped.
      {"shield added", R"({"armour":{"shield":true}})", "/inventory/0/name", "Shield"},
      {"shield added", R"({"armour":{"shield":true}})", "/inventory/0/eq", true},
      {"shield added", R"({"armour":{"shield":true}})", "/inventory/0/wt", 6},
      {"shield added", R"({"armour":{"shield":true}})", "/inventory/0/cost", 10},
      {"shield added", R"({"armour":{"shield":true}})", "/convertNotes", kAbsent},
      // Armour rows by their 2024 names; equipped exactly when worn.
      {"not worn", unworn.c_str(), "/inventory/0/base", "Monoplate Suit"},
      {"not worn", unworn.c_str(), "/inventory/0/eq", false},
      {"not worn", unworn.c_str(), "/inventory/1/base", kAbsent},
      {"not worn", unworn.c_str(), "/inventory/1/eq", true},  // no row: left as it was
      {"not worn", unworn.c_str(), "/convertNotes",
       Json{"Scale Mail is now unequipped \u2014 it wasn't your worn armour."}},
      {"two suits", twoSuits.c_str(), "/inventory/1/base", "Carbonic Suit"},
      {"two suits", twoSuits.c_str(), "/inventory/1/eq", true},  // the first of the worn row
      {"two suits", twoSuits.c_str(), "/inventory/2/eq", false},
      {"two suits", twoSuits.c_str(), "/inventory/3", kAbsent},
      {"two suits", twoSuits.c_str(), "/convertNotes",
       Json{"Flight Jacket is now unequipped \u2014 it wasn't your worn armour.",
            "Chain Shirt is now equipped \u2014 it was your worn armour."}},
      // Grafts become items; an Embedded Weapon takes in the one weapon its name names.
      {"embedded", embedded.c_str(), "/grafts", kAbsent},
      {"embedded", embedded.c_str(), "/inventory/2/name", "Embedded Weapon (Laser Sword)"},
      {"embedded", embedded.c_str(), "/inventory/2/cat", "Graft"},
      {"embedded", embedded.c_str(), "/inventory/2/ref", "VK:embedded-weapon"},
      {"embedded", embedded.c_str(), "/inventory/2/magic", "magic"},
      {"embedded", embedded.c_str(), "/inventory/2/slot", "Arms"},
      {"embedded", embedded.c_str(), "/inventory/1/in", kAbsent},
      {"embedded two", embeddedTwo.c_str(), "/inventory/0/in", kAbsent},
      {"embedded two", embeddedTwo.c_str(), "/inventory/1/in", kAbsent},
      {"embedded two", embeddedTwo.c_str(), "/convertNotes",
       Json{"Embedded Weapon could hold more than one weapon \u2014 put the right one in by hand."}},
      {"logic unit", logicUnit.c_str(), "/inventory/0/eq", true},  // a graft is active unless it says not
      {"logic unit", logicUnit.c_str(), "/inventory/0/ref", "VK:logic-unit"},
      // Catalogue links: same category only; the name is looked up up to its first " (".
      {"catalogue", catalogue.c_str(), "/inventory/0/ref", "VK:swarm-pistol"},
      {"catalogue", catalogue.c_str(), "/inventory/0/magic", "tech"},
      {"catalogue", catalogue.c_str(), "/inventory/1/ref", kAbsent},  // the entry is a Weapon, the item Gear
      {"catalogue", catalogue.c_str(), "/inventory/2/ref", "VK:swarm-pistol"},
      {"catalogue", catalogue.c_str(), "/inventory/2/magic", "none"},  // its own magic stays
      {"catalogue", catalogue.c_str(), "/inventory/3/ref", "SRD:x"},   // already linked
      // Layout 4 is never converted, whatever it carries.
      {"schema 4", current.c_str(), "/grafts", Json{{{"slot", ""}, {"name", "Lens"}, {"fx", ""}, {"active", true}}}},
      {"schema 4", current.c_str(), "/armour/id", "Carbonic Suit"},
      {"schema 4", current.c_str(), "/armour/shield", true},
      {"schema 4", current.c_str(), "/inventory", Json::array()},
      {"schema 4", current.c_str(), "/attacks/0/itemId", kAbsent},
      {"schema 4", current.c_str(), "/convertNotes", kAbsent},
  };
  for (const auto& c : cases) {
    Json r = load(c.text);
    Json::json_pointer ptr(c.pointer);
    if (c.expected == kAbsent) {
      EXPECT_FALSE(r.contains(ptr)) << c.what << " " << c.pointer << " = " << (r.contains(ptr) ? r.at(ptr).dump() : "");
      continue;
    }
    ASSERT_TRUE(r.contains(ptr)) << c.what << " " << c.pointer;
    Json got = r.at(ptr);
    if (got.is_object() && c.expected.is_object() && c.expected.value("id", "") == "<any>") got["id"] = "<any>";
    EXPECT_EQ(got, c.expected) << c.what << " " << c.pointer;
  }
  // The Embedded Weapon's sword is mounted in it, by the graft's id.
  Json e = load(embedded);
  EXPECT_EQ(e["inventory"][0]["in"], e["inventory"][2]["id"]);
  // The Logic Unit's bonus is the catalogue's, not the graft's flat +1.
  Json logic = load(logicUnit);
  EXPECT_EQ(logic["inventory"][0]["bonus"], cleanBonus(findCatEntry("VK:logic-unit")->bonus));
  EXPECT_FALSE(findCatEntry("VK:logic-unit")->bonus.is_null());
}

TEST(Convert, GraftSkillBonus) {
  struct G {
    const char* graft;
    Json bonus;  // kAbsent: none
  };
  const G cases[] = {
      {R"({"name":"Arm","skillB":2,"skills":"Athletics","unskilledOnly":true})",
       Json{{"skills", Json{{"n", 2}, {"list", "Athletics"}, {"unskilledOnly", true}}}}},
      {R"({"name":"Arm","skillB":-1,"skills":"Stealth"})", Json{{"skills", Json{{"n", -1}, {"list", "Stealth"}}}}},
      {R"({"name":"Arm","skillB":0,"skills":"Stealth"})", kAbsent},
      {R"({"name":"Arm","skillB":1.5,"skills":"Stealth"})", kAbsent},  // not a whole number
      {R"({"name":"Arm","skills":"Stealth"})", kAbsent},
  };
  for (const auto& c : cases) {
    Json r = load(std::string(R"({"grafts":[)") + c.graft + "]}");
    const Json& item = r["inventory"][0];
    if (c.bonus == kAbsent) EXPECT_FALSE(item.contains("bonus")) << c.graft;
    else EXPECT_EQ(item.value("bonus", Json()), c.bonus) << c.graft;
  }
}

TEST(Convert, MatchArmour) {
  struct M {
    const char* name;
    const char* row;  // nullptr: no match
  };
  const M cases[] = {
      {"Monoplate Suit", "Monoplate Suit"},
      {"+1 Monoplate Suit", "Monoplate Suit"},
      {"  + 2  monoplate", "Monoplate Suit"},
      {"Scale Mail", "Monoplate Suit"},
      {"PADDED ARMOR", "Flight Jacket"},
      {"Padded Armour", "Flight Jacket"},
      {"Flight  Jacket ", "Flight Jacket"},
      {"Studded Leather", "Tactical Nanofiber Vest"},
      {"Leather Armor", "Nanofiber Vest"},
      {"Plate", "Adamant Hardsuit"},
      {"Armor", nullptr},
      {"+1 Suit", nullptr},
      {"", nullptr},
      {"Ceramic Plate", nullptr},
      {"Monoplate Suitcase", nullptr},
      {"+ Monoplate", nullptr},
  };
  for (const auto& c : cases) {
    const ArmourRow* row = matchArmour(c.name);
    if (!c.row) EXPECT_EQ(row, nullptr) << c.name;
    else EXPECT_EQ(row ? row->name : std::string_view("(none)"), c.row) << c.name;
  }
}

TEST(Convert, NotesAddToOldNotesAndKeepRecordOrder) {
  Json r = load(R"({"convertNotes":["Earlier."],"env":{"deadMagic":false},"armour":{"id":"Nope"}})");
  ASSERT_TRUE(r.contains("convertNotes"));
  EXPECT_EQ(r["convertNotes"].size(), 2u);
  EXPECT_EQ(r["convertNotes"][0], "Earlier.");
  std::vector<std::string> keys;
  for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[keys.size() - 2], "convertNotes");
  EXPECT_EQ(keys.back(), "env");
  // Loading the converted record again changes nothing.
  EXPECT_EQ(toFileText(load(toFileText(r))), toFileText(r));
}

TEST(Convert, KeptCopyNeedsOnlyTheLoad) {
  const std::string old = R"({"_rid":"o7","name":"Old","armour":{"id":"Carbonic Suit"}})";
  FakeHost h;
  LoadResult r = readRecordText(old);
  EXPECT_TRUE(r.converted);
  EXPECT_FALSE(readRecordText(R"({"schema":4})").converted);
  EXPECT_TRUE(keepPreconvert(h, true, old, r));
  EXPECT_EQ(h.store.at(preconvertKey(r.record)), old);
  EXPECT_EQ(preconvertKey(r.record), "vk_preconvert_o7");
}

// An old save loaded through the sheet is converted in the store and in a saved file after one load
// and one edit; the settings dialog lists its notes, escaped.
TEST(Convert, OldSaveThroughTheSheet) {
  const std::string old =
      R"({"schema":3,"name":"Rook <3","_rid":"r5","grafts":[{"slot":"Arms","name":"Grip","fx":"holds"}],
          "armour":{"id":"Carbonic Suit","shield":true},
          "attacks":[{"name":"Beam <b>","weaponKey":"Laser Pistol"}]})";
  struct Path {
    const char* what;
    bool stored;  // the old save is the stored live record at boot, else a loaded file
  };
  for (const Path p : {Path{"stored", true}, Path{"loaded", false}}) {
    FakeHost h;
    h.mode = "plain";
    if (p.stored) h.store[std::string(KEY_LIVE)] = old;
    Sheet sh(h);
    sh.boot();
    if (!p.stored) ASSERT_TRUE(importFile(sh, "Rook.json", old));
    sh.input("name", "text", "Rook", true);
    auto check = [&](const std::string& text, const char* form) {
      Json j = *parseJson(text);
      EXPECT_EQ(j["schema"], 4) << p.what << " " << form;
      EXPECT_FALSE(j.contains("grafts")) << p.what << " " << form;
      EXPECT_EQ(j["armour"]["id"], "") << p.what << " " << form;
      EXPECT_EQ(j["armour"]["shield"], false) << p.what << " " << form;
      ASSERT_EQ(j["inventory"].size(), 3u) << p.what << " " << form;
      EXPECT_EQ(j["inventory"][0]["cat"], "Graft") << p.what << " " << form;
      EXPECT_EQ(j["inventory"][1]["base"], "Carbonic Suit") << p.what << " " << form;
      EXPECT_EQ(j["inventory"][2]["cat"], "Shield") << p.what << " " << form;
      EXPECT_EQ(j["name"], "Rook") << p.what << " " << form;
      EXPECT_EQ(j["convertNotes"].size(), 1u) << p.what << " " << form;
    };
    check(h.store.at(std::string(KEY_LIVE)), "stored");
    sh.click("export", "{}");
    ASSERT_FALSE(h.downloads.empty()) << p.what;
    check(h.downloads.back().second, "saved");
    EXPECT_EQ(h.store.at("vk_preconvert_r5"), old) << p.what;

    sh.click("settings", "{}");
    EXPECT_NE(sh.dlgBody.find("preconvert-download"), std::string::npos) << p.what;
    EXPECT_NE(sh.dlgBody.find("<li>The attack &quot;Beam &lt;b&gt;&quot; wasn&#39;t linked to a weapon (no item called "
                              "Laser Pistol).</li>"),
              std::string::npos)
        << p.what << ": " << sh.dlgBody;
  }
}

// A record the sheet wrote lists no notes in the dialog.
TEST(Convert, NoNotesNoList) {
  FakeHost h;
  Json r = defaults();
  r["name"] = "New";
  h.store[std::string(KEY_LIVE)] = toCompactText(r);
  Sheet sh(h);
  sh.boot();
  sh.click("settings", "{}");
  EXPECT_EQ(sh.dlgBody.find("Check these after the update"), std::string::npos);
}

}  // namespace
