#include "record/limits.hpp"

#include "common/path.hpp"

#include <algorithm>
#include <vector>

namespace vk {

namespace {

bool matches(std::string_view pattern, const std::vector<std::string_view>& steps) {
  const std::vector<std::string_view> want = pathSteps(pattern);
  if (want.size() != steps.size()) return false;
  return std::equal(want.begin(), want.end(), steps.begin(), [](std::string_view w, std::string_view s) {
    return w == "*" || (w == "#" ? stepIndex(s).has_value() : w == s);
  });
}

}  // namespace

FieldLimit typedRange(std::string_view path) {
  const std::vector<std::string_view> steps = pathSteps(path);
  for (const TypedRange& r : TYPED_RANGES)
    if (matches(r.pattern, steps)) return {path, r.lo, r.hi};
  return {path, -MAX_WHOLE, MAX_WHOLE};
}

}  // namespace vk
