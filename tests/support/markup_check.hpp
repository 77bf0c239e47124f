#pragma once
// Reads the sheet's markup the way a strict parser would and reports what text from a record could
// have smuggled in: a tag or attribute the sheet never writes, an unquoted or single-quoted value,
// the same attribute twice in one tag, a handler, an address that runs script or fetches from
// outside, a raw '<' or '&' that is no markup of the sheet's own.
#include <cstddef>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vk::test {

struct MarkupTag {
  std::string name;                                        // lower case; "/div" for a closing tag
  std::vector<std::pair<std::string, std::string>> attrs;  // values with their entities decoded
  std::string text;                                        // the text up to the next tag, decoded
  const std::string* attr(std::string_view n) const {
    for (const auto& a : attrs)
      if (a.first == n) return &a.second;
    return nullptr;
  }
};

struct MarkupScan {
  std::vector<MarkupTag> tags;
  std::vector<std::string> faults;
};

// Every element the sheet draws inside its regions and dialogs.
inline const std::set<std::string, std::less<>>& sheetTags() {
  static const std::set<std::string, std::less<>> tags{
      "a",     "aside", "b",      "bdi",      "br",     "button",  "code",   "details", "div",   "em",     "h1",
      "h2",    "h3",    "h4",     "h5",       "header", "hr",      "i",      "img",     "input", "label",  "li",
      "nav",   "ol",    "option", "p",        "pre",    "section", "select", "small",   "span",  "strong", "summary",
      "table", "tbody", "td",     "textarea", "th",     "thead",   "tr",     "ul"};
  return tags;
}

// Every attribute name the sheet writes, data-* and aria-* aside.
inline const std::set<std::string, std::less<>>& sheetAttributes() {
  static const std::set<std::string, std::less<>> names{
      "alt",      "checked", "class", "colspan",  "disabled",    "for",  "hidden", "id",
      "max",      "min",     "name",  "open",     "placeholder", "role", "rows",   "scope",
      "selected", "step",    "style", "tabindex", "title",       "type", "value"};
  return names;
}

