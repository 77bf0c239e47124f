/*
 * Builds the markup of the rail beside the page, one box per function, joined by `railView` in a
 * fixed order. Boxes that apply only at times return an empty string and so vanish without moving
 * the others' order. Derived numbers such as saves and Armor Class come from `ctx.derived`, while
 * counts such as hit points left and uses spent are read from the record. Nothing here changes the
 * record: the buttons only carry action names and arguments, and of those actions this code passes
 * on just the pip row's.
 */
#include "ui/rail/rail.hpp"

#include "common/join.hpp"
#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/attacks.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/item_attacks.hpp"
#include "rules/engine/paladin_numbers.hpp"
#include "rules/engine/tracked_uses.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/conditions.hpp"
#include "ui/parts/pips.hpp"

#include <cctype>

namespace vk {

namespace {

constexpr std::size_t RAIL_ROWS = 4;  // uses and resources shown before "see At the table"

std::string n(long long v) { return std::to_string(v); }

// The box also stays above 0 hit points while a success or failure is still counted, so the marks
// can be seen and reset.
std::string deathBox(const Json& rec, const Derived& d) {
  const long long cur = hpCur(rec), s = deathCount(rec, "s"), f = deathCount(rec, "f");
  if ((cur > 0 && s == 0 && f == 0) || notSetUp(rec, d.hpMax)) return {};
  // Death is tested before stability, and it offers Undo in place of the marks and Reset.
  if (isDead(rec))
    return railBox("Death saves", "<span class=\"big bad\">Dead</span>", btn("Undo", "undo", "", "sm ghost"), "alert");
  if (isStable(rec)) return railBox("Death saves", "<span class=\"big ok\">Stable</span>", "", "alert");
  auto marks = [](long long count, const char* on, const char* cls) {
    std::string html;
    // Three places are drawn whatever the count: 2 gives two marks and one dot, and more than 3
    // still gives three marks.
    for (long long i = 0; i < 3; ++i)
      html += i < count ? "<i class=\"mark " + std::string(cls) + "\">" + on + "</i>"
                        : std::string("<i class=\"mark\">\u00b7</i>");
    return html;
  };
  const std::string content =
      "<div class=\"rrow death\"><span>" + marks(s, "\u2713", "ok") +
      btn("+", "death-adj", arg("field", "s") + arg("step", 1) + " aria-label=\"Mark a success\"", "sm") +
      "</span><span>" + marks(f, "\u2715", "bad") +
      btn("+", "death-adj", arg("field", "f") + arg("step", 1) + " aria-label=\"Mark a failure\"", "sm") +
      "</span></div>";
  return railBox("Death saves", content, btn("Reset", "death-reset", "", "sm ghost"), "alert");
}

std::string exhaustionBox(const Json& rec, const Derived& d) {
  const long long x = exhaustion(rec);
  if (x == 0) return {};
  // The penalty to rolls comes from `d.exhPen`, but the Speed loss is worked out here: level 2
  // shows 10 ft.
  return railBox("Exhaustion",
                 "<span class=\"big bad\">" + n(x) + "</span> " +
                     esc(sMod(d.exhPen) + " every D20 Test \u00b7 \u2212" + n(5 * x) + " ft"),
                 "", "alert");
}

// A sheet nobody has made yet: the guide that makes the character, and Edit for a maximum typed in.
std::string notSetUpBox() {
  return railBox("Hit points \u00b7 not set up",
                 "<div class=\"rrow\"><span class=\"faint\">No character yet.</span>" +
                     btn("Set up", "guide-open", " title=\"Make the character step by step\"", "sm primary") +
                     "</div>",
                 btn("Edit", "hp-dlg", "", "sm ghost"), "hp");
}

std::string hpBox(const Json& rec, const Derived& d) {
  // Comes before the bar and the title, which would otherwise show a character nobody has made as
  // dying.
  if (notSetUp(rec, d.hpMax)) return notSetUpBox();
  const long long cur = hpCur(rec), max = d.hpMax, temp = hpTemp(rec);
  // A maximum of 0 gives ratio 0 instead of a division by zero.
  const double ratio = max > 0 ? static_cast<double>(cur) / static_cast<double>(max) : 0;
  std::string line = "<div class=\"rrow\"><span class=\"hp-now" + std::string(cur == 0 ? " down" : "") +
                     "\"><span class=\"hp-cur\">" + n(cur) + "</span><span class=\"of\"> / " + n(max) +
                     "</span></span>";
  if (temp != 0) line += "<span class=\"badge\">+" + n(temp) + "</span>";
  // Half counts as Bloodied: 10 of 20 shows the badge and 11 does not. At 0 the badge gives way to
  // the title's dying, stable or dead.
  if (cur > 0 && ratio <= 0.5) line += "<span class=\"badge warn\">Bloodied</span>";
  // One action serves all four buttons; the sign of `v` tells damage from healing.
  line += "<span class=\"quick\">" + btn("\u22125", "quick", arg("v", -5) + " title=\"5 damage\"", "sm") +
          btn("\u22121", "quick", arg("v", -1) + " title=\"1 damage\"", "sm") +
          btn("+1", "quick", arg("v", 1) + " title=\"Heal 1\"", "sm") +
          btn("+5", "quick", arg("v", 5) + " title=\"Heal 5\"", "sm") + "</span></div>";
  // Tests 0 first, since a ratio of 0 would also pass the test for amber.
  const char* tone = cur == 0 ? "bad" : ratio <= 0.5 ? "amber" : "good";
  line += bar(static_cast<double>(cur), static_cast<double>(max), tone);
  // At 0 the character is dying until the death saves end the count: stable, or dead.
  const char* title = cur > 0           ? "Hit points"
                      : isDead(rec)     ? "Hit points \u00b7 dead"
                      : isStable(rec)   ? "Hit points \u00b7 stable"
                                        : "Hit points \u00b7 dying";
  return railBox(title, line, btn("Edit", "hp-dlg", "", "sm ghost"),
                 "hp");
}

std::string concBox(const Json& rec, const Derived& d) {
  if (!concentrating(rec)) return railBox("Concentration", "<span class=\"faint\">Not concentrating</span>");
  // Read only once `concentrating` has said yes: on a const record, indexing a missing key is not
  // allowed.
  const std::string spell = text(rec["conc"], "spell");
  // The saves stand in the order of `ABILS`, where index 2 is Constitution.
  return railBox("Concentrating",
                 "<div class=\"rrow\"><span class=\"ell hi\">" + esc(spell) +
                     "</span><span title=\"Constitution save: DC 10, or half the damage taken if that is higher\">"
                     "CON " +
                     esc(sMod(d.saves[2])) + "</span>" + btn("End", "conc-end", "", "sm") + "</div>",
                 "", "conc");
}

// The marked conditions, and what no number shows: that the character can't act.
std::string conditionsBox(const Json& rec, const Derived& d) {
  return railBox("Conditions", conditionChips(rec) + actionsLine(d.cond), addConditionButton("sm ghost"), "conds");
}

// A cell a condition touches says so: "dis" beside an Initiative rolled with Disadvantage, and why
// the Speed is 0.
std::string defenceRow(const Derived& d) {
  // The value and the reason are escaped, but `extra` goes in as markup, so it must not hold text
  // from the record. An empty `why` leaves the tooltip out.
  auto cell = [](std::string_view label, const std::string& value, const std::string& extra = "",
                 const std::string& why = "") {
    return "<div class=\"rcell\"" + (why.empty() ? std::string() : " title=\"" + esc(why) + "\"") +
           "><span class=\"rlab\">" + std::string(label) + "</span><b>" + esc(value) + "</b>" + extra + "</div>";
  };
  const std::string initDis = d.cond.checkDis.empty() ? "" : "<small class=\"dis\">dis</small>";
  return "<div class=\"rdef\">" + cell("AC", n(d.ac)) +
         cell("Init", sMod(d.initiative), initDis,
              d.cond.checkDis.empty() ? "" : "Disadvantage: " + joinText(d.cond.checkDis, ", ")) +
         cell("Speed", n(d.speed), "", d.cond.speedZero.empty() ? "" : "Speed 0: " + joinText(d.cond.speedZero, ", ")) +
         "</div>";
}

std::string savesBox(const Json& rec, const Derived& d) {
  std::string grid = "<div class=\"rsaves\">";
  // Automatic failure is one list for the whole character, yet it touches only the Strength and
  // Dexterity cells; the other four keep their numbers.
  const bool fails = !d.cond.autoFail.empty();
  for (std::size_t i = 0; i < ABILS.size(); ++i) {
    // Strength and Dexterity saves that automatically fail show no number to add.
    const bool fail = fails && (ABILS[i] == "str" || ABILS[i] == "dex");
    // Disadvantage is kept per ability, and it is not shown on a save that fails anyway.
    const bool dis = !d.cond.saveDis[i].empty();
    grid += "<span class=\"ab-" + std::string(ABILS[i]) + (fail ? " fail" : "") + "\">" + uppered(ABILS[i]) + " <b>" +
            (fail ? std::string("fail") : esc(sMod(d.saves[i]))) + "</b>" +
            (dis && !fail ? "<small class=\"dis\">dis</small>" : "") + "</span>";
  }
  grid += "</div>" + saveLines(d.cond);
  if (const std::vector<Rider> riders = saveRiders(rec); !riders.empty()) {
    std::string sources;
    // The isolated names are joined outside `esc`, because they go into the page as they are.
    for (const Rider& r : riders) sources += (sources.empty() ? "" : ", ") + isolated(r.source);
    grid += "<div class=\"hint\">" + esc(riderText(riders) + " from ") + sources + "</div>";
  }
  return railBox("Saving throws", grid, "<span class=\"faint\">prof " + esc(sMod(d.pb)) + "</span>");
}

std::string paladinBoxes(const Json& rec) {
  std::string html;
  std::string slots;
  // Levels without slots are left out, and with none at all the whole box is missing.
  for (int l = 1; l <= 5; ++l) {
    const long long max = slotMax(rec, l);
    if (max <= 0) continue;
    // `pips` takes the number at this path as slots spent, so 1 stored of 4 draws three filled
    // pips.
    slots += "<div class=\"rrow\"><span class=\"ord\">" + ord(l) + "</span>" +
             pips(rec, "slots." + std::to_string(l), max, {.magenta = true}) + "<span>" + n(slotLeft(rec, l)) + "/" +
             n(max) + "</span></div>";
  }
  if (!slots.empty()) html += railBox("Spell slots", slots);

  const long long left = lohLeft(rec), max = lohMax(rec);
  std::string loh = "<div class=\"rrow\"><span><span class=\"mid\">" + n(left) + "</span> / " + n(max) +
                    "</span></div>" + bar(static_cast<double>(left), static_cast<double>(max), "amber");
  // The pips and the Use button work on the same count, `used.cd`; the row is left out when there
  // are no uses to have.
  if (const long long cd = cdMax(rec); cd > 0)
    loh += "<div class=\"rrow\"><span>Channel div.</span>" + pips(rec, "used.cd", cd, {.magenta = true}) +
           btn("Use", "cd-use", "", "sm") + "</div>";
  // The quick button is off below 5 so that it takes the full 5 or nothing; `lohSpend` itself
  // would take a smaller remainder.
  html += railBox("Lay on hands", loh,
                  btn("\u22125", "loh-quick", arg("v", 5) + (left < 5 ? " disabled" : ""), "sm") +
                      btn("Edit", "loh-dlg", "", "sm ghost"));
  return html;
}

std::string gadgetBoxes(const Json& rec, const Derived& d) {
  std::string html;
  std::string right;
  if (d.overcharge > 0) right = "<span class=\"faint\">overcharge +" + n(d.overcharge) + "</span>";
  // A missing save DC is shown as 0.
  html += railBox("Gadgets", "<span class=\"mid\">" + n(d.gadDC.value_or(0)) + "</span> save DC", right);
  // Class uses come before gadgets, the order in which `gresUse` looks up an id.
  std::vector<TrackedUse> uses = classResDefs(rec);
  for (TrackedUse& u : gadgetResDefs(rec)) uses.push_back(std::move(u));
  std::string rows;
  std::size_t shown = 0;
  for (const TrackedUse& u : uses) {
    // A use with no maximum is passed over without taking one of the places, so four usable rows
    // can still appear after it.
    if (u.max <= 0 || shown == RAIL_ROWS) continue;
    ++shown;
    const long long left = resLeft(rec, u);
    // A use that has run out keeps its row with the button disabled, so the rows don't shift as
    // uses are spent.
    rows += "<div class=\"rrow\"><span class=\"ell\">" + esc(u.name) + "</span><span>" + n(left) + "/" + n(u.max) +
            "</span>" + btn("Use", "gres-use", arg("id", u.id) + (left <= 0 ? " disabled" : ""), "sm") + "</div>";
  }
  if (!rows.empty()) html += railBox("Uses", rows);
  return html;
}

std::string resourcesBox(const Json& rec) {
  const Json* list = get(rec, "resources");
  if (!list || !list->is_array() || list->empty()) return {};
  std::string rows;
  // Here the limit counts list entries as they come, so only the first four are ever shown.
  for (std::size_t i = 0; i < list->size() && i < RAIL_ROWS; ++i) {
    const Json& r = (*list)[i];
    rows += "<div class=\"rrow\"><span class=\"ell\">" + esc(text(r, "name")) + "</span><span>" +
            n(wholeOf(r, {"cur"})) + "/" + n(wholeOf(r, {"max"})) + "</span></div>";
  }
  return railBox("Resources", rows);
}

// The first three attacks that can be used now, in list order; each row opens its breakdown.
std::string attacksBox(const PageCtx& ctx) {
  const Json* list = get(ctx.rec, "attacks");
  std::string rows;
  bool shownAny = false;
  if (list && list->is_array() && !list->empty()) {
    // Reached only when there are attacks; `derived.atk` must be set by then, as it is
    // dereferenced unchecked.
    const AttackBasis& ab = *ctx.derived.atk;
    int shown = 0;
    // `i` walks the whole list while `shown` counts only live attacks, so attacks that can't be
    // used take no place.
    for (std::size_t i = 0; i < list->size() && shown < 3; ++i) {
      const Json& a = (*list)[i];
      if (!attackLive(*ab.basis.items, a).live) continue;
      ++shown;
      shownAny = true;
      const std::string name = text(a, "name");
      // The button carries the attack's place in the record, not its row: if entry 0 is not live,
      // the first row has index 1.
      rows += "<div class=\"ratk\" role=\"button\" tabindex=\"0\" data-act=\"atk-why\"" +
              arg("i", static_cast<long long>(i)) + " title=\"What makes up this number?\"><span class=\"ell\">" +
              esc(name.empty() ? "Attack" : name) + "</span><b class=\"acc\">" + esc(sMod(atkToHit(ab, a))) +
              "</b><small>" + esc(dmgString(ab, a)) + "</small></div>";
    }
  }
  // The bonus dice are named only when there is an attack to add them to.
  if (rows.empty()) rows = "<span class=\"faint\">None ready \u2014 see At the table.</span>";
  else if (const std::vector<Rider> riders = atkRiders(ctx.rec); !riders.empty()) {
    std::string sources;
    for (const Rider& r : riders) sources += (sources.empty() ? "" : ", ") + isolated(r.source);
    rows += "<div class=\"hint\">" + esc(riderText(riders) + " to hit from ") + sources + "</div>";
  }
  // `rows` can't tell any more whether an attack was listed, as the placeholder may have filled
  // it, hence the separate flag.
  if (shownAny) rows += attackDisLine(ctx.derived.cond);
  std::string right;
  if (const long long k = attacksPerAction(ctx.derived); k > 1)
    right = "<span class=\"faint\" title=\"Extra Attack: " + std::to_string(k) +
            " attacks each time you take the Attack action\">\u00d7" + std::to_string(k) + " per Attack</span>";
  return railBox("Attacks", rows, right);
}

std::string effectsBox(const Json& rec) {
  std::string chips;
  for (const LiveEntry& e : activeFx(rec))
    chips += "<span class=\"chip\" title=\"" + esc(fxSummary(*e.fields)) + "\">" + esc(e.name) + "</span>";
  // The box is drawn even with no effects, which keeps its button for adding one in reach.
  if (chips.empty()) chips = "<span class=\"faint\">None active</span>";
  return railBox("Effects", "<div class=\"chips\">" + chips + "</div>",
                 btn("+", "fx-new", " aria-label=\"Add an effect\" title=\"Add a manual effect\"", "sm ghost"));
}

}  // namespace

// `content` and `right` go in as markup, so callers escape their own text; only the label is
// escaped here. The label also makes the `data-key`, so boxes need different labels, and a
// changing title such as the hit points' changes the key with it.
std::string railBox(std::string_view label, const std::string& content, const std::string& right,
                    std::string_view cls) {
  return "<section class=\"rbox" + (cls.empty() ? std::string() : " " + std::string(cls)) + "\" data-key=\"rb-" +
         esc(label) + "\"><div class=\"rlab\"><span>" + esc(label) + "</span>" + right + "</div>" + content + "</section>";
}

// A class other than `Other` has 1 attack at level 4 and 2 from level 5 on.
long long attacksPerAction(const Derived& d) { return d.cls != ClassKey::Other && d.level >= 5 ? 2 : 1; }

std::string railView(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const Derived& d = ctx.derived;
  std::string html =
      deathBox(rec, d) + exhaustionBox(rec, d) + hpBox(rec, d) + concBox(rec, d) + conditionsBox(rec, d) +
      defenceRow(d) + savesBox(rec, d);
  // Class and gadgets are tested separately, so a record for which both hold shows both groups.
  if (d.cls == ClassKey::Paladin) html += paladinBoxes(rec);
  if (d.gadgets) html += gadgetBoxes(rec, d);
  html += resourcesBox(rec);
  html += attacksBox(ctx);
  html += effectsBox(rec);
  return html;
}

// The remaining buttons rely on other tables, such as `poolActions` for `cd-use` and `gres-use`.
ActionTable railActions() { return pipActions(); }

}  // namespace vk
