/*
 * Builds the description of a run from its settings and carries out the Start checks, sending each
 * refusal or question through the Dialogs object. DescribeAndCheck collects the sign and phrase of
 * each ticked operation. It refuses a dividend with fewer digits than its divisor, digit counts
 * outside 1 to 9, and a three-factor product beyond 64 bits. For mixed exercises it then runs
 * MixedChecksPass, which may ask the user and strip a limit from a phrase. The joined phrases
 * follow the operand count, and the blank mode's caption ends the text.
 */
#include "generation/Description.h"

#include <cmath>
#include <cstdint>

#include "generation/Captions.h"
#include "generation/Generation.h"
#include "generation/IntegerMath.h"
#include "generation/NumberText.h"

namespace tandrel {

ExportKind ExportKindOf(int exportIndex) {
  // Index 1, and any index other than 0, 2 and 3, gives a workbook.
  if (exportIndex == 0) return ExportKind::Text;
  if (exportIndex == 2) return ExportKind::Pdf;
  if (exportIndex == 3) return ExportKind::Docx;
  return ExportKind::Workbook;
}

namespace {

constexpr std::string_view kListComma = "、";
constexpr int kLargestDigitCount = 9;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

void Refuse(Dialogs& dialogs, std::string_view text) {
  dialogs.Show({MessageIcon::Critical, std::string(kErrorTitle), std::string(text)});
}

bool Confirm(Dialogs& dialogs, std::string_view text) {
  return dialogs.Ask({MessageIcon::Question, std::string(kQuestionTitle), std::string(text)});
}

struct Phrases {
  std::string add, subtract, multiply, divide;
};

std::string AdditionPhrase(const WorksheetSettings& settings) {
  std::string phrase = std::string(kAdditionCaption) + "(";
  // One-digit addition names no limit, giving just "加法(一位数加法)".
  if (settings.carryMode != CarryMode::OneDigit) phrase += Digits(settings.addLimit) + "以内";
  return phrase + CarryCaption(static_cast<int>(settings.carryMode)) + ")";
}

std::string SubtractionPhrase(const WorksheetSettings& settings) {
  return std::string(kSubtractionCaption) + "(" + Digits(settings.subLimit) + "以内" +
         BorrowCaption(static_cast<int>(settings.borrowMode)) + ")";
}

std::string MultiplicationPhrase(const WorksheetSettings& settings) {
  std::string phrase = std::string(kMultiplicationCaption) + "(";
  if (settings.mul.random) {
    phrase += MulRandomCaption(settings.mul.randomDigits);
  } else {
    phrase += Digits(settings.mul.first) + "位数乘以" + Digits(settings.mul.second) + "位数";
  }
  return phrase + ")";
}

std::string DivisionPhrase(const WorksheetSettings& settings) {
  std::string phrase = std::string(kDivisionCaption) + "(";
  if (settings.div.random) {
    phrase += DivRandomCaption(settings.div.randomDigits);
  } else {
    phrase += Digits(settings.div.first) + "位数除以" + Digits(settings.div.second) + "位数";
  }
  // A random kind of division goes without saying.
  if (settings.divMode != DivisionMode::Either) {
    phrase += ',';
    phrase += DivisionModeCaption(settings.divMode);
  }
  return phrase + ")";
}

bool IsDigitCount(int digits) { return digits >= 1 && digits <= kLargestDigitCount; }

// Digit counts beyond 9 leave the 64-bit range, and 0 leaves no number to draw.
bool DigitCountsUsable(const WorksheetSettings& settings) {
  if (settings.multiply) {
    if (settings.mul.random
            ? !IsDigitCount(settings.mul.randomDigits)
            : !IsDigitCount(settings.mul.first) || !IsDigitCount(settings.mul.second)) {
      return false;
    }
  }
  if (settings.divide) {
    if (settings.div.random
            ? !IsDigitCount(settings.div.randomDigits)
            : !IsDigitCount(settings.div.first) || !IsDigitCount(settings.div.second)) {
      return false;
    }
  }
  return true;
}

// Three numbers with "×" may multiply three factors; the largest product must fit 64 bits.
std::optional<std::string> ProductRefusal(const WorksheetSettings& settings) {
  if (!settings.multiply || settings.operandCount != 3) return std::nullopt;
  const int first = settings.mul.random ? settings.mul.randomDigits : settings.mul.first;
  const int other = settings.mul.random ? settings.mul.randomDigits : settings.mul.second;
  // The largest first factor is multiplied twice by the largest factor of `other` digits; once a
  // product overflows, `largest` stays empty and the refusal follows. Example: 9 digits each give
  // about 10²⁷, well past the 64-bit limit of about 9.2×10¹⁸, while 6 digits each stay under 10¹⁸.
  std::optional<std::int64_t> largest = PowerOfTen(first) - 1;
  for (int digits : {other, other}) {
    if (largest) largest = CheckedMultiply(*largest, PowerOfTen(digits) - 1);
  }
  if (largest) return std::nullopt;
  return ProductTooLargeText(first, other, other);
}

// Example: with limit 20, "加法(20以内有进位加法)" becomes "加法(有进位加法)".
void RemoveLimit(std::string& phrase, int limit) { ReplaceAll(phrase, Digits(limit) + "以内", ""); }

// Checks 2 to 6 of mixed exercises. False when the Start sequence ends.
bool MixedChecksPass(const WindowChoices& choices, const WorksheetSettings& settings,
                     std::size_t signCount, Phrases& phrases, Dialogs& dialogs) {
  if (signCount < 2) {
    Refuse(dialogs, kMixedNeedsTwoText);
    return false;
  }
  // Only exact division may join mixed exercises.
  if (settings.divide && settings.divMode != DivisionMode::Exact) {
    Refuse(dialogs, kMixedRemainderText);
    return false;
  }
  const bool withProducts = settings.multiply || settings.divide;
  if (settings.add && withProducts) {
    // The question quotes the box's own number, not the captured limit, so a box reading 30 asks
    // about " 30".
    const double limitBox = ReadNumber(choices.addLimitText);
    if (limitBox < 50) {
      if (!Confirm(dialogs, MixedAdditionQuestion(limitBox))) return false;
      // Going on drops the limit part from the addition phrase.
      RemoveLimit(phrases.add, settings.addLimit);
    }
  }
  // Subtraction asks its question when its box number is below 20.
  if (settings.subtract && withProducts && ReadNumber(choices.subLimitText) < 20) {
    if (!Confirm(dialogs, kMixedSubtractionText)) return false;
    RemoveLimit(phrases.subtract, settings.subLimit);
  }
  if (!settings.add && !settings.subtract && settings.multiply && settings.divide &&
      settings.mul.first * settings.mul.second < settings.div.second) {
    Refuse(dialogs, kMixedDigitsText);
    return false;
  }
  return true;
}

std::string JoinPhrases(const Phrases& phrases) {
  std::string joined;
  // Each non-empty phrase gets a trailing comma; when division has no phrase, the last comma is
  // cut below.
  for (const std::string* phrase : {&phrases.add, &phrases.subtract, &phrases.multiply}) {
    if (!phrase->empty()) joined += *phrase + std::string(kListComma);
  }
  joined += phrases.divide;
  if (joined.ends_with(kListComma)) joined.resize(joined.size() - kListComma.size());
  return joined;
}

}  // namespace

std::string SignedNumberText(double value) {
  std::string text;
  // Whole numbers below 10¹⁵ in size print as plain digits; others, such as 2.5 or infinity, go
  // through ShortestText.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    text = Digits(static_cast<std::int64_t>(value));
  } else {
    text = ShortestText(value);
  }
  // A number at or above zero gets a leading space: 30 gives " 30", while -5 gives "-5".
  return value >= 0 ? " " + text : text;
}

