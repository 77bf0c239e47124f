/*
 * Runs a chosen picture through three page requests in a row, choose, decode and encode, each sent
 * from inside the answer to the one before. A dismissed chooser ends the chain silently, and a
 * refusal or failed step ends it with a toast. The answers capture the sheet by reference, so it
 * must outlive pending requests.
 */
#include "ui/frame/picture_reading.hpp"

#include "common/num.hpp"
#include "rules/engine/picture_plan.hpp"
#include "ui/frame/sheet.hpp"

#include <memory>

namespace vk {

namespace {

constexpr const char* UNREADABLE = "Could not read that image";

// 3. The decoded picture is kept as it is or drawn again at the planned size, then handed over.
void encode(Sheet& sh, const PicturePlan& plan, const PixelSize& sample, std::shared_ptr<PictureThen> then) {
  Json args{{"keep", plan.keep},
            {"width", plan.width},
            {"height", plan.height},
            {"type", "image/webp"},
            {"quality", PICTURE_QUALITY}};
  // Left out when no sample was asked for, since a default PixelSize has width 0.
  if (sample.width > 0) {
    args["sampleWidth"] = sample.width;
    args["sampleHeight"] = sample.height;
  }
  sh.request("picture-encode", args, [&sh, plan, sample, then](bool ok, const std::string& answer) {
    auto j = ok ? parseJson(answer) : std::nullopt;
    const std::string url = j ? text(*j, "url") : "";
    // A failed request or an unparsable answer leaves url empty; the use of *j below relies on
    // this check turning that away.
    if (!isPictureData(url)) return sh.toast(UNREADABLE);
    PictureRead r{url, plan.width, plan.height, text(*j, "pixels"), 0, 0};
    // The sample size stays 0 by 0 unless pixels came back, so size and pixels agree.
    if (!r.samplePixels.empty()) {
      r.sampleWidth = sample.width;
      r.sampleHeight = sample.height;
    }
    (*then)(sh, r);
  });
}

}  // namespace

void readPicture(Sheet& sh, long long limit, PictureThen then, long long sampleSide) {
  // One shared copy of the callback, passed along by pointer through the nested answers.
  auto shared = std::make_shared<PictureThen>(std::move(then));
  // 1. The chooser answers with the chosen file's type and size, or nothing.
  sh.request("picture-choose", Json::object(), [&sh, limit, sampleSide, shared](bool ok, const std::string& answer) {
    if (!ok || answer.empty()) return;
    auto file = parseJson(answer);
    if (!file || !file->is_object()) return;
    const Json* size = get(*file, "size");
    const double bytes = size ? num(*size) : 0;
    // Refused on type and byte size before the decode request goes out.
    if (std::string why = pictureRefusal(text(*file, "type"), bytes); !why.empty()) return sh.toast(why);
    // 2. Read and decoded: its size decides the rest.
    sh.request("picture-decode", Json::object(),
               [&sh, limit, sampleSide, bytes, shared](bool ok2, const std::string& size) {
                 auto dims = ok2 ? parseJson(size) : std::nullopt;
                 const Json* wj = dims ? get(*dims, "width") : nullptr;
                 const Json* hj = dims ? get(*dims, "height") : nullptr;
                 const long long w = wj ? int_(*wj) : 0, h = hj ? int_(*hj) : 0;
                 // A failed decode, a missing side and a zero side all end here, so the size
                 // planning below gets positive sides.
                 if (w <= 0 || h <= 0) return sh.toast(UNREADABLE);
                 const PixelSize sample = sampleSide > 0 ? fitWithin(w, h, sampleSide) : PixelSize{};
                 encode(sh, planPicture(w, h, bytes, limit), sample, shared);
               });
  });
}

}  // namespace vk
