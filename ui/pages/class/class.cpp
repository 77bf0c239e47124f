// The Class page in its three forms: Paladin, Gadgeteer and any other class.
#include "ui/pages/class/class.hpp"

#include "rules/data/gadgeteer.hpp"
#include "rules/engine/gadgeteer_numbers.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/notes.hpp"
#include "ui/pages/class/ancestry_panels.hpp"
#include "ui/pages/class/class_basics.hpp"
#include "ui/pages/class/class_tricks.hpp"
#include "ui/pages/class/feats.hpp"
#include "ui/pages/class/gadgeteer_class.hpp"
#include "ui/pages/class/level_step.hpp"
#include "ui/pages/class/paladin_class.hpp"

#include <vector>

namespace vk {

namespace {

// The manual page's note: what the sheet automates and where another class keeps its features.
constexpr const char* MANUAL_NOTE =
    "<p class=\"note warn\"><b>Manual class.</b> The sheet automates the 2024 Paladin (Gamma Knight and Sun oaths) "
    "and the setting's Gadgeteer. Track this class's features as custom resources on the At the table page and its "
    "numeric bonuses as manual effects; its data is left untouched. Setting Class on the Character page to Paladin or "
    "Gadgeteer switches to the automated rules.</p>";

}  // namespace

// The derived class key picks one of three branches, each of which sets the subtitle and adds its
// own panels. The species, feats and custom panels then follow in that order for every class.
void buildClassPage(const PageCtx& ctx, PageOut& out) {
  const Json& rec = ctx.rec;
  const std::string level = std::to_string(ctx.derived.level);
  if (ctx.derived.cls == ClassKey::Paladin) {
    out.accent = {"#f0c46a", "#8a6a2a"};
    // The oath's name is used without a check, unlike the Gadgeteer's subclass below, which may be
    // null and is then left off.
    out.subtitle = "Paladin " + level + " \u00b7 " + std::string(oath(rec).name);
    paladinPanels(ctx, out.panels);
  } else if (ctx.derived.cls == ClassKey::Gadgeteer) {
    out.accent = {"#6fe3a0", "#2f7a55"};
    out.subtitle = "Gadgeteer " + level;
    if (const GadSub* sub = gadSub(rec)) out.subtitle += " \u00b7 " + std::string(sub->name);
    gadgeteerPanels(ctx, out.panels);
  } else {
    // The typed name is kept for the subtitle, so an unautomated class still shows as itself; a
    // blank one shows as "Other".
    const std::string cls = text(rec, "className");
    out.subtitle = (cls.empty() ? std::string("Other") : cls) + " " + level;
    // Appended, so any lead text already in the output stays in front.
    out.lead += MANUAL_NOTE;
    out.panels.push_back(levelPanel(ctx));
  }
  speciesPanels(ctx, out.panels);
  featsPanels(ctx, out.panels);
  out.panels.push_back(customBlock(rec, "class"));
}

namespace {
// Copies four action tables into one vector during static initialisation. classActions must
// therefore not be called from another file's static initialiser, which could run before this one.
// The vector is const and lives as long as the program, so the returned table stays usable.
const std::vector<Action> ACTIONS = [] {
  std::vector<Action> all;
  for (ActionTable t : {classBasicsActions(), classTrickActions(), featActions(), levelStepActions()}) all.insert(all.end(), t.begin(), t.end());
  return all;
}();
}  // namespace

ActionTable classActions() { return ACTIONS; }

}  // namespace vk
