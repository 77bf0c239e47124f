#include "ui/frame/panel.hpp"

#include "common/text.hpp"
#include "ui/frame/escape.hpp"

#include <algorithm>
#include <tuple>

namespace vk {

namespace {

const Json* pageList(const Json& rec, std::string_view group, std::string_view page, std::string_view list) {
  const Json* settings = get(rec, "settings");
  const Json* g = settings ? get(*settings, group) : nullptr;
  const Json* p = g ? get(*g, page) : nullptr;
  if (!p) return nullptr;
  if (list.empty()) return p->is_array() ? p : nullptr;
  const Json* l = get(*p, list);
  return l && l->is_array() ? l : nullptr;
}

// Position of an id in a list of ids, or -1.
long indexIn(const Json* list, std::string_view id) {
  if (!list) return -1;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].is_string() && (*list)[i].get_ref<const std::string&>() == id) return static_cast<long>(i);
  return -1;
}

Json& ensureObject(Json& parent, const std::string& key) {
  if (!parent.is_object()) parent = Json::object();
  Json& v = parent[key];
  if (!v.is_object()) v = Json::object();
  return v;
}

Json& ensureList(Json& parent, const std::string& key) {
  Json& v = parent[key];
  if (!v.is_array()) v = Json::array();
  return v;
}

// The page's arrangement object, created (with both lists) for writing.
Json& arrangement(Json& rec, std::string_view page) {
  Json& settings = ensureObject(rec, "settings");
  Json& panels = ensureObject(settings, "panels");
  Json& a = ensureObject(panels, std::string(page));
  ensureList(a, "order");
  ensureList(a, "pinned");
  return a;
}

void eraseId(Json& list, std::string_view id) {
  Json out = Json::array();
  for (auto& v : list)
    if (!(v.is_string() && v.get_ref<const std::string&>() == id)) out.push_back(v);
  list = std::move(out);
}

}  // namespace

std::string panelId(std::string_view title) {
  std::string id = slug(title);
  return id.empty() ? "panel" : id;
}

int panelWidth(const PanelOpts& o) {
  if (o.w) return std::clamp(o.w, 4, 12);
  return o.span2 ? 12 : 6;
}

bool panelFolded(const Json& rec, std::string_view page, std::string_view id) {
  return indexIn(pageList(rec, "closed", page, ""), id) >= 0;
}

bool panelPinned(const Json& rec, std::string_view page, std::string_view id) {
  return indexIn(pageList(rec, "panels", page, "pinned"), id) >= 0;
}

Panel panel(const Json& rec, std::string_view page, std::string_view title, std::string_view body, const PanelOpts& o) {
  Panel p;
  p.id = o.id.empty() ? panelId(title) : o.id;
  std::string cls = "panel w" + std::to_string(panelWidth(o));
  if (o.accent) cls += " accent";
  if (title.empty()) {
    p.html = "<section class=\"" + cls + " plain\" data-panel=\"" + esc(p.id) + "\"><div class=\"pbody\">" +
             std::string(body) + "</div></section>";
    return p;
  }
  bool open = o.alwaysOpen || !panelFolded(rec, page, p.id);
  bool pinned = panelPinned(rec, page, p.id);
  if (open) cls += " open";
  if (o.alwaysOpen) cls += " always";
  std::string t = esc(title), id = esc(p.id);
  std::string h = "<section class=\"" + cls + "\" data-panel=\"" + id + "\">";
  // The title is the fold button; the tools sit beside it, never inside it, so each control is
  // announced on its own. A click elsewhere on the header folds too (the page's script does that).
  const std::string bodyId = "pbody-" + id;
  h += "<header class=\"phd\"><span class=\"chev\" aria-hidden=\"true\">\u25b8</span><h2>";
  if (o.alwaysOpen) h += t;
  else
    h += "<button type=\"button\" class=\"ptitle\" data-act=\"panel-toggle\" data-id=\"" + id + "\" aria-expanded=\"" +
         (open ? "true" : "false") + "\" aria-controls=\"" + bodyId + "\">" + t + "</button>";
  h += "</h2>";
  if (!o.sum.empty()) h += "<span class=\"psum\">" + esc(o.sum) + "</span>";
  else if (!o.sub.empty()) h += "<span class=\"psub\">" + esc(o.sub) + "</span>";
  h += "<span class=\"ptools\">" + o.tools;
  h += "<button type=\"button\" class=\"ptool pin" + std::string(pinned ? " on" : "") +
       "\" data-act=\"panel-pin\" data-id=\"" + id + "\" title=\"" +
       (pinned ? "Unpin \u2014 let it sit in the normal order" : "Pin to the top of this page") +
       "\" aria-label=\"Pin " + t + "\" aria-pressed=\"" + (pinned ? "true" : "false") + "\">" +
       (pinned ? "\u2605" : "\u2606") + "</button>";
  h += "<button type=\"button\" class=\"ptool\" data-act=\"panel-up\" data-id=\"" + id +
       "\" title=\"Move up\" aria-label=\"Move " + t + " up\">\u2191</button>";
  h += "<button type=\"button\" class=\"ptool\" data-act=\"panel-down\" data-id=\"" + id +
       "\" title=\"Move down\" aria-label=\"Move " + t + " down\">\u2193</button>";
  h += "</span></header><div class=\"pbody\"";
  if (!o.alwaysOpen) h += " id=\"" + bodyId + "\"";
  h += ">" + std::string(body) + "</div></section>";
  p.html = std::move(h);
  return p;
}

