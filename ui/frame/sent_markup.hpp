#pragma once
// What the page was last sent. The page applies views in order and keeps what it was sent, so
// markup drawn exactly as last time can go out as a stub naming it: a whole panel, a keyed part of
// a panel drawn anew (an element carrying data-key: a row, a card), or a whole region of the view.
// Every drawing sent carries a number of its own (data-h), never reused, and the page checks that
// the drawing it keeps for a stub is that very one; when it is not, it asks for everything again.
#include "ui/frame/panel.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// An outermost element of a markup text that carries data-key: where it starts and ends, where its
// attributes begin, its tag name and key (as written).
struct KeyedPart {
  std::size_t start = 0, attrs = 0, end = 0;
  std::string_view tag, key;
};
// The outermost keyed elements, in order. A key that appears twice is left out (the page could not
// tell the two apart), as are keyed elements without content of their own (void elements).
std::vector<KeyedPart> keyedParts(std::string_view html);

class SentMarkup {
 public:
  // Forgets everything sent: the next view is complete.
  void forget();
  // Replaces each panel drawn as last sent on this page with a stub, and inside a panel drawn anew
  // each keyed part drawn as in the panel's last drawing. A panel that comes back after being left
  // out comes whole.
  void stubPanels(std::string_view page, std::vector<Panel>& panels);
  // A region of the view (the rail, the strip) as it goes out: nullopt when drawn exactly as last
  // sent, else with each keyed part drawn as last sent as a stub.
  std::optional<std::string> region(std::string_view name, std::string html);

 private:
  struct Drawing {
    std::string html;
    unsigned long long number = 0;
  };
  struct SentPanel {
    Drawing whole;
    std::map<std::string, Drawing, std::less<>> parts;
  };
  std::map<std::string, SentPanel, std::less<>> panels_;
  std::map<std::string, SentPanel, std::less<>> regions_;
  std::string page_;
  unsigned long long drawings_ = 0;

  std::string drawnAnew(const std::string& html, SentPanel& sent, std::size_t copied);
};

}  // namespace vk
