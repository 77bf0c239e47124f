// Panels the page already has go out as stubs: only what changed is drawn again.
#include "common/read.hpp"
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::viewOf;

namespace {

struct Page {
  test::FakeHost host;
  Sheet sh{host};
  Page() {
    sh.boot();
    sh.stubPanels = true;
  }
  std::string page(const std::string& view) { return viewOf(view)["page"].get<std::string>(); }
  std::string page() { return page(sh.view()); }
};

}  // namespace

TEST(PanelStubs, OnlyChangedPanelsAreDrawnAgain) {
  Page p;
  const std::string first = p.page();
  const std::size_t panels = count(first, "<section ");
  ASSERT_GT(panels, 5u);
  EXPECT_EQ(count(first, "data-same"), 0u);
  EXPECT_EQ(count(first, "<section data-h=\""), panels);

  // Nothing changed: every panel is a stub naming the drawing the page has.
  const std::string again = p.page();
  EXPECT_EQ(count(again, "data-same=\"1\""), panels);
  EXPECT_LT(again.size(), first.size() / 4);

  // A skill changes the Skills panel only: it is drawn anew, the ring stays a stub; inside it only
  // the changed skill's row is drawn, the other rows are stubs.
  const std::string after = p.page(p.sh.click("skill-cycle", R"({"name":"Stealth"})"));
  auto stub = [](const std::string& html, std::string_view id) {
    return has(html, "data-panel=\"" + std::string(id) + "\" data-h=\"");
  };
  EXPECT_FALSE(stub(after, "skills"));
  EXPECT_TRUE(has(after, "data-panel=\"skills\">"));
  EXPECT_TRUE(stub(after, "abilities"));
  const std::size_t skillRows = count(first, "class=\"sk-row");
  ASSERT_GT(skillRows, 17u);
  EXPECT_EQ(count(after, "data-same=\"1\""), panels - 1 + skillRows - 1);
  EXPECT_TRUE(has(after, ">Stealth</span>")) << "the changed row comes whole";
  EXPECT_FALSE(has(after, ">Stealth</span>") && has(after, ">Arcana</span>"));

  // Another page and back: drawn whole, as the page no longer has them.
  p.sh.click("tab", R"({"page":"journal"})");
  const std::string back = p.page(p.sh.click("tab", R"({"page":"play"})"));
  EXPECT_EQ(count(back, "data-same"), 0u);

  // A panel that left the page comes back whole, even when it is drawn as before.
  p.sh.rec["hp"]["cur"] = 5;
  p.sh.rec["hp"]["max"] = 10;
  EXPECT_FALSE(has(p.page(), "data-panel=\"death-saves\""));
  p.sh.rec["hp"]["cur"] = 0;
  EXPECT_TRUE(has(p.page(), "data-panel=\"death-saves\">"));
  p.sh.rec["hp"]["cur"] = 5;
  p.page();
  p.sh.rec["hp"]["cur"] = 0;
  EXPECT_TRUE(has(p.page(), "data-panel=\"death-saves\">"));

  // The page lost track: a complete view.
  p.page();
  EXPECT_EQ(count(p.page(p.sh.resync()), "data-same"), 0u);
}

TEST(PanelStubs, OffByDefault) {
  test::FakeHost host;
  Sheet sh(host);
  sh.boot();
  sh.view();
  EXPECT_FALSE(has(viewOf(sh.view())["page"].get<std::string>(), "data-same"));
}

// A number held to its range is drawn again with what is stored, even when the stored value did not
// change: the page still shows what was typed until its panel comes whole.
TEST(PanelStubs, AClampedFieldIsDrawnWithWhatIsStored) {
  struct Case {
    const char* tab;
    const char* path;
    const char* typed;
  };
  for (const Case& c : {Case{"character", "level", "25"}, Case{"play", "exhaustion", "9"},
                        Case{"character", "level", "-5"}, Case{"character", "level", "1.9"}}) {
    Page p;
    p.sh.click("tab", std::string(R"({"page":")") + c.tab + "\"}");
    p.sh.input(c.path, "number", c.typed, true);
    const std::string stored = textOf(p.sh.rec[c.path]);
    ASSERT_NE(stored, c.typed) << c.path << " " << c.typed;
    p.page();
    const std::string again = p.page(p.sh.input(c.path, "number", c.typed, true));
    EXPECT_TRUE(has(again, "data-bind=\"" + std::string(c.path) + "\" value=\"" + stored + "\""))
        << c.path << " " << c.typed << " stored " << stored;
  }
}
