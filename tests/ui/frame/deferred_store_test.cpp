// With the store written after the page has shown a change: the change waits for storeNow() or for
// anything else touching the store, and a failed write shows on the pill until one succeeds.
#include "support/fake_host.hpp"
#include "support/page_text.hpp"
#include "ui/frame/sheet.hpp"

#include <gtest/gtest.h>

namespace vk {
namespace {

const std::string LIVE(KEY_LIVE);

std::string storedName(const test::FakeHost& host) {
  auto it = host.store.find(LIVE);
  if (it == host.store.end()) return "(nothing)";
  return (*parseJson(it->second))["name"].get<std::string>();
}

std::string pillText(const std::string& out) { return out.empty() ? "" : (*parseJson(out))["pill"]["text"].get<std::string>(); }

TEST(DeferredStore, AChangeWaitsForTheWriteAndWritesKeepTheirOrder) {
  test::FakeHost host;
  Sheet sh(host);
  sh.deferStore = true;
  sh.boot();
  const std::string before = storedName(host);

  std::string typed = sh.input("name", "text", "Beacon", false);
  EXPECT_EQ(pillText(typed), "Saved in browser \u00b7 export to back up") << "the pill says saved at once";
  EXPECT_EQ(storedName(host), before) << "the write waits until the page has shown the change";
  EXPECT_EQ(sh.storeNow(), "") << "nothing more to show";
  EXPECT_EQ(storedName(host), "Beacon");
  EXPECT_EQ(sh.storeNow(), "") << "a second call writes nothing";

  // Several changes before the page asks: one write carries them all.
  sh.input("name", "text", "Beacon II", false);
  sh.input("xp", "number", "300", false);
  EXPECT_EQ(storedName(host), "Beacon");
  sh.storeNow();
  EXPECT_EQ(storedName(host), "Beacon II");
  EXPECT_EQ((*parseJson(host.store.at(LIVE)))["xp"], 300);

  // Whatever touches the store through the sheet's host finds the waiting change written first.
  sh.input("name", "text", "Beacon III", false);
  auto seen = sh.host.storeGet(LIVE);
  ASSERT_TRUE(seen);
  EXPECT_EQ((*parseJson(*seen))["name"], "Beacon III");
  sh.input("name", "text", "Beacon IV", false);
  sh.host.storeSet("vk_file_paths_v1", "{}");
  EXPECT_EQ(storedName(host), "Beacon IV") << "written before the other key";
  EXPECT_EQ(sh.storeNow(), "");
}

TEST(DeferredStore, AFailedWriteShowsUntilOneSucceeds) {
  test::FakeHost host;
  Sheet sh(host);
  sh.deferStore = true;
  sh.boot();
  sh.input("name", "text", "Beacon", false);
  sh.storeNow();
  const std::string kept = host.store.at(LIVE);

  host.quota = 0;  // the browser's storage is full
  sh.input("name", "text", std::string(500, 'n'), false);
  EXPECT_EQ(pillText(sh.storeNow()), "Could not save to this browser \u2014 export a .json backup now");
  EXPECT_EQ(host.store.at(LIVE), kept) << "the store keeps the last good record";
  EXPECT_EQ(sh.input("name", "text", std::string(501, 'n'), false), "") << "the warning stays while typing";
  EXPECT_EQ(sh.saveKind, "err");

  host.quota = SIZE_MAX;
  EXPECT_EQ(pillText(sh.storeNow()), "Saved in browser \u00b7 export to back up") << "a good write clears the warning";
  EXPECT_EQ(storedName(host).size(), 501u);
}

}  // namespace
}  // namespace vk
