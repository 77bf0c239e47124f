// The active effects at the table: the panel, the editor and the fx- actions.
#include "record/record.hpp"
#include "support/fake_host.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

using namespace vk;

namespace {

// Empty text gives a null Json. Other text has to be valid JSON, because the parse result is
// dereferenced without a check.
Json viewOf(const std::string& text) { return text.empty() ? Json() : *parseJson(text); }

// The name doubles as the id, so two effects in one test need different names to have different
// ids. Each gives +1 AC.
Json effect(const char* name, bool active) {
  return Json{{"id", name}, {"name", name}, {"source", "Manual"}, {"active", active}, {"ac", 1}};
}

// The host is declared before the sheet because members are built in that order and the sheet's
// constructor takes the host. Swapping them would pass a host that doesn't exist yet.
struct Table {
  test::FakeHost host;
  Sheet sh{host};
  Table() { sh.boot(); }
  // Asks the sheet for a new view on each call, so values a test writes straight into `sh.rec`
  // show up in the returned HTML.
  std::string page() { return viewOf(sh.view())["page"].get<std::string>(); }
  std::size_t effects() { return sh.rec["effects"].size(); }
};

bool has(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }

}  // namespace

TEST(Effects, NewEffectIsAManualOneOpenInTheEditorAndUndoesAsEffect) {
  Table t;
  Json v = viewOf(t.sh.click("fx-new", "{}"));
  // An ASSERT, because the next line takes a reference to the first effect and there must be one.
  ASSERT_EQ(t.effects(), 1u);
  // A reference into the record, used only until the next action: the undo at the end removes the
  // effect it points to.
  const Json& e = t.sh.rec["effects"][0];
  EXPECT_EQ(e["name"], "New effect");
  EXPECT_EQ(e["source"], "Manual");
  EXPECT_EQ(e["active"], true);
  EXPECT_FALSE(e["id"].get<std::string>().empty());
  for (auto key : {"ac", "atk", "dmgFlat", "dc", "init", "save"}) EXPECT_EQ(e[key], 0) << key;
  for (auto key : {"atkDice", "dmgDice", "dmgType", "saveDice", "note"}) EXPECT_EQ(e[key], "") << key;
  EXPECT_FALSE(e.contains("dur"));

  EXPECT_TRUE(v["dlg"]["open"].get<bool>());
  EXPECT_EQ(v["dlg"]["title"], "Edit effect");
  const std::string body = v["dlg"]["body"];
  // The bindings address the effect by its place in the array, so the first effect is edited
  // through `effects.0`.
  for (auto part : {"data-bind=\"effects.0.name\"", "data-bind=\"effects.0.dur\"",
                    "placeholder=\"1 minute \u00b7 8 hours \u00b7 blank = until removed\"", ">Saving throw dice<",
                    ">Spell save DC<", "data-bind=\"effects.0.oneShot\"", "One shot (clear after the hit)",
                    "Requires Concentration", "data-act=\"fx-del\" data-i=\"0\"", ">Done<"})
    EXPECT_TRUE(has(body, part)) << part;

  // An edit in the editor reaches the effect and the card behind it.
  t.sh.input("effects.0.ac", "number", "2", true);
  // The field sends the text "2", and the record holds the number 2.
  EXPECT_EQ(t.sh.rec["effects"][0]["ac"], 2);
  EXPECT_TRUE(has(t.page(), "+2 AC"));

  // One undo is enough although the effect was also edited: the AC of 2 goes together with the
  // effect itself.
  t.sh.click("undo", "{}");
  EXPECT_EQ(t.host.lastToast(), "Undone: effect");
  EXPECT_EQ(t.effects(), 0u);
}

