// The Sheet's members that need the whole sheet: the current page, its panels, and the view that
// draws the strip, the rail and the page together.
#include "common/read.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/hit_points.hpp"
#include "ui/app/page_table.hpp"
#include "ui/app/strip.hpp"
#include "ui/frame/dead_magic_zone.hpp"
#include "ui/frame/panel.hpp"
#include "ui/frame/settings_dialog.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/guide.hpp"
#include "ui/rail/rail.hpp"

namespace vk {

void Sheet::goTab(std::string page) {
  tab = resolveTab(page);
  focusPage_ = true;
  render();
}

void Sheet::startGuide() { openGuide(*this); }

std::vector<std::string> Sheet::currentPanelIds() {
  tab = resolveTab(tab);
  PageOut page = buildPage(*this, derive(rec), tab);
  applyPanelOrder(rec, tab, page.panels);
  std::vector<std::string> ids;
  for (const auto& p : page.panels) ids.push_back(p.id);
  return ids;
}

std::string Sheet::view() {
  renderWanted_ = false;
  pillChanged_ = false;
  tab = resolveTab(tab);
  // A changed Tough bonus reaches current hit points before anything is drawn; no undo step.
  if (syncHpBonus(rec)) saveLocal();
  const Derived derived = derive(rec);  // once per render: the rail and the page read it
  Json v = Json::object();
  // With stubs on, a region drawn as last sent is left out: the page keeps what it has.
  auto region = [&](const char* name, std::string html) {
    if (!stubPanels) v[name] = std::move(html);
    else if (auto out = sent_.region(name, std::move(html))) v[name] = std::move(*out);
  };
  region("strip", stripView(derived, tab));
  std::string name = text(rec, "name");
  v["brand"] = name.empty() ? std::string("Crew Cadrex") : name;
  PageCtx ctx{*this, rec, derived};
  region("rail", railView(ctx));

  PageOut page = buildPage(*this, derived, tab);
  applyPanelOrder(rec, tab, page.panels);
  if (stubPanels) sent_.stubPanels(tab, page.panels);
  v["page"] = deadMagicBanner(rec) + pageView(page);
  v["tab"] = tab;

  v["dlg"] = Json{{"open", dlgOpen}, {"seq", dlgSeq_}, {"title", dlgTitle}, {"body", dlgBody}, {"top", dlgTop_}};
  dlgTop_ = false;
  v["pill"] = Json{{"kind", saveKind}, {"text", saveText}};
  v["undo"] = !undoStack.empty();
  bool writesBack = host.fileMode() != "plain";
  v["files"] = Json{{"saveAs", writesBack},
                    {"saveTip", writesBack ? "Save to this character\u2019s .json file (asks where the first time)"
                                           : "Save a .json copy of this character"}};
  v["root"] = Json{{"text", textSizeOf(rec)}, {"bg", backdropOf(rec)}};
  v["focusPage"] = focusPage_;
  focusPage_ = false;
  return toCompactText(v);
}

}  // namespace vk
