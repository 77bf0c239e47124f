// The Journal & reference page: the journal lists, the sourcebook search and the page viewer, with
// and without the book's pages (a made-up book).
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "support/synthetic_book.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <regex>

using namespace vk;

namespace {

using test::count;
using test::has;

// Each test gets its own host and sheet. SetUp boots the sheet before it clicks the tab, so a test
// starts on the journal page with no book loaded; a test that needs pages calls withBook first.
// The host is declared above the sheet because the sheet is constructed from it.
struct Journal : ::testing::Test {
  test::FakeHost host;
  Sheet sh{host};
  void SetUp() override {
    sh.boot();
    sh.click("tab", R"({"page":"journal"})");
  }
  // Renders the view afresh on each call, so a string taken before a click or a query change is
  // out of date and must be fetched again.
  std::string page() { return test::viewOf(sh.view())["page"].get<std::string>(); }
  // Types the query into the "ref" box, renders the page and cuts out the results box, from its
  // class attribute to the next closing section tag. The cut keeps text elsewhere on the page from
  // counting as a result. Without such a box it returns an empty string, on which a check for
  // expected text fails.
  std::string search(const std::string& q) {
    sh.setQuery("ref", q);
    const std::string p = page();
    const auto from = p.find("class=\"ref-results\"");
    return from == std::string::npos ? std::string() : p.substr(from, p.find("</section>", from) - from);
  }
  std::size_t hits(const std::string& results) { return count(results, "class=\"ref-hit\""); }
  // setBook answers with an error text, empty on success. A failed ASSERT here leaves only this
  // helper, so the calling test would still run on without a book.
  void withBook() { ASSERT_EQ(sh.setBook(test::syntheticBook(), "built-in"), ""); }
};

}  // namespace

TEST_F(Journal, PanelsInTheirDefaultOrder) {
  const std::string p = page();
  const std::vector<std::string> ids = {"appearance",
                                        "personality",
                                        "backstory",
                                        "notes",
                                        "faction-standing",
                                        "people",
                                        "locations",
                                        "session-log",
                                        "allies-organisations",
                                        "treasure-property",
                                        "search-the-sourcebook",
                                        "conditions-2024",
                                        "velkar-glossary",
                                        "weapon-properties",
                                        "mastery-properties",
                                        "jump-to-a-chapter",
                                        "your-notes-for-this-page"};
  // Walks the ids in order and requires each panel to start further into the markup than the one
  // before. The ASSERT has to stop the test on a missing panel: npos is larger than any position
  // and would make all later comparisons fail too.
  std::size_t last = 0;
  for (const auto& id : ids) {
    // The attribute name and both quotes are part of the search text, so "notes" cannot match
    // inside "your-notes-for-this-page".
    const auto at = p.find("data-panel=\"" + id + "\"");
    ASSERT_NE(at, std::string::npos) << id;
    EXPECT_GT(at, last) << id;
    last = at;
  }
  EXPECT_TRUE(has(p, "data-bind=\"bio.marks\""));
  EXPECT_TRUE(has(p, "rows=\"10\" data-bind=\"bio.backstory\""));
}

TEST_F(Journal, AddingAPersonGivesAnEmptyRowAndDelRemovesOnlyThatRow) {
  // The colspan limits this count to the four-column tables. The later count leaves it out and so
  // takes in a fourth list as well: four lists less the filled one gives 3 again, for a different
  // reason.
  EXPECT_EQ(count(page(), "colspan=\"4\">Nothing recorded."), 3) << "factions, people and sessions";
  sh.click("list-add", R"({"list":"npcs"})");
  sh.click("list-add", R"({"list":"npcs"})");
  ASSERT_EQ(sh.rec["npcs"].size(), 2u);
  // A reference into the live record, good only while the list keeps its rows; it must not be read
  // after the deletion further down.
  const Json& row = sh.rec["npcs"][0];
  EXPECT_FALSE(row["id"].get<std::string>().empty());
  EXPECT_NE(row["id"], sh.rec["npcs"][1]["id"]) << "each row gets a fresh id";
  EXPECT_EQ(row.size(), 4u);
  for (const char* col : {"name", "role", "notes"}) EXPECT_EQ(row[col], "") << col;
  EXPECT_EQ(sh.undoStack.back().label, "npcs");

  const std::string p = page();
  for (const char* field :
       {"npcs.0.name\" value=\"\" aria-label=\"Name\"", "npcs.0.role\" value=\"\" aria-label=\"Role\"",
        "npcs.1.notes\" value=\"\" aria-label=\"Notes\""})
    EXPECT_TRUE(has(p, field)) << field;
  EXPECT_EQ(count(p, "Nothing recorded."), 3) << "only the other three lists are empty";

  // These writes go straight into the record and not through an action, so they add no undo step.
  // The deletion stays the latest step, and the single undo at the end reverses just that.
  sh.rec["npcs"][1]["name"] = "Orla";
  sh.rec["npcs"][1]["extra"] = "kept";
  const Json second = sh.rec["npcs"][1];
  // The index is sent as text. Deleting row 0 moves the second row to index 0, where it is
  // compared whole with the copy taken before.
  sh.click("list-del", R"({"list":"npcs","i":"0"})");
  ASSERT_EQ(sh.rec["npcs"].size(), 1u);
  EXPECT_EQ(sh.rec["npcs"][0], second) << "the other row, with a column the page doesn't show, is untouched";

  sh.click("undo", "{}");
  EXPECT_EQ(sh.rec["npcs"].size(), 2u);
}