void applyPanelOrder(const Json& rec, std::string_view page, std::vector<Panel>& panels) {
  const Json* pinned = pageList(rec, "panels", page, "pinned");
  const Json* order = pageList(rec, "panels", page, "order");
  if (!pinned && !order) return;
  std::vector<std::tuple<long, long, long, long>> keys(panels.size());
  for (std::size_t i = 0; i < panels.size(); ++i) {
    long pi = indexIn(pinned, panels[i].id);
    long oi = indexIn(order, panels[i].id);
    long li = static_cast<long>(i);
    keys[i] = {pi >= 0 ? 0 : 1, pi >= 0 ? pi : 0, oi >= 0 ? oi : 1000 + li, li};
  }
  std::vector<std::size_t> idx(panels.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<Panel> sorted;
  sorted.reserve(panels.size());
  for (auto i : idx) sorted.push_back(std::move(panels[i]));
  panels = std::move(sorted);
}

PanelResult panelToggle(Json& rec, std::string_view page, std::string_view id, bool opening) {
  bool folded = panelFolded(rec, page, id);
  if (opening && folded) {
    Json& list = ensureList(ensureObject(ensureObject(rec, "settings"), "closed"), std::string(page));
    eraseId(list, id);
  } else if (!opening && !folded) {
    Json& list = ensureList(ensureObject(ensureObject(rec, "settings"), "closed"), std::string(page));
    list.push_back(std::string(id));
  }
  return {true, ""};
}

PanelResult panelPin(Json& rec, std::string_view page, std::string_view id) {
  Json& pinned = arrangement(rec, page)["pinned"];
  if (indexIn(&pinned, id) < 0) {
    pinned.push_back(std::string(id));
    return {true, "Pinned to the top of this page"};
  }
  eraseId(pinned, id);
  return {true, "Unpinned"};
}

PanelResult panelMove(Json& rec, std::string_view page, std::string_view id, int delta,
                      const std::vector<std::string>& onScreen) {
  auto it = std::find(onScreen.begin(), onScreen.end(), id);
  if (it == onScreen.end()) return {};
  long i = it - onScreen.begin();
  long j = i + delta;
  if (j < 0 || j >= static_cast<long>(onScreen.size())) return {};
  bool pi = panelPinned(rec, page, onScreen[i]);
  bool pj = panelPinned(rec, page, onScreen[j]);
  if (pi != pj) return {};
  Json& a = arrangement(rec, page);
  if (pi) {
    Json& pinned = a["pinned"];
    long target = indexIn(&pinned, onScreen[j]);
    eraseId(pinned, id);
    pinned.insert(pinned.begin() + std::clamp<long>(target, 0, static_cast<long>(pinned.size())), std::string(id));
  } else {
    std::vector<std::string> ids = onScreen;
    std::swap(ids[i], ids[j]);
    Json order = Json::array();
    for (auto& x : ids)
      if (!panelPinned(rec, page, x)) order.push_back(x);
    a["order"] = std::move(order);
  }
  return {true, ""};
}

PanelResult panelsReset(Json& rec, std::string_view page) {
  const Json* settings = get(rec, "settings");
  const Json* panels = settings ? get(*settings, "panels") : nullptr;
  if (!panels || !get(*panels, page)) return {false, "This page is already in its default order"};
  rec["settings"]["panels"].erase(std::string(page));
  return {true, "Panel layout reset for this page"};
}

}  // namespace vk
