/*
 * Lists the grafts in the inventory with a switch for each and warns when a body slot holds more
 * than one live graft. graftsPanel walks the item index once, building the rows and counting them,
 * then adds the warning text from graftClashText and the closing notes. The switches bind straight
 * to the inventory entries of the record.
 */
#include "ui/pages/play/grafts_panel.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/item_state.hpp"
#include "rules/engine/loadout.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sourcebook.hpp"

namespace vk {

namespace {

constexpr int GRAFT_RULE_PAGE = 175;

// "+2 3 skills" or "+1 all skills" when the graft's bonus raises skills; empty otherwise.
std::string skillsBadge(const Json& graft, long long pb) {
  // A missing bonus, or a "skills" value that is not an object, gives no badge.
  const Json* bonus = get(graft, "bonus");
  const Json* skills = bonus ? get(*bonus, "skills") : nullptr;
  if (!skills || !skills->is_object()) return {};
  const Json* half = get(*skills, "half");
  // "half" takes precedence over a stored "n" and rounds down: a proficiency bonus of 3 gives 1.
  const long long n = half && truthy(*half) ? pb / 2 : wholeOf(*skills, {"n"});
  if (n <= 0) return {};
  const std::string listText = text(*skills, "list");
  const auto list = commaParts(listText);
  // An empty list stands for all skills. With n = 1 and the list "Arcana, Stealth" the badge reads
  // "+1 2 skills".
  return sMod(n) + " " + (list.empty() ? std::string("all skills") : std::to_string(list.size()) + " skills");
}

}  // namespace

std::string graftClashText(const Json& rec, const Basis& b, const ItemIndex& idx) {
  std::string slots;
  for (const GraftSlot& s : loadoutSlots(rec, b, idx).grafts)
    if (s.grafts.size() > 1) slots += (slots.empty() ? "" : " and ") + std::string(s.slot);
  return slots.empty() ? slots : "Two active grafts in " + slots + ".";
}

std::optional<Panel> graftsPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Basis& b = ctx.derived.basis();
  const ItemIndex& idx = *b.items;
  std::string rows;
  int all = 0, live = 0;
  for (const Json* item : idx.items()) {
    // Placeholders are skipped before counting, so an inventory with no other graft shows no
    // panel.
    if (!equalsNoCase(trimmed(text(*item, "cat")), "Graft") || placeholder(*item)) continue;
    ++all;
    // The dimming, the slot badge and the active count follow idx.live, while the tick shows the
    // stored "eq" flag.
    const bool isLive = idx.live(*item);
    live += isLive;
    const std::string name = text(*item, "name");
    const std::string slot(trimmed(text(*item, "slot")));
    // The binding uses the item's index in the inventory, not the row number, because the loop
    // passes over items that are not grafts. A graft in fourth place binds to "inventory.3.eq"
    // even when it is the first row.
    rows += "<div class=\"graft" + std::string(isLive ? "" : " off") +
            "\"><label class=\"check\"><input type=\"checkbox\" data-bind=\"inventory." +
            std::to_string(idx.indexOf(*item)) + ".eq\" aria-label=\"Installed and active\"" +
            (flag(*item, "eq") ? " checked" : "") + "></label><b>" + esc(name.empty() ? "Graft" : name) + "</b>";
    if (!slot.empty())
      rows += "<span class=\"badge" + std::string(isLive ? " on" : " off") + "\">" + esc(slot) + "</span>";
    if (const std::string skills = skillsBadge(*item, b.pb); !skills.empty())
      rows += "<span class=\"badge\">" + esc(skills) + "</span>";
    if (idx.suppressed(*item)) rows += "<span class=\"badge bad\">Dead Magic</span>";
    if (const std::string desc = teaser(text(*item, "desc")); !desc.empty())
      rows += "<div class=\"hint\">" + esc(desc) + "</div>";
    rows += "</div>";
  }
  if (all == 0) return std::nullopt;
  std::string body = rows;
  // Clashes are worked out from the loadout slots rather than from the rows above, and the note
  // changes nothing by itself: the player has to untick one.
  if (const std::string clash = graftClashText(rec, b, idx); !clash.empty())
    body += "<p class=\"note warn\"><b>" + esc(clash) + "</b> A body slot holds one graft at a time " +
            pageRef(GRAFT_RULE_PAGE) + " \u2014 untick the one you are not using.</p>";
  if (isVect(text(rec, "species")))
    body +=
        "<p class=\"hint\">Vect: swapping to another graft you own takes one Utilize action and costs no hit "
        "points or Hit Dice.</p>";
  body += "<div class=\"row\">" + btn("In Equipment", "tab", arg("page", "gear"), "sm") + "</div>";
  PanelOpts o;
  o.w = 12;
  o.accent = true;
  o.id = "grafts";
  // Three grafts with one live give "1 of 3 active".
  o.sum = std::to_string(live) + " of " + std::to_string(all) + " active";
  return panel(rec, "play", "Grafts", body, o);
}

}  // namespace vk