TEST_F(Journal, ListActionsRefuseUnknownListsAndIndexes) {
  sh.click("list-add", R"({"list":"sessions"})");
  EXPECT_EQ(sh.rec["sessions"][0].size(), 4u) << "id, date, title, notes";
  // The snapshot is taken after one valid add, so sessions has exactly one row and "1" is the
  // first index past its end. Both the record and the number of undo steps are compared, because a
  // refused action must not leave an undo step that does nothing.
  const std::size_t steps = sh.undoStack.size();
  const Json before = sh.rec;
  for (const char* args : {R"({"list":"name"})", R"({"list":"settings"})", R"({})"}) sh.click("list-add", args);
  for (const char* args : {R"({"list":"sessions","i":"1"})", R"({"list":"sessions","i":"-1"})",
                           R"({"list":"sessions","i":"abc"})", R"({"list":"custom","i":"0"})"})
    sh.click("list-del", args);
  EXPECT_EQ(sh.rec, before);
  EXPECT_EQ(sh.undoStack.size(), steps);
}

TEST_F(Journal, SearchOfTheSourcebook) {
  withBook();
  struct Case {
    std::string query;
    std::size_t hits;
    std::string shows;  // a part of the results box
  };
  // Each query is matched as plain text without regard to case: "quasar" finds "Quasar", and
  // "(a+b)*" finds its one page, whereas read as a regular expression it could match nothing at
  // all and so hit everywhere. The "<b>bold" row shows that book text is escaped in the results,
  // and "q" falls one short of the two-character minimum.
  const std::vector<Case> cases = {
      {"", 0, "Type at least two characters."},
      {"q", 0, "Type at least two characters."},
      {"zephyr", 60, "data-page=\"240\"><b>p.240</b> \u2026"},
      {"quasar", 1, "data-page=\"7\"><b>p.7</b> \u2026Quasar drive rules open this page. Chapter 1 Page 7"},
      {"<b>bold", 1, "&lt;b&gt;bold&lt;/b&gt; print. \u2026"},
      {"(a+b)*", 1, "<b>p.12</b>"},
      {"kraken", 0, "No matches."},
  };
  for (const auto& c : cases) {
    const std::string r = search(c.query);
    EXPECT_EQ(hits(r), c.hits) << c.query;
    EXPECT_TRUE(has(r, c.shows)) << c.query << "\n" << r.substr(0, 400);
  }
  // The query is echoed into a value attribute, so the double quote must be escaped along with the
  // angle brackets; left as it is, it would end the attribute early.
  sh.setQuery("ref", "<b>\"x");
  EXPECT_TRUE(has(page(), "data-query=\"ref\" value=\"&lt;b&gt;&quot;x\""));
}

TEST_F(Journal, WithoutTheBookEverySearchSaysSoAndNoPageIsAvailable) {
  // "No matches." would wrongly suggest that a book had been searched, so its absence is checked
  // next to the message that is expected.
  for (const char* q : {"zephyr", "Chapter", "the"}) {
    EXPECT_TRUE(has(search(q), "This sheet carries no sourcebook text. Import your copy in Settings \u2192 Data."))
        << q;
    EXPECT_FALSE(has(search(q), "No matches.")) << q;
  }
  // The length check comes before the check for a book: a one-letter query is told to grow even
  // when there is nothing to search.
  EXPECT_TRUE(has(search("x"), "Type at least two characters."));
  // The first, an inner and the last valid page: the viewer still opens for them and shows a
  // placeholder text.
  for (const char* p : {"1", "7", "445"}) {
    sh.click("ref-page", Json{{"page", p}}.dump());
    EXPECT_TRUE(has(sh.dlgBody, "(page not available in this build)")) << p;
  }
}

