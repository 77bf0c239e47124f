/*
 * Draws the panel that identifies a character and handles its portrait. The panel is assembled
 * from small HTML builders that read the record and return strings, while the numbers come from
 * the rules engine. The class line and the subclass are worked out afresh from the record on each
 * build, so they follow the selected class. Only the two portrait actions write to the record
 * here; the other fields are bound inputs.
 */
#include "ui/pages/character/crew_id.hpp"

#include "common/text.hpp"
#include "rules/data/backgrounds.hpp"
#include "rules/data/gadgeteer.hpp"
#include "rules/data/paladin.hpp"
#include "rules/data/peoples.hpp"
#include "rules/engine/abilities.hpp"
#include "rules/engine/class_key.hpp"
#include "rules/engine/hit_points.hpp"
#include "rules/engine/picture_plan.hpp"
#include "ui/frame/html.hpp"
#include "ui/frame/picture.hpp"
#include "ui/frame/picture_reading.hpp"
#include "ui/frame/sheet.hpp"
#include "ui/parts/identity_options.hpp"

namespace vk {

namespace {

// The first character of a word, whole even when it takes several bytes.
std::string_view firstChar(std::string_view word) {
  // The length comes from the UTF-8 lead byte: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4, and plain
  // ASCII stays at 1. The word must not be empty, because its first byte is read unchecked.
  std::size_t n = 1;
  // Plain char may be signed, which would make bytes from 0x80 up negative and fail every
  // comparison below.
  const auto c = static_cast<unsigned char>(word[0]);
  if (c >= 0xF0) n = 4;
  else if (c >= 0xE0) n = 3;
  else if (c >= 0xC0) n = 2;
  // Text cut off in the middle of a character yields the bytes that are left.
  return word.substr(0, std::min(n, word.size()));
}


// With a picture, the remove button sits beside the portrait button, since HTML does not allow one
// button inside another. Without one, the initials stand in and there is nothing to remove.
std::string portraitButton(const Json& rec) {
  if (const std::string img = pictureImg(rec, "portrait"); !img.empty())
    return "<div class=\"portrait-col\"><button type=\"button\" class=\"portrait has-pic\" data-act=\"portrait\" "
           "aria-label=\"Change portrait\">" +
           img + "</button>" + btn("Remove portrait", "portrait-clear", "", "sm") + "</div>";
  return "<div class=\"portrait-col\"><button type=\"button\" class=\"portrait\" data-act=\"portrait\" "
         "aria-label=\"Add portrait\"><span class=\"initials\" aria-hidden=\"true\" data-initials=\"" +
         esc(initials(text(rec, "name"))) + "\"></span><span class=\"add\">Add portrait</span></button></div>";
}

std::string identityFields(const Json& rec) {
  std::string f = "<div class=\"fgrid\">";
  f += tField(rec, "Character name", "name");
  f += tField(rec, "Player", "player");
  f += sField(rec, "Species", "species", speciesOptions());
  f += sField(rec, "Background", "background", backgroundOptions());
  // A pair gives the stored value and then the label, so "Other (manual tracking)" is saved as
  // "Other".
  f += sField(rec, "Class", "className", {"Paladin", "Gadgeteer", {"Other", "Other (manual tracking)"}});
  f += subclassField(rec);
  // The box shows charLevel's result, the same number the class line prints, rather than the raw
  // stored text.
  f += "<label class=\"fld\"><span class=\"flabel\">Level</span><input type=\"number\" min=\"1\" max=\"20\" "
       "step=\"1\" data-bind=\"level\" value=\"" +
       std::to_string(charLevel(rec)) + "\"></label>";
  f += tField(rec, "Alignment", "alignment");
  f += sField(rec, "Crew role", "crewRole",
              {{"", "\u2014 none \u2014"}, "Captain", "Engineer", "Gunner", "Pilot", "Passenger"});
  f += nField(rec, "XP", "xp");
  return f + "</div>";
}

// A background that is empty or not in the table gives no note.
std::string backgroundNote(const Json& rec) {
  const Background* b = findBackground(text(rec, "background"));
  if (!b) return "";
  return "<p class=\"note bg-note\"><b>" + esc(b->name) + "</b> (VK p." + std::to_string(b->page) +
         ") Ability Scores: " + esc(b->abilities) + ". Origin feat: <b>" + esc(b->feat) +
         "</b>. Skill proficiencies: " + esc(b->skills) + ".</p>";
}

void portraitChoose(Sheet& sh) {
  // The record is touched only inside the callback, through the sheet handed to it, so nothing
  // changes unless a picture is delivered.
  readPicture(sh, PORTRAIT_LIMIT, [](Sheet& s, const PictureRead& pic) {
    s.remember("portrait");
    s.rec["portrait"] = pic.url;
    s.commit("portrait");
  });
}

void portraitClear(Sheet& sh) {
  sh.remember("portrait");
  sh.rec["portrait"] = nullptr;
  sh.commit("portrait");
}

constexpr Action ACTIONS[] = {
    {"portrait", [](Sheet& sh, const Json&) { portraitChoose(sh); }},
    {"portrait-clear", [](Sheet& sh, const Json&) { portraitClear(sh); }},
};

}  // namespace

// Each class keeps its subclass in a different place: "oath", "sub" inside "gadg", or "subclass".
// Only the current class's place is read, so a value left from an earlier class does not show. The
// two automated classes also need a name found in their tables.
std::string subclassName(const Json& rec) {
  switch (classKey(rec)) {
    case ClassKey::Paladin: {
      const Oath* o = findOath(text(rec, "oath"));
      return o ? std::string(o->name) : std::string();
    }
    case ClassKey::Gadgeteer: {
      const Json* g = get(rec, "gadg");
      const GadSub* s = g ? findGadgeteerSubclass(text(*g, "sub")) : nullptr;
      return s ? std::string(s->name) : std::string();
    }
    default:
      return std::string(trimmed(text(rec, "subclass")));
  }
}

// Takes "ana maria lopez" to "AM": skip spaces, take one character, skip the rest of the word, and
// stop after two words.
std::string initials(std::string_view name) {
  std::string out;
  int words = 0;
  std::size_t i = 0;
  while (i < name.size() && words < 2) {
    while (i < name.size() && isSpaceChar(name[i])) ++i;
    // Trailing spaces can use up the name, as in "Ana ". Stopping here keeps firstChar from being
    // given an empty word.
    if (i >= name.size()) break;
    out += uppered(firstChar(name.substr(i)));
    ++words;
    while (i < name.size() && !isSpaceChar(name[i])) ++i;
  }
  return out.empty() ? "?" : out;
}

std::string classLine(const Json& rec) {
  std::vector<std::string> parts;
  if (std::string s(trimmed(text(rec, "species"))); !s.empty()) parts.push_back(s);
  if (std::string c(trimmed(text(rec, "className"))); !c.empty())
    parts.push_back(c + " " + std::to_string(charLevel(rec)));
  std::string line;
  for (const auto& p : parts) line += (line.empty() ? "" : " ") + p;
  // The comma is added only after earlier text, so a subclass on its own appears without a leading
  // separator.
  if (std::string sub = subclassName(rec); !sub.empty()) line += (line.empty() ? "" : ", ") + sub;
  return line.empty() ? "Choose a species and class below" : line;
}

Panel crewIdPanel(const PageCtx& ctx) {
  const Json& rec = ctx.rec;
  const std::string name = text(rec, "name");
  std::string body;
  // The offer of the guide depends on the derived hit point maximum as well as the record.
  if (notSetUp(rec, ctx.derived.hpMax))
    body += "<div class=\"note guide-offer\"><b>A blank sheet.</b> The guide makes a playable character step by "
            "step: name, species, background, class, scores, hit points and gear, applied all at once at the end. " +
            btn("Set up", "guide-open", "", "primary") + "</div>";
  body += "<div class=\"crew-id\">" + portraitButton(rec) +
                     "<div class=\"crew-main\"><h3 class=\"crew-name\">" + esc(name.empty() ? "Unnamed" : name) +
                     "</h3><p class=\"crew-class\">" + esc(classLine(rec)) + "</p>" + identityFields(rec) +
                     "</div></div>" + backgroundNote(rec);
  PanelOpts o;
  o.w = 12;
  o.accent = true;
  o.sum = text(rec, "background");
  return panel(rec, "character", "Crew ID", body, o);
}

ActionTable portraitActions() { return ACTIONS; }

}  // namespace vk
