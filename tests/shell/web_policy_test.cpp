// The web page carries the desktop program's Content-Security-Policy in a <meta> element, so a page
// served by any host is held to the same rules as the desktop window.
#include "common/text.hpp"
#include "shell/gtk/app.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string pageSource() {
  std::ifstream in(VK_SOURCE_DIR "/web/index.html", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The policy's directives, name to sources ("script-src" -> "'self' 'wasm-unsafe-eval'").
std::map<std::string, std::string> directives(std::string_view policy) {
  std::map<std::string, std::string> out;
  while (!policy.empty()) {
    std::size_t semi = policy.find(';');
    std::string_view d = vk::trimmed(policy.substr(0, semi));
    policy = semi == std::string_view::npos ? std::string_view() : policy.substr(semi + 1);
    if (d.empty()) continue;
    std::size_t space = d.find(' ');
    std::string name(d.substr(0, space));
    EXPECT_FALSE(out.count(name)) << "named twice: " << name;
    out[name] = space == std::string_view::npos ? "" : std::string(vk::trimmed(d.substr(space)));
  }
  return out;
}

}  // namespace

TEST(WebPolicy, PageCarriesTheDesktopPolicyBeforeAnythingItLoads) {
  const std::string html = pageSource();
  ASSERT_FALSE(html.empty());
  const std::string marker = "<meta http-equiv=\"Content-Security-Policy\" content=\"";
  std::size_t at = html.find(marker);
  ASSERT_NE(at, std::string::npos) << "the page has no policy";
  std::size_t start = at + marker.size();
  std::string policy = html.substr(start, html.find('"', start) - start);

  auto page = directives(policy);
  auto desktop = directives(vk::shell::CONTENT_SECURITY_POLICY);
  // A policy in a <meta> element cannot say who may frame the page: the browser ignores it there
  // (and complains), so only the desktop program's header carries it.
  EXPECT_FALSE(page.count("frame-ancestors"));
  ASSERT_TRUE(desktop.erase("frame-ancestors"));
  EXPECT_EQ(page, desktop);

  // A policy governs only what comes after it: it must precede every style, link and script.
  for (const char* tag : {"<style", "<link", "<script"}) {
    std::size_t first = html.find(tag);
    if (first != std::string::npos) EXPECT_LT(at, first) << tag;
  }
}
