/*
 * Draws the character's loadout as rows of clickable slots and answers the clicks on them.
 * loadoutPanel asks loadoutSlots what is worn and acData for the AC, then builds HTML in which a
 * filled slot carries item-open with the item's id and an empty one carries slot-open with the
 * slot's key. slot-open leads to a picker dialog, whose buttons fire attune-pick, item-eq or
 * cat-add. Drawing only reads the record. Here attunePick alone changes it, and it takes its undo
 * snapshot before the change and commits after.
 */
#include "ui/pages/gear/loadout_panel.hpp"

#include "common/num.hpp"
#include "common/read.hpp"
#include "common/text.hpp"
#include "rules/data/item_rules.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/catalogue.hpp"
#include "rules/engine/equip.hpp"
#include "rules/engine/item_attacks.hpp"
#include "rules/engine/loadout.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/gear_text.hpp"

#include <algorithm>

namespace vk {

namespace {

// A name made only of white space counts as missing. Any other name is returned as stored,
// untrimmed, and callers must still escape it.
std::string nameOf(const Json& item) {
  std::string n = text(item, "name");
  return trimmed(n).empty() ? std::string("Unnamed item") : n;
}

// "+1 · in Cyber Arm · 2 attacks"
std::string slotSub(const Json& rec, const Basis& b, const ItemIndex& idx, const Json& item) {
  // Each part is added only when it has something to say, so a plain item yields an empty string
  // and filledSlot then leaves out the whole line.
  std::vector<std::string> parts;
  if (const long long p = itemPlus(idx, b.level, item); p != 0) parts.push_back(sMod(p));
  if (const Json* host = idx.host(item)) parts.push_back("in " + nameOf(*host));
  const std::string id = text(item, "id");
  long long attacks = 0;
  // An item without an id is not counted, because an empty id would equal the empty itemId of
  // attacks that belong to no item.
  if (!id.empty())
    for (const Json& a : listOf(rec, "attacks")) attacks += text(a, "itemId") == id ? 1 : 0;
  // One attack is what a reader expects of a weapon, so the count shows from two upwards.
  if (attacks > 1) parts.push_back(std::to_string(attacks) + " attacks");
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : " \u00b7 ") + p;
  return out;
}

// The label and the name are escaped here, but extra goes in as it is, so a caller must pass
// finished markup such as the clash badge.
std::string filledSlot(const Json& rec, const Basis& b, const ItemIndex& idx, std::string_view label, const Json& item,
                       std::string_view extra = "") {
  // Dimming marks an item that fills its slot while its magic is off or it is suppressed.
  const bool dim = idx.magicOff(item) || idx.suppressed(item);
  std::string html = "<button type=\"button\" class=\"slot filled" + std::string(dim ? " dim" : "") +
                     "\" data-act=\"item-open\"" + arg("id", text(item, "id")) + "><span class=\"slab\">" + esc(label) +
                     "</span><span class=\"sname\">" + esc(nameOf(item)) + "</span>";
  if (std::string sub = slotSub(rec, b, idx, item); !sub.empty())
    html += "<span class=\"ssub\">" + esc(sub) + "</span>";
  return html + std::string(extra) + "</button>";
}

// slot is the key that the slot-open action compares, while label and words are only shown. For a
// graft slot the caller passes the same string as key and label.
std::string emptySlot(std::string_view label, std::string_view slot, std::string_view words = "empty") {
  return "<button type=\"button\" class=\"slot empty\" data-act=\"slot-open\"" + arg("slot", slot) +
         "><span class=\"slab\">" + esc(label) + "</span><span class=\"sname\">" + esc(words) + "</span></button>";
}

// slots is ready-made markup and is not escaped; only the label is.
std::string row(std::string_view label, const std::string& slots) {
  return "<div class=\"lrow\"><span class=\"lrow-lab\">" + esc(label) + "</span><div class=\"slots\">" + slots +
         "</div></div>";
}

// Looks at the whole inventory, whether a graft is switched on or not, so one lying unused in the
// pack is enough to bring up the Body row.
bool anyGraft(const Json& rec) {
  for (const Json& item : listOf(rec, "inventory"))
    if (text(item, "cat") == "Graft") return true;
  return false;
}

}  // namespace

