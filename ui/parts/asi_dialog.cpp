/*
 * Offers an Ability Score Improvement and applies it to the record. The dialog's choices reach
 * asiApply as arguments; it checks them all, raises the base scores and adds a feat that records
 * the increase. When the dialog was opened in turn, applying it leads on to the next level feat
 * still owed.
 */
#include "ui/parts/asi_dialog.hpp"

#include "common/text.hpp"
#include "record/record.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/feat_slots.hpp"
#include "ui/frame/con_offer.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/ability_dialog.hpp"

#include <utility>
#include <vector>

namespace vk {

namespace {

// All checks come before remember, so a refused choice changes nothing and leaves the dialog open.
// In "+2" mode the second ability is ignored.
void asiApply(Sheet& sh, const Json& args) {
  const std::string mode = argText(args, "mode");
  const std::string first = argText(args, "first"), second = argText(args, "second");
  if ((mode != "1" && mode != "2") || !isAbil(first)) return;
  std::vector<std::pair<std::string, long long>> inc;
  if (mode == "2") {
    inc = {{first, 2}};
  } else {
    if (!isAbil(second)) return;
    if (first == second) return sh.toast("Choose two different abilities");
    inc = {{first, 1}, {second, 1}};
  }
  const Scores base = effAbBase(sh.rec);
  std::string over;
  for (const auto& [k, n] : inc)
    if (base[abilIndex(k)] + n > ASI_CAP) over += (over.empty() ? "" : ", ") + uppered(k);
  if (!over.empty()) return sh.toast(over + " would go above 20");

  // Read before the scores change, because offerConChange needs the old Constitution modifier to
  // compare with the new one.
  const long long con = conModNow(sh.rec);
  sh.remember("Ability Score Improvement");
  // Closed before the follow-up steps, which may open a dialog of their own that a later close
  // would shut.
  sh.closeDlg();
  Json asi = Json::object();
  for (const auto& [k, n] : inc) {
    sh.rec["abilities"][k] = base[abilIndex(k)] + n;
    asi[k] = n;
  }
  asi = cleanAsi(asi);
  Json& feats = sh.rec["feats"];
  // A missing or malformed feats entry becomes an empty list, since push_back needs an array.
  if (!feats.is_array()) feats = Json::array();
  feats.push_back(Json{{"id", uid()},
                       {"name", "Ability Score Improvement"},
                       {"category", "General"},
                       {"notes", "Level " + std::to_string(charLevel(sh.rec)) + ": " + asiText(asi)},
                       {"active", true},
                       {"src", "2024 PHB"},
                       {"asi", asi}});
  sh.commit("Ability Score Improvement");
  offerConChange(sh, con);
  // Comes after the commit, so featSlots already sees the feat just added.
  if (argText(args, "turn") == "1") nextLevelFeat(sh);
}

constexpr Action ACTIONS[] = {
    {"asi-open", [](Sheet& sh, const Json&) { asiDlg(sh); }},
    {"asi-apply", asiApply},
};

}  // namespace

// Returns true if a dialog was opened. With 1 feat taken of 3 owed it opens as "Level feat 2 of
// 3"; with 3 of 3 it does nothing.
bool nextLevelFeat(Sheet& sh) {
  const FeatSlots s = featSlots(sh.rec);
  if (s.taken >= s.owed) return false;
  asiDlg(sh, true);
  return true;
}

void asiDlg(Sheet& sh, bool inTurn) {
  std::string body =
      "<p>Take +2 to one score, or +1 to two different scores, to a maximum of 20. The increase is added to your "
      "base scores and recorded on the feat, so it can be undone.</p>";
  if (inTurn) {
    const FeatSlots s = featSlots(sh.rec);
    body += "<p class=\"note\">" +
            esc("Level feat " + std::to_string(s.taken + 1) + " of " + std::to_string(s.owed) +
                " your level has earned. Take an Ability Score Improvement here, or Cancel and choose a General "
                "feat from the feat catalogue on the Class page.") +
            "</p>";
  }
  if (charLevel(sh.rec) < 4) body += "<p class=\"note warn\">This feat needs level 4 or higher.</p>";
  body +=
      "<div class=\"fgrid\"><label class=\"fld\"><span class=\"flabel\">Increase</span><select id=\"asi-mode\">"
      "<option value=\"2\" selected>+2 to one score</option><option value=\"1\">+1 to two scores</option>"
      "</select></label>" +
      abilityChoice(sh.rec, "Ability", "asi-a", "str") +
      abilityChoice(sh.rec, "Second ability (+1 mode)", "asi-b", "con") + "</div><div class=\"row\">" +
      btn("Apply", "asi-apply",
          arg("from-mode", "asi-mode") + arg("from-first", "asi-a") + arg("from-second", "asi-b") +
              (inTurn ? arg("turn", "1") : std::string()),
          "primary") +
      btn("Cancel", "dlg-close") + "</div>";
  sh.openDlg("Ability Score Improvement", body);
}

ActionTable asiActions() { return ACTIONS; }

}  // namespace vk