TEST_F(Journal, PageViewerClampsAndSteps) {
  withBook();
  struct Case {
    Json args;
    int page;
  };
  // Page arguments arrive as text and always end up between 1 and 445. "0" and "-3" rise to 1,
  // "500" drops to 445, text that is no number and a missing argument both give 1, and "6.6" is
  // rounded to 7, where cutting off the fraction would give 6.
  const std::vector<Case> cases = {{Json{{"page", "12"}}, 12},   {Json{{"page", "0"}}, 1},
                                   {Json{{"page", "500"}}, 445}, {Json{{"page", "abc"}}, 1},
                                   {Json::object(), 1},          {Json{{"page", "6.6"}}, 7},
                                   {Json{{"page", "-3"}}, 1},    {Json{{"page", "445"}}, 445}};
  for (const auto& c : cases) {
    sh.click("ref-page", c.args.dump());
    const std::string n = std::to_string(c.page);
    EXPECT_TRUE(sh.dlgOpen);
    EXPECT_EQ(sh.dlgTitle, "Velkar 5.5e \u00b7 page " + n) << c.args;
    EXPECT_EQ(sh.search.referencePage, c.page);
    EXPECT_TRUE(has(sh.dlgBody, "Page " + n + " of 445"));
    // The step buttons carry the neighbouring page number even at the ends: page 1 has a disabled
    // Previous to 0, page 445 a disabled Next to 446. Comparing with first and last checks both
    // directions, so on page 7 neither disabled form may appear.
    const bool first = c.page == 1, last = c.page == 445;
    EXPECT_EQ(has(sh.dlgBody, "data-page=\"" + std::to_string(c.page - 1) + "\" disabled>\u25c2 Previous"), first);
    EXPECT_EQ(has(sh.dlgBody, "data-page=\"" + std::to_string(c.page + 1) + "\" disabled>Next \u25b8"), last);
  }
  sh.click("ref-page", R"({"page":"13"})");
  EXPECT_TRUE(has(sh.dlgBody, "<pre class=\"ref-text\">Chapter 1\n\nPage 13 of the test book."));
  EXPECT_TRUE(has(sh.dlgBody, "Shown in &lt;b&gt;bold&lt;/b&gt; print.")) << "page text is plain text";
  sh.click("ref-page", R"({"page":"21"})");
  EXPECT_TRUE(has(sh.dlgBody, "(this page of the book is empty)")) << "an empty page";
  EXPECT_FALSE(has(sh.dlgBody, "(page not available in this build)")) << "the page is in the data";
}

TEST_F(Journal, EveryPageReferenceOpensTheViewer) {
  const std::string p = page();
  // Matches a page button whose label starts with "p.", "Open page " or a capital letter, the last
  // for chapter titles such as Mecha. The iterator points into p, so the page has to stay in a
  // named string while the loop runs.
  static const std::regex ref("data-act=\"ref-page\" data-page=\"(\\d+)\">(p\\.|Open page |[A-Z])");
  int refs = 0;
  for (std::sregex_iterator it(p.begin(), p.end(), ref), end; it != end; ++it) ++refs;
  // 16 glossary entries and 22 chapters make 38 buttons; adding or removing either kind changes
  // this number.
  EXPECT_EQ(refs, 16 + 22) << "the glossary's Open page N, and the chapters";
  EXPECT_TRUE(has(p, "data-act=\"ref-page\" data-page=\"225\">Mecha <small>p.225</small>"));
  // A card's header is its fold control: the page number there is text, the body's button opens it.
  EXPECT_TRUE(has(p,
                  "data-card=\"gloss-Vacuum [Hazard]\"><summary>Vacuum [Hazard] <small class=\"pg\">p.439</small>"
                  "</summary><div class=\"card-body\"><p>Airless space."));
  // The count above covers the page alone, so a reference drawn inside a dialog is checked here
  // through the settings.
  sh.click("settings", "{}");
  EXPECT_TRUE(
      has(sh.dlgBody, "(VK <button type=\"button\" class=\"pref\" data-act=\"ref-page\" data-page=\"435\">p.435"))
      << "the Dead Magic Zone's page";
  sh.click("ref-page", R"({"page":"435"})");
  EXPECT_EQ(sh.dlgTitle, "Velkar 5.5e \u00b7 page 435") << "the viewer replaces the dialog it was opened from";
}

