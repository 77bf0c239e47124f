// Feeds any bytes through the whole sheet: the import path (with the conversion of older records),
// every derived value, a sheet booted on the record drawing the rail and one of the seven pages
// (chosen by the input, as is the walk: every page is drawn across a run, and the walk's clicks reach
// the others), then a short walk of clicks and typed values chosen from what the sheet drew (only
// the dialog's own controls while a dialog is open, as on the page), and finally the write. Stops (a
// crash to libFuzzer) when:
// - an exception leaves the sheet (libFuzzer reports it as an abort);
// - a view is not a JSON object with the four markup regions as text;
// - a derived number leaves the whole-number range, or the level leaves 1-20;
// - a marker a record text may carry shows up unescaped in markup: "<vkx" would be a tag the
//   sheet never writes, and x"vkq or x'vkq a quote that left its attribute;
// - with no dialog open (a file is saved then), the record the sheet holds writes a file that is
//   refused, or that file, once reloaded, does not read back to the same text; or the local store
//   holds a text that does not read back.
// The walk is chosen by a hash of the input, so one input always takes the same walk; a finding
// prints the steps that led to it.
#include "common/num.hpp"
#include "common/read.hpp"
#include "record/migrate.hpp"
#include "record/store.hpp"
#include "rules/engine/derive.hpp"
#include "support/dataset.hpp"
#include "support/fake_host.hpp"
#include "ui/app/page_table.hpp"
#include "ui/frame/sheet.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

using namespace vk;

namespace {

// The walk so far, printed with a finding: which click or typed value led there.
std::vector<std::string> trail;

[[noreturn]] void broken(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "\n*** sheet broken: %s\n", what);
  for (const std::string& step : trail) std::fprintf(stderr, "  after %s\n", step.c_str());
  if (!detail.empty()) std::fprintf(stderr, "--- detail (up to 4000 bytes)\n%.4000s\n", std::string(detail).c_str());
  std::abort();
}

// The walk's choices: splitmix64 over a hash of the input.
struct Dice {
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(next() % n) : 0; }
};

std::uint64_t hashOf(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ULL;
  return h;
}

void checkMarkup(std::string_view html, const char* region) {
  auto at = [&](std::string_view marker) { return html.find(marker); };
  for (std::string_view marker : {"<vkx", "x\"vkq", "x'vkq"})
    if (std::size_t p = at(marker); p != std::string_view::npos) {
      std::fprintf(stderr, "\n*** in the %s region:\n", region);
      broken("a record text shows unescaped in markup", html.substr(p < 400 ? 0 : p - 400, 800));
    }
}

void checkDerived(const Derived& d) {
  if (d.level < 1 || d.level > 20) broken("a level outside 1-20");
  auto whole = [](long long v, const char* what) {
    if (v < -MAX_WHOLE || v > MAX_WHOLE) broken("a derived number out of range", what);
  };
  for (std::size_t i = 0; i < d.scores.size(); ++i) {
    whole(d.scores[i], "score");
    whole(d.mods[i], "modifier");
    whole(d.saves[i], "save");
  }
  const std::initializer_list<std::pair<long long, const char*>> numbers{{d.pb, "pb"},
                                                                         {d.exhPen, "exhaustion"},
                                                                         {d.initiative, "initiative"},
                                                                         {d.speed, "speed"},
                                                                         {d.ac, "ac"},
                                                                         {d.passivePerception, "passive"},
                                                                         {d.passiveInsight, "insight"},
                                                                         {d.passiveInvestigation, "investigation"},
                                                                         {d.hpMax, "hpMax"},
                                                                         {d.hpBonus, "hpBonus"},
                                                                         {d.overcharge, "overcharge"}};
  for (auto [v, what] : numbers) whole(v, what);
  for (const auto& v : {d.spellDC, d.spellAtk, d.gadDC, d.gadAtk})
    if (v) whole(*v, "spell or gadget number");
}

// One control the sheet drew: a button (data-act and its data-* values) or a bound field.
struct Control {
  std::string act;                   // a button's action; empty for a bound field
  Json args;                         // a button's arguments
  std::string bind;                  // a bound field's record path
  std::string kind;                  // "text", "number", "check" or "select"
  std::vector<std::string> from;     // argument names whose value the page reads from a field
  std::vector<std::string> options;  // a choice's option values: all a player can pick
};

