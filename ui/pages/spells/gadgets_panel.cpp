/*
 * Draws the character's gadgets as cards, with a catalogue for adding more, and carries out the
 * clicks made on them. Cards name their gadget by id and, for owned ones, by list position; the
 * handlers turn these back into an entry of the current record, since the page may be older than
 * the data. Handlers that edit follow one order: look up, refuse or return, take the undo step,
 * change, commit. The damage and description actions only show text. Free gadgets share the card
 * layout but cannot be removed or given a magic item.
 */
#include "ui/pages/spells/gadgets_panel.hpp"

#include "common/num.hpp"
#include "rules/data/feats.hpp"
#include "rules/engine/gadget_ops.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/frame/sourcebook.hpp"
#include "ui/parts/class_resources.hpp"

#include <optional>
#include <vector>

namespace vk {

namespace {

// Stands in for a list position when a gadget is not in the owned list. It is the largest value
// the type can hold, so no real position can equal it.
constexpr std::size_t FREE = static_cast<std::size_t>(-1);

std::string n(long long v) { return std::to_string(v); }
std::string off(bool disabled) { return disabled ? " disabled" : ""; }

// The arguments that name one gadget: its id and, for an owned one, its place in the list (two
// gadgets of a file may share an id).
std::string gadgetArgs(const Json& gadget, std::size_t index) {
  std::string attrs = arg("id", firstText(gadget, {"id"}));
  if (index != FREE) attrs += arg("i", static_cast<long long>(index));
  return attrs;
}

// The owned gadget a click names: the one at `i` when its id matches, else the first with the id.
std::optional<std::size_t> ownedIndex(const Json& rec, const Json& a) {
  const std::string id = argText(a, "id");
  const Json& list = ownedGadgets(rec);
  // The position is trusted only while the gadget there still has the clicked id. If the click
  // says position 2 and id "a" but position 2 now holds "b", the scan below finds the first "a"
  // instead of acting on the wrong gadget.
  if (const auto i = argIndex(a, &list); i && list[*i].is_object() && firstText(list[*i], {"id"}) == id) return i;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].is_object() && firstText(list[i], {"id"}) == id) return i;
  return std::nullopt;
}

// Owned or free, by the click's id.
const Json* gadgetOf(const Json& rec, const Json& a) {
  // Owned gadgets are tried first, so one of them wins over a free gadget with the same id. The
  // pointer leads into existing data and should not be kept across an edit.
  if (const auto i = ownedIndex(rec, a)) return &ownedGadgets(rec)[*i];
  const std::string id = argText(a, "id");
  for (const Json* g : freeGadgets(rec))
    if (firstText(*g, {"id"}) == id) return g;
  return nullptr;
}

// The damage depends on the gadget's kind, its chosen item and the character level, so it is
// looked up when needed and not stored. An empty result means the gadget has no damage to roll.
std::optional<GadgetDamage> damageOf(const Json& rec, const Json& gadget) {
  return gadgetDamage(firstText(gadget, {"k"}), firstText(gadget, {"item"}), static_cast<int>(charLevel(rec)));
}

