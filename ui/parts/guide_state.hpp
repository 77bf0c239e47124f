#pragma once
// Inside the New character guide: its state between clicks, its steps, the controls the steps draw
// and each step's drawing (guide_who, guide_numbers, guide_class, guide_apply).
#include "rules/engine/new_character.hpp"
#include "ui/frame/html.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class Sheet;

inline constexpr std::string_view GUIDE_TITLE = "New character";

enum class GuideStep { Who, Species, Background, Class, Scores, Level, Choices, Kit, Review };

struct Guide {
  NewCharacter nc;
  GuideStep step = GuideStep::Who;
  bool ownClass = false;  // a class the player names instead of Paladin or Gadgeteer
  std::optional<GuideStep> shown;  // the step last drawn: a new one starts at the top
};

// The guide of the open dialog; nullptr when the open dialog is not the guide.
Guide* guideOf(Sheet& sh);
// The steps for these choices, in order: class choices and starting equipment only for the two
// classes the sheet knows.
std::vector<GuideStep> guideSteps(const Guide& g);
std::string_view stepTitle(GuideStep s);
// Draws the guide's dialog on its current step.
void drawGuide(Sheet& sh);

// Takes one choice as a control sent it (`k` the choice, `v` its value); a value that is no choice
// (a typed score of 0, 31 or text) is refused with the toast it returns, else "".
std::string setChoice(Guide& g, std::string_view k, std::string_view v);

// Controls that hand the guide a choice when changed (`guide-set`, the choice in `k`). A typed field
// has the id "gd-{k}", so the step's Back and Next carry its text too (see carry()).
std::string guideText(std::string_view label, std::string_view k, std::string_view value,
                      std::string_view placeholder = "");
std::string guideNumber(std::string_view label, std::string_view k, std::string_view value, long long min,
                        long long max);
// A stored value that is not among the options stays first, marked "(from your file)".
std::string guideSelect(std::string_view label, std::string_view k, std::string_view value,
                        const std::vector<Opt>& options);
// A button that sets a choice; pressed shows it chosen.
std::string guideButton(std::string_view label, std::string_view k, std::string_view value, bool pressed,
                        bool disabled = false, std::string_view title = "");
// The attribute that makes a button carry the typed field of choice k.
std::string carry(std::string_view k);

// The steps' drawings. `draft` is the record as the choices so far would make it.
std::string whoStep(const Guide& g);
std::string speciesStep(const Guide& g);
std::string backgroundStep(const Guide& g);
std::string classStep(const Guide& g);
std::string scoresStep(const Guide& g, const Json& draft);
std::string levelStep(const Guide& g, const Json& draft);
std::string choicesStep(const Guide& g, const Json& draft);
std::string kitStep(const Guide& g);
std::string reviewStep(const Sheet& sh, const Guide& g);
// The typed fields of a step (their choices' keys), carried by Back and Next.
std::vector<std::string> typedFields(const Guide& g);

// guide-create: makes the character as one undo step "new character".
void createCharacter(Sheet& sh);

}  // namespace vk