// b.items is dereferenced without a test, so the Basis must come with its item index already
// built.
Panel loadoutPanel(const Json& rec, const Basis& b) {
  const ItemIndex& idx = *b.items;
  const Loadout lo = loadoutSlots(rec, b, idx);
  const AcData ac = acData(rec, b, idx);
  std::string body;

  std::string armour = lo.armour ? filledSlot(rec, b, idx, "Armour", *lo.armour) : emptySlot("Armour", "armour");
  armour += lo.shield ? filledSlot(rec, b, idx, "Shield", *lo.shield) : emptySlot("Shield", "shield");
  armour +=
      "<span class=\"lac\"><b>AC " + std::to_string(ac.total) + "</b>" + btn("Why?", "ac-why", "", "sm") + "</span>";
  body += row("Armour", armour);

  // An empty slot always follows the weapons held, so the row never fills up and is never blank.
  std::string weapons;
  for (const Json* w : lo.weapons) weapons += filledSlot(rec, b, idx, "Weapon", *w);
  weapons += emptySlot("Weapon", "weapon", "add one");
  body += row("Weapons", weapons);

  std::vector<std::string_view> clashes;
  // A Vect sees the body slots even with nothing fitted; any other species sees them once it owns
  // a graft.
  if (isVect(text(rec, "species")) || anyGraft(rec)) {
    std::string grafts;
    for (const GraftSlot& s : lo.grafts) {
      if (s.grafts.empty()) {
        grafts += emptySlot(s.slot, s.slot);
        continue;
      }
      // Only the first graft of a slot is drawn. The rest shrink to a badge: three grafts in one
      // slot show the first with "+2", and the slot's name is kept for the warning below.
      std::string extra;
      if (s.grafts.size() > 1) {
        clashes.push_back(s.slot);
        extra = "<span class=\"badge bad\" title=\"A body slot holds one graft (VK p.175)\">+" +
                std::to_string(s.grafts.size() - 1) + "</span>";
      }
      grafts += filledSlot(rec, b, idx, s.slot, *s.grafts.front(), extra);
    }
    body += row("Body", grafts);
  }

  const long long nAtt = static_cast<long long>(lo.attuned.size());
  std::string chips;
  // The loop runs to the larger of limit and count, so no attuned item is hidden. With a limit of
  // 3, two attuned items give two chips and one "+", while four give four chips and no "+".
  for (long long i = 0; i < std::max<long long>(lo.attuneMax, nAtt); ++i) {
    if (i < nAtt) {
      const Json& item = *lo.attuned[static_cast<std::size_t>(i)];
      chips += "<button type=\"button\" class=\"att-chip filled\" data-act=\"item-open\"" +
               arg("id", text(item, "id")) + ">" + esc(nameOf(item)) + "</button>";
    } else {
      chips += "<button type=\"button\" class=\"att-chip empty\" data-act=\"slot-open\"" + arg("slot", "attune") +
               " aria-label=\"Attune an item\">+</button>";
    }
  }
  chips += "<span class=\"att-count\">" + std::to_string(nAtt) + " / " + std::to_string(lo.attuneMax) + "</span>";
  body += row("Attuned", chips);

  for (const std::string& w : armourWarnings(idx)) body += "<p class=\"note warn\">" + esc(w) + "</p>";
  // One message covers all the clashing slots, with their names joined by "and".
  if (!clashes.empty()) {
    std::string slots;
    for (std::size_t i = 0; i < clashes.size(); ++i) slots += (i ? " and " : "") + std::string(clashes[i]);
    body += "<p class=\"note warn\"><b>" + esc("Two active grafts in " + slots + ".") +
            "</b> A body slot holds one at a time (VK p.175) \u2014 switch one off.</p>";
  }
  // Being over the limit is reported and not prevented; attunePick also lets it happen.
  if (nAtt > lo.attuneMax) body += "<p class=\"note bad\">You are attuned to more items than your limit allows.</p>";
  // A positive result is itself the Strength score the armour asks for, so it serves as both the
  // test and the number printed.
  if (const long long str = strReqFail(rec, b, idx); str > 0)
    body += "<p class=\"note warn\">Your armour needs Strength " + std::to_string(str) + ": your Speed drops by " +
            std::to_string(ARMOUR_STRENGTH_SPEED_PENALTY) + " feet.</p>";

  PanelOpts o;
  o.span2 = true;
  o.accent = true;
  o.id = "loadout";
  o.sum = "AC " + std::to_string(ac.total) + " \u00b7 " + std::to_string(nAtt) + "/" + std::to_string(lo.attuneMax) +
          " attuned";
  return panel(rec, "gear", "Loadout", "<div class=\"loadout\">" + body + "</div>", o);
}

// The empty result doubles as the validity check for slotDialog, which opens nothing without a
// title. Keys are compared exactly, so case matters.
std::string slotTitle(std::string_view slot) {
  if (slot == "armour") return "Choose an armour";
  if (slot == "shield") return "Choose a shield";
  if (slot == "weapon") return "Choose a weapon";
  for (std::string_view s : GRAFT_SLOTS)
    if (s == slot) {
      // Lowered before the vowel test, which knows only small letters: "arms" begins with "a" and
      // takes "an", "head" takes "a". front() relies on no entry of GRAFT_SLOTS being empty.
      const std::string low = lowered(s);
      const bool vowel = std::string_view("aeiou").find(low.front()) != std::string_view::npos;
      return std::string(vowel ? "Choose an " : "Choose a ") + low + " graft";
    }
  return {};
}