inline void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The text a browser shows for markup text or an attribute value.
inline std::string decodeEntities(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      std::size_t semi = s.find(';', i);
      std::string_view ent = semi == std::string_view::npos ? std::string_view() : s.substr(i + 1, semi - i - 1);
      static const std::pair<std::string_view, std::string_view> named[] = {
          {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00a0"}};
      bool done = false;
      for (const auto& [n, v] : named)
        if (ent == n) out += v, done = true;
      if (!done && ent.size() > 1 && ent[0] == '#') {
        std::string digits(ent.substr(ent[1] == 'x' ? 2 : 1));
        char* end = nullptr;
        unsigned long cp = std::strtoul(digits.c_str(), &end, ent[1] == 'x' ? 16 : 10);
        if (!digits.empty() && *end == '\0') {
          appendUtf8(out, cp);
          done = true;
        }
      }
      if (done) {
        i = semi + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

namespace detail {

inline bool isLower(char c) { return c >= 'a' && c <= 'z'; }
inline bool isNameChar(char c) { return isLower(c) || (c >= '0' && c <= '9') || c == '-'; }
inline bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

// An '&' must start an entity: a name or a number closed by ';'.
inline bool entitiesWellFormed(std::string_view s) {
  for (std::size_t i = s.find('&'); i != std::string_view::npos; i = s.find('&', i + 1)) {
    std::size_t j = i + 1;
    if (j < s.size() && s[j] == '#') {
      ++j;
      if (j < s.size() && s[j] == 'x') ++j;
    }
    std::size_t start = j;
    while (j < s.size() && (isLower(s[j]) || (s[j] >= '0' && s[j] <= '9') || (s[j] >= 'A' && s[j] <= 'F'))) ++j;
    if (j == start || j >= s.size() || s[j] != ';') return false;
  }
  return true;
}

inline std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// An address or style that would run script or reach outside the page.
inline bool unsafeValue(std::string_view name, const std::string& value) {
  std::string v;
  for (char c : lowered(value))
    if (!isSpace(c) && c != '\0') v += c;
  if (name == "style")
    return v.find("url(") != std::string::npos || v.find("expression") != std::string::npos ||
           v.find("@import") != std::string::npos || v.find("javascript:") != std::string::npos;
  if (name == "href" || name == "src" || name == "action" || name == "formaction" || name == "srcdoc")
    return true;  // the sheet's markup carries no addresses: pictures are filled in by the page
  return false;
}

}  // namespace detail

inline MarkupScan scanMarkup(std::string_view html) {
  using namespace detail;
  MarkupScan out;
  auto fault = [&](std::string what, std::size_t at) {
    if (out.faults.size() < 20)
      out.faults.push_back(what + " at " + std::to_string(at) + ": " +
                           std::string(html.substr(at > 40 ? at - 40 : 0, 120)));
  };
  auto text = [&](std::size_t from, std::size_t to) {
    std::string_view t = html.substr(from, to - from);
    if (t.find('>') != std::string_view::npos) fault("raw '>' in text", from + t.find('>'));
    if (!entitiesWellFormed(t)) fault("raw '&' in text", from);
    if (!out.tags.empty()) out.tags.back().text = decodeEntities(t);
  };
  std::size_t i = 0;
  while (i < html.size()) {
    std::size_t lt = html.find('<', i);
    if (lt == std::string_view::npos) lt = html.size();
    text(i, lt);
    if (lt == html.size()) break;
    std::size_t j = lt + 1;
    bool closing = j < html.size() && html[j] == '/';
    if (closing) ++j;
    std::size_t nameStart = j;
    while (j < html.size() && isNameChar(html[j])) ++j;
    std::string name(html.substr(nameStart, j - nameStart));
    if (name.empty() || !isLower(name[0])) {
      fault("raw '<'", lt);
      i = lt + 1;
      continue;
    }
    if (!sheetTags().count(name)) fault("unknown element <" + name + ">", lt);
    MarkupTag tag{closing ? "/" + name : name, {}, {}};
    // Attributes: name, or name="value" with the value in double quotes.
    for (;;) {
      while (j < html.size() && isSpace(html[j])) ++j;
      if (j >= html.size()) {
        fault("tag never closed", lt);
        break;
      }
      if (html[j] == '>') {
        ++j;
        break;
      }
      std::size_t an = j;
      while (j < html.size() && !isSpace(html[j]) && html[j] != '=' && html[j] != '>') ++j;
      std::string attr(html.substr(an, j - an));
      std::string value;
      if (j < html.size() && html[j] == '=') {
        ++j;
        if (j >= html.size() || html[j] != '"') {
          fault("attribute " + attr + " not in double quotes", an);
          while (j < html.size() && !isSpace(html[j]) && html[j] != '>') ++j;
        } else {
          std::size_t close = html.find('"', j + 1);
          if (close == std::string_view::npos) close = html.size();
          std::string_view raw = html.substr(j + 1, close - j - 1);
          if (raw.find('<') != std::string_view::npos || raw.find('>') != std::string_view::npos)
            fault("raw bracket in attribute " + attr, an);
          if (!entitiesWellFormed(raw)) fault("raw '&' in attribute " + attr, an);
          value = decodeEntities(raw);
          j = close + 1;
          if (j < html.size() && !isSpace(html[j]) && html[j] != '>') fault("no space after attribute " + attr, an);
        }
      }
      bool known = sheetAttributes().count(attr) || (attr.rfind("data-", 0) == 0 && attr.size() > 5) ||
                   (attr.rfind("aria-", 0) == 0 && attr.size() > 5);
      for (char c : attr)
        if (!isNameChar(c)) known = false;
      if (!known) fault("unknown attribute " + attr, an);
      if (tag.attr(attr)) fault("attribute " + attr + " twice", an);
      if (unsafeValue(attr, value)) fault("unsafe " + attr, an);
      tag.attrs.emplace_back(std::move(attr), std::move(value));
    }
    out.tags.push_back(std::move(tag));
    i = j;
  }
  return out;
}

}  // namespace vk::test