// Changing the selection fires the gitem action with the gadget's id and position, which ends in
// gadgetItemSet. That function repeats the checks, so the labels and disabled options here are
// only guidance.
std::string itemChoice(const Json& rec, const Json& gadget, std::size_t index) {
  const std::string chosen = firstText(gadget, {"item"});
  const long long level = charLevel(rec);
  std::string html = "<label class=\"fld\"><span class=\"flabel\">Magic item</span><select data-change=\"gitem\"" +
                     gadgetArgs(gadget, index) + " aria-label=\"Magic item for this Gadget\">";
  // A stored name that is not in the table gets its own selected option. Without it no option
  // would be selected, and the browser would show the first one as if it were the choice. An empty
  // name is covered by the "choose" option.
  const bool known = chosen.empty() || findGadgetItem(chosen);
  if (!known)
    html += "<option value=\"" + esc(chosen) + "\" selected>" + esc(chosen + " (from your file)") + "</option>";
  html += std::string("<option value=\"\"") + (chosen.empty() ? " selected" : "") + ">\u2014 choose \u2014</option>";
  for (const GadgetItem& it : GADGET_ITEMS) {
    std::string label(it.name);
    if (it.quantity > 0) label += " (" + n(it.quantity) + ")";
    label += " \u2014 level " + n(it.level);
    if (it.level > level) label += " (too low)";
    // An item held by another gadget is disabled, but the current choice never is, so the
    // selection stays valid even if the record holds a duplicate. Items above the level are only
    // labelled and can still be picked.
    html += "<option value=\"" + esc(it.name) + "\"" + (it.name == chosen ? " selected" : "") +
            off(it.name != chosen && itemHeldElsewhere(rec, it.name, index)) + ">" + esc(label) + "</option>";
  }
  html += "</select></label>";
  if (const GadgetItem* it = findGadgetItem(chosen)) {
    // The container button appears only for items with a holding capacity; gitemContainer reads
    // that capacity from the table again, using the name.
    if (it->holding > 0)
      html += btn("Create container for it", "gitem-container", arg("name", it->name) + arg("cap", it->holding), "sm");
    if (it->attackBonus > 0) html += "<span class=\"badge\">Cannon attack " + sMod(it->attackBonus) + " to hit</span>";
  }
  return html;
}

// The buttons send a signed step, such as -5, and not a new total, so the change applies to the
// hit points stored when the click is handled.
std::string turretControls(const Json& rec) {
  return "<div class=\"row\">" + checkField(rec, "Deployed", "gadg.turretUp") + "<span>" + n(turretHp(rec)) + "/" +
         n(turretMax(rec)) + " HP \u00b7 AC " + n(TURRET_AC) + "</span>" +
         btn("\u22121", "turret-hp", arg("step", -1), "sm") +
         btn("\u22125", "turret-hp", arg("step", -5), "sm danger") + btn("+5", "turret-hp", arg("step", 5), "sm") +
         "<span class=\"badge\">" + esc(sMod(gadAtk(rec)) + " to hit \u00b7 " + std::string(TURRET_DMG)) +
         "</span></div>";
}

std::string visorControls(const Json& rec) {
  std::vector<Opt> modes;
  for (std::string_view m : VISOR_MODES) modes.emplace_back(std::string(m));
  return "<div class=\"row\">" + sField(rec, "Visor mode (Magic action to switch)", "gadg.visor", modes) + "</div>";
}

