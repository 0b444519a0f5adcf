/*
 * Turns the window's choices into worksheet settings and decides whether Start may begin. Number
 * boxes go through ValueAtStart, so out-of-range text falls back to each box's initial value.
 * ChoicesAtStart applies the count box's leaving check, so when its result is captured, a count
 * that box would not keep reads 1000. Digit boxes are kept twice: once as used, emptied for
 * unticked operations, and once as shown.
 */
#include <string_view>

#include "generation/BoxLimits.h"
#include "generation/Generation.h"
#include "generation/StartRule.h"

namespace tandrel {

namespace {

// The digits of an operation that is not ticked stay empty.
DigitChoice CapturedDigits(const DigitBoxes& boxes, bool ticked) {
  DigitChoice digits;
  digits.random = ticked && boxes.random;
  const bool digitsShown = ticked && !boxes.random;
  // randomDigits is copied even when the operation is unticked or not random.
  digits.randomDigits = boxes.randomDigits;
  // Example: with multiplication unticked, first and second are 0 whatever its boxes hold.
  digits.first = digitsShown ? ReadDigitCount(boxes.first) : 0;
  digits.second = digitsShown ? ReadDigitCount(boxes.second) : 0;
  return digits;
}

DigitChoice BoxesAsShown(const DigitBoxes& boxes) {
  return {.random = boxes.random,
          .randomDigits = boxes.randomDigits,
          .first = ReadDigitCount(boxes.first),
          .second = ReadDigitCount(boxes.second)};
}

}  // namespace

WorksheetSettings CaptureSettings(const WindowChoices& choices) {
  WorksheetSettings settings;
  settings.operandCount = CountOf(choices.operands);
  settings.lowestOperand = 1;
  settings.addLimit = ValueAtStart(choices.addLimitText, kAddLimitBox);
  settings.subLimit = ValueAtStart(choices.subLimitText, kSubLimitBox);
  settings.problemCount = ValueAtStart(choices.countText, kCountBox);
  settings.perRow = ValueAtStart(choices.perRowText, kPerRowBox);

  settings.mul = CapturedDigits(choices.mul, choices.multiply);
  settings.div = CapturedDigits(choices.div, choices.divide);
  // Without division the mode falls back to Exact, while divisionChoice below keeps the list's own
  // choice.
  settings.divMode = choices.divide ? choices.division : DivisionMode::Exact;
  // Without a selected exercise form the blank mode keeps its default.
  if (choices.blank) settings.blankMode = *choices.blank;
  settings.exportKind = choices.exportKind;

  settings.add = choices.add;
  settings.subtract = choices.subtract;
  settings.multiply = choices.multiply;
  settings.divide = choices.divide;
  // Mixed operations need three numbers; the window unticks the box for two.
  settings.mixed = choices.mixed && settings.operandCount == 3;
  settings.carryMode = choices.carry;
  settings.borrowMode = choices.borrow;
  settings.divisionChoice = choices.division;
  // The boxes as the window shows them, read whether or not the operation is ticked.
  settings.mulBoxes = BoxesAsShown(choices.mul);
  settings.divBoxes = BoxesAsShown(choices.div);
  settings.vertical = choices.vertical;
  settings.renumberPerPage = choices.renumberPerPage;
  settings.answers = choices.answers;
  settings.noRepeat = choices.noRepeat;
  return settings;
}

int ReadDigitCount(std::string_view text) { return ReadBoxNumber(text); }

WindowChoices ChoicesAtStart(WindowChoices choices) {
  choices.countText = TextOnLeaving(choices.countText, kCountBox);
  if (choices.operands == Operands::Two) choices.mixed = false;
  return choices;
}

bool AnyOperation(const WindowChoices& choices) {
  return choices.add || choices.subtract || choices.multiply || choices.divide;
}

Status StartAllowed(const WindowChoices& choices) {
  if (!AnyOperation(choices)) return Failure{"无法开始：没有选择运算"};
  // Digit counts read like the other boxes, so a number outside the 16-bit range counts as 0.
  if (ReadDigitCount(choices.div.first) < ReadDigitCount(choices.div.second)) {
    // The message quotes the boxes' raw text, not the counts read from it.
    return Failure{"无法开始：被除数的位数（" + choices.div.first + "）小于除数的位数（" +
                   choices.div.second + "）"};
  }
  return Status::Ok();
}

}  // namespace tandrel
