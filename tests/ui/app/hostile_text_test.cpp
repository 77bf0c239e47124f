// A shared character file may carry script where a name or a note belongs. A record whose every text
// is such an attempt (tests/web/fixtures/hostile-text.json) is drawn on every page, with the sourcebook
// searched for the same texts, and every control of every page and dialog is pressed once: the markup
// holds only the sheet's own elements and attributes, every value in double quotes, every bound field
// holds the record's text unchanged, and texts the page sets as plain text (titles, messages, the
// name at the top) are not escaped a second time.
#include "common/json.hpp"
#include "record/migrate.hpp"
#include "support/dataset.hpp"
#include "support/fake_host.hpp"
#include "support/markup_check.hpp"
#include "support/synthetic_book.hpp"
#include "ui/app/page_table.hpp"
#include "ui/frame/escape.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace vk;
using vk::test::scanMarkup;

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(std::string(VK_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Corpus {
  std::vector<std::string> all;       // every payload
  std::vector<std::string> rotation;  // those that take turns in the record's texts
  std::string longText;               // the over-long one, for one note
};

const Corpus& corpus() {
  static const Corpus c = [] {
    Corpus out;
    auto list = parseJson(fileText("tests/web/fixtures/hostile-text.json"));
    if (!list) return out;
    for (const auto& p : *list) {
      std::string one = p["text"].get<std::string>(), text;
      for (int n = p.value("repeat", 1); n > 0; --n) text += one;
      out.all.push_back(text);
      if (p.contains("repeat")) out.longText = text;
      else out.rotation.push_back(text);
    }
    return out;
  }();
  return c;
}

const std::vector<std::string>& payloads() { return corpus().all; }

// Every text of the record becomes a payload: one text always becomes the same payload (so an
// attack still names its item's id), empty texts take the next payload in turn; every object gains
// a member named by a payload.
void poison(Json& v, std::map<std::string, std::string>& seen, std::size_t& next) {
  if (v.is_string()) {
    const std::string was = v.get<std::string>();
    auto it = seen.find(was);
    if (it == seen.end() || was.empty()) {
      const std::string& p = corpus().rotation[next++ % corpus().rotation.size()];
      if (was.empty()) {
        v = p;
        return;
      }
      it = seen.emplace(was, p).first;
    }
    v = it->second;
  } else if (v.is_structured()) {
    for (auto& [key, child] : v.items()) {
      if (key == "schema" || key == "app" || key == "className" || key == "oath" || key == "settings") continue;
      poison(child, seen, next);
    }
    // A name no table knows, for code that lists an object's members.
    if (v.is_object()) v[corpus().rotation[next++ % corpus().rotation.size()]] = corpus().rotation[0];
  }
}

// The heavy character with one entry added by each page's add buttons (notes, journal rows,
// resources, drones...), then every text poisoned; the ship's notes hold the over-long text, the
// portrait and the ship's picture addresses a browser would run or fetch.
Json hostileRecord(const std::string& className) {
  LoadResult heavy = readRecordText(fileText("bench/fixtures/heavy-character.json"));
  EXPECT_TRUE(heavy.ok()) << heavy.error;
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  sh.rec = heavy.record;
  sh.rec["className"] = className;
  for (const auto& p : PAGES) {
    sh.click("tab", Json{{"page", p.key}}.dump());
    auto v = parseJson(sh.view());
    for (const auto& tag : scanMarkup((*v)["page"].get<std::string>()).tags) {
      const std::string* act = tag.attr("data-act");
      if (!act || act->size() < 4 || act->substr(act->size() - 4) != "-add") continue;
      sh.click(*act, test::controlArgs(tag).dump());
      sh.click("dlg-close", "{}");
    }
  }
  Json rec = sh.rec;
  std::map<std::string, std::string> seen;
  std::size_t next = 0;
  poison(rec, seen, next);
  rec["portrait"] = "data:image/svg+xml,<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"__pwn(27)\"/>";
  rec["ship"]["image"] = "javascript:__pwn(21)";
  rec["ship"]["notes"] = corpus().longText;
  return rec;
}

// The sourcebook with a payload on each of its first pages.
std::string hostileBook() {
  auto pages = test::syntheticPages(2);
  for (std::size_t i = 0; i < payloads().size() && i < pages.size(); ++i) pages[i] += payloads()[i] + " onerror\n";
  return test::bookText(pages);
}

// Escaped forms of the payloads, looked for where the page sets plain text; a payload that itself
// holds an entity is taken out of the text first.
std::vector<std::string> escapedTwice(const std::string& shown) {
  std::string text = shown;
  for (const auto& p : payloads())
    if (p.find('&') != std::string::npos)
      for (auto at = text.find(p); at != std::string::npos; at = text.find(p)) text.erase(at, p.size());
  std::vector<std::string> found;
  for (const char* entity : {"&lt;", "&gt;", "&quot;", "&#39;", "&amp;"})
    if (text.find(entity) != std::string::npos) found.push_back(entity);
  return found;
}

struct Drawn {
  std::string where;
  std::vector<std::string> faults;
};

// The faults of one view: its markup (strip, rail, page, dialog) and its plain texts.
std::vector<std::string> viewFaults(const Json& view, const Json& rec, const test::FakeHost& host) {
  std::vector<std::string> faults;
  std::string markup;
  for (const char* part : {"strip", "rail", "page"})
    if (view.contains(part)) markup += view[part].get<std::string>();
  if (view.contains("dlg") && view["dlg"].value("open", false)) markup += view["dlg"]["body"].get<std::string>();
  auto scan = scanMarkup(markup);
  faults = scan.faults;
  // A bound text field shows the record's text as it is.
  for (std::size_t i = 0; i < scan.tags.size(); ++i) {
    const auto& tag = scan.tags[i];
    const std::string* path = tag.attr("data-bind");
    if (!path || faults.size() > 20) continue;
    const Json* stored = getPath(rec, *path);
    if (!stored || !stored->is_string()) continue;
    const std::string* type = tag.attr("type");
    std::string shown;
    if (tag.name == "textarea") shown = tag.text;
    else if (tag.name == "input" && type && *type == "text" && tag.attr("value")) shown = *tag.attr("value");
    else continue;
    if (shown != stored->get<std::string>())
      faults.push_back("field " + *path + " shows " + shown.substr(0, 80) + " for " +
                       stored->get<std::string>().substr(0, 80));
  }
  std::vector<std::pair<std::string, std::string>> plain;
  if (view.contains("brand")) plain.emplace_back("the name at the top", view["brand"].get<std::string>());
  if (view.contains("dlg") && view["dlg"].value("open", false))
    plain.emplace_back("the dialog title", view["dlg"]["title"].get<std::string>());
  if (view.contains("pill")) plain.emplace_back("the save state", view["pill"]["text"].get<std::string>());
  if (view.contains("files")) plain.emplace_back("the Save tooltip", view["files"]["saveTip"].get<std::string>());
  for (const auto& t : host.toasts) plain.emplace_back("a message", t.text);
  for (const auto& q : host.questions) plain.emplace_back("a question", q);
  for (const auto& [what, text] : plain)
    for (const auto& e : escapedTwice(text)) faults.push_back(what + " shows " + e + ": " + text.substr(0, 120));
  return faults;
}

struct Press {
  std::string act;
  Json args;
};

// The controls of a markup, at most two of each action (the same control of another entry draws
// the same dialog with another entry's texts).
std::vector<Press> controlsOf(const std::string& markup, std::map<std::string, int>& pressed, int most) {
  std::vector<Press> out;
  for (const auto& tag : scanMarkup(markup).tags) {
    const std::string* act = tag.attr("data-act");
    if (!act || tag.attr("disabled") || *act == "undo") continue;
    if (pressed[*act]++ >= most) continue;
    out.push_back({*act, test::controlArgs(tag)});
  }
  return out;
}

class HostileText : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileText, EveryPageAndEveryDialogOneClickAwayShowsTheTextsAsText) {
  ASSERT_GE(payloads().size(), 60u);
  const Json rec = hostileRecord(GetParam());
  const std::string book = hostileBook();

  // A sheet holding the record on a page, the sourcebook and every search field filled with payloads,
  // and a stored copy of the record in the roster (the settings dialog lists it).
  struct Fresh {
    test::FakeHost host;
    Sheet sh{host};
    Fresh(const Json& rec, const std::string& book, std::string_view page) {
      sh.boot();
      EXPECT_EQ(sh.setBook(book, "imported"), "");
      sh.rec = rec;
      sh.setQuery("ref", "onerror");
      for (const char* q : {"inv", "feat", "spell"}) sh.setQuery(q, payloads()[1]);
      sh.click("roster-save", "{}");
      sh.click("dlg-close", "{}");
      sh.click("tab", Json{{"page", page}}.dump());
      host.toasts.clear();
      host.questions.clear();
    }
  };

  std::vector<Drawn> bad;
  std::map<std::string, int> pressed;
  int views = 0;
  auto check = [&](const std::string& where, const std::string& viewText, const Json& now, const test::FakeHost& host) {
    ++views;
    auto v = parseJson(viewText);
    if (!v) return;
    auto faults = viewFaults(*v, now, host);
    if (!faults.empty()) bad.push_back({where, faults});
  };

  // Presses each control on a fresh sheet at the page, and one step further each button of the
  // dialog it opened (each action once).
  auto pressEach = [&](std::string_view page, const std::vector<Press>& presses) {
    for (const auto& press : presses) {
      Fresh one(rec, book, page);
      const std::string where = std::string(page) + " > " + press.act + " " + press.args.dump().substr(0, 60);
      const std::string after = one.sh.click(press.act, press.args.dump());
      if (after.empty()) continue;
      check(where, after, one.sh.rec, one.host);
      if (!one.sh.dlgOpen) continue;
      for (const auto& inner : controlsOf(one.sh.dlgBody, pressed, 1)) {
        Fresh two(rec, book, page);
        two.sh.click(press.act, press.args.dump());
        const std::string next = two.sh.click(inner.act, inner.args.dump());
        if (!next.empty()) check(where + " > " + inner.act, next, two.sh.rec, two.host);
      }
    }
  };

  for (const auto& p : PAGES) {
    Fresh page(rec, book, p.key);
    const std::string pageView = page.sh.view();
    check(std::string(p.key), pageView, page.sh.rec, page.host);
    auto v = parseJson(pageView);
    std::string markup =
        (*v)["strip"].get<std::string>() + (*v)["rail"].get<std::string>() + (*v)["page"].get<std::string>();
    pressEach(p.key, controlsOf(markup, pressed, 2));
  }
  // The top bar's dialogs: settings (with the stored copies) and the rest picker.
  pressEach("play", {{"settings", Json::object()}, {"rest-pick", Json::object()}});

  EXPECT_GT(views, 100) << "the walk drew too little to mean anything";
  for (const auto& d : bad) {
    std::string all;
    for (const auto& f : d.faults) all += "\n  " + f;
    ADD_FAILURE() << d.where << ":" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, HostileText, ::testing::Values("Paladin", "Gadgeteer"));

// The scanner itself: each smuggled form it must see, and the sheet's own markup it must let pass.
TEST(HostileText, TheMarkupScannerSeesEachSmuggledForm) {
  struct Case {
    const char* markup;
    bool clean;
  };
  const Case cases[] = {
      {R"m(<div class="x" data-i="3"><button type="button" data-act="a">Go &amp; see</button></div>)m", true},
      {R"m(<input type="text" value="&lt;b&gt; &quot;x&quot; &#39;y&#39;" data-bind="name" checked>)m", true},
      {R"m(<p>a <script>alert(1)</script></p>)m", false},
      {R"m(<input value="" onfocus="x()">)m", false},
      {R"m(<input value='x'>)m", false},
      {R"m(<input value=x>)m", false},
      {R"m(<input value="a"b">)m", false},
      {R"m(<div data-act="a" data-act="b"></div>)m", false},
      {R"m(<p>1 < 2</p>)m", false},
      {R"m(<p>a > b</p>)m", false},
      {R"m(<p>Tom & Jerry</p>)m", false},
      {R"m(<svg onload="x()"></svg>)m", false},
      {R"m(<div style="background:url(http://o.invalid/)"></div>)m", false},
      {R"m(<a href="javascript:x()">x</a>)m", false},
      {R"m(<div title="<img>"></div>)m", false},
  };
  for (const auto& c : cases) EXPECT_EQ(scanMarkup(c.markup).faults.empty(), c.clean) << c.markup;
}

}  // namespace