// The tracked uses are passed in so that gadgetsPanel can build the list once and share it between
// its cards.
std::string cardOf(const PageCtx& ctx, const Json& gadget, std::size_t index, const std::vector<TrackedUse>& uses) {
  const Json& rec = ctx.rec;
  // A gadget is free either because it came from outside the owned list or because its own flag
  // says so. Both cases lose the Remove button and the item chooser.
  const bool free = index == FREE || flagOf(gadget, {"free"});
  const std::string id = firstText(gadget, {"id"});
  const GadgetDef def = gadgetDef(gadget);
  const long long level = charLevel(rec);
  std::string html = "<div class=\"gadget-card\"><div class=\"gadget-head\"><b>" + esc(gadgetName(gadget)) + "</b>";
  if (free) html += "<span class=\"badge\">free \u2014 Dazzling Devices</span>";
  if (def && gadgetLevel(gadget) > level)
    html += "<span class=\"badge bad\">needs level " + n(gadgetLevel(gadget)) + "</span>";
  if (def.item && def.item->page > 0) html += pageRef(def.item->page);
  if (!free) html += btn("Remove", "gadget-del", gadgetArgs(gadget, index), "sm");
  html += "</div>";

  // A gadget's tracked use has the id "g_" plus the gadget's id, so gadget "x1" matches "g_x1". At
  // most one row is drawn, and its Use button is disabled when nothing is left.
  for (const TrackedUse& u : uses)
    if (u.id == "g_" + id) {
      html += gRow(rec, u, btn("Use", "gres-use", arg("id", u.id) + off(resLeft(rec, u) <= 0), "sm"));
      break;
    }

  if (const auto dmg = damageOf(rec, gadget)) {
    const std::string type(dmg->type);
    html += "<div class=\"row\">" + btn(dmg->dice + " " + type, "gadget-dmg", gadgetArgs(gadget, index), "sm");
    // The second button differs only by its oc argument. With dice of 2d6 and an overcharge of 3
    // it reads 2d6+3, and gadgetDmg works the sum out again on the click.
    if (ctx.derived.overcharge > 0)
      html += btn("+ Overcharge (" + dmg->dice + "+" + n(ctx.derived.overcharge) + ")", "gadget-dmg",
                  gadgetArgs(gadget, index) + arg("oc", "1"), "sm");
    if (!dmg->save.empty())
      html += "<span class=\"faint\">" + esc(std::string(dmg->save) + " save DC " + n(gadDC(rec))) +
              " \u00b7 half on a success</span>";
    html += "</div>";
  }

  const std::string k = firstText(gadget, {"k"});
  // Free gadgets get no chooser, because the choice is saved by position in the owned list and
  // they may have none.
  if (k == "magic" && !free) html += "<div class=\"row\">" + itemChoice(rec, gadget, index) + "</div>";
  if (def.option && def.option->turret) html += turretControls(rec);
  if (def.option && def.option->visor) html += visorControls(rec);
  // The cast goes through the gspell action, which finds the tracked use by the same "g_" id and
  // spends it. Changing that prefix in one place only would let the spell be cast without spending
  // a use.
  if (def.option && !def.option->spell.empty())
    html += "<div class=\"row\">" +
            btn("Cast " + std::string(def.option->spell), "gspell",
                arg("spell", def.option->spell) + arg("noslot", "1") + arg("use", "g_" + id), "sm") +
            "</div>";

  std::string_view rules = def.item ? def.item->summary : def.option ? def.option->summary : std::string_view{};
  // The key includes the position because two owned gadgets may share an id: id "x" at positions 0
  // and 2 gives keys ending in x-0 and x-2.
  if (!rules.empty())
    html += card("gadget-rules-" + id + "-" + (free ? std::string("free") : n(static_cast<long long>(index))), "Rules",
                 "<p>" + esc(rules) + "</p>");
  return html + "</div>";
}

std::string catalogue(const Json& rec) {
  const long long level = charLevel(rec);
  std::string html = "<div class=\"gcat\"><h3>Gadget options (VK p.76-79)</h3>";
  for (const Gadget& g : GADGETS) {
    html += "<div class=\"gcat-row\"><button type=\"button\" class=\"linkish\" data-act=\"gadget-view\"" +
            arg("key", g.key) + ">" + esc(g.name) + "</button>";
    if (g.level > 1)
      html += "<span class=\"badge" + std::string(g.level > level ? " bad" : "") + "\">Lv " + n(g.level) + "+</span>";
    if (g.repeatable) html += "<span class=\"badge\">repeatable</span>";
    html += "<span class=\"gcat-act\">";
    // The order decides what is shown. A blocking reason replaces the button altogether, a level
    // that is too low leaves a disabled button with the prerequisite as its tooltip, and otherwise
    // Add is live.
    if (std::string why = gadgetBlock(rec, g); !why.empty()) html += "<span class=\"faint\">" + esc(why) + "</span>";
    else if (g.level > level)
      html += btn("Add", "gadget-add",
                  arg("key", g.key) + " disabled title=\"Prerequisite: Gadgeteer level " + n(g.level) + "\"", "sm");
    else html += btn("Add", "gadget-add", arg("key", g.key), "sm");
    html += "</span></div>";
  }
  return html + "</div>";
}