std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    static constexpr std::array<std::pair<std::string_view, char>, 6> ENT{
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&#x27;", '\''}}};
    bool done = false;
    for (auto [e, c] : ENT)
      if (s.substr(i, e.size()) == e) {
        out += c;
        i += e.size() - 1;
        done = true;
        break;
      }
    if (!done) out += '&';
  }
  return out;
}

// The control whose tag starts at lt in the markup, with its attributes; nothing for a tag that
// carries no action or binding a player could use (an empty action, a choice with no options).
std::optional<Control> controlAt(std::string_view html, std::size_t lt) {
  std::size_t gt = html.find('>', lt);
  if (gt == std::string_view::npos) return std::nullopt;
  std::string_view tag = html.substr(lt + 1, gt - lt - 1);
  Control c;
  c.args = Json::object();
  std::string_view name = tag.substr(0, tag.find_first_of(" \t\n"));
  std::string type;
  for (std::size_t p = 0; p < tag.size();) {
    std::size_t eq = tag.find("=\"", p);
    if (eq == std::string_view::npos) break;
    std::size_t start = tag.rfind(' ', eq);
    std::size_t close = tag.find('"', eq + 2);
    if (start == std::string_view::npos || close == std::string_view::npos) break;
    std::string_view key = tag.substr(start + 1, eq - start - 1);
    std::string value = unescape(tag.substr(eq + 2, close - eq - 2));
    p = close + 1;
    if (key == "type") type = value;
    if (!key.starts_with("data-")) continue;
    std::string_view k = key.substr(5);
    if (k == "act") c.act = value;
    else if (k == "bind") c.bind = value;
    else if (k == "from") c.from.push_back("value");
    else if (k.starts_with("from-") && k.size() > 5) c.from.push_back(test::datasetName(k.substr(5)));
    else c.args[test::datasetName(k)] = value;
  }
  if (!c.bind.empty()) {
    c.kind = name == "select" ? "select" : type == "checkbox" ? "check" : type == "number" ? "number" : "text";
    if (c.kind == "select") {
      std::string_view list = html.substr(gt, html.find("</select>", gt) - gt);
      constexpr std::string_view VALUE = "<option value=\"";
      for (std::size_t o = list.find(VALUE); o != std::string_view::npos; o = list.find(VALUE, o + 1)) {
        const std::size_t start = o + VALUE.size();
        c.options.push_back(unescape(list.substr(start, list.find('"', start) - start)));
      }
      if (c.options.empty()) return std::nullopt;
    }
    c.act.clear();
  } else if (c.act.empty()) {
    return std::nullopt;
  }
  return c;
}

// What the last view drawn whole offers the walk: its markup and where each tag carrying data-act
// or data-bind starts in it (a tag is read into a Control only when the walk picks it), and while a
// dialog is open, the key that closes it.
struct Drawn {
  std::vector<std::string> markup;
  std::vector<std::pair<std::size_t, std::size_t>> spots;  // (which markup, where its '<' is)
  bool closeKey = false;

  std::size_t size() const { return spots.size() + (closeKey ? 1 : 0); }
  void clear() {
    markup.clear();
    spots.clear();
    closeKey = false;
  }
  std::optional<Control> pick(std::size_t i) const {
    if (i >= spots.size()) return Control{.act = "dlg-close", .args = Json::object()};
    return controlAt(markup[spots[i].first], spots[i].second);
  }
};

// Keeps the markup and the start of every tag in it carrying data-act or data-bind.
void collectControls(std::string html, Drawn& out) {
  const std::size_t which = out.markup.size();
  for (std::size_t lt = html.find('<'); lt != std::string::npos; lt = html.find('<', lt + 1)) {
    std::size_t gt = html.find('>', lt);
    if (gt == std::string::npos) break;
    std::string_view tag = std::string_view(html).substr(lt + 1, gt - lt - 1);
    if (tag.find("data-act=") != std::string_view::npos || tag.find("data-bind=") != std::string_view::npos)
      out.spots.emplace_back(which, lt);
  }
  out.markup.push_back(std::move(html));
}

// What a player might type into a field: numbers in and out of range, words, and the markers.
constexpr std::array<std::string_view, 12> TYPED{
    "", "0", "1", "-3", "20", "7", "1e300", "abc", "3.5", "99999999999999999", "<vkx>x\"vkq'", "true"};