// A new effect closed as it was made goes again with its undo steps; one given anything stays.
TEST(Effects, AnUntouchedNewEffectGoesWhenItsEditorCloses) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits;  // path, value (all text fields here)
    bool kept;
  };
  // The paths use index 1 because Bless is already at index 0. The second row edits the name twice
  // and ends on the default, so what counts is the final content and not whether a field was
  // touched.
  const Case cases[] = {
      {"closed at once", {}, false},
      {"a name typed and taken back", {{"effects.1.name", "Haste"}, {"effects.1.name", "New effect"}}, false},
      {"a name", {{"effects.1.name", "Haste"}}, true},
      {"a note", {{"effects.1.note", "until dawn"}}, true},
      {"a number", {{"effects.1.ac", "1"}}, true},
  };
  for (const Case& c : cases) {
    Table t;
    t.sh.rec["effects"] = Json::array({effect("Bless", true)});
    t.sh.click("skill-cycle", R"({"name":"Stealth"})");  // an earlier step, which must stay on the stack
    // Counted before `fx-new`, so finding the same size later shows that the steps of the new
    // effect and of its edits are gone, while the skill step is still there.
    const std::size_t steps = t.sh.undoStack.size();
    t.sh.click("fx-new", "{}");
    for (const auto& [path, value] : c.edits)
      t.sh.input(path, path.ends_with(".ac") ? "number" : "text", value, true);
    t.sh.click("dlg-close", "{}");
    // Bless plus a kept effect makes 2. Bless alone makes 1, and the next check makes sure that it
    // was not Bless that went.
    EXPECT_EQ(t.effects(), c.kept ? 2u : 1u) << c.what;
    EXPECT_EQ(t.sh.rec["effects"][0]["name"], "Bless") << c.what;
    if (!c.kept) {
      EXPECT_EQ(t.sh.undoStack.size(), steps) << c.what;
      EXPECT_FALSE(has(t.page(), "New effect")) << c.what;
    }
  }
}

TEST(Effects, RemoveEditAndEndAll) {
  Table t;
  t.sh.rec["effects"] = Json::array({effect("Bless", true), effect("Shield of Faith", false), effect("Haste", true)});

  // A click naming no effect does nothing.
  for (auto args : {R"({"i":"7"})", R"({"i":"-1"})", R"({"i":"x"})", "{}"}) {
    // The arguments cover an index past the end, a negative one, text that is no number, and no
    // index at all.
    t.sh.click("fx-edit", args);
    t.sh.click("fx-del", args);
  }
  EXPECT_EQ(t.effects(), 3u);
  EXPECT_FALSE(t.sh.dlgOpen);

  // Remove from the editor closes it.
  t.sh.click("fx-edit", R"({"i":"2"})");
  EXPECT_EQ(t.sh.dlgTitle, "Edit effect");
  t.sh.click("fx-del", R"({"i":"2"})");
  EXPECT_FALSE(t.sh.dlgOpen);
  ASSERT_EQ(t.effects(), 2u);
  // The last of three was removed, so the other two keep their places and Shield of Faith is still
  // at index 1.
  EXPECT_EQ(t.sh.rec["effects"][1]["name"], "Shield of Faith");

  // End all keeps the one that is switched off, and is one undo step.
  t.sh.click("fx-clear", "{}");
  ASSERT_EQ(t.effects(), 1u);
  EXPECT_EQ(t.sh.rec["effects"][0]["name"], "Shield of Faith");
  t.sh.click("undo", "{}");
  EXPECT_EQ(t.host.lastToast(), "Undone: effects");
  // Bless comes back and makes 2, not 3, because the removal of Haste was a step of its own.
  EXPECT_EQ(t.effects(), 2u);
}

TEST(Effects, PanelCountsWhatIsOnAndOffersEndAllOnlyThen) {
  Table t;
  std::string page = t.page();
  EXPECT_TRUE(has(page, "none active"));
  EXPECT_TRUE(has(page, "Nothing active. Cast a prepared spell or add a manual effect."));
  EXPECT_TRUE(has(page, "data-act=\"fx-new\""));
  EXPECT_FALSE(has(page, "data-act=\"fx-clear\""));

  // The effect is switched off, so its card is drawn but it doesn't count as active and End all is
  // not offered. The markup in the name has to come out escaped.
  t.sh.rec["effects"] = Json::array({effect("<b>Bless</b>", false)});
  t.sh.rec["effects"][0]["oneShot"] = true;
  page = t.page();
  EXPECT_TRUE(has(page, "none active"));
  EXPECT_FALSE(has(page, "data-act=\"fx-clear\""));
  EXPECT_TRUE(has(page, "fx-card off"));
  EXPECT_TRUE(has(page, "&lt;b&gt;Bless&lt;/b&gt;"));
  EXPECT_TRUE(has(page, ">one shot<"));
  EXPECT_FALSE(has(page, ">conc.<"));

  // A checkbox sends its state as the text "true". Switching the one effect on changes the count
  // to 1 and brings End all in.
  t.sh.input("effects.0.active", "check", "true", true);
  page = t.page();
  EXPECT_TRUE(has(page, "1 active"));
  EXPECT_TRUE(has(page, "data-act=\"fx-clear\""));
  EXPECT_TRUE(has(page, "aria-label=\"Active\" checked"));
}
