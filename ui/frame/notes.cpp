#include "ui/frame/notes.hpp"

#include "common/num.hpp"
#include "ui/frame/escape.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

namespace vk {

void noteAdd(Sheet& sh, const std::string& page) {
  sh.remember("note");
  Json& custom = objectAt(sh.rec, "custom");
  Json& list = custom[page];
  if (!list.is_array()) list = Json::array();
  list.push_back(Json{{"title", ""}, {"text", ""}});
  sh.commit("note");
}

namespace {

void noteDel(Sheet& sh, const std::string& page, long long i) {
  const Json* custom = get(sh.rec, "custom");
  const Json* list = custom ? get(*custom, page) : nullptr;
  if (!list || !list->is_array() || i < 0 || i >= static_cast<long long>(list->size())) return;
  sh.remember("note");
  sh.rec["custom"][page].erase(static_cast<std::size_t>(i));
  sh.commit("note");
}

constexpr Action ACTIONS[] = {
    {"custom-del", [](Sheet& sh, const Json& a) { noteDel(sh, argText(a, "page"), int_(Json(argText(a, "i")))); }},
};

}  // namespace

ActionTable noteActions() { return ACTIONS; }

Panel customBlock(const Json& rec, std::string_view page, int width, std::string_view id) {
  const Json* custom = get(rec, "custom");
  const Json* notes = custom ? get(*custom, page) : nullptr;
  std::size_t n = notes && notes->is_array() ? notes->size() : 0;
  std::string body;
  std::string base = "custom." + std::string(page) + ".";
  for (std::size_t i = 0; i < n; ++i) {
    std::string path = base + std::to_string(i);
    const Json& note = (*notes)[i];
    body +=
        "<div class=\"note-card\"><div class=\"note-head\"><input type=\"text\" placeholder=\"Heading\" data-bind=\"" +
        esc(path) + ".title\" value=\"" + esc(textOf(get(note, "title") ? *get(note, "title") : Json())) +
        "\" aria-label=\"Heading\"><span class=\"del\" role=\"button\" tabindex=\"0\" data-act=\"custom-del\"" +
        arg("page", page) + arg("i", static_cast<long long>(i)) + ">Delete</span></div>";
    body += "<textarea class=\"grow\" placeholder=\"Notes\u2026\" data-bind=\"" + esc(path) +
            ".text\" aria-label=\"Notes\">" + esc(textOf(get(note, "text") ? *get(note, "text") : Json())) +
            "</textarea></div>";
  }
  body += btn("+ Add note", "custom-add", arg("page", page), "sm");
  PanelOpts o;
  o.w = width;
  o.id = std::string(id);
  o.sum = n == 0 ? "none yet" : std::to_string(n) + (n == 1 ? " note" : " notes");
  return panel(rec, page, "Your notes for this page", body, o);
}

}  // namespace vk
