/*
 * Checks the files carried inside the program: finding one by request path, unpacking its brotli
 * data and choosing a content type from its extension. The first test makes a small table of its
 * own with two faulty entries, while the last compares the program's real table with the built
 * page on disk.
 */
#include "shell/embedded.hpp"
#include "shell/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace vk::shell;
using namespace vk::testing;

namespace {

// Compresses text with the brotli tool the build uses.
std::string brotli(const TempDir& dir, const std::string& text) {
  writeFile(dir.file("in"), text);
  // With -f a second call in the same folder may overwrite in.br. The quotes hold only for a
  // folder path without a single quote in it.
  std::string cmd = "brotli -n -f -q 11 -o '" + dir.file("in.br") + "' '" + dir.file("in") + "'";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("brotli failed");
  return readFile(dir.file("in.br"));
}

// The entry borrows br's bytes, so br must be a named string that outlives it; plain is the size
// the unpacked data must have.
EmbeddedFile entry(std::string_view path, const std::string& br, std::size_t plain) {
  return {path, reinterpret_cast<const unsigned char*>(br.data()), br.size(), plain};
}

}  // namespace

TEST(Embedded, LookupAndDecompression) {
  TempDir dir;
  const std::string page = "<!doctype html><title>Velkar \u00b7 Crew Cadrex</title>" + std::string(3000, ' ');
  const std::string br = brotli(dir, page);
  const std::string damaged = br.substr(0, br.size() / 2);
  // Each faulty entry differs from the good one in one respect: half the stream with the right
  // size, or the whole stream with a size one too small.
  const EmbeddedFile files[] = {entry("/index.html", br, page.size()),
                                entry("/icons/icon-192.png", damaged, page.size()),
                                entry("/app.js", br, page.size() - 1)};

  // "/" and a query or fragment still find the page; other paths find nothing.
  for (const char* path : {"/", "", "/index.html", "/index.html?v=2", "/#play"}) {
    const EmbeddedFile* f = findEmbedded(files, path);
    ASSERT_TRUE(f) << path;
    EXPECT_EQ(f->path, "/index.html");
  }
  // Apart from the forms above, the match is exact: no added extension, no resolved "..", no
  // folder and no missing leading slash.
  for (const char* path : {"/index", "/../index.html", "/icons", "index.html"})
    EXPECT_FALSE(findEmbedded(files, path)) << path;

  EXPECT_EQ(decompress(files[0]), page);
  EXPECT_FALSE(decompress(files[1]));  // a cut stream
  EXPECT_FALSE(decompress(files[2]));  // not the recorded size
}

TEST(Embedded, ContentTypesByExtension) {
  EXPECT_EQ(contentTypeFor("/index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(contentTypeFor("/app.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(contentTypeFor("/sw.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(contentTypeFor("/manifest.webmanifest"), "application/manifest+json");
  EXPECT_EQ(contentTypeFor("/core.wasm"), "application/wasm");
  EXPECT_EQ(contentTypeFor("/icons/maskable-512.png"), "image/png");
  // The dot belongs to the folder, so the file has no extension and gets the fallback type.
  EXPECT_EQ(contentTypeFor("/icons.d/README"), "application/octet-stream");
  EXPECT_EQ(contentTypeFor("/notes.exe"), "application/octet-stream");
}

// The program carries every file of the built page, as it was built.
TEST(Embedded, ProgramCarriesTheBuiltPage) {
  namespace fs = std::filesystem;
  // A file newly embedded must be listed here too, or the count at the end no longer matches.
  const char* paths[] = {"/index.html",
                         "/app.js",
                         "/core.wasm",
                         "/book.js",
                         "/sw.js",
                         "/manifest.webmanifest",
                         "/icons/icon-192.png",
                         "/icons/icon-512.png",
                         "/icons/maskable-512.png"};
  int checked = 0;
  for (const char* path : paths) {
    // path + 1 drops the leading slash; joining an absolute path would discard VK_WEB_DIR.
    fs::path source = fs::path(VK_WEB_DIR) / (path + 1);
    if (!fs::exists(source)) continue;  // a build without the page embeds what there is
    const EmbeddedFile* f = findEmbedded(embeddedFiles(), path);
    ASSERT_TRUE(f) << path;
    EXPECT_EQ(decompress(*f), readFile(source.string())) << path;
    ++checked;
  }
  // The skip returns from the test, so the count below is compared only when a page was built.
  if (checked == 0) GTEST_SKIP() << "no built page in " << VK_WEB_DIR;
  EXPECT_EQ(embeddedFiles().size(), static_cast<std::size_t>(checked));
}
