#include "ui/frame/sent_markup.hpp"

#include "ui/frame/escape.hpp"

#include <algorithm>
#include <set>

namespace vk {

namespace {

constexpr std::string_view KEY_ATTR = " data-key=\"";
constexpr std::string_view SECTION = "<section ";

bool isVoid(std::string_view tag) {
  constexpr std::string_view VOIDS[] = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"};
  return std::find(std::begin(VOIDS), std::end(VOIDS), tag) != std::end(VOIDS);
}

// The end of the element whose opening tag ends at from (just past its '>'), counting elements of the
// same name nested in it; npos when it is not closed. Every text in the markup is escaped, so each
// '<' in it begins one of the sheet's own tags.
std::size_t closeOf(std::string_view html, std::string_view tag, std::size_t from) {
  const std::string open = "<" + std::string(tag), close = "</" + std::string(tag) + ">";
  int depth = 1;
  for (std::size_t p = from;;) {
    std::size_t o = html.find(open, p), c = html.find(close, p);
    if (c == std::string_view::npos) return c;
    if (o < c) {
      const char next = o + open.size() < html.size() ? html[o + open.size()] : '\0';
      if (next == ' ' || next == '>') ++depth;
      p = o + open.size();
      continue;
    }
    if (--depth == 0) return c + close.size();
    p = c + close.size();
  }
}

std::string withNumber(std::string_view html, std::size_t at, unsigned long long number) {
  std::string out;
  out.reserve(html.size() + 24);
  out.append(html.substr(0, at));
  out += " data-h=\"" + std::to_string(number) + "\"";
  out.append(html.substr(at));
  return out;
}

}  // namespace

std::vector<KeyedPart> keyedParts(std::string_view html) {
  std::vector<KeyedPart> parts;
  for (std::size_t p = html.find(KEY_ATTR); p != std::string_view::npos; p = html.find(KEY_ATTR, p)) {
    const std::size_t lt = html.rfind('<', p), gt = html.find('>', p);
    if (lt == std::string_view::npos || gt == std::string_view::npos) break;
    KeyedPart part;
    part.start = lt;
    part.attrs = std::min(html.find(' ', lt), gt);
    part.tag = html.substr(lt + 1, part.attrs - lt - 1);
    const std::size_t keyAt = p + KEY_ATTR.size();
    part.key = html.substr(keyAt, html.find('"', keyAt) - keyAt);
    part.end = isVoid(part.tag) ? std::string_view::npos : closeOf(html, part.tag, gt + 1);
    if (part.end == std::string_view::npos) {
      p = gt;
      continue;
    }
    parts.push_back(part);
    p = part.end;
  }
  std::set<std::string_view> seen, twice;
  for (const KeyedPart& k : parts)
    if (!seen.insert(k.key).second) twice.insert(k.key);
  std::erase_if(parts, [&twice](const KeyedPart& k) { return twice.contains(k.key); });
  return parts;
}

void SentMarkup::forget() {
  panels_.clear();
  regions_.clear();
}

std::optional<std::string> SentMarkup::region(std::string_view name, std::string html) {
  auto [it, fresh] = regions_.try_emplace(std::string(name));
  SentPanel& sent = it->second;
  if (!fresh && sent.whole.html == html) return std::nullopt;
  std::string out = drawnAnew(html, sent, 0);
  sent.whole.html = std::move(html);
  return out;
}

// The markup as sent, from the given offset on (what comes before it the caller wrote): each keyed
// part drawn as in the last drawing as a stub, each other keyed part with a number of its own.
std::string SentMarkup::drawnAnew(const std::string& html, SentPanel& sent, std::size_t copied) {
  std::map<std::string, Drawing, std::less<>> parts;
  std::string out;
  out.reserve(html.size());
  for (const KeyedPart& k : keyedParts(html)) {
    out.append(html, copied, k.start - copied);
    copied = k.end;
    const std::string_view now = std::string_view(html).substr(k.start, k.end - k.start);
    auto was = sent.parts.find(k.key);
    if (was != sent.parts.end() && was->second.html == now) {
      out += "<" + std::string(k.tag) + " data-key=\"" + std::string(k.key) + "\" data-h=\"" +
             std::to_string(was->second.number) + "\" data-same=\"1\"></" + std::string(k.tag) + ">";
      parts.emplace(std::string(k.key), std::move(was->second));
      continue;
    }
    Drawing d{std::string(now), ++drawings_};
    out += withNumber(now, k.attrs - k.start, d.number);
    parts.emplace(std::string(k.key), std::move(d));
  }
  out.append(html, copied);
  sent.parts = std::move(parts);
  return out;
}

void SentMarkup::stubPanels(std::string_view page, std::vector<Panel>& panels) {
  if (page_ != page) panels_.clear();
  page_ = page;
  for (Panel& p : panels) {
    if (!p.html.starts_with(SECTION)) continue;
    auto [it, fresh] = panels_.try_emplace(p.id);
    SentPanel& sent = it->second;
    if (!fresh && sent.whole.html == p.html) {
      p.html = "<section data-panel=\"" + esc(p.id) + "\" data-h=\"" + std::to_string(sent.whole.number) +
               "\" data-same=\"1\"></section>";
      continue;
    }
    sent.whole.number = ++drawings_;
    std::string out = std::string(SECTION) + "data-h=\"" + std::to_string(sent.whole.number) + "\" " +
                      drawnAnew(p.html, sent, SECTION.size());
    sent.whole.html = std::move(p.html);
    p.html = std::move(out);
  }
  // A panel left out of this view is gone from the page too: when it comes back it comes whole.
  std::erase_if(panels_, [&panels](const auto& sent) {
    return std::none_of(panels.begin(), panels.end(), [&sent](const Panel& p) { return p.id == sent.first; });
  });
}

}  // namespace vk
