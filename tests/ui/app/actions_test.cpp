// Every control that carries an action must reach exactly one handler: a button whose action name
// no table knows would do nothing when pressed.
#include "common/json.hpp"
#include "record/migrate.hpp"
#include "support/fake_host.hpp"
#include "ui/app/page_table.hpp"
#include "ui/frame/action.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace vk;

namespace {

// A file that cannot be opened yields an empty string rather than an error, so callers have to
// check what they got.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Finds only double-quoted attributes with nothing around the equals sign. The set folds repeats:
// ten buttons with data-act="tab" give the one name "tab".
std::set<std::string> actionsIn(const std::string& html) {
  static const std::regex act("data-act=\"([^\"]*)\"");
  std::set<std::string> out;
  for (std::sregex_iterator it(html.begin(), html.end(), act), end; it != end; ++it) out.insert((*it)[1]);
  return out;
}

std::set<std::string> handled() {
  std::set<std::string> out;
  for (const auto& a : allActions()) out.insert(std::string(a.name));
  return out;
}

// The markup of one view: strip, rail, page and the open dialog.
std::string markupOf(const std::string& viewText) {
  // Text that is empty or no JSON gives empty markup, and a check on that passes without testing a
  // single name.
  auto v = parseJson(viewText);
  if (!v) return {};
  std::string html;
  for (const char* part : {"strip", "rail", "page"})
    if (v->contains(part)) html += (*v)[part].get<std::string>();
  // The body is taken whatever the dialog's open flag says.
  if (v->contains("dlg")) html += (*v)["dlg"]["body"].get<std::string>();
  return html;
}

Json characterFrom(const std::string& corpusFile) {
  // A failed load is recorded with EXPECT because ASSERT cannot be used in a function that returns
  // a value; the caller goes on with whatever record came back.
  LoadResult r = readRecordText(fileText(std::string(VK_SOURCE_DIR) + "/fuzz/corpus/" + corpusFile));
  EXPECT_TRUE(r.ok()) << corpusFile << ": " << r.error;
  return r.record;
}

}  // namespace

TEST(Actions, NoTwoHandlersShareAName) {
  std::map<std::string, std::string> seen;
  for (const auto& a : allActions()) {
    // On a repeated name emplace keeps the first entry, so it->second names the earlier table and
    // a.table the later one.
    auto [it, fresh] = seen.emplace(std::string(a.name), std::string(a.table));
    EXPECT_TRUE(fresh) << "\"" << a.name << "\" is handled by both " << it->second << " and " << a.table;
  }
}

TEST(Actions, EveryControlOfEveryPageAndDialogHasAHandler) {
  const std::set<std::string> known = handled();
  auto check = [&](const std::string& html, const std::string& where) {
    for (const auto& name : actionsIn(html)) EXPECT_TRUE(known.count(name)) << where << ": \"" << name << "\"";
  };

  const std::string index = fileText(std::string(VK_SOURCE_DIR) + "/web/index.html");
  // Without this stop, a missing or unreadable index.html would give no names and the check below
  // would pass on nothing.
  ASSERT_FALSE(actionsIn(index).empty());
  check(index, "index.html");

  struct Character {
    std::string name;
    Json record;
  };
  // A null record means the sheet keeps the character it booted with.
  std::vector<Character> characters{{"blank", Json()}};
  for (const char* f : {"layout1-vect.json", "layout2-lists.json", "layout3-counts.json", "layout4-saved.json"})
    characters.push_back({f, characterFrom(f)});
  // With the blank one and the four files these make seven characters, so the three modes below
  // boot 21 sheets.
  for (const char* cls : {"Paladin", "Gadgeteer"}) {
    Json r = characterFrom("layout4-saved.json");
    r["className"] = cls;
    characters.push_back({cls, r});
  }

  for (const char* mode : {"plain", "handles", "desktop"}) {
    for (auto& c : characters) {
      test::FakeHost host;
      host.mode = mode;
      Sheet sh(host);
      sh.boot();
      // Copied, not moved, since the same character is used again in the next mode.
      if (!c.record.is_null()) sh.rec = c.record;
      // A note on every page, a stored copy in the roster and a kept pre-1.2 copy bring their buttons.
      for (const auto& p : PAGES) sh.click("custom-add", Json{{"page", p.key}}.dump());
      sh.click("roster-save", "{}");
      sh.click("dlg-close", "{}");
      const std::string where = c.name + " (" + mode + ")";
      for (const auto& p : PAGES) {
        sh.click("tab", Json{{"page", p.key}}.dump());
        check(markupOf(sh.view()), where + ", page " + std::string(p.key));
      }
      check(markupOf(sh.click("settings", "{}")), where + ", settings");
      check(markupOf(sh.click("atk-add", "{}")), where + ", attack editor");
      // The index is text, as a data-* attribute would hand it over.
      check(markupOf(sh.click("atk-why", R"({"i":"0"})")), where + ", Why?");
    }
  }
}
