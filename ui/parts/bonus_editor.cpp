/*
 * Lets the user edit the bonus record of one feat or inventory item through a dialog of short
 * sentences. The action checks the list and the index, then bonusEdit finds the entry, fills in
 * the missing parts of its bonus and draws inputs bound to paths inside it. The order matters: the
 * fields are drawn from the prepared record, and the close handler tidies that record before the
 * page is drawn again.
 */
#include "ui/parts/bonus_editor.hpp"

#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/item_ops.hpp"
#include "rules/engine/item_state.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"

#include <string>

namespace vk {

namespace {

// Gives a pointer into the record, so it is good only until the list changes. Any other list name,
// an index past the end and an entry that isn't an object all give null.
Json* entryAt(Sheet& sh, std::string_view listName, std::size_t index) {
  if (listName != "feats" && listName != "inventory") return nullptr;
  auto list = sh.rec.find(std::string(listName));
  if (list == sh.rec.end() || !list->is_array() || index >= list->size()) return nullptr;
  Json& e = (*list)[index];
  return e.is_object() ? &e : nullptr;
}

// Every line gets something to write into: two ability lines (set, then add; Strength, 0), an
// empty single-save map and a skills part of 0 over an empty list.
void prepare(Json& entry) {
  Json& b = entry["bonus"];
  if (!b.is_object()) b = Json::object();
  // An empty list gets a set line and then an add line, since it is no longer empty the second
  // time round. A list of one gets only an add line, and a longer list stays as it is.
  Json& abil = b["abil"];
  if (!abil.is_array()) abil = Json::array();
  while (abil.size() < 2) abil.push_back(Json{{"k", "str"}, {"mode", abil.empty() ? "set" : "add"}, {"v", 0}});
  if (!b["saveAb"].is_object()) b["saveAb"] = Json::object();
  if (!b["skills"].is_object()) b["skills"] = Json{{"n", 0}, {"list", ""}};
}

// A number field that shows 0 when empty.
std::string numField(const Json& rec, const std::string& path, std::string_view aria) {
  const Json* v = getPath(rec, path);
  // Text that isn't empty is shown as stored; a missing value, empty text and other kinds of value
  // keep this 0.
  std::string value = "0";
  if (v && v->is_number()) value = jnum(v->get<double>()).dump();
  else if (v && v->is_string() && !v->get<std::string>().empty()) value = v->get<std::string>();
  return "<input type=\"number\" step=\"any\" class=\"bn\" data-bind=\"" + esc(path) + "\" value=\"" + esc(value) +
         "\" aria-label=\"" + esc(aria) + "\">";
}

std::string txt(const Json& rec, const std::string& path, std::string_view placeholder, std::string_view aria) {
  const Json* v = getPath(rec, path);
  return "<input type=\"text\" class=\"bt\" data-bind=\"" + esc(path) + "\" value=\"" + esc(v ? textOf(*v) : "") +
         "\" placeholder=\"" + esc(placeholder) + "\" aria-label=\"" + esc(aria) + "\">";
}

std::string tickBox(const Json& rec, const std::string& path, std::string_view label) {
  const Json* v = getPath(rec, path);
  return "<label class=\"check\"><input type=\"checkbox\" data-bind=\"" + esc(path) + "\"" +
         (v && truthy(*v) ? " checked" : "") + "> " + esc(label) + "</label>";
}

std::string choice(const Json& rec, const std::string& path, const std::vector<Opt>& opts, std::string_view aria) {
  const Json* v = getPath(rec, path);
  const std::string stored = v ? textOf(*v) : "";
  std::string html = "<select data-bind=\"" + esc(path) + "\" aria-label=\"" + esc(aria) + "\">";
  bool known = false;
  for (const Opt& o : opts) known = known || o.value == stored;
  // A stored value outside the options becomes a choice of its own and is selected. For a stored
  // mode of "max" the browser would otherwise show the first option, as if "set" were stored.
  if (!known) html += "<option value=\"" + esc(stored) + "\" selected>" + esc(stored) + " (from your file)</option>";
  for (const Opt& o : opts)
    html += "<option value=\"" + esc(o.value) + "\"" + (o.value == stored ? " selected" : "") + ">" + esc(o.label) +
            "</option>";
  return html + "</select>";
}

// inner is markup and goes in unchanged, while words escapes what it is given. Plain text must
// therefore pass through words before it comes here.
std::string line(std::string_view inner) { return "<div class=\"bline\">" + std::string(inner) + "</div>"; }
std::string words(std::string_view w) { return "<span>" + esc(w) + "</span>"; }

std::string editorBody(const Json& rec, std::string_view listName, std::size_t index, const Json& entry) {
  // For index 2 of feats, p("ac") gives feats.2.bonus.ac, the path the input reads from and is
  // bound to.
  const std::string at = std::string(listName) + "." + std::to_string(index) + ".bonus.";
  auto p = [&](std::string_view f) { return at + std::string(f); };
  const bool feat = listName == "feats";
  std::string body = "<p class=\"hint\">" +
                     std::string(feat ? "Applies while the feat is ticked Active."
                                      : "Applies while the item is equipped \u2014 or, if it needs attunement, while "
                                        "attuned.") +
                     " Leave a line at 0 or blank to skip it.</p><div class=\"bonus-lines\">";
  body += line(words("Adds") + numField(rec, p("ac"), "Armour Class bonus") + words("to Armour Class"));
  body += line(words("Adds") + numField(rec, p("save"), "Saving throw bonus") + words("to every saving throw"));
  std::string one = words("Adds to one save:");
  for (const AbilName& a : ABIL_NAME)
    one += "<span class=\"bk\">" + uppered(a.key) + "</span>" +
           numField(rec, p("saveAb.") + std::string(a.key), std::string(a.name) + " saving throw bonus");
  body += line(one);
  body += line(words("Adds") + numField(rec, p("check"), "Ability check bonus") + words("to every ability check"));
  body += line(words("Adds") + numField(rec, p("skills.n"), "Skill bonus") + words("to") +
               txt(rec, p("skills.list"), "these skills (blank: all)", "Skills") +
               tickBox(rec, p("skills.half"), "half your Proficiency instead") +
               tickBox(rec, p("skills.unskilledOnly"), "only skills you aren't proficient in"));
  std::vector<Opt> abilities;
  for (const AbilName& a : ABIL_NAME) abilities.emplace_back(std::string(a.key), std::string(a.name));
  // prepare must have run on this entry, as it makes sure that the bonus exists before it is
  // dereferenced here.
  const Json& abil = listOf(*get(entry, "bonus"), "abil");
  // Only the first two ability lines get fields; further ones stay in the record without being
  // shown.
  for (std::size_t i = 0; i < 2 && i < abil.size(); ++i) {
    const std::string l = p("abil.") + std::to_string(i) + ".";
    std::string s = choice(rec, l + "k", abilities, "Ability") +
                    choice(rec, l + "mode", {{"set", "becomes at least"}, {"add", "goes up by"}}, "How") +
                    numField(rec, l + "v", "Ability value");
    // A highest score is asked for only on a line that adds; a set line already names the score to
    // reach.
    if (text(abil[i], "mode") == "add") s += words("up to") + numField(rec, l + "max", "Highest score");
    body += line(s);
  }
  // The scope changes only the wording of the next line, and itemScoped is asked only about
  // inventory entries.
  const bool own = !feat && itemScoped(entry);
  body += line(words("Adds") + numField(rec, p("atk"), "Attack roll bonus") + words("to attack rolls and") +
               numField(rec, p("dmgFlat"), "Damage bonus") + words("to damage") +
               words(own ? "(this weapon's own attacks)" : "(every attack)"));
  body += line(words("Deals an extra") + txt(rec, p("dmgDice"), "1d6", "Extra damage dice") +
               txt(rec, p("dmgType"), "Fire", "Extra damage type") + words("damage"));
  body += line(words("Adds") + numField(rec, p("spellAtk"), "Spell attack bonus") + words("to spell attacks and") +
               numField(rec, p("dc"), "Spell save DC bonus") + words("to your spell save DC"));
  body += line(words("Adds") + numField(rec, p("init"), "Initiative bonus") + words("to Initiative,") +
               numField(rec, p("speed"), "Speed bonus") + words("feet to Speed and") +
               numField(rec, p("hpMax"), "Hit Point maximum bonus") + words("to your Hit Point maximum"));
  body += line(words("Gives resistance to") + txt(rec, p("resist"), "Fire, Cold", "Resistances"));
  body += line(words("Gives senses:") + txt(rec, p("senses"), "Darkvision 60 ft", "Senses"));
  return body + "</div><div class=\"row\">" + btn("Done", "dlg-close", "", "primary") + "</div>";
}

constexpr Action ACTIONS[] = {
    {"bonus-edit",
     [](Sheet& sh, const Json& a) {
       const std::string kind = argText(a, "kind");
       if (kind != "feats" && kind != "inventory") return;
       if (auto i = argIndex(a, get(sh.rec, kind))) bonusEdit(sh, kind, *i);
     }},
};

}  // namespace

void bonusEdit(Sheet& sh, std::string_view listName, std::size_t index) {
  Json* entry = entryAt(sh, listName, index);
  if (!entry) return;
  // The defaults go into the record itself, because editorBody needs the bonus to exist and its
  // inputs are bound to paths there. This must come before the dialog is built.
  prepare(*entry);
  const std::string name = text(*entry, "name");
  sh.openDlg("Bonuses \u2014 " + (name.empty() ? std::string("untitled") : name),
             editorBody(sh.rec, listName, index, *entry));
  // The editor draws no redraw routine: a switched mode shows its "up to" field when it opens again.
  const std::string list(listName);
  // The handler runs long after this call, so it keeps its own copy of the list name: listName may
  // be a view of text local to the action. It also finds the entry again by list and index, since
  // a change to the list could leave the pointer dangling. Tidying comes before render, so the
  // page shows the tidied bonus.
  sh.onDlgClose = [&sh, list, index] {
    tidyBonus(sh.rec, list, static_cast<long long>(index));
    sh.mark();
    sh.render();
  };
}

ActionTable bonusEditorActions() { return ACTIONS; }

}  // namespace vk