void checkWrite(const Json& rec);

// A file is saved with no dialog open (the dialog keeps the page from the Save button), and an
// editor may hold a draft in the record until it closes.
void checkSaved(const Sheet& sh) {
  if (!sh.dlgOpen) checkWrite(sh.rec);
}

// The text of the JSON string member `"name":"…"` of a view, unescaped; nothing when the view has no
// such member. Inside a JSON string every quote is escaped, so `":"` only ever appears between a
// member's name and its value, and the member is found by its name alone. Stops the run when the
// string is not well-formed JSON text.
std::optional<std::string> textMember(std::string_view view, std::string_view name) {
  const std::string key = "\"" + std::string(name) + "\":\"";
  std::size_t i = view.find(key);
  if (i == std::string_view::npos) return std::nullopt;
  std::string out;
  auto hex4 = [&](std::size_t at) -> std::optional<std::uint32_t> {
    if (at + 4 > view.size()) return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
      const char c = view[k];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
  };
  for (i += key.size(); i < view.size(); ++i) {
    // The plain run up to the next quote, backslash or control character goes over at once.
    std::size_t run = i;
    while (run < view.size() && view[run] != '"' && view[run] != '\\' && static_cast<unsigned char>(view[run]) >= 0x20)
      ++run;
    out.append(view.substr(i, run - i));
    if ((i = run) >= view.size()) break;
    const char c = view[i];
    if (c == '"') return out;
    if (c != '\\') broken("a view with a raw control character in a text", name);
    if (++i >= view.size()) break;
    switch (view[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        std::optional<std::uint32_t> cp = hex4(i + 1);
        if (!cp) broken("a view with a broken \\u escape", name);
        i += 4;
        if (*cp >= 0xD800 && *cp < 0xDC00) {
          std::optional<std::uint32_t> low = i + 2 < view.size() && view[i + 1] == '\\' && view[i + 2] == 'u' ? hex4(i + 3) : std::nullopt;
          if (!low || *low < 0xDC00 || *low > 0xDFFF) broken("a view with a lone surrogate", name);
          *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
          i += 6;
        } else if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
          broken("a view with a lone surrogate", name);
        }
        test::appendUtf8(out, *cp);
        break;
      }
      default: broken("a view with an unknown escape", name);
    }
  }
  broken("a view whose text does not end", name);
}

// Checks one view the sheet handed back and, when it was drawn whole, collects its controls. The
// first view of an input is read whole as JSON (the view is an object, its regions texts, its dialog
// an object); after it the regions are read straight from the text, which is what the page reads.
void takeView(const std::string& text, Drawn& controls, bool whole = false) {
  if (text.empty()) return;
  if (whole) {
    std::optional<Json> v = parseJson(text);
    if (!v || !v->is_object()) broken("a view that is not a JSON object", text);
    if (v->contains("page")) {
      const Json* dlg = get(*v, "dlg");
      if (!dlg || !dlg->is_object()) broken("a view without its dialog");
      for (const char* region : {"strip", "rail", "page"})
        if (const Json* r = get(*v, region); !r || !r->is_string()) broken("a view region that is not text", region);
    }
  }
  std::optional<std::string> page = textMember(text, "page");
  if (!page) return;  // only the save-state pill changed
  controls.clear();
  // An open dialog is modal: only its own controls can be reached (and the keys for undo and close).
  if (text.find("\"dlg\":{") == std::string::npos) broken("a view without its dialog");
  const bool modal = text.find("\"dlg\":{\"open\":true") != std::string::npos;
  std::array<std::optional<std::string>, 3> regions{textMember(text, "strip"), textMember(text, "rail"), std::move(page)};
  constexpr std::array<const char*, 3> NAMES{"strip", "rail", "page"};
  for (std::size_t r = 0; r < regions.size(); ++r) {
    if (!regions[r]) broken("a view region that is not text", NAMES[r]);
    checkMarkup(*regions[r], NAMES[r]);
    if (!modal) collectControls(std::move(*regions[r]), controls);
  }
  if (std::optional<std::string> body = textMember(text, "body")) {
    checkMarkup(*body, "dialog");
    if (modal) {
      collectControls(std::move(*body), controls);
      controls.closeKey = true;
    }
  }
}

