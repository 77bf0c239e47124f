// The guide's last step: every change listed, then "Create character", which makes the character
// as one undo step.
#include "ui/frame/sheet.hpp"
#include "ui/parts/asi_dialog.hpp"
#include "ui/parts/guide_state.hpp"
#include "ui/parts/rest_dialog.hpp"

namespace vk {

std::string reviewStep(const Sheet& sh, const Guide& g) {
  Json draft = sh.rec;
  std::string body = "<p class=\"hint\">Nothing is applied until you press \u201cCreate character\u201d.</p>" +
                     changeRows(makeCharacter(draft, g.nc));
  for (const std::string& p : guideProblems(g.nc)) body += "<p class=\"note warn\">" + esc(p) + ".</p>";
  return body;
}

void createCharacter(Sheet& sh) {
  Guide* g = guideOf(sh);
  if (!g) return;
  if (const std::vector<std::string> problems = guideProblems(g->nc); !problems.empty()) {
    sh.toast(problems.front());
    return;
  }
  const NewCharacter nc = g->nc;
  sh.remember("new character");
  makeCharacter(sh.rec, nc);
  sh.closeDlg();
  sh.commit("new character");
  nextLevelFeat(sh);  // from level 4, each level feat earned, in turn
}

}  // namespace vk
