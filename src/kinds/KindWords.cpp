/*
 * Builds the teacher-facing description of a kind. RulesInWords collects segments in a fixed order
 * (the number count and each number's choice, the operations, the result ranges, the flags, the
 * form, then the blank unless the kind is an equation) and joins them with "；". The helpers each
 * build one segment. ChoiceWords works from a listed set or a range with its multiple
 * restrictions; OperationsWords works from the steps' operations with their carrying, borrowing or
 * remainder words.
 */
#include "kinds/KindWords.h"

#include <algorithm>

#include "generation/NumberText.h"
#include "kinds/KindForms.h"

namespace tandrel::kinds {

namespace {

// "的整十数" for a step of 10: the words after a range that only its multiples of `step` take.
std::string MultipleWords(std::int64_t step) {
  // Examples: a step of 5 gives "中5的倍数"; a step of 1 or less gives nothing.
  if (step == 10) return "的整十数";
  if (step == 100) return "的整百数";
  return step > 1 ? "中" + Digits(step) + "的倍数" : "";
}

std::string RangeWords(const ValueRange& range) {
  // A one-value range shows just the number, so its multiple words are dropped.
  if (range.low == range.high) return Digits(range.low);
  return Digits(range.low) + "~" + Digits(range.high) + MultipleWords(range.multipleOf);
}

std::string ChoiceWords(const NumberChoice& choice) {
  // Listed values replace the range entirely: {2, 5} reads "2、5".
  if (!choice.only.empty()) {
    std::string listed;
    for (const std::int64_t value : choice.only) {
      listed += (listed.empty() ? "" : "、") + Digits(value);
    }
    return listed;
  }
  std::string words = RangeWords(choice.range);
  // The choice's own multipleOf is appended after any multiple words of its range, so both can
  // appear.
  words += MultipleWords(choice.multipleOf);
  if (choice.notMultipleOf == 100) words += "（不含整百数）";
  if (choice.notMultipleOf > 1 && choice.notMultipleOf != 100) {
    words += "（不含" + Digits(choice.notMultipleOf) + "的倍数）";
  }
  return words;
}

// "进位" when carrying must happen, "一次进位" in exactly one column, "不进位" when no column
// may, "个位不进位" when the units alone may not; "" when either may come.
std::string RegroupingWord(const Regrouping& rule, const std::string& happens) {
  // One is checked first, so "一次" takes priority over the other rules. Example: a borrow rule with
  // columns None gives "不退位减法".
  if (rule.columns == ColumnsRule::One) return "一次" + happens;
  if (rule.units == UnitsRule::Must || rule.columns == ColumnsRule::AtLeastOne ||
      rule.columns == ColumnsRule::All) {
    return happens;
  }
  if (rule.columns == ColumnsRule::None) return "不" + happens;
  if (rule.units == UnitsRule::None) return "个位不" + happens;
  return {};
}

std::string RemainderWords(RemainderRule rule) {
  switch (rule) {
    case RemainderRule::Must:
      return "有余数的除法";
    case RemainderRule::Any:
      return "除法（可有余数）";
    case RemainderRule::None:
      break;
  }
  return "除法";
}

// Divide falls through to the remainder words.
std::string OperationWords(const ExerciseKind& kind, Operation operation) {
  switch (operation) {
    case Operation::Add:
      return RegroupingWord(kind.carry, "进位") + "加法";
    case Operation::Subtract:
      return RegroupingWord(kind.borrow, "退位") + "减法";
    case Operation::Multiply:
      return "乘法";
    case Operation::Divide:
      break;
  }
  return RemainderWords(kind.remainder);
}

// Each operation once, in the order the steps first use it.
std::string OperationsWords(const ExerciseKind& kind) {
  // Repeats are dropped but first-use order is kept: steps [[＋, −], [＋]] give 加法 then 减法.
  std::vector<Operation> used;
  for (const std::vector<Operation>& step : kind.steps) {
    for (const Operation operation : step) {
      if (std::find(used.begin(), used.end(), operation) == used.end()) used.push_back(operation);
    }
  }
  std::string words;
  for (const Operation operation : used) {
    words += (words.empty() ? "" : "、") + OperationWords(kind, operation);
  }
  if (kind.signPairing == SignPairing::Same) words += "（两步同号）";
  if (kind.signPairing == SignPairing::Different) words += "（两步异号）";
  if (kind.brackets == Grouping::First) words += "，小括号在前一步";
  if (kind.brackets == Grouping::Last) words += "，小括号在后一步";
  return words;
}

std::string BlankWords(BlankPlace blank) {
  switch (blank) {
    case BlankPlace::AnyNumber:
      return "空在任一个数";
    case BlankPlace::Random:
      return "空的位置随机";
    case BlankPlace::First:
      return "空在第一个数";
    case BlankPlace::Second:
      return "空在第二个数";
    case BlankPlace::Third:
      return "空在第三个数";
    case BlankPlace::Result:
      break;
  }
  return {};
}

std::string JoinedWords(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : "；") + word;
  return joined;
}

}  // namespace

std::string RulesInWords(const ExerciseKind& kind) {
  std::vector<std::string> words;
  // Any count other than three reads as two numbers.
  const std::string count = kind.numbers.size() == 3 ? "三个数：" : "两个数：";
  std::string numbers;
  for (const NumberChoice& choice : kind.numbers) {
    numbers += (numbers.empty() ? "" : "；") + ChoiceWords(choice);
  }
  words.push_back(count + numbers);
  words.push_back(OperationsWords(kind));
  if (kind.intermediate) words.push_back("第一步得数" + RangeWords(*kind.intermediate));
  if (kind.result) words.push_back("得数" + RangeWords(*kind.result));
  if (kind.quotient) words.push_back("商" + RangeWords(*kind.quotient));
  if (kind.noTrivialFactors) words.push_back("不用0和1乘除");
  if (kind.roundPair) {
    // The round pair is stored from 0 and shown from 1: (0, 1) reads "第1、2个数凑整".
    words.push_back("第" + Digits(static_cast<std::int64_t>(kind.roundPair->first + 1)) + "、" +
                    Digits(static_cast<std::int64_t>(kind.roundPair->second + 1)) + "个数凑整");
  }
  const std::string form = FormName(kind);
  // A kind with no form name is practised mentally, "口算".
  words.push_back(form.empty() ? "口算" : form);
  // An equation's blank marks its unknown, so no blank words are added.
  if (kind.equation) return JoinedWords(words);
  // A Result blank gives empty words and is skipped.
  if (const std::string blank = BlankWords(kind.blank); !blank.empty()) words.push_back(blank);
  return JoinedWords(words);
}

std::string RulesInWords(const std::vector<ExerciseKind>& parts) {
  std::string lines;
  for (const ExerciseKind& kind : parts) {
    // Parts are separated by newlines, with none after the last part.
    lines += (lines.empty() ? "" : "\n") + RulesInWords(kind);
  }
  return lines;
}

}  // namespace tandrel::kinds
