/*
 * Turns a page key and the character record into a heading, an accent pair and the page's markup.
 * resolveTab settles the key, buildPage fills a PageOut with heading and notes panel, and pageView
 * wraps that in the accent pair it is handed, which pageAccent can supply. Nothing is kept between
 * calls: class, level, feats and ship colours are read from the record each time, so a changed
 * record shows at the next drawing.
 */
#include "ui/pages.hpp"

#include "common/num.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/paladin.hpp"

#include <cctype>
#include "ui/escape.hpp"
#include "ui/html.hpp"
#include "ui/sheet.hpp"

namespace vk {

namespace {

// A missing or non-array list counts as no feats, and the name must match exactly, capitals
// included.
bool hasInventorFeat(const Json& rec) {
  const Json* feats = get(rec, "feats");
  if (!feats || !feats->is_array()) return false;
  for (const Json& f : *feats)
    if (text(f, "name") == "Inventor") return true;
  return false;
}

// A missing level counts as 1 and the rest are held to 1-20, so 0 reads "1" and 25 reads "20".
std::string levelText(const Json& rec) {
  const Json* l = get(rec, "level");
  return std::to_string(clamp(l ? int_(*l) : 1LL, 1LL, 20LL));
}

}  // namespace

// The two aliases come first because neither is a key in PAGES; without them both would fall
// through to "play".
std::string resolveTab(std::string_view key) {
  if (key == "feats") return "class";
  if (key == "reference") return "journal";
  for (const auto& p : PAGES)
    if (p.key == key) return std::string(key);
  return "play";
}

// A Paladin keeps the Spells page even with the Inventor feat, while another class, or none, gets
// Gadgets through it. The strip label and the page heading both ask here, so they cannot disagree.
bool showsGadgets(const Json& rec) {
  std::string cls = text(rec, "className");
  return cls == "Gadgeteer" || (cls != "Paladin" && hasInventorFeat(rec));
}

// Unlike resolveTab, an unknown key gets an empty label, not that of the first page.
std::string pageLabel(const Json& rec, std::string_view key) {
  if (key == "spells" && showsGadgets(rec)) return "Gadgets";
  for (const auto& p : PAGES)
    if (p.key == key) return std::string(p.label);
  return {};
}

Accent pageAccent(const Json& rec, std::string_view key) {
  if (key == "character") return {"#7cc4ff", "#3b78b0"};
  if (key == "class") {
    std::string cls = text(rec, "className");
    if (cls == "Paladin") return {"#f0c46a", "#8a6a2a"};
    if (cls == "Gadgeteer") return {"#6fe3a0", "#2f7a55"};
    return {"#7cc4ff", "#3b78b0"};
  }
  if (key == "spells") return {"#c99bff", "#6b4a9a"};
  if (key == "journal") return {"#6fd6c4", "#2c6e66"};
  if (key == "ship") {
    const Json* ship = get(rec, "ship");
    const Json* pal = ship ? get(*ship, "palette") : nullptr;
    std::string a = pal ? text(*pal, "a") : "", b = pal ? text(*pal, "b") : "";
    // The colours come from the record and end up in a style attribute, so only "#" and six hex
    // digits pass; "#fff" fails on its length. The cast is needed because isxdigit is undefined
    // for negative char values.
    auto isHex = [](const std::string& c) {
      if (c.size() != 7 || c[0] != '#') return false;
      for (std::size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(c[i]))) return false;
      return true;
    };
    // Both must pass: one bad colour drops the pair, so a custom colour is never mixed with a
    // default one.
    if (isHex(a) && isHex(b)) return {a, b};
    return {"#ffa53d", "#3d7cc9"};
  }
  return {};
}

Panel customBlock(const Json& rec, std::string_view page, int width) {
  const Json* custom = get(rec, "custom");
  const Json* notes = custom ? get(*custom, page) : nullptr;
  std::size_t n = notes && notes->is_array() ? notes->size() : 0;
  std::string body;
  // Each field is bound by its position, for example "custom.gear.0.title" for the first note on
  // Equipment. Positions hold for this drawing only; once the list changes order or length, the
  // block must be drawn anew.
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
  o.sum = n == 0 ? "none yet" : std::to_string(n) + (n == 1 ? " note" : " notes");
  return panel(rec, page, "Your notes for this page", body, o);
}

// Expects a key already passed through resolveTab: an unknown one leaves the title empty and still
// gets a notes panel.
PageOut buildPage(const Sheet& sh, std::string_view key) {
  const Json& S = sh.S;
  PageOut out;
  std::string cls = text(S, "className");
  if (key == "play") {
    out.title = "At the table";
    out.subtitle = "Your abilities, your skills, and what is currently true";
  } else if (key == "character") {
    out.title = "Character";
    out.subtitle = "Identity, ability scores, saves and skills";
  } else if (key == "class") {
    out.title = "Class";
    // A level 5 Paladin reads "Paladin 5", followed by a dot and the oath's name when findOath
    // knows it; an empty class reads "Other". An unknown oath or subclass adds nothing.
    out.subtitle = (cls.empty() ? std::string("Other") : cls) + " " + levelText(S);
    if (cls == "Paladin") {
      if (const Oath* o = findOath(text(S, "oath"))) out.subtitle += " \u00b7 " + std::string(o->name);
    } else if (cls == "Gadgeteer") {
      const Json* g = get(S, "gadg");
      if (const GadSub* sub = g ? findGadgeteerSubclass(text(*g, "sub")) : nullptr)
        out.subtitle += " \u00b7 " + std::string(sub->name);
    }
  } else if (key == "spells") {
    if (showsGadgets(S)) {
      out.title = "Gadgets";
      out.subtitle = "Your Gadgets, their uses and damage";
    } else {
      out.title = "Spells";
      out.subtitle = "Slots, prepared list and the full Paladin spell list";
    }
  } else if (key == "gear") {
    out.title = "Equipment";
    out.subtitle = "What you carry, what you have on, and what it does for you";
  } else if (key == "ship") {
    out.title = "Ship & crew";
    out.subtitle = "Your ship, your station and its fit-out. Velkar ship rules, VK p.205-224";
  } else if (key == "journal") {
    out.title = "Journal & reference";
    out.subtitle = "Your story and contacts, and the whole sourcebook";
  }
  out.panels.push_back(customBlock(S, key));
  return out;
}

// An empty pri leaves out the style attribute, so the page inherits the sheet's colours. The lead
// and the panels go in unescaped and must already be finished markup.
std::string pageView(const Accent& accent, const PageOut& page) {
  std::string style;
  if (!accent.pri.empty()) style = " style=\"--pri:" + esc(accent.pri) + ";--pri-d:" + esc(accent.priD) + "\"";
  std::string html =
      "<div class=\"pagewrap\"" + style + ">" + phead(page.title, page.subtitle) + page.lead + "<div class=\"grid\">";
  for (const auto& p : page.panels) html += p.html;
  return html + "</div></div>";
}

}  // namespace vk
