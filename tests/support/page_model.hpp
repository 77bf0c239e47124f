#pragma once
// The page's side of the stub protocol, written apart from the sheet's own scanner so that a fault
// in one is not hidden by the same fault in the other: a stub is replaced by the element the page
// holds with that drawing number.
#include <stdexcept>
#include <string>

namespace vk::test {

inline std::string putBack(const std::string& held, const std::string& sent) {
  static const std::string SAME = " data-same=\"1\"></";
  std::string out;
  std::size_t from = 0;
  for (std::size_t same = sent.find(SAME); same != std::string::npos; same = sent.find(SAME, from)) {
    // <tag data-panel|data-key="..." data-h="N" data-same="1"></tag>
    const std::size_t lt = sent.rfind('<', same);
    const std::string tag = sent.substr(lt + 1, sent.find(' ', lt) - lt - 1);
    const std::size_t h = sent.rfind(" data-h=\"", same);
    if (h == std::string::npos || h < lt) throw std::runtime_error("a stub without its drawing number");
    const std::string mark = sent.substr(h, same - h);
    const std::size_t at = held.find(mark);
    if (at == std::string::npos) throw std::runtime_error("the page holds no drawing" + mark);
    const std::size_t start = held.rfind("<" + tag, at);
    int depth = 0;
    std::size_t p = start;
    for (;;) {
      const std::size_t open = held.find("<" + tag, p), close = held.find("</" + tag + ">", p);
      if (open < close) {
        ++depth;
        p = open + 1;
      } else {
        p = close + tag.size() + 3;
        if (--depth == 0) break;
      }
    }
    out.append(sent, from, lt - from);
    out.append(held, start, p - start);
    from = same + SAME.size() + tag.size() + 1;
  }
  return out.append(sent, from);
}

// The markup less the drawing numbers, which only the stubbing sheet writes.
inline std::string withoutNumbers(const std::string& html) {
  static const std::string H = " data-h=\"";
  std::string out;
  std::size_t from = 0;
  for (std::size_t h = html.find(H); h != std::string::npos; h = html.find(H, from)) {
    out.append(html, from, h - from);
    from = html.find('"', h + H.size()) + 1;
  }
  return out.append(html, from);
}

}  // namespace vk::test
