// What happens to a chosen picture: refused unread, kept byte for byte, or re-encoded to fit.
#include "rules/engine/picture_plan.hpp"

#include <gtest/gtest.h>

using namespace vk;

namespace {
constexpr double KB = 1024, MB = 1024 * 1024;
}

TEST(PicturePlan, RefusesWhatIsNoPictureOrTooLargeBeforeReading) {
  struct Case {
    const char* type;
    double bytes;
    const char* toast;
  } cases[] = {
      {"image/png", 120 * KB, ""},
      {"image/svg+xml", 2 * KB, ""},
      {"image/jpeg", 25 * MB, ""},  // exactly the limit is read
      {"image/jpeg", 30 * MB, "Image is larger than 25 MB \u2014 pick a smaller one"},
      {"image/jpeg", 25 * MB + 1, "Image is larger than 25 MB \u2014 pick a smaller one"},
      {"text/plain", 10, "That is not an image"},
      {"", 10, "That is not an image"},
      {"application/image/png", 10, "That is not an image"},
      {"text/plain", 30 * MB, "That is not an image"},  // the type is checked first
  };
  for (const auto& c : cases) EXPECT_EQ(pictureRefusal(c.type, c.bytes), c.toast) << c.type << " " << c.bytes;
}

TEST(PicturePlan, KeepsSmallFilesAndFitsTheRestWithinTheLimit) {
  struct Case {
    long long w, h;
    double bytes;
    long long limit;
    bool keep;
    long long outW, outH;
  } cases[] = {
      {300, 300, 120 * KB, PORTRAIT_LIMIT, true, 300, 300},   // a token: its own bytes
      {640, 200, 400 * KB, PORTRAIT_LIMIT, true, 640, 200},   // both limits reached, not passed
      {600, 400, 900 * KB, PORTRAIT_LIMIT, false, 600, 400},  // over 400 KB: re-encoded at its size
      {641, 100, 10 * KB, PORTRAIT_LIMIT, false, 640, 100},   // a pixel too wide: shrunk
      {4000, 3000, 6 * MB, PORTRAIT_LIMIT, false, 640, 480},  // a phone photo
      {3000, 4000, 6 * MB, PORTRAIT_LIMIT, false, 480, 640},  // upright
      {1, 5000, 20 * KB, PORTRAIT_LIMIT, false, 1, 640},      // a strip keeps at least 1 px
      {5000, 3, 20 * KB, PORTRAIT_LIMIT, false, 640, 1},      // 0.384 rounds to 0, kept at 1
      {2000, 1000, 1 * MB, SHIP_PICTURE_LIMIT, false, 1280, 640},
      {1280, 720, 300 * KB, SHIP_PICTURE_LIMIT, true, 1280, 720},
      {1000, 999, 100 * KB, PORTRAIT_LIMIT, false, 640, 639},  // 639.36 rounds down
  };
  for (const auto& c : cases) {
    const PicturePlan p = planPicture(c.w, c.h, c.bytes, c.limit);
    EXPECT_EQ(p.keep, c.keep) << c.w << "x" << c.h;
    EXPECT_EQ(p.width, c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(p.height, c.outH) << c.w << "x" << c.h;
  }
}

TEST(PicturePlan, SamplesFitWithinASideAndOnlyDataPicturesAreShown) {
  EXPECT_EQ(fitWithin(1280, 640, 96).width, 96);
  EXPECT_EQ(fitWithin(1280, 640, 96).height, 48);
  EXPECT_EQ(fitWithin(50, 20, 96).width, 50);  // never enlarged
  EXPECT_EQ(fitWithin(1, 5000, 96).width, 1);

  EXPECT_TRUE(isPictureData("data:image/png;base64,AAAA"));
  EXPECT_TRUE(isPictureData("data:image/svg+xml;base64,PHN2Zz4="));
  for (const char* url : {"", "data:text/html;base64,PHNjcmlwdD4=", "javascript:alert(1)", "https://x.test/a.png",
                          "DATA:image/png;base64,AA", " data:image/png;base64,AA"})
    EXPECT_FALSE(isPictureData(url)) << url;
}
