// A name may carry right-to-left marks (an override that is never closed) or right-to-left letters;
// they must not reorder the sheet's own words beside it ("Rope ×2" read as "2× epoR"). The page
// isolates every inline element (web/style), so a name is safe when it is the whole content of an
// element: nothing of the sheet's shares its text with it. The heavy character with an override
// before each of its names is drawn on every page and in every dialog one click away.
#include "common/isolate.hpp"
#include "common/json.hpp"
#include "record/migrate.hpp"
#include "support/dataset.hpp"
#include "support/fake_host.hpp"
#include "support/markup_check.hpp"
#include "support/page_text.hpp"
#include "ui/app/page_table.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace vk;
using vk::test::scanMarkup;

namespace {

constexpr std::string_view RLO = "\u202e";
constexpr std::string_view END = "\u2063";  // invisible: where a record text ends

std::string fileText(const std::string& path) {
  std::ifstream in(std::string(VK_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every name in the record, and the container an item names, starts with the override and ends with
// an invisible separator.
void markNames(Json& v) {
  if (!v.is_structured()) return;
  for (auto& [key, child] : v.items()) {
    if ((key == "name" || key == "container") && child.is_string() && !child.get<std::string>().empty())
      child = std::string(RLO) + child.get<std::string>() + std::string(END);
    else markNames(child);
  }
}

Json markedRecord() {
  LoadResult heavy = readRecordText(fileText("bench/fixtures/heavy-character.json"));
  EXPECT_TRUE(heavy.ok()) << heavy.error;
  Json rec = heavy.record;
  markNames(rec);
  return rec;
}

// Text that holds a record text and shares its element with something else: the text itself, or a
// neighbouring element or text of the sheet's.
std::vector<std::string> unisolated(const std::string& markup) {
  static const std::set<std::string, std::less<>> voids{"br", "hr", "img", "input"};
  std::vector<std::string> out;
  const auto scan = scanMarkup(markup);
  for (std::size_t i = 0; i < scan.tags.size(); ++i) {
    const auto& tag = scan.tags[i];
    if (tag.text.find(RLO) == std::string::npos) continue;
    // A name between isolate marks inside a sentence of the sheet's is isolated by the marks.
    std::string t = tag.text;
    const std::string marked = "\u2068" + std::string(RLO);
    for (auto at = t.find(marked); at != std::string::npos; at = t.find(marked, at)) {
      const auto end = t.find(std::string(END) + "\u2069", at);
      if (end == std::string::npos) break;
      t.erase(at, end + END.size() + 3 - at);
    }
    if (t.find(RLO) == std::string::npos) continue;
    const bool alone = t.rfind(RLO, 0) == 0 && t.size() >= END.size() &&
                       t.compare(t.size() - END.size(), END.size(), END) == 0 && test::count(t, RLO) == 1;
    const bool own = alone && tag.name[0] != '/' && !voids.count(tag.name) && i + 1 < scan.tags.size() &&
                     scan.tags[i + 1].name == "/" + tag.name;
    if (own) continue;
    const std::size_t at = markup.find(tag.text.substr(tag.text.find(RLO)));
    std::string context = at == std::string::npos ? tag.text : markup.substr(at > 60 ? at - 60 : 0, 140);
    out.push_back("<" + tag.name + "> " + context);
  }
  return out;
}

std::vector<std::string> viewFaults(const std::string& viewText) {
  std::vector<std::string> faults;
  auto v = parseJson(viewText);
  if (!v) return faults;
  for (const char* part : {"strip", "rail", "page"})
    if (v->contains(part))
      for (auto& f : unisolated((*v)[part].get<std::string>())) faults.push_back(std::string(part) + ": " + f);
  if (v->contains("dlg") && (*v)["dlg"].value("open", false))
    for (auto& f : unisolated((*v)["dlg"]["body"].get<std::string>())) faults.push_back("dialog: " + f);
  return faults;
}

// The checker: the sheet's words and a record text in one text, or side by side in one element,
// are faults; a record text alone in its element is not.
TEST(RecordTextIsolation, TheCheckSeesRecordTextBesideTheSheetsWords) {
  struct Case {
    std::string markup;
    bool isolated;
  };
  const std::string name = std::string(RLO) + "Rope" + std::string(END);
  const Case cases[] = {
      {"<span class=\"iname\"><bdi>" + name + "</bdi> \u00d72</span>", true},
      {"<td>" + name + "</td><td>2</td>", true},
      {"<span class=\"iname\">" + name + " \u00d72</span>", false},
      {"<summary>" + name + "<span class=\"badge\">attuned</span></summary>", false},
      {"<p>Stowed in " + name + "</p>", false},
      {"<p>1 ft<br>" + name + "</p>", false},
      {"<p>" + name + ", " + name + "</p>", false},
      {"<b>" + name + "\u2026</b>", false},
      {"<p>\u2068" + name + "\u2069 is unequipped</p>", true},
      {"<p>\u2068" + name + "\u2069 and " + name + "</p>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(unisolated(c.markup).empty(), c.isolated) << c.markup;
}

// An isolate the text opens and never closes is closed at its end, or it would take the close of the
// isolate around the text and run on over the sheet's words; an override needs no such care (the
// isolate around it ends it).
TEST(RecordTextIsolation, IsolatesATextLeavesOpenAreClosed) {
  const std::pair<std::string, std::string> cases[] = {
      {"Rope", "Rope"},
      {"\u202eRope", "\u202eRope"},
      {"\u2066Rope", "\u2066Rope\u2069"},
      {"\u2066\u2067\u2068Rope", "\u2066\u2067\u2068Rope\u2069\u2069\u2069"},
      {"\u2066Ro\u2069pe", "\u2066Ro\u2069pe"},
      {"\u2069\u2067Rope", "\u2069\u2067Rope\u2069"},  // a close before any open closes nothing
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(closedIsolates(text), shown) << text;
    EXPECT_EQ(isolatedName(text), "\u2068" + shown + "\u2069") << text;
    EXPECT_EQ(isolated(text), "<bdi>" + shown + "</bdi>") << text;
  }
  EXPECT_EQ(isolated("<b>&"), "<bdi>&lt;b&gt;&amp;</bdi>");
}

class RecordTextPages : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordTextPages, EveryNameHasAnElementOfItsOwn) {
  Json rec = markedRecord();
  rec["className"] = GetParam();
  struct Fresh {
    test::FakeHost host;
    Sheet sh{host};
    Fresh(const Json& rec, std::string_view page) {
      sh.boot();
      sh.rec = rec;
      sh.click("tab", Json{{"page", page}}.dump());
    }
  };
  std::map<std::string, std::vector<std::string>> bad;
  std::map<std::string, int> pressed;
  int marked = 0;
  for (const auto& p : PAGES) {
    Fresh page(rec, p.key);
    const std::string view = page.sh.view();
    marked += static_cast<int>(test::count(view, RLO));
    for (auto& f : viewFaults(view)) bad[std::string(p.key)].push_back(f);
    auto v = parseJson(view);
    const std::string markup =
        (*v)["strip"].get<std::string>() + (*v)["rail"].get<std::string>() + (*v)["page"].get<std::string>();
    for (const auto& tag : scanMarkup(markup).tags) {
      const std::string* act = tag.attr("data-act");
      if (!act || tag.attr("disabled") || *act == "undo" || pressed[*act]++ >= 2) continue;
      Fresh one(rec, p.key);
      const std::string after = one.sh.click(*act, test::controlArgs(tag).dump());
      if (after.empty() || !one.sh.dlgOpen) continue;
      for (auto& f : viewFaults(after)) bad[std::string(p.key) + " > " + *act].push_back(f);
    }
  }
  EXPECT_GT(marked, 100) << "the record's names never reached the page";
  for (const auto& [where, faults] : bad) {
    std::string all;
    for (const auto& f : faults) all += "\n  " + f;
    ADD_FAILURE() << where << ":" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, RecordTextPages, ::testing::Values("Paladin", "Gadgeteer"));

}  // namespace