std::string MixedAdditionQuestion(double limitBoxNumber) {
  return "参与混合运算时，被加数或加数将在" + SignedNumberText(limitBoxNumber) +
         "内产生，是否继续？";
}

std::string ProductTooLargeText(int digits1, int digits2, int digits3) {
  return "三个数相乘（" + Digits(digits1) + "位数×" + Digits(digits2) + "位数×" + Digits(digits3) +
         "位数）的积超出计算范围，请减少位数...！";
}

std::optional<RunDescription> DescribeAndCheck(const WindowChoices& choices,
                                               const WorksheetSettings& settings,
                                               Dialogs& dialogs) {
  RunDescription description;
  Phrases phrases;
  std::size_t signCount = 0;
  // Signs join operatorSet in the order add, subtract, multiply, divide, and signCount counts the
  // ticked operations.
  const auto addSign = [&](const char* sign) {
    description.operatorSet += sign;
    ++signCount;
  };
  if (settings.add) {
    addSign(kPlus);
    phrases.add = AdditionPhrase(settings);
  }
  if (settings.subtract) {
    addSign(kMinus);
    phrases.subtract = SubtractionPhrase(settings);
  }
  if (settings.multiply) {
    addSign(kTimes);
    phrases.multiply = MultiplicationPhrase(settings);
  }
  if (settings.divide) {
    addSign(kDivide);
    phrases.divide = DivisionPhrase(settings);
    // Checked before the 1 to 9 range of DigitCountsUsable, so this refusal wins when both apply.
    if (settings.div.first < settings.div.second) {
      Refuse(dialogs, kDividendBelowDivisorText);
      return std::nullopt;
    }
  }
  if (!DigitCountsUsable(settings)) {
    Refuse(dialogs, kDigitRangeText);
    return std::nullopt;
  }
  // Runs after DigitCountsUsable, so every digit count used here lies in 1 to 9.
  if (const auto refusal = ProductRefusal(settings)) {
    Refuse(dialogs, *refusal);
    return std::nullopt;
  }
  std::string text;
  if (settings.mixed) {
    if (!MixedChecksPass(choices, settings, signCount, phrases, dialogs)) return std::nullopt;
    text = "混合运算：";
  } else {
    text = "运算：";
  }
  text += JoinPhrases(phrases);

  // The text is the operand caption, then "运算：" or "混合运算：" with the joined phrases, a comma and
  // the blank caption.
  description.descriptionText = OperandCountCaption(OperandsOf(settings.operandCount)) + text +
                                "," + BlankCaption(static_cast<int>(settings.blankMode));
  // The random blank caption "随 机" reads as "随机填空" in the description.
  ReplaceAll(description.descriptionText, "随 机", "随机填空");
  return description;
}

}  // namespace tandrel
