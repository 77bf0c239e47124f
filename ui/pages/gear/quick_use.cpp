/*
 * Shows a Use button for each consumable or charged item and carries out the use. quickUsePanel
 * draws what quickUseItems returns, with a count and the first sentence of the description. The
 * button sends the item's inventory index to itemUse, which lets useItem change the record and
 * then commits, or drops its undo snapshot if the use failed.
 */
#include "ui/pages/gear/quick_use.hpp"

#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/engine/item_ops.hpp"
#include "rules/engine/loadout.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/gear_text.hpp"
#include "ui/parts/item_editor.hpp"

namespace vk {

namespace {

constexpr std::size_t SENTENCE_MAX = 150;

// Characters counted as the page counts them: one per code point.
std::size_t codePoints(std::string_view s) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have 10 as their top two bits, so only the other bytes are counted:
  // "é" is C3 A9 and counts once.
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The byte length of the first n code points.
std::size_t bytesOf(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stops on the first byte of the character after the nth, so a cut there never splits one.
      // Text with n characters or fewer gives its full length.
      if (seen == n) break;
      ++seen;
    }
  }
  return i;
}

// An unknown word gives an empty string, and the panel then shows the charges alone.
std::string rechargeWord(std::string_view rech) {
  if (rech == "long") return "Long Rest";
  if (rech == "short") return "Short or Long Rest";
  if (rech == "roll") return "dawn";
  return {};
}

}  // namespace

std::string firstSentence(std::string_view raw) {
  std::string t;
  for (char c : trimmed(raw)) {
    if (isSpaceChar(c)) {
      if (!t.empty() && t.back() != ' ') t += ' ';
    } else {
      t += c;
    }
  }
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '.' && t[i] != '!' && t[i] != '?') continue;
    // A mark inside a word or number does not end the sentence: in "Moves 2.5 feet. Then stops"
    // the first full stop is followed by "5" and is skipped.
    if (i + 1 != t.size() && t[i + 1] != ' ') continue;
    // The mark itself is not counted, so 150 characters plus the full stop still pass. If the
    // first sentence is longer, the search ends and the text is cut below.
    if (codePoints(std::string_view(t).substr(0, i)) <= SENTENCE_MAX) return t.substr(0, i + 1);
    break;
  }
  if (codePoints(t) <= SENTENCE_MAX) return t;
  return t.substr(0, bytesOf(t, SENTENCE_MAX)) + "\u2026";
}

std::optional<Panel> quickUsePanel(const Json& rec) {
  const std::vector<QuickUse> items = quickUseItems(rec);
  if (items.empty()) return std::nullopt;
  std::string body;
  for (const QuickUse& q : items) {
    const Json& item = *q.item;
    const long long mx = wholeOf(item, {"chargesMax"});
    // An item with a charge maximum is counted by charges, any other by quantity. A charged item
    // reads "2/3" and a stack "×2".
    const long long left = mx > 0 ? wholeOf(item, {"charges"}) : wholeOf(item, {"qty"});
    std::string count;
    if (mx > 0) {
      count = std::to_string(left) + "/" + std::to_string(mx);
      if (std::string r = rechargeWord(text(item, "rech")); !r.empty()) count += " \u00b7 " + r;
    } else {
      count = "\u00d7" + std::to_string(left);
    }
    std::string name = text(item, "name");
    if (trimmed(name).empty()) name = "Unnamed item";
    // A used-up item keeps its row, but dimmed and with its button disabled.
    const bool none = left <= 0;
    body += "<div class=\"qu" + std::string(none ? " off" : "") + "\"><div class=\"qu-head\"><span class=\"qu-name\">" +
            esc(name) + "</span><span class=\"qu-count\">" + esc(count) + "</span>" +
            btn("Use", "item-use", arg("i", static_cast<long long>(q.index)) + (none ? " disabled" : ""), "sm") +
            "</div>";
    if (std::string s = firstSentence(itemDescription(item)); !s.empty())
      body += "<div class=\"hint\">" + esc(s) + "</div>";
    body += "</div>";
  }
  body += "<p class=\"hint\">Use takes one, or spends a charge. Apply what it does yourself; Undo puts it back.</p>";
  PanelOpts o;
  o.id = "quick-use";
  o.sum = counted(static_cast<long long>(items.size()), "item", "items");
  return panel(rec, "gear", "Quick use", body, o);
}

namespace {

void itemUse(Sheet& sh, const Json& a) {
  const auto i = argIndex(a, get(sh.rec, "inventory"));
  // The snapshot must come before useItem, which alters the record. On failure it is popped again,
  // so Undo does not gain a step that changes nothing.
  sh.remember("use");
  // An index that does not resolve is passed on as -1, leaving useItem to supply the message for
  // the toast.
  const UseResult r = useItem(sh.rec, i ? static_cast<long long>(*i) : -1);
  if (!r.ok) {
    sh.undoStack.pop_back();
    sh.toast(r.msg);
    return;
  }
  sh.toast(r.msg);
  sh.commit();
}

constexpr Action ACTIONS[] = {{"item-use", itemUse}};

}  // namespace

ActionTable quickUseActions() { return ACTIONS; }

}  // namespace vk
