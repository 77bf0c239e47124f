// What the page already has goes out as a stub or is left out, and the page, putting back what it
// kept, ends up with exactly what a complete view draws.
#include "bench/heavy_character.hpp"
#include "support/fake_host.hpp"
#include "support/page_model.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sent_markup.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

using namespace vk;
using vk::test::count;
using vk::test::has;
using vk::test::putBack;
using vk::test::withoutNumbers;
using vk::test::viewOf;

namespace {

std::vector<std::string> keysOf(std::string_view html) {
  std::vector<std::string> out;
  for (const KeyedPart& k : keyedParts(html))
    out.push_back(std::string(k.tag) + ":" + std::string(k.key) + ":" +
                  std::string(html.substr(k.start, k.end - k.start)));
  return out;
}

}  // namespace

TEST(KeyedParts, OutermostClosedUniqueOnly) {
  struct Case {
    const char* html;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {R"(<ul><li data-key="a">x</li><li data-key="b"><b>y</b></li></ul>)",
       {R"(li:a:<li data-key="a">x</li>)", R"(li:b:<li data-key="b"><b>y</b></li>)"}},
      // a part holding elements of its own name, and a keyed part inside a keyed part
      {R"(<div data-key="o"><div class="in"><div data-key="i">z</div></div></div><div>after</div>)",
       {R"(div:o:<div data-key="o"><div class="in"><div data-key="i">z</div></div></div>)"}},
      // a name that starts like the tag is not the tag
      {R"(<b data-key="k"><br><bdi>q</bdi></b>)", {R"(b:k:<b data-key="k"><br><bdi>q</bdi></b>)"}},
      // a key used twice, a void element and an element left open are not parts
      {R"(<p data-key="d">1</p><p data-key="d">2</p><input data-key="v"><i data-key="e">)", {}},
      {R"(<tr data-key="w0"><td>1</td></tr><tr data-key="w1"><td>2</td></tr>)",
       {R"(tr:w0:<tr data-key="w0"><td>1</td></tr>)", R"(tr:w1:<tr data-key="w1"><td>2</td></tr>)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(keysOf(c.html), c.parts) << c.html;
}

TEST(SentMarkup, PanelsAndPartsDrawnAsBeforeBecomeStubs) {
  SentMarkup sent;
  auto draw = [&](std::string a, std::string b) {
    std::vector<Panel> panels{{"one", "<section class=\"panel\" data-panel=\"one\">" + a + "</section>"},
                              {"two", "<section class=\"panel\" data-panel=\"two\">" + b + "</section>"}};
    sent.stubPanels("play", panels);
    return panels[0].html + panels[1].html;
  };
  const std::string rows = R"(<p data-key="r1">A</p><p data-key="r2">B</p>)";
  const std::string first = draw(rows, "x");
  EXPECT_EQ(count(first, "data-same"), 0u);
  EXPECT_EQ(count(first, " data-h=\""), 4u);  // two panels, two parts

  const std::string again = draw(R"(<p data-key="r1">A</p><p data-key="r2">C</p>)", "x");
  EXPECT_TRUE(has(again, R"(<section data-panel="two" data-h="4" data-same="1"></section>)")) << again;
  EXPECT_TRUE(has(again, R"(<p data-key="r1" data-h="2" data-same="1"></p>)")) << again;
  EXPECT_TRUE(has(again, R"(data-same="1"></p>)"));
  EXPECT_TRUE(has(again, ">C</p>"));
  // Drawings 1 to 4 went first (panel one, its two parts, panel two); panel one is now 5, its
  // changed part 6.
  EXPECT_EQ(putBack(first, again), R"(<section data-h="5" class="panel" data-panel="one"><p data-h="2" )"
                                   R"(data-key="r1">A</p><p data-h="6" data-key="r2">C</p></section><section )"
                                   R"(data-h="4" class="panel" data-panel="two">x</section>)");

  // A part the last drawing did not hold comes whole, even when it was drawn so before.
  draw(R"(<p data-key="r1">A</p>)", "x");
  const std::string back = draw(R"(<p data-key="r1">A</p><p data-key="r2">C</p>)", "x");
  EXPECT_TRUE(has(back, ">C</p>"));
  EXPECT_FALSE(has(back, R"(data-key="r1">A)"));

  // Another page, or a forgotten one, is drawn whole.
  sent.forget();
  EXPECT_EQ(count(draw(rows, "x"), "data-same"), 0u);

  // A region drawn as last sent is left out; drawn anew, its keyed parts drawn as before are stubs.
  EXPECT_EQ(sent.region("rail", rows), R"(<p data-h="14" data-key="r1">A</p><p data-h="15" data-key="r2">B</p>)");
  EXPECT_EQ(sent.region("rail", rows), std::nullopt);
  EXPECT_EQ(sent.region("rail", R"(<p data-key="r1">A</p><b>new</b>)"),
            R"(<p data-key="r1" data-h="14" data-same="1"></p><b>new</b>)");
  sent.forget();
  EXPECT_EQ(sent.region("rail", rows), R"(<p data-h="16" data-key="r1">A</p><p data-h="17" data-key="r2">B</p>)");
}

// Two sheets take the same steps on the heavy character: one draws complete views, the other stubs
// what the page has. The page, putting back what it holds, always shows the complete view.
TEST(SentMarkup, ThePageAlwaysEndsUpWithTheCompleteView) {
  test::FakeHost fullHost, stubHost;
  Sheet full(fullHost), stubbed(stubHost);
  stubbed.stubPanels = true;
  for (Sheet* sh : {&full, &stubbed}) {
    sh->boot();
    sh->rec = bench::heavyCharacter();
  }
  std::map<std::string, std::string> held;  // region -> markup, as the page has it
  const Json start = viewOf(stubbed.resync());
  for (const char* region : {"strip", "rail", "page"}) held[region] = start[region].get<std::string>();
  std::size_t stubs = 0, leftOut = 0;
  auto step = [&](const std::string& act, const std::string& args) {
    const Json a = viewOf(full.click(act, args)), b = viewOf(stubbed.click(act, args));
    ASSERT_EQ(a.is_null(), b.is_null()) << act;
    if (a.is_null()) return;
    for (const char* region : {"strip", "rail", "page"}) {
      if (!b.contains(region)) {
        ++leftOut;
      } else {
        const std::string sent = b[region].get<std::string>();
        stubs += count(sent, "data-same");
        held[region] = putBack(held[region], sent);
      }
      ASSERT_EQ(withoutNumbers(held[region]), a[region].get<std::string>()) << act << " " << args << " " << region;
    }
  };
  step("tab", R"({"page":"play"})");
  step("skill-cycle", R"({"name":"Stealth"})");
  step("skill-cycle", R"({"name":"Stealth"})");
  step("panel-toggle", R"({"id":"attacks","opening":"false"})");
  step("panel-toggle", R"({"id":"attacks","opening":"true"})");
  step("tab", R"({"page":"ship"})");
  step("pip", R"({"key":"ship.systems.1.charges","max":"3","mode":"left","i":"0"})");
  step("shipw-del", R"({"i":"3"})");
  step("undo", "{}");
  step("tab", R"({"page":"spells"})");
  step("prep", R"({"name":"Bless"})");
  step("prep", R"({"name":"Bless"})");
  step("tab", R"({"page":"gear"})");
  step("item-eq", R"({"i":"0"})");
  step("item-eq", R"({"i":"0"})");
  EXPECT_GT(stubs, 100u);
  EXPECT_GT(leftOut, 5u);
}