std::string closingHint(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  std::string hint;
  // A Gadgeteer's limit comes from the class table, with a note on the Inventor bonus if it
  // applies. Other classes get the feat's own wording, and its page only if the feat is found and
  // has one.
  if (ctx.derived.cls == ClassKey::Gadgeteer) {
    hint = "Limit " + n(gadRow(rec).gadgetsKnown) + " at level " + n(charLevel(rec)) + " (Gadgets column)";
    if (ctx.derived.inventor) hint += " + 2 from Inventor";
    hint += ". When you gain a level you can replace one Gadget, and on a Long Rest a consumed or lost one. ";
  } else {
    const Feat* f = findFeat("Inventor");
    hint = "The Inventor feat gives you two Gadgets without a prerequisite, other than Magic Item";
    if (f && f->page > 0) hint += " (VK p." + n(f->page) + ")";
    hint += ". ";
  }
  hint += "Saving throws use DC " + n(gadDC(rec)) + ".";
  return "<p class=\"hint\">" + esc(hint) + "</p>";
}

void gadgetAdd(Sheet& sh, const std::string& key) {
  const Gadget* g = findGadget(key);
  if (!g) return;
  // Checked again at the click, whatever the catalogue showed. The refusal comes before the undo
  // step, so a refused gadget leaves no trace.
  if (std::string why = gadgetAddRefusal(sh.rec, *g); !why.empty()) return sh.toast(why);
  sh.remember("gadget");
  addGadget(sh.rec, *g);
  sh.commit();
}

void gadgetDel(Sheet& sh, const Json& a) {
  // Only the owned list is searched, so a click that names a free gadget removes nothing.
  const auto i = ownedIndex(sh.rec, a);
  if (!i) return;
  sh.remember("gadget");
  removeGadget(sh.rec, *i);
  sh.commit();
}

void gadgetView(Sheet& sh, const std::string& key) {
  const Gadget* g = findGadget(key);
  if (!g) return;
  std::string line = "Gadget";
  if (g->level > 1) line += " \u00b7 Prerequisite: Gadgeteer level " + n(g->level);
  line += " \u00b7 VK p.76-79";
  sh.openDlg(std::string(g->name), "<p class=\"hint\">" + esc(line) + "</p><p>" + esc(g->summary) + "</p>");
}

void gadgetDmg(Sheet& sh, const Json& a) {
  const Json* gadget = gadgetOf(sh.rec, a);
  if (!gadget) return;
  const auto dmg = damageOf(sh.rec, *gadget);
  if (!dmg) return;
  std::string dice = dmg->dice;
  // The bonus is read from the current record. If overcharge has dropped to zero since the button
  // was drawn, the plain dice are announced.
  if (!argText(a, "oc").empty() && overcharge(sh.rec) > 0) dice += "+" + n(overcharge(sh.rec));
  std::string msg = gadgetName(*gadget) + ": roll " + dice + " " + std::string(dmg->type);
  if (!dmg->save.empty())
    msg += " \u00b7 " + std::string(dmg->save) + " save DC " + n(gadDC(sh.rec)) + ", half on a success";
  sh.toast(msg);
}

void gitemContainer(Sheet& sh, const std::string& name) {
  const GadgetItem* it = findGadgetItem(name);
  // The capacity comes from the item table and not from the click's cap argument, and an item that
  // holds nothing creates no container.
  if (!it || it->holding <= 0) return;
  // Containers are matched by exact name, so one holding item gets one container, and renaming
  // that container lets another be made.
  for (const Json& c : listOf(sh.rec, "containers"))
    if (text(c, "name") == name) return sh.toast("That container already exists");
  sh.remember("container");
  addHoldingContainer(sh.rec, name, it->holding);
  sh.commit();
}