TEST_F(Journal, ABookFileOfTheWrongShapeIsRefusedAndTheOldPagesStay) {
  withBook();
  // "[1,2]" is valid JSON but holds two entries, and the error names the 445 that are needed. The
  // refused import must change neither the source label nor the pages, which the search then
  // proves by still finding its hit.
  EXPECT_TRUE(has(sh.setBook("[1,2]", "imported"), "445"));
  EXPECT_EQ(sh.bookSource, "built-in");
  EXPECT_EQ(hits(search("quasar")), 1);
}

TEST_F(Journal, ImportingThePlayersOwnPagesKeepsThemInTheBrowserAndRemovingForgetsThem) {
  // Answers the newest host request after checking its kind. The request is copied because
  // answering can append a further request, and growing the list could invalidate a reference into
  // it.
  auto answerLast = [&](std::string_view kind, bool ok, const std::string& text) {
    ASSERT_FALSE(host.requests.empty());
    const auto r = host.requests.back();
    ASSERT_EQ(r.kind, kind);
    sh.answer(r.id, ok, text);
  };
  // Plays the import up to the file's content: the click asks for a file, the answer to that leads
  // to a read request with the size limit, and the read is answered as given. Whatever follows,
  // such as the request to keep the pages, is left to the caller.
  auto importing = [&](bool ok, const std::string& text) {
    sh.click("book-import", "{}");
    answerLast("choose-file", true, "pages.json");
    EXPECT_EQ(host.requests.back().args["maxBytes"], BOOK_MAX_BYTES);
    answerLast("read-picked", ok, text);
  };
  sh.click("settings", "{}");
  EXPECT_TRUE(has(sh.dlgBody, "data-act=\"book-import\""));

  struct Refused {
    bool ok;
    std::string text;
    std::string toast;
  };
  // The first two texts are read successfully and then turned down by the sheet for their content.
  // The other two are failures reported by the host as short codes, which the toast must put into
  // words.
  const std::vector<Refused> refused = {
      {true, "not json", "it is not JSON text"},
      {true, test::bookText({"a", "b"}), "holds 2 records, not 445"},
      {false, "too-large", "larger than 16 MB"},
      {false, "not-utf8", "not UTF-8 text"},
  };
  for (const auto& r : refused) {
    importing(r.ok, r.text);
    EXPECT_TRUE(has(host.lastToast(), r.toast)) << host.lastToast();
    EXPECT_FALSE(sh.book.loaded());
    EXPECT_EQ(host.requests.back().kind, "read-picked") << "nothing is kept";
  }

  importing(true, test::syntheticBook());
  EXPECT_EQ(sh.bookSource, "imported");
  EXPECT_EQ(hits(search("quasar")), 1);
  // The pages stay out of the character record; their text travels in the book-keep request
  // instead.
  EXPECT_EQ(get(sh.rec, "book"), nullptr);
  EXPECT_EQ(host.requests.back().args["text"], test::syntheticBook()) << "the page keeps the text";
  answerLast("book-keep", true, "");
  EXPECT_EQ(host.lastToast(), "Sourcebook pages imported and kept in this browser");
  EXPECT_TRUE(has(sh.dlgBody, "data-act=\"book-remove\"")) << "the open settings show the change";
  EXPECT_FALSE(has(sh.dlgBody, "data-act=\"book-import\""));

  // The settings dialog has been open since the start of the test, so its buttons must follow the
  // import and the removal without being opened again.
  sh.click("book-remove", "{}");
  answerLast("book-forget", true, "");
  EXPECT_FALSE(sh.book.loaded());
  EXPECT_TRUE(has(search("quasar"), "This sheet carries no sourcebook text."));
  EXPECT_TRUE(has(sh.dlgBody, "data-act=\"book-import\""));
}

TEST_F(Journal, NoImportWhereThePagesAreBuiltInOrInTheDesktopProgram) {
  // No book is loaded at this point, so it is the desktop mode that withholds the import button.
  // In the second half the built-in pages do so, and they cannot be removed either.
  host.mode = "desktop";
  sh.click("settings", "{}");
  EXPECT_TRUE(has(sh.dlgBody, "Sourcebook pages: not included in this build."));
  EXPECT_FALSE(has(sh.dlgBody, "book-import"));
  host.mode = "plain";
  withBook();
  sh.click("settings", "{}");
  EXPECT_TRUE(has(sh.dlgBody, "Sourcebook pages: carried by this build"));
  EXPECT_FALSE(has(sh.dlgBody, "book-import"));
  EXPECT_FALSE(has(sh.dlgBody, "book-remove"));
}