namespace {

// action and attrs are written unescaped, so they must come from literals or from arg(); name and
// meta are escaped here.
std::string pickButton(std::string_view name, std::string_view meta, std::string_view action, std::string attrs) {
  return "<button type=\"button\" class=\"btn pick\" data-act=\"" + std::string(action) + "\"" + attrs + "><b>" +
         esc(name) + "</b><span class=\"meta\">" + esc(meta) + "</span></button>";
}

void attuneDialog(Sheet& sh) {
  std::string body;
  const Json& inv = listOf(sh.rec, "inventory");
  for (std::size_t i = 0; i < inv.size(); ++i) {
    const Json& item = inv[i];
    // Offers only items that need attunement and do not have it yet.
    if (!flagOf(item, {"attuneReq"}) || flagOf(item, {"attuned"})) continue;
    std::string meta = text(item, "rarity");
    if (meta.empty()) meta = text(item, "cat");
    // i is the position in the inventory array itself and not in the filtered list, because
    // attunePick uses it to index the same array.
    body += pickButton(nameOf(item), meta, "attune-pick", arg("i", static_cast<long long>(i)));
  }
  if (body.empty())
    body = "<p class=\"hint\">Nothing in your pack needs attunement. Search the Pack to add a magic item.</p>";
  else
    body = "<div class=\"picker\">" + body +
           "</div><p class=\"hint\">Attuning takes a Short Rest focused on the item.</p>";
  sh.openDlg("Attune an item", body);
}

void slotDialog(Sheet& sh, const std::string& slot) {
  const std::string title = slotTitle(slot);
  if (title.empty()) return;
  // slotTitle has already turned away unknown keys, so anything but these three is a graft slot.
  const bool body = slot != "armour" && slot != "shield" && slot != "weapon";
  const std::string cat = slot == "armour"   ? "Armour"
                          : slot == "shield" ? "Shield"
                          : slot == "weapon" ? "Weapon"
                                             : "Graft";
  // An action receives only the Sheet, so the index is built afresh from the record as it stands
  // now.
  const ItemIndex idx(sh.rec);
  std::string own;
  for (std::size_t i = 0; i < idx.items().size(); ++i) {
    const Json& item = *idx.items()[i];
    // Items already live and placeholders are left out, since picking them would add nothing to
    // the slot.
    if (text(item, "cat") != cat || idx.live(item) || placeholder(item)) continue;
    if (body && text(item, "slot") != slot) continue;
    // The choice only ever switches an item on; one that cannot be switched on from here says why.
    const std::string blocked = liveBlocked(idx, item);
    const bool attune = flagOf(item, {"attuneReq"}) && !flagOf(item, {"attuned"});
    // A blocked item stays in the list as a disabled button with the reason in its tooltip, so the
    // player sees why it cannot be chosen.
    own += pickButton(nameOf(item), attune ? "attune" : body ? "switch on" : "equip", "item-eq",
                      arg("i", static_cast<long long>(i)) + arg("on", 1LL) +
                          (blocked.empty() ? "" : " disabled title=\"" + esc(blocked) + "\""));
  }
  std::string html = "<h3 class=\"igroup\">From your pack</h3>";
  html += own.empty() ? "<p class=\"hint\">Nothing of that kind in your pack.</p>"
                      : "<div class=\"picker\">" + own + "</div>";
  // Grafts are searched by body slot and the rest by category. The slot filter does not set a
  // category, so the loop below also drops entries that are not grafts.
  CatFilter f;
  if (body) f.slot = slot;
  else f.category = cat;
  html += "<h3 class=\"igroup\">Add from the catalogue</h3>";
  std::string found;
  for (const CatEntry* e : catSearch("", f)) {
    if (body && e->category != "Graft") continue;
    found += pickButton(e->name, catMeta(*e), "cat-add", arg("key", e->key));
  }
  html += found.empty() ? "<p class=\"hint\">None in the catalogue.</p>" : "<div class=\"picker\">" + found + "</div>";
  sh.openDlg(title, html);
}

// Filter and search are reset first because either could hide the item's row. packPanel then finds
// the id in openRows and scrollTo when it draws. Only view state changes, so this renders and does
// not commit.
void openItem(Sheet& sh, const std::string& id) {
  if (id.empty()) return;
  sh.gear.filter = "all";
  sh.search.pack.clear();
  sh.gear.openRows.insert(id);
  sh.gear.scrollTo = id;
  sh.closeDlg();
  sh.render();
}

void attunePick(Sheet& sh, const Json& a) {
  const auto i = argIndex(a, get(sh.rec, "inventory"));
  // A bad index or an entry that is not an object is refused before the snapshot, so a stale
  // button leaves no undo step behind.
  if (!i || !sh.rec["inventory"][*i].is_object()) return;
  sh.remember("attune");
  sh.rec["inventory"][*i]["attuned"] = true;
  sh.closeDlg();
  // The attunement stands even when it exceeds the limit; the player only gets a message.
  if (const std::string over = overAttunedText(sh.rec); !over.empty()) sh.toast(over);
  sh.commit();
}

constexpr Action ACTIONS[] = {
    {"item-open", [](Sheet& sh, const Json& a) { openItem(sh, argText(a, "id")); }},
    {"slot-open",
     [](Sheet& sh, const Json& a) {
       // "attune" has to be told apart here, because slotTitle does not know it and slotDialog
       // would return without opening anything.
       const std::string slot = argText(a, "slot");
       if (slot == "attune") attuneDialog(sh);
       else slotDialog(sh, slot);
     }},
    {"attune-pick", attunePick},
};

}  // namespace

ActionTable loadoutActions() { return ACTIONS; }

}  // namespace vk