void turretHpStep(Sheet& sh, const Json& a) {
  const long long step = whole(argText(a, "step"));
  // A zero step would add an undo entry that changes nothing, so it stops here.
  if (step == 0) return;
  sh.remember("turret");
  turretStep(sh.rec, step);
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"gadget-add", [](Sheet& sh, const Json& a) { gadgetAdd(sh, argText(a, "key")); }},
    {"gadget-del", gadgetDel},
    {"gadget-view", [](Sheet& sh, const Json& a) { gadgetView(sh, argText(a, "key")); }},
    {"gadget-dmg", gadgetDmg},
    {"gitem",
     [](Sheet& sh, const Json& a) {
       // If the gadget can no longer be found, the page is drawn again so the selection goes back
       // to what the record holds.
       if (const auto i = ownedIndex(sh.rec, a)) gadgetItemSet(sh, *i, argText(a, "value"));
       else sh.render();
     }},
    {"gitem-container", [](Sheet& sh, const Json& a) { gitemContainer(sh, argText(a, "name")); }},
    {"turret-hp", turretHpStep},
};

}  // namespace

std::string gadgetCard(const PageCtx& ctx, const Json& gadget, std::size_t index) {
  // For a card drawn on its own, the tracked uses are built here. Pass the gadget's real position
  // in the owned list, since the card's buttons send it back with the click.
  return cardOf(ctx, gadget, index, gadgetResDefs(ctx.rec));
}

Panel gadgetsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const std::vector<TrackedUse> uses = gadgetResDefs(rec);
  std::string body;
  const Json& list = ownedGadgets(rec);
  // Entries that are not objects are skipped but still counted in i, so the positions on the cards
  // match the stored list.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].is_object()) body += cardOf(ctx, list[i], i, uses);
  for (const Json* g : freeGadgets(rec)) body += cardOf(ctx, *g, FREE, uses);
  const long long owned = gadgetsOwnedAll(rec), limit = gadgetLimitAll(rec);
  if (owned == 0) {
    std::string none = "No Gadgets yet";
    // The extra words are for a Gadgeteer still at level 1, who has no gadgets of the class yet.
    if (ctx.derived.cls == ClassKey::Gadgeteer && charLevel(rec) < 2)
      none += " \u2014 you gain three at Gadgeteer level 2";
    body += "<p class=\"hint\">" + esc(none + ".") + "</p>";
  }
  // Being over the limit is reported but not corrected here: with 5 gadgets and a limit of 3 the
  // note asks to remove 2.
  if (owned > limit)
    body +=
        "<p class=\"note bad\">" +
        esc("You have " + n(owned) + " Gadgets but your limit is " + n(limit) + ". Remove " + n(owned - limit) + ".") +
        "</p>";
  body += catalogue(rec) + closingHint(ctx);
  PanelOpts o;
  o.w = 12;
  o.accent = true;
  o.sum = n(owned) + " / " + n(limit);
  return panel(rec, "spells", "My Gadgets", body, o);
}

// Saves the magic item chosen for one owned gadget. An empty item is accepted and passed on as no
// choice. A position outside the list, or a gadget of another kind, is ignored.
void gadgetItemSet(Sheet& sh, std::size_t index, const std::string& item) {
  const Json& list = ownedGadgets(sh.rec);
  if (index >= list.size() || firstText(list[index], {"k"}) != "magic") return;
  const GadgetItem* it = findGadgetItem(item);
  // Nothing is saved for a name missing from the table. The redraw matters because the browser
  // already shows the rejected choice; the duplicate check below redraws for the same reason.
  if (!item.empty() && !it) return sh.render();
  if (!item.empty() && itemHeldElsewhere(sh.rec, item, index)) {
    sh.toast("You already have that magic item as a Gadget");
    return sh.render();
  }
  // A level that is too low only brings up a message. The choice is still saved, and the card then
  // marks the level it needs.
  if (it && it->level > charLevel(sh.rec)) sh.toast(item + " needs Gadgeteer level " + n(it->level));
  sh.remember("magic item gadget");
  setGadgetItem(sh.rec, index, item);
  sh.commit();
}

ActionTable gadgetActions() { return ACTIONS; }

}  // namespace vk
