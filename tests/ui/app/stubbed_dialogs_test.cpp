// Every dialog a page opens, closed by each of its buttons, leaves the page whole: a sheet that
// stubs what the page already holds and a sheet that draws complete views take the same steps on
// the heavy character, and the page, putting back what it kept, always shows the complete view.
#include "bench/heavy_character.hpp"
#include "record/record.hpp"
#include "support/dataset.hpp"
#include "support/fake_host.hpp"
#include "support/markup_check.hpp"
#include "support/page_model.hpp"
#include "support/page_text.hpp"
#include "ui/app/page_table.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vk;
using vk::test::putBack;
using vk::test::viewOf;
using vk::test::withoutNumbers;

namespace {

struct Control {
  std::string act;
  std::string args;  // JSON text
};

// The buttons of a piece of markup, each (action and arguments) once; a control that takes a typed
// value from a field is left out, as it needs the field.
std::vector<Control> buttonsIn(const std::string& html) {
  std::vector<Control> out;
  std::set<std::string> seen;
  for (const test::MarkupTag& tag : test::scanMarkup(html).tags) {
    const std::string* act = tag.attr("data-act");
    if (!act || tag.attr("data-from") || tag.attr("disabled")) continue;
    Control c{*act, test::controlArgs(tag).dump()};
    if (seen.insert(c.act + c.args).second) out.push_back(std::move(c));
  }
  return out;
}

class TwoSheets {
 public:
  TwoSheets() : full_(fullHost_), stubbed_(stubHost_) {
    stubbed_.stubPanels = true;
    for (Sheet* sh : {&full_, &stubbed_}) {
      sh->boot();
      sh->rec = bench::heavyCharacter();
    }
    const Json start = viewOf(stubbed_.resync());
    for (const char* region : {"strip", "rail", "page"}) held_[region] = start[region].get<std::string>();
    last_ = viewOf(full_.resync());
  }

  // One click on both; false (with a test failure) when the page the stubbing sheet leaves differs
  // from the complete view.
  bool step(const Control& c, const std::string& where) {
    // Both make the same ids, so an entry one sheet adds has the same id in the other.
    reseedIds(++steps_);
    const Json a = viewOf(full_.click(c.act, c.args));
    reseedIds(steps_);
    const Json b = viewOf(stubbed_.click(c.act, c.args));
    if (a.is_null() != b.is_null()) {
      ADD_FAILURE() << where << ": only one sheet drew after " << c.act << " " << c.args;
      return false;
    }
    if (a.is_null()) return true;
    if (!a.contains("page")) {  // only the save-state pill changed
      if (!b.contains("page")) return true;
      ADD_FAILURE() << where << ": only the stubbing sheet drew after " << c.act << " " << c.args;
      return false;
    }
    last_ = a;
    if (a["dlg"] != b["dlg"]) {
      ADD_FAILURE() << where << ": the dialogs differ after " << c.act << " " << c.args;
      return false;
    }
    for (const char* region : {"strip", "rail", "page"}) {
      if (b.contains(region)) held_[region] = putBack(held_[region], b[region].get<std::string>());
      const std::string shown = withoutNumbers(held_[region]), whole = a[region].get<std::string>();
      if (shown != whole) {
        std::size_t at = 0;
        while (at < shown.size() && at < whole.size() && shown[at] == whole[at]) ++at;
        at = at > 200 ? at - 200 : 0;
        ADD_FAILURE() << where << ": the page's " << region << " is not the complete view after " << c.act << " "
                      << c.args << "\nshown: " << shown.substr(at, 500) << "\nwhole: " << whole.substr(at, 500);
        return false;
      }
    }
    return true;
  }

  bool dialogOpen() const { return full_.dlgOpen; }
  std::string page() const { return last_["page"].get<std::string>(); }
  std::string dialog() const { return last_["dlg"]["body"].get<std::string>(); }

 private:
  test::FakeHost fullHost_, stubHost_;
  Sheet full_, stubbed_;
  std::map<std::string, std::string> held_;
  Json last_;
  std::uint64_t steps_ = 0;
};

const Control CLOSE{"dlg-close", "{}"};

// Opens the dialog with `opener`, then presses each of its buttons in turn, opening it again
// whenever a button closed it. Returns how many dialog buttons were pressed.
int walkDialog(TwoSheets& two, const Control& opener, const std::string& where) {
  if (!two.step(opener, where) || !two.dialogOpen()) return 0;
  int pressed = 0;
  for (const Control& button : buttonsIn(two.dialog())) {
    if (!two.dialogOpen() && (!two.step(opener, where) || !two.dialogOpen())) break;
    if (!two.step(button, where + " > " + button.act)) return pressed;
    ++pressed;
  }
  if (two.dialogOpen()) two.step(CLOSE, where);
  return pressed;
}

}  // namespace

TEST(StubbedDialogs, EveryDialogClosedByEachButtonLeavesEveryPageWhole) {
  TwoSheets two;
  int dialogs = 0, pressed = 0;
  for (const PageDef& def : PAGES) {
    const Control tab{"tab", Json{{"page", def.key}}.dump()};
    ASSERT_TRUE(two.step(tab, std::string(def.key)));
    std::set<std::string> tried;  // each action once per page
    for (const Control& c : buttonsIn(two.page())) {
      if (c.act == "tab" || !tried.insert(c.act).second) continue;
      const std::string where = std::string(def.key) + " > " + c.act;
      const int n = walkDialog(two, c, where);
      if (HasFailure()) return;
      if (n > 0) ++dialogs;
      pressed += n;
      if (two.dialogOpen()) ASSERT_TRUE(two.step(CLOSE, where));
      ASSERT_TRUE(two.step(tab, where));
    }
  }
  // The settings dialog last, from the top bar: it holds the Dead Magic Zone and New blank sheet.
  pressed += walkDialog(two, Control{"settings", "{}"}, "settings");
  ++dialogs;
  EXPECT_GT(dialogs, 20);
  EXPECT_GT(pressed, 100);
}