// What the file should read back to: the written text, less the feats a load drops when there are any.
std::string expectedBack(const Json& rec, const std::string& written) {
  const Json* feats = rec.is_object() ? get(rec, "feats") : nullptr;
  if (!feats || !feats->is_array() || std::none_of(feats->begin(), feats->end(), isBlankFeat)) return written;
  Json r = rec;
  Json kept = Json::array();
  for (const Json& f : *feats)
    if (!isBlankFeat(f)) kept.push_back(f);
  r["feats"] = std::move(kept);
  return toFileText(r);
}

// The file text last checked: a step that leaves the record as it was needs no second reading.
std::string lastChecked;

void checkWrite(const Json& rec) {
  const std::string written = toFileText(rec);
  if (written == lastChecked) return;
  LoadResult back = readRecordText(written);
  if (!back.ok()) broken("the sheet's record writes a file that is refused", written);
  const std::string t1 = expectedBack(rec, written);
  const std::string t2 = toFileText(back.record);
  if (t1 == t2) {
    lastChecked = written;
    return;
  }
  std::size_t at = 0;
  while (at < t1.size() && at < t2.size() && t1[at] == t2[at]) ++at;
  at = t1.rfind('\n', at) == std::string::npos ? 0 : t1.rfind('\n', at);
  broken("a written file does not read back to the same file",
         "written:\n" + t1.substr(at, 600) + "\n--- read back and written again:\n" + t2.substr(at, 600));
}

}  // namespace

// Freed memory is held back from reuse for the last 64 MB of frees rather than 256: one input frees
// far more than that, and walking the larger quarantine through fresh pages took a quarter of the
// run's time; a use after free within the same step or two is still caught. ASAN_OPTIONS overrides it.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // What the run keeps for a finding's report is freed as the input ends: libFuzzer runs an input
  // that leaves more allocations than it freed once more, and then searches the heap for a leak.
  struct Forget {
    ~Forget() {
      std::vector<std::string>().swap(trail);
      std::string().swap(lastChecked);
    }
  } forget;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadResult loaded = readRecordText(text);
  if (!loaded.ok()) return 0;

  checkDerived(derive(loaded.record));

  // The sheet boots on the record (as on a page opened over a stored character) and draws the page
  // the walk starts on.
  Dice dice{hashOf(data, size)};
  trail.clear();
  lastChecked.clear();
  test::FakeHost host;
  Sheet sh{host};
  sh.rec = std::move(loaded.record);
  sh.tab = std::string(PAGES[dice.below(PAGES.size())].key);
  Drawn controls;
  takeView(sh.boot(), controls, true);
  checkDerived(derive(sh.rec));
  checkWrite(sh.rec);

  // A short walk: clicks on what the sheet drew, values typed into its fields, now and then undo.
  for (int step = 0; step < 8 && controls.size() > 0; ++step) {
    if (dice.below(10) == 0) {
      trail.push_back("undo");
      takeView(sh.click("undo", "{}"), controls);
      checkSaved(sh);
      continue;
    }
    const std::optional<Control> picked = controls.pick(dice.below(controls.size()));
    std::string typed(TYPED[dice.below(TYPED.size())]);
    if (!picked) {
      trail.push_back("pressing a tag that does nothing");
      continue;
    }
    const Control& c = *picked;
    if (!c.bind.empty()) {
      std::string raw = c.kind == "check"    ? (dice.below(2) ? "true" : "false")
                        : c.kind == "select" ? c.options[dice.below(c.options.size())]
                                             : typed;
      const bool final = dice.below(4) != 0;
      trail.push_back("typing " + raw + " into " + c.bind + (final ? " and leaving it" : ""));
      takeView(sh.input(c.bind, c.kind, raw, final), controls);
      checkSaved(sh);
      continue;
    }
    Json args = c.args;
    for (const std::string& f : c.from) args[f] = typed;
    const std::string act = c.act, argText = toCompactText(args);
    trail.push_back("clicking " + act + " " + argText);
    takeView(sh.click(act, argText), controls);
    checkSaved(sh);
  }
  if (sh.dlgOpen) {
    trail.push_back("closing the dialog");
    takeView(sh.click("dlg-close", "{}"), controls);
  }
  checkDerived(derive(sh.rec));
  checkWrite(sh.rec);
  for (const auto& [key, value] : host.store)
    if (key == KEY_LIVE && !readRecordText(value).ok()) broken("the local store holds a record that is refused", value);
  return 0;
}
