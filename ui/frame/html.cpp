#include "ui/frame/html.hpp"

#include "common/isolate.hpp"
#include "common/num.hpp"

#include <cstdio>

namespace vk {

namespace {

std::string labelled(std::string_view label, const std::string& control) {
  return "<label class=\"fld\"><span class=\"flabel\">" + esc(label) + "</span>" + control + "</label>";
}

std::string numberText(const Json* v) {
  if (!v) return "0";
  if (v->is_number()) return jnum(v->get<double>()).dump();
  if (v->is_string()) return esc(v->get<std::string>());
  return "0";
}

}  // namespace

std::string tField(const Json& rec, std::string_view label, std::string_view key, std::string_view placeholder) {
  const Json* v = getPath(rec, key);
  std::string value = v ? textOf(*v) : "";
  std::string hint = placeholder.empty() ? "" : " placeholder=\"" + esc(placeholder) + "\"";
  return labelled(label,
                  "<input type=\"text\" data-bind=\"" + esc(key) + "\" value=\"" + esc(value) + "\"" + hint + ">");
}

std::string checkField(const Json& rec, std::string_view label, std::string_view key) {
  const Json* v = getPath(rec, key);
  bool on = v && truthy(*v);
  return "<label class=\"check\"><input type=\"checkbox\" data-bind=\"" + esc(key) + "\"" + (on ? " checked" : "") +
         "> " + esc(label) + "</label>";
}

std::string nField(const Json& rec, std::string_view label, std::string_view key, std::optional<long long> min,
                   std::optional<long long> max) {
  std::string range;
  if (min) range += " min=\"" + std::to_string(*min) + "\"";
  if (max) range += " max=\"" + std::to_string(*max) + "\"";
  return labelled(label, "<input type=\"number\" step=\"any\" data-bind=\"" + esc(key) + "\" value=\"" +
                             numberText(getPath(rec, key)) + "\"" + range + ">");
}

std::string aField(const Json& rec, std::string_view label, std::string_view key, int rows) {
  const Json* v = getPath(rec, key);
  std::string value = v ? textOf(*v) : "";
  std::string lines = rows > 0 ? " rows=\"" + std::to_string(rows) + "\"" : "";
  return labelled(label,
                  "<textarea class=\"grow\"" + lines + " data-bind=\"" + esc(key) + "\">" + esc(value) + "</textarea>");
}

std::string sField(const Json& rec, std::string_view label, std::string_view key, const std::vector<Opt>& options) {
  const Json* v = getPath(rec, key);
  std::string stored = v ? textOf(*v) : "";
  if (v && v->is_boolean()) stored = v->get<bool>() ? "true" : "false";
  bool known = false;
  for (const auto& o : options) known = known || o.value == stored;
  std::string html = "<select data-bind=\"" + esc(key) + "\">";
  if (!known) html += "<option value=\"" + esc(stored) + "\" selected>" + esc(stored) + " (from your file)</option>";
  for (const auto& o : options) {
    html += "<option value=\"" + esc(o.value) + "\"";
    if (known && o.value == stored) html += " selected";
    html += ">" + esc(o.label) + "</option>";
  }
  return labelled(label, html + "</select>");
}

std::string field(std::string_view label, std::string_view control) {
  return "<div class=\"fld\"><span class=\"flabel\">" + esc(label) + "</span>" + std::string(control) + "</div>";
}

std::string looseNumber(std::string_view label, std::string_view id, const LooseNumber& opts) {
  std::string control = "<input type=\"number\" id=\"" + esc(id) + "\" value=\"" + esc(opts.value) + "\"";
  if (opts.min) control += " min=\"" + std::to_string(*opts.min) + "\"";
  if (opts.max) control += " max=\"" + std::to_string(*opts.max) + "\"";
  if (opts.focus) control += " data-focus";
  return labelled(label, control + ">");
}

std::string fromField(std::string_view id) { return arg("from", id); }

std::string tile(std::string_view value, std::string_view label, TileOpts opts) {
  std::string cls = "tile";
  if (opts.warn) cls += " warn";
  if (opts.mag) cls += " mag";
  if (opts.big) cls += " big";
  if (opts.acc) cls += " acc";
  return "<div class=\"" + cls + "\"><div class=\"tv\">" + esc(value) + "</div><div class=\"tl\">" + esc(label) +
         "</div></div>";
}

double barPercent(double cur, double max) {
  if (!(max > 0)) return 0;
  return clamp(cur / max * 100.0, 0.0, 100.0);
}

std::string bar(double cur, double max, std::string_view classes) {
  char pct[32];
  std::snprintf(pct, sizeof pct, "%.2f", barPercent(cur, max));
  std::string cls = "bar";
  if (!classes.empty()) cls += " " + std::string(classes);
  return "<div class=\"" + cls + "\"><i style=\"width:" + pct + "%\"></i></div>";
}

std::string arg(std::string_view name, std::string_view value) {
  return " data-" + std::string(name) + "=\"" + esc(value) + "\"";
}

std::string arg(std::string_view name, long long value) { return arg(name, std::to_string(value)); }

std::string btn(std::string_view label, std::string_view action, std::string_view attrs, std::string_view classes) {
  std::string cls = "btn";
  if (!classes.empty()) cls += " " + std::string(classes);
  return "<button type=\"button\" class=\"" + cls + "\" data-act=\"" + esc(action) + "\"" + std::string(attrs) + ">" +
         esc(label) + "</button>";
}

std::string card(std::string_view id, std::string_view head, std::string_view body, bool open) {
  return "<details class=\"card\" data-card=\"" + esc(id) + "\"" + (open ? " open data-open" : "") + "><summary>" +
         std::string(head) + "</summary><div class=\"card-body\">" + std::string(body) + "</div></details>";
}

std::string whyRow(std::string_view label, std::string_view value, bool accent) {
  return "<div class=\"why-row\"><span>" + esc(label) + "</span><b" + (accent ? " class=\"acc\"" : "") + ">" +
         esc(value) + "</b></div>";
}

std::string isolated(std::string_view recordText) { return "<bdi>" + esc(closedIsolates(recordText)) + "</bdi>"; }

std::string phead(std::string_view title, std::string_view subtitle) {
  std::string html = "<div class=\"phead\"><h1>" + esc(title) + "</h1>";
  if (!subtitle.empty()) html += "<p>" + esc(subtitle) + "</p>";
  return html + "</div>";
}

}  // namespace vk
