// The record's two text forms are byte for byte what the JSON library's own dump writes (two-space
// indentation / compact, invalid UTF-8 replaced), whatever the values hold.
#include "common/read.hpp"
#include "record/record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vk;

namespace {
std::string libraryDump(const Json& j, int indent) {
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

TEST(JsonWrite, SameTextAsTheLibrary) {
  Json odd = Json::object();
  odd["plain"] = "Beacon of the Gamma Oath";
  odd["quote\"key"] = "say \"hi\" \\ back\\slash";
  odd["controls"] = std::string("tab\there\nnew\x01\x1f\x7f", 16);
  odd["utf8"] = "Zo\u00eb \u2014 \u65e5\u672c \U0001F680";
  odd["invalid"] = std::string("ok\xff\xfe then \xc3", 13);
  odd["long"] = "data:image/webp;base64," + std::string(1000, 'A') + "+/=";
  odd["long with a quote at the end"] = std::string(64, 'x') + "\"";
  odd["long with utf8 inside"] = std::string(17, 'y') + "\u00e9" + std::string(17, 'y');
  odd["ints"] =
      Json::array({0, -1, 42, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()});
  odd["unsigned"] = std::numeric_limits<std::uint64_t>::max();
  odd["floats"] = Json::array({0.1, -0.0, 1.5, 3.0, 1e300, -2.5e-308, 123456789.125, 1.0 / 3.0});
  odd["not finite"] = Json::array({std::nan(""), std::numeric_limits<double>::infinity()});
  odd["empties"] = Json{{"o", Json::object()}, {"a", Json::array()}, {"s", ""}, {"n", nullptr}};
  odd["nested"] = Json::array({Json::array({Json::array()}), Json{{"k", Json{{"deep", true}}}}, false});
  odd[""] = "empty key";
  odd["k\u00e9y"] = 1;

  Json big = defaults();
  big["name"] = "Zo\u00eb Null!";
  big["_extra"] = odd;
  for (int i = 0; i < 20; ++i)
    big["inventory"].push_back(normItem(Json{{"name", "Item " + std::to_string(i)}, {"wt", i * 0.25}}));

  for (const Json& j : {odd, big, Json(5), Json("x"), Json(nullptr), Json::array(), Json::object(), Json(2.5)}) {
    EXPECT_EQ(toCompactText(j), libraryDump(j, -1));
    EXPECT_EQ(toFileText(j), libraryDump(j, 2));
  }
}

TEST(JsonWrite, EveryShortByteString) {
  // Every single byte and every pair of bytes from a set that covers each class the writer tells apart.
  const std::string bytes = std::string("\x00\x01\x1f\x20\x21\x22\x5c\x7e\x7f\x80\xbf\xc3\xa9\xe2\xff", 15) + "aZ";
  for (char a : bytes) {
    for (char b : bytes) {
      for (std::size_t pad : {0u, 3u, 6u, 7u, 8u, 14u}) {
        Json s = std::string(pad, 'p') + a + b;
        ASSERT_EQ(toCompactText(s), libraryDump(s, -1))
            << int(static_cast<unsigned char>(a)) << " " << int(static_cast<unsigned char>(b)) << " pad " << pad;
      }
    }
  }
}

TEST(JsonWrite, MultiByteEdgesAsTheLibraryReadsThem) {
  // Well-formed and ill-formed sequences at each edge of UTF-8, inside markup that needs escaping.
  const char* sequences[] = {"\xe0\xa0\x80",
                             "\xe0\x80\x80",
                             "\xed\x9f\xbf",
                             "\xed\xa0\x80",
                             "\xef\xbf\xbf",
                             "\xf0\x90\x80\x80",
                             "\xf0\x80\x80\x80",
                             "\xf4\x8f\xbf\xbf",
                             "\xf4\x90\x80\x80",
                             "\xf5\x80\x80\x80",
                             "\xc1\xbf",
                             "\xc2\x80",
                             "\xe2\x82",
                             "\xf0\x9f\x9a",
                             "\x80",
                             "\xc2"};
  for (const char* seq : sequences) {
    for (const std::string& text :
         {"<b class=\"x\">" + std::string(seq) + "</b>", std::string(seq) + "\"", "\\" + std::string(seq)}) {
      Json s = text;
      EXPECT_EQ(toCompactText(s), libraryDump(s, -1)) << text;
    }
  }
}

// sameText says two values are the same exactly when they are written as the same text.
TEST(JsonWrite, SameTextMeansTheSameWrittenText) {
  const std::string longText(1000, 'a');
  std::string longOther = longText;
  longOther[997] = 'b';  // past the last whole eight bytes
  std::string longEarly = longText;
  longEarly[8] = 'b';
  const std::pair<Json, Json> cases[] = {
      {Json(13), Json(13.0)},
      {Json(13), Json(13)},
      {Json(1.5), Json(1.5)},
      {Json(true), Json(1)},
      {Json(nullptr), Json::object()},
      {Json(longText), Json(longText)},
      {Json(longText), Json(longOther)},
      {Json(longText), Json(longEarly)},
      {Json("abc"), Json("abd")},
      {Json{{"a", 1}, {"b", 2}}, Json{{"a", 1}, {"b", 2}}},
      {Json{{"a", 1}, {"b", 2}}, Json{{"b", 2}, {"a", 1}}},  // key order is part of the text
      {Json{{"a", 1}}, Json{{"a", 1}, {"b", 2}}},
      {Json::array({1, "x", Json::array({longText})}), Json::array({1, "x", Json::array({longText})})},
      {Json::array({1, "x", Json::array({longText})}), Json::array({1, "x", Json::array({longOther})})},
      {Json::array({1}), Json::array({1, 2})},
  };
  for (const auto& [a, b] : cases) {
    const bool sameWritten = toCompactText(a) == toCompactText(b);
    EXPECT_EQ(sameText(a, b), sameWritten) << a.dump() << " / " << b.dump();
    EXPECT_EQ(sameText(b, a), sameWritten);
  }
}
