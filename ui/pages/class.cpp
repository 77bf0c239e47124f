// The Class page in its three forms: Paladin, Gadgeteer and any other class.
#include "rules/data/gadgeteer.hpp"
#include "rules/data/paladin.hpp"
#include "ui/feats.hpp"
#include "ui/notes.hpp"
#include "ui/pages/pages.hpp"

namespace vk {

// Builds the subtitle from the typed class name, or "Other" when blank, then the level: a blank
// class at level 5 gives "Other 5". The class key, not the typed name, decides the colours and
// which subclass is looked up.
void buildClassPage(const PageCtx& ctx, PageOut& out) {
  const Json& rec = ctx.rec;
  const std::string cls = text(rec, "className");
  out.subtitle = (cls.empty() ? std::string("Other") : cls) + " " + std::to_string(ctx.derived.level);
  if (ctx.derived.cls == ClassKey::Paladin) {
    out.accent = {"#f0c46a", "#8a6a2a"};
    if (const Oath* o = findOath(text(rec, "oath"))) out.subtitle += " \u00b7 " + std::string(o->name);
  } else if (ctx.derived.cls == ClassKey::Gadgeteer) {
    out.accent = {"#6fe3a0", "#2f7a55"};
    const Json* g = get(rec, "gadg");
    // The lookup runs only when "gadg" exists, because its value is dereferenced.
    if (const GadSub* sub = g ? findGadgeteerSubclass(text(*g, "sub")) : nullptr)
      out.subtitle += " \u00b7 " + std::string(sub->name);
  }
  out.panels.push_back(customBlock(rec, "class"));
  featsPanels(ctx, out.panels);
}

ActionTable classActions() { return {}; }

}  // namespace vk
