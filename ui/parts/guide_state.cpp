/*
 * Turns clicks and typed fields into changes to one Guide kept in the sheet's dialog state, and
 * redraws the dialog after them. openGuide fills that Guide from the record; later actions fetch
 * it through guideOf, pass their values to setChoice and end in drawGuide. drawGuide takes the
 * order of steps from guideSteps and leaves the middle of the page to the step's own function. The
 * controls built here write the same choice keys that setChoice reads, so a key must be spelt
 * alike in both places. Choices only gather in the Guide; applying them is left to
 * createCharacter.
 */
#include "ui/parts/guide_state.hpp"

#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/data/character_making.hpp"
#include "rules/data/classes.hpp"
#include "rules/engine/class_key.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/guide.hpp"

#include <algorithm>

namespace vk {

namespace {

constexpr std::string_view ROLL = "roll";  // rollStr ... rollCha: a typed score
constexpr std::string_view HP = "hp";      // hp2 ... hp20: a typed hit point roll

// "str" -> "Str", so "roll" + "Str" is the key of a typed score.
std::string capital(std::string_view k) {
  std::string out(k);
  // Works for lower-case ASCII only, which is what the ability keys are expected to be.
  if (!out.empty()) out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

// "rollStr" -> "roll-str": the attribute name the page turns back into the key.
std::string kebab(std::string_view k) {
  std::string out;
  for (char c : k) {
    // The comma joins both appends under one if, so "className" becomes "class-name". Digits pass
    // unchanged: "hp2" stays "hp2".
    if (c >= 'A' && c <= 'Z') out += '-', out += static_cast<char>(c - 'A' + 'a');
    else out += c;
  }
  return out;
}

// Removal is tried first, so a chosen entry can be dropped even when the list is full. Adding to a
// full list does nothing and reports nothing.
void toggle(std::vector<std::string>& list, std::string_view v, std::size_t limit) {
  if (auto it = std::find(list.begin(), list.end(), v); it != list.end()) list.erase(it);
  else if (list.size() < limit) list.emplace_back(v);
}

// Starts the guide from what the record already says, so opening it on an existing character does
// not begin blank. Fields not set here keep the defaults of NewCharacter.
Guide freshGuide(const Json& rec) {
  Guide g;
  NewCharacter& nc = g.nc;
  nc.name = text(rec, "name");
  nc.player = text(rec, "player");
  nc.species = text(rec, "species");
  nc.background = text(rec, "background");
  if (const Background* bg = findBackground(nc.background)) {
    const std::vector<std::string> abil = backgroundAbilities(*bg);
    // The first two abilities of the background are the starting suggestion for +2 and +1. They
    // are read without a size check, so each background must give at least two.
    nc.plus2 = abil[0];
    nc.plus1 = abil[1];
  }
  const std::string cls = text(rec, "className");
  // A name that is filled in but not in the class table counts as the player's own class. An empty
  // name does not, and then nc.className keeps its default.
  g.ownClass = !cls.empty() && !findClassInfo(cls);
  if (!cls.empty()) nc.className = cls;
  // The die size is taken from the record only for an own class.
  if (const Json* hd = get(rec, "hd"); g.ownClass && hd) nc.hitDie = wholeOf(*hd, {"size"});
  nc.level = charLevel(rec);
  nc.oath = text(rec, "oath");
  return g;
}

// Redraws even after a refusal, so the field goes back to showing what is stored and not the text
// that was turned down.
void act(Sheet& sh, std::string_view k, std::string_view v) {
  Guide* g = guideOf(sh);
  if (!g) return;
  if (std::string no = setChoice(*g, k, v); !no.empty()) sh.toast(no);
  drawGuide(sh);
}

// Moves to another step. The button also carries the typed fields of the step being left, and
// these are stored before the move so that their text is not lost.
void go(Sheet& sh, const Json& args) {
  Guide* g = guideOf(sh);
  if (!g) return;
  std::string refused;
  // "to" is the target and not a choice, so it is left out. After the first refusal no further
  // field is stored, and that first message is the one shown.
  for (const auto& [k, v] : args.items())
    if (k != "to" && refused.empty()) refused = setChoice(*g, k, textOf(v));
  if (!refused.empty()) sh.toast(refused);
  // Worked out after the fields are stored: a typed class name that matches a known class adds
  // steps to the list.
  const std::vector<GuideStep> steps = guideSteps(*g);
  const long long to = whole(argText(args, "to"));
  // A target outside the list is ignored and the guide stays where it is. A refused field does not
  // stop the move.
  if (to >= 0 && to < static_cast<long long>(steps.size())) g->step = steps[static_cast<std::size_t>(to)];
  drawGuide(sh);
}

// These names are the ones the buttons and inputs send; renaming one means changing the controls
// as well.
constexpr Action ACTIONS[] = {
    {"guide-open", [](Sheet& sh, const Json&) { openGuide(sh); }},
    {"guide-set", [](Sheet& sh, const Json& a) { act(sh, argText(a, "k"), argText(a, "value")); }},
    {"guide-go", go},
    {"guide-create", [](Sheet& sh, const Json&) { createCharacter(sh); }},
};

}  // namespace

// The open flag and title are tested first. The pointer form of any_cast then gives nullptr
// instead of throwing if the state holds another type. The result points into sh.dlgState, so it
// must not be used once that state is replaced.
Guide* guideOf(Sheet& sh) {
  if (!sh.dlgOpen || sh.dlgTitle != GUIDE_TITLE) return nullptr;
  return std::any_cast<Guide>(&sh.dlgState);
}

// Gives nine steps for a class in the table and seven otherwise. The first six never move, so a
// class change shifts only what follows the level step.
std::vector<GuideStep> guideSteps(const Guide& g) {
  std::vector<GuideStep> out{GuideStep::Who,    GuideStep::Species, GuideStep::Background,
                             GuideStep::Class,  GuideStep::Scores,  GuideStep::Level};
  if (findClassInfo(g.nc.className)) {
    out.push_back(GuideStep::Choices);
    out.push_back(GuideStep::Kit);
  }
  out.push_back(GuideStep::Review);
  return out;
}

std::string_view stepTitle(GuideStep s) {
  switch (s) {
    case GuideStep::Who: return "Name and player";
    case GuideStep::Species: return "Species";
    case GuideStep::Background: return "Background";
    case GuideStep::Class: return "Class";
    case GuideStep::Scores: return "Ability scores";
    case GuideStep::Level: return "Level and hit points";
    case GuideStep::Choices: return "Class choices";
    case GuideStep::Kit: return "Starting equipment";
    case GuideStep::Review: return "Review";
  }
  return "";
}

// One long chain of keys in which the first match wins. A key or ability name it does not know
// changes nothing and returns "", so only a bad typed number produces a message.
std::string setChoice(Guide& g, std::string_view k, std::string_view v) {
  NewCharacter& nc = g.nc;
  const std::string value(v);
  if (k == "name") nc.name = value;
  else if (k == "player") nc.player = value;
  else if (k == "species") nc.species = value;
  else if (k == "background") {
    // The old increases may not be allowed by the new background, so the split and both abilities
    // start again from its first two. An unknown background leaves them empty.
    nc.background = value;
    nc.split = BackgroundSplit::TwoOne;
    nc.plus2.clear();
    nc.plus1.clear();
    if (const Background* bg = findBackground(value)) {
      const std::vector<std::string> abil = backgroundAbilities(*bg);
      nc.plus2 = abil[0];
      nc.plus1 = abil[1];
    }
  } else if (k == "split") nc.split = v == "111" ? BackgroundSplit::OneEach : BackgroundSplit::TwoOne;
  else if (k == "plus2") nc.plus2 = value;
  else if (k == "plus1") nc.plus1 = value;
  else if (k == "class") {
    // A value outside the table switches to an own class with an empty name, to be typed under
    // "className". Skills are dropped because they were picked from the previous class's list.
    g.ownClass = !findClassInfo(v);
    nc.className = g.ownClass ? std::string() : value;
    nc.skills.clear();
  } else if (k == "className") {
    // Ignored unless an own class is in use, so text from that field cannot overwrite a class
    // picked from the table.
    if (g.ownClass) nc.className = std::string(trimmed(v));
  } else if (k == "hitDie") nc.hitDie = whole(v);
  else if (k == "method") {
    nc.method = v == "buy" ? ScoreMethod::PointBuy : v == "rolled" ? ScoreMethod::Rolled : ScoreMethod::Standard;
  } else if (k.starts_with("std.") || k.starts_with("buy.")) {
    // Both prefixes are four characters long, so one substr leaves the ability key for either.
    const int i = abilIndex(k.substr(4));
    if (i < 0) return "";
    const auto at = static_cast<std::size_t>(i);
    if (k.starts_with("std.")) {
      const long long score = whole(v);
      // A number that is not in the array is dropped without a message, since the select offers no
      // such value.
      if (score != 0 && std::find(STANDARD_ARRAY.begin(), STANDARD_ARRAY.end(), score) == STANDARD_ARRAY.end())
        return "";
      // If Constitution holds 15 and Strength is given 15, Constitution falls to 0 and Strength
      // gets it. A score of 0 skips the clearing and empties only its own ability.
      for (long long& s : nc.standard)  // each value goes to one ability: it moves here
        if (score != 0 && s == score) s = 0;
      nc.standard[at] = score;
    } else if (v == "up" && pointBuyCanRaise(nc.bought, at)) ++nc.bought[at];
    else if (v == "down" && nc.bought[at] > POINT_BUY_MIN) --nc.bought[at];
  } else if (k.starts_with(ROLL) && k.size() == ROLL.size() + 3) {
    const int i = abilIndex(lowered(k.substr(ROLL.size())));
    if (i < 0) return "";
    const auto at = static_cast<std::size_t>(i);
    if (trimmed(v).empty()) nc.rolled[at] = 0;
    else if (const auto s = rolledScore(v)) nc.rolled[at] = *s;
    else {
      // A refused entry also clears the earlier score, so the field comes back empty beside the
      // message.
      nc.rolled[at] = 0;
      return "Type a score from " + std::to_string(ROLLED_MIN) + " to " + std::to_string(ROLLED_MAX);
    }
  } else if (k == "level") nc.level = std::clamp(whole(v), 1LL, 20LL);
  else if (k == "hpMode") nc.rolledHp = v == "rolled";
  else if (k.starts_with(HP) && k.size() > HP.size() && isDigitChar(k[HP.size()])) {
    const long long level = whole(k.substr(HP.size()));
    if (level < 2 || level > 20) return "";
    const auto at = static_cast<std::size_t>(level - 2);
    // Grows the list only as far as needed and fills the gap with 0, which means no roll. For
    // "hp5" the index is 3, so the list becomes at least 4 long.
    if (nc.hpRolls.size() <= at) nc.hpRolls.resize(at + 1, 0);
    const long long die = chosenHitDie(nc);
    const long long roll = whole(v);
    // The digits at the front must make up the whole text. "7x" has one digit in two characters
    // and is refused, although it starts with a number.
    const bool number = !trimmed(v).empty() && leadingDigits(trimmed(v)).size() == trimmed(v).size();
    if (trimmed(v).empty()) nc.hpRolls[at] = 0;
    else if (number && roll >= 1 && roll <= die) nc.hpRolls[at] = roll;
    else {
      nc.hpRolls[at] = 0;
      return "Type a roll from 1 to " + std::to_string(die);
    }
  } else if (k == "skill") {
    const ClassInfo* c = findClassInfo(nc.className);
    // Needs a class from the table, because the number of skills comes from its row; for an own
    // class the click does nothing.
    if (c) toggle(nc.skills, v, static_cast<std::size_t>(c->skillChoices));
  } else if (k == "style") nc.fightingStyle = value;
  else if (k == "mastery1" || k == "mastery2") {
    // Makes both slots exist before one is written, so the second weapon can be chosen first. The
    // untouched slot stays an empty string.
    nc.masteries.resize(2);
    nc.masteries[k == "mastery1" ? 0 : 1] = value;
  } else if (k == "oath") nc.oath = value;
  else if (k == "sub") nc.subclass = value;
  else if (k == "spell") toggle(nc.prepared, v, 20);
  else if (k == "gadget") toggle(nc.gadgets, v, 20);
  else if (k == "proto") nc.prototype = value;
  else if (k == "ai") toggle(nc.aiSkills, v, 20);
  else if (k == "kit") nc.kit = value;
  return "";
}

// Lists only fields that take free typing; selects and buttons report each change at once. The
// keys must match those the step gives its inputs, because carry() turns them into element ids.
std::vector<std::string> typedFields(const Guide& g) {
  switch (g.step) {
    case GuideStep::Who: return {"name", "player"};
    case GuideStep::Class:
      if (g.ownClass) return {"className"};
      return {};
    case GuideStep::Scores: {
      std::vector<std::string> out;
      if (g.nc.method == ScoreMethod::Rolled)
        for (std::string_view a : ABILS) out.push_back(std::string(ROLL) + capital(a));
      return out;
    }
    case GuideStep::Level: {
      std::vector<std::string> out;
      // At level 4 this gives hp2, hp3 and hp4. Level 1 has no field, since it takes the die's
      // maximum.
      if (g.nc.rolledHp)
        for (long long l = 2; l <= g.nc.level; ++l) out.push_back(std::string(HP) + std::to_string(l));
      return out;
    }
    default: return {};
  }
}

// For "rollStr" the name is "from-roll-str" and the value "gd-rollStr", the id guideText and
// guideNumber give the input. The name is in kebab case because HTML does not keep capitals in
// attribute names.
std::string carry(std::string_view k) { return arg("from-" + kebab(k), "gd-" + std::string(k)); }

std::string guideText(std::string_view label, std::string_view k, std::string_view value,
                      std::string_view placeholder) {
  std::string control = "<input type=\"text\" id=\"gd-" + esc(k) + "\" data-change=\"guide-set\"" + arg("k", k) +
                        " value=\"" + esc(value) + "\"";
  if (!placeholder.empty()) control += " placeholder=\"" + esc(placeholder) + "\"";
  return "<label class=\"fld\"><span class=\"flabel\">" + esc(label) + "</span>" + control + "></label>";
}

// The min and max only guide the browser's input; text outside them can still arrive, so setChoice
// checks the range again.
std::string guideNumber(std::string_view label, std::string_view k, std::string_view value, long long min,
                        long long max) {
  return "<label class=\"fld\"><span class=\"flabel\">" + esc(label) + "</span><input type=\"number\" id=\"gd-" +
         esc(k) + "\" data-change=\"guide-set\"" + arg("k", k) + " min=\"" + std::to_string(min) + "\" max=\"" +
         std::to_string(max) + "\" value=\"" + esc(value) + "\"></label>";
}

std::string guideSelect(std::string_view label, std::string_view k, std::string_view value,
                        const std::vector<Opt>& options) {
  // Settled before any option is written, because the extra entry for an unknown value has to come
  // first. Without that entry the browser would show the first option as if it had been chosen.
  bool known = false;
  for (const Opt& o : options) known = known || o.value == value;
  std::string html = "<select data-change=\"guide-set\"" + arg("k", k) + ">";
  if (!known) html += "<option value=\"" + esc(value) + "\" selected>" + esc(value) + " (from your file)</option>";
  for (const Opt& o : options)
    html += "<option value=\"" + esc(o.value) + "\"" + (known && o.value == value ? " selected" : "") + ">" +
            esc(o.label) + "</option>";
  return "<label class=\"fld\"><span class=\"flabel\">" + esc(label) + "</span>" + html + "</select></label>";
}

// aria-pressed is written as "true" or "false" in both cases, so a screen reader announces an
// unpressed toggle too.
std::string guideButton(std::string_view label, std::string_view k, std::string_view value, bool pressed,
                        bool disabled, std::string_view title) {
  std::string attrs = arg("k", k) + arg("value", value) + " aria-pressed=\"" + (pressed ? "true" : "false") + "\"";
  if (!title.empty()) attrs += " title=\"" + esc(title) + "\"";
  if (disabled) attrs += " disabled";
  return btn(label, "guide-set", attrs, "sm");
}

// Rebuilds the whole dialog from the Guide on each call and keeps nothing from the last drawing,
// so a change to the state only needs this call to show.
void drawGuide(Sheet& sh) {
  Guide* g = guideOf(sh);
  if (!g) return;
  const std::vector<GuideStep> steps = guideSteps(*g);
  auto it = std::find(steps.begin(), steps.end(), g->step);
  if (it == steps.end()) {  // a step the class no longer has: the review follows
    g->step = GuideStep::Review;
    // The second search cannot fail, since guideSteps ends every list with Review. The index below
    // relies on that.
    it = std::find(steps.begin(), steps.end(), g->step);
  }
  const long long index = it - steps.begin();
  const long long total = static_cast<long long>(steps.size());
  // Collected once and put on each button that leaves the step: the step list, Back and Next.
  std::string carried;
  for (const std::string& k : typedFields(*g)) carried += carry(k);

  std::string body = "<nav class=\"guide-steps\" aria-label=\"Steps\">";
  for (long long i = 0; i < total; ++i) {
    const std::string title(stepTitle(steps[static_cast<std::size_t>(i)]));
    body += btn(std::to_string(i + 1) + ". " + title, "guide-go",
                arg("to", i) + carried + (i == index ? " aria-current=\"step\"" : ""), "sm ghost");
  }
  body += "</nav><h3 class=\"guide-title\">" + esc("Step " + std::to_string(index + 1) + " of " +
                                                 std::to_string(total) + ": " + std::string(stepTitle(g->step))) +
          "</h3>";

  switch (g->step) {
    case GuideStep::Who: body += whoStep(*g); break;
    case GuideStep::Species: body += speciesStep(*g); break;
    case GuideStep::Background: body += backgroundStep(*g); break;
    case GuideStep::Class: body += classStep(*g); break;
    // These three steps get a draft made anew from the record and the current choices, so their
    // figures follow the latest click.
    case GuideStep::Scores: body += scoresStep(*g, draftCharacter(sh.rec, g->nc)); break;
    case GuideStep::Level: body += levelStep(*g, draftCharacter(sh.rec, g->nc)); break;
    case GuideStep::Choices: body += choicesStep(*g, draftCharacter(sh.rec, g->nc)); break;
    case GuideStep::Kit: body += kitStep(*g); break;
    case GuideStep::Review: body += reviewStep(sh, *g); break;
  }

  body += "<div class=\"row guide-nav\">";
  if (index > 0) body += btn("Back", "guide-go", arg("to", index - 1) + carried);
  if (index + 1 < total) body += btn("Next", "guide-go", arg("to", index + 1) + carried, "primary");
  else body += btn("Create character", "guide-create", guideProblems(g->nc).empty() ? "" : " disabled", "primary");
  body += btn("Cancel", "dlg-close") + "</div>";
  if (g->step != GuideStep::Review)
    body += "<p class=\"hint\">Every step can be skipped. Nothing changes on the sheet until \u201cCreate "
            "character\u201d on the last step; closing the guide leaves the sheet as it was.</p>";
  // Must be worked out before shown is overwritten, or it would always be false. On the first
  // drawing shown is empty, which differs from any step, so that counts as new.
  const bool newStep = g->shown != g->step;
  g->shown = g->step;
  sh.updateDlg(body, newStep);
}

// The order matters: drawGuide finds the guide through guideOf, which needs the dialog open under
// this title and a Guide already in dlgState. Drawing any earlier would do nothing.
void openGuide(Sheet& sh) {
  sh.openDlg(std::string(GUIDE_TITLE), "");
  sh.dlgState = freshGuide(sh.rec);
  drawGuide(sh);
}

ActionTable guideActions() { return ACTIONS; }

}  // namespace vk
