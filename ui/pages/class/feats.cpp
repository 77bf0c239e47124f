/*
 * Draws the editable list of feats and carries out its buttons. Card fields are bound to record
 * paths built from the feat's position, and the card's remove and bonus buttons send that
 * position, while the catalogue's add and remove buttons send a name. Edits call remember first
 * and commit last. Removing a feat also compares the Constitution modifier from before the edit
 * with the one after it, so the old value has to be read first.
 */
#include "ui/pages/class/feats.hpp"

#include "common/text.hpp"
#include "record/record.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/backgrounds.hpp"
#include "rules/data/feats.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/feat_slots.hpp"
#include "ui/frame/con_offer.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/notes.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/parts/asi_dialog.hpp"
#include "ui/parts/bonus_editor.hpp"

namespace vk {

namespace {

// The blank first entry lets a feat stay uncategorised, as a new blank one is.
constexpr std::string_view FEAT_CATEGORIES[] = {"",        "Origin", "General", "Epic Boon",
                                                "Species", "Ship",   "Faction", "Other"};

// An entry without the active field counts as on; only a stored value that is not truthy switches
// the feat off.
bool isOn(const Json& feat) {
  const Json* a = get(feat, "active");
  return !a || truthy(*a);
}

bool recorded(const Json& rec, std::string_view name) {
  for (const Json& f : listOf(rec, "feats"))
    if (text(f, "name") == name) return true;
  return false;
}

std::string featCard(const Json& rec, const Json& f, std::size_t i) {
  // For the third feat this gives "feats.2.", so its name box edits feats.2.name. The index must
  // therefore be the feat's place in the whole list, never in a filtered one.
  const std::string at = "feats." + std::to_string(i) + ".";
  const long long index = static_cast<long long>(i);
  const std::string name = text(f, "name");
  std::vector<Opt> cats;
  for (std::string_view c : FEAT_CATEGORIES) cats.emplace_back(std::string(c));
  const Json* bonus = get(f, "bonus");
  // The bonus pointer is only followed when this is true, which covers both a missing bonus and an
  // empty one.
  const bool hasB = bonus && hasBonus(*bonus);
  std::string card = "<div class=\"feat-card" + std::string(isOn(f) ? "" : " off") + "\"><div class=\"feat-row\">";
  card += "<input type=\"text\" class=\"feat-name\" data-bind=\"" + at + "name\" value=\"" + esc(name) +
          "\" placeholder=\"Feat name\" aria-label=\"Feat name\">";
  card += sField(rec, "Category", at + "category", cats);
  card += "<label class=\"check\"><input type=\"checkbox\" data-bind=\"" + at + "active\"" +
          (isOn(f) ? " checked" : "") + "> Active</label>";
  card += btn("Rules", "myfeat-view", arg("name", name), "sm");
  card += btn(hasB ? "Bonuses: " + fxSummary(*bonus) : "+ Bonuses", "bonus-edit",
              arg("kind", "feats") + arg("i", index), "sm");
  card += btn("Remove", "myfeat-remove", arg("i", index), "sm danger") + "</div>";
  if (const Json* asi = get(f, "asi"); asi && !asiText(*asi).empty())
    card += "<p class=\"hint\">Applied to your scores: " + esc(asiText(*asi)) + "</p>";
  card += "<textarea class=\"grow\" data-bind=\"" + at +
          "notes\" placeholder=\"Notes, choices made, or how you\u2019re "
          "using it\u2026\" aria-label=\"Notes\">" +
          esc(text(f, "notes")) + "</textarea>";
  return card + "</div>";
}

// Compares the feats owed by level with those taken and warns on a mismatch either way. With 3
// owed and 1 taken it asks for 2 more; with 4 taken it says that is too many.
std::string levelFeatsNote(const Json& rec) {
  const FeatSlots s = featSlots(rec);
  std::string below;
  // Level 19 is left out of this list because the Epic Boon is named separately, once five are
  // owed.
  for (int l : s.levels)
    if (l < 19) below += (below.empty() ? "" : ", ") + std::to_string(l);
  std::string note = "<p class=\"note level-feats" + std::string(s.taken != s.owed ? " warn" : "") +
                     "\"><b>Level feats:</b> " +
                     esc(std::to_string(s.owed) + " owed (Ability Score Improvement at " +
                         (below.empty() ? "\u2014" : below) + (s.owed == 5 ? "; Epic Boon at 19" : "") + ") \u00b7 " +
                         std::to_string(s.taken) + " taken (General / Epic Boon feats).");
  if (s.taken < s.owed)
    note += " You have <b>" + std::to_string(s.owed - s.taken) +
            "</b> to choose \u2014 take Ability Score Improvement or a General feat below.";
  else if (s.taken > s.owed) note += " That is more than your level allows \u2014 check the category of each feat.";
  return note + " " + btn("+ Ability Score Improvement", "asi-open", "", "sm") + "</p>";
}

// ---- actions ----

Json newFeat(std::string name, std::string category, std::string src) {
  return Json{{"id", uid()}, {"name", std::move(name)}, {"category", std::move(category)},
              {"notes", ""}, {"active", true},          {"src", std::move(src)}};
}

// A missing or malformed list becomes an empty array. Callers use it after remember, so that
// repair is part of the step.
Json& featList(Sheet& sh) {
  Json& list = sh.rec["feats"];
  if (!list.is_array()) list = Json::array();
  return list;
}

void featNew(Sheet& sh) {
  sh.remember("feat");
  featList(sh).push_back(newFeat("", "", ""));
  sh.commit("feat");
}

void featAdd(Sheet& sh, const Json& args) {
  const std::string name = argText(args, "name");
  // An ability increase needs choices, so it goes to its own dialog and nothing is added here.
  if (name == "Ability Score Improvement") return asiDlg(sh);
  if (name.empty()) return;
  const Feat* cat = findFeat(name);
  // A second copy needs a catalogue entry marked repeatable, so a custom name the catalogue does
  // not know is refused once recorded.
  if (recorded(sh.rec, name) && !(cat && cat->repeatable)) return sh.toast("Already in your feats");
  std::string category = argText(args, "category");
  // The category sent by the button wins; the catalogue only fills an empty one.
  if (category.empty() && cat) category = cat->category;
  sh.remember("feat");
  featList(sh).push_back(
      newFeat(name, category, cat && cat->page > 0 ? "VK p." + std::to_string(cat->page) : "2024 PHB"));
  sh.commit("feat");
}

// Drops every entry with this name, so a repeatable feat taken twice goes entirely. Unlike
// featRemove, it leaves the ability scores as they are.
void featDel(Sheet& sh, const Json& args) {
  const std::string name = argText(args, "name");
  // Must be read while the feat is still there, since its bonuses may count towards Constitution;
  // after the edit the old value is gone.
  const long long con = conModNow(sh.rec);
  sh.remember("feat");
  Json kept = Json::array();
  // Entries to keep are moved out, which leaves the old list hollow until it is replaced below.
  for (Json& f : featList(sh))
    if (text(f, "name") != name) kept.push_back(std::move(f));
  sh.rec["feats"] = std::move(kept);
  sh.commit("feat");
  offerConChange(sh, con);
}

// Removes the one entry at the given index, so other copies of the same feat stay.
void featRemove(Sheet& sh, const Json& args) {
  auto i = argIndex(args, get(sh.rec, "feats"));
  if (!i) return;
  // Held as a separate value, because it is still needed after the entry is erased.
  const Json asi = cleanAsi(sh.rec["feats"][*i].value("asi", Json::object()));
  bool takeBack = false;
  // The answer only decides whether the scores go back down. Declining still removes the feat.
  if (!asi.empty())
    takeBack = sh.host.confirm("Also take back the ability increase this feat applied (" + asiText(asi) + ")?");
  const long long con = conModNow(sh.rec);
  sh.remember("feat");
  sh.rec["feats"].erase(*i);
  if (takeBack) {
    Json& abil = sh.rec["abilities"];
    if (!abil.is_object()) abil = Json::object();
    // Subtracts what the feat added: an increase of 2 on a score of 16 leaves 14.
    for (const auto& [k, n] : asi.items()) abil[k] = whole(abil.value(k, Json(0))) - whole(n);
  }
  sh.commit("feat");
  offerConChange(sh, con);
}

// Only reads, so there is no remember or commit. A name missing from the catalogue gets a short
// custom-feat text instead of rules.
void featView(Sheet& sh, const Json& args) {
  const std::string name = argText(args, "name");
  std::string body;
  if (const Feat* f = findFeat(name)) {
    body = "<p class=\"hint\">" +
           esc(std::string(f->category) + " feat \u00b7 " +
               (f->page > 0 ? "Velkar p." + std::to_string(f->page) : std::string("2024 Player\u2019s Handbook"))) +
           "</p><p>" + esc(f->summary) + "</p>";
    if (f->page > 0) body += "<div class=\"row\">" + pageButton(f->page) + "</div>";
  } else {
    body = "<p>Not in the built-in list \u2014 a custom feat, so there is no stored rules text.</p>";
  }
  body += "<div class=\"row\">" + btn("Done", "dlg-close", "", "primary") + "</div>";
  sh.openDlg(name.empty() ? "Feat" : name, body);
}

constexpr Action ACTIONS[] = {
    {"myfeat-new", [](Sheet& sh, const Json&) { featNew(sh); }},
    {"myfeat-add", featAdd},
    {"myfeat-del", featDel},
    {"myfeat-remove", featRemove},
    {"myfeat-view", featView},
};

}  // namespace

Panel myFeatsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Json& feats = listOf(rec, "feats");
  std::string body;
  // Every entry is drawn, in stored order, so that i matches the record paths and the button
  // indexes.
  for (std::size_t i = 0; i < feats.size(); ++i) body += featCard(rec, feats[i], i);
  if (feats.empty())
    body += "<p class=\"hint\">No feats recorded yet. Add one from the catalogue below, or create a blank entry.</p>";
  body += "<div class=\"row\">" + btn("+ Blank feat", "myfeat-new", "", "sm") + "</div>";
  // The reminder appears only for a background the rules data knows, and its tick depends on an
  // exact name match with the list.
  if (const Background* b = findBackground(text(rec, "background")))
    body += "<p class=\"hint\">Your background <b>" + esc(b->name) + "</b> grants the origin feat <b>" + esc(b->feat) +
            "</b>" + (recorded(rec, b->feat) ? " \u2713" : " \u2014 not in your list yet") + "</p>";
  body += levelFeatsNote(rec);
  body +=
      "<p class=\"hint\">Untick Active to switch a feat off; \u201c+ Bonuses\u201d gives a feat numbers that feed the "
      "sheet while it is active.</p>";
  PanelOpts o;
  o.w = 12;
  o.accent = true;
  return panel(rec, FEATS_PAGE, "My feats", body, o);
}

void featsPanels(const PageCtx& ctx, std::vector<Panel>& panels) {
  panels.push_back(myFeatsPanel(ctx));
  // The search text is kept on the sheet, outside the record, so typing in the box is not an edit
  // of the character.
  panels.push_back(featCataloguePanel(ctx.rec, ctx.sheet.search.feat));
  // The notes of the old Feats page stay in sight while they hold anything.
  if (const Json* custom = get(ctx.rec, "custom"); custom && !listOf(*custom, "feats").empty())
    panels.push_back(customBlock(ctx.rec, "feats", 12, "feats-notes"));
}

ActionTable featActions() { return ACTIONS; }

}  // namespace vk
