#include <cstdint>
#include <limits>
#include <string_view>

#include "generation/BoxLimits.h"
#include "generation/Generation.h"
#include "generation/NumberText.h"

namespace tandrel {

namespace {

// A box's number as a 16-bit integer; values beyond that range count as 0.
int ReadBoxNumber(std::string_view text) {
  const std::int64_t value = RoundHalfEven(ReadNumber(text));
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    return 0;
  }
  return static_cast<int>(value);
}

// Values out of the box's range take the box's start-up value; so do negative ones, which the
// window never lets through.
int ReadBoxWithFallback(std::string_view text, const BoxLimit& limit) {
  const int value = ReadBoxNumber(text);
  return value < kLowestBoxValue || value > limit.highest ? limit.initial : value;
}

// The digits of an operation that is not ticked stay empty.
DigitChoice CapturedDigits(const DigitBoxes& boxes, bool ticked) {
  DigitChoice digits;
  digits.random = ticked && boxes.random;
  const bool digitsShown = ticked && !boxes.random;
  digits.randomDigits = boxes.randomDigits;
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
  settings.addLimit = ReadBoxWithFallback(choices.addLimitText, kAddLimitBox);
  settings.subLimit = ReadBoxWithFallback(choices.subLimitText, kSubLimitBox);
  settings.problemCount = ReadBoxWithFallback(choices.countText, kCountBox);
  settings.perRow = ReadBoxWithFallback(choices.perRowText, kPerRowBox);

  settings.mul = CapturedDigits(choices.mul, choices.multiply);
  settings.div = CapturedDigits(choices.div, choices.divide);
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
  settings.mulBoxes = BoxesAsShown(choices.mul);
  settings.divBoxes = BoxesAsShown(choices.div);
  settings.vertical = choices.vertical;
  settings.renumberPerPage = choices.renumberPerPage;
  settings.answers = choices.answers;
  settings.noRepeat = choices.noRepeat;
  return settings;
}

int ReadDigitCount(std::string_view text) { return ReadBoxNumber(text); }

}  // namespace tandrel
