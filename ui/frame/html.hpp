#pragma once
// Markup helpers shared by every page: labelled controls bound to record paths, tiles, bars and
// buttons. Every text that comes from the record goes through esc().
#include "common/path.hpp"
#include "common/read.hpp"
#include "ui/frame/escape.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vk {

// A choice option: stored value and label.
struct Opt {
  std::string value;
  std::string label;
  Opt(std::string v) : value(v), label(std::move(v)) {}
  Opt(const char* v) : Opt(std::string(v)) {}
  Opt(std::string v, std::string l) : value(std::move(v)), label(std::move(l)) {}
};

// placeholder: the grey hint shown while the field is empty.
std::string tField(const Json& rec, std::string_view label, std::string_view key, std::string_view placeholder = "");
// min/max: the field's own range (the binding still holds the record's limits).
std::string nField(const Json& rec, std::string_view label, std::string_view key, std::optional<long long> min = {},
                   std::optional<long long> max = {});
// rows: the least height in lines (the area still grows with its content); 0 for the default.
std::string aField(const Json& rec, std::string_view label, std::string_view key, int rows = 0);
std::string sField(const Json& rec, std::string_view label, std::string_view key, const std::vector<Opt>& options);
// A tick bound to a flag; the label follows the box.
std::string checkField(const Json& rec, std::string_view label, std::string_view key);
// A label over any control.
std::string field(std::string_view label, std::string_view control);

// A number field that no record path holds: an action reads it when its button carries
// fromField(id). focus: the page focuses it and selects its text shortly after the dialog opens.
struct LooseNumber {
  std::string value;
  std::optional<long long> min;
  std::optional<long long> max;
  bool focus = false;
};
std::string looseNumber(std::string_view label, std::string_view id, const LooseNumber& opts);
// The argument that hands a button's action the text of the field with that id, as "value".
std::string fromField(std::string_view id);

struct TileOpts {
  bool warn = false;
  bool mag = false;
  bool big = false;
  bool acc = false;  // the value in the accent colour (a class number)
};
std::string tile(std::string_view value, std::string_view label, TileOpts opts = {});
// A bar filled to cur/max, clamped to 0-100 %, empty when max <= 0.
std::string bar(double cur, double max, std::string_view classes = "");
// The fill percentage a bar shows.
double barPercent(double cur, double max);
// A button that carries an action for the dispatcher. attrs is extra raw attribute text (build it
// with arg()); classes are added to "btn".
std::string btn(std::string_view label, std::string_view action, std::string_view attrs = "",
                std::string_view classes = "");
// One action argument as an attribute: data-{name}="{escaped value}".
std::string arg(std::string_view name, std::string_view value);
std::string arg(std::string_view name, long long value);

// One line of a "Why" dialog: the label at the left, the value at the right (in the accent colour
// for a dice rider).
std::string whyRow(std::string_view label, std::string_view value, bool accent = false);

// A foldable card inside a panel. id (a prefix and the entry's name) lets the page reopen it after
// a render; head and body are markup.
std::string card(std::string_view id, std::string_view head, std::string_view body, bool open = false);

// A text from the record placed beside the sheet's own words, escaped, in an isolate of its own: the
// right-to-left marks or letters it may hold never reorder the words around it.
std::string isolated(std::string_view recordText);

// Page heading: the title and an optional one-line subtitle.
std::string phead(std::string_view title, std::string_view subtitle = "");

}  // namespace vk
