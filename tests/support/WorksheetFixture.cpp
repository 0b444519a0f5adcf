/*
 * Builds typed exercises and whole worksheets from short texts written in tests, so export tests
 * can run without the generator. TypedExercise reads "number sign number [sign number] = result"
 * fields. It works out the value when the result is blank, and finds a "_" number by searching.
 * Worksheet copies SheetOptions into the settings, types every exercise and measures widths as the
 * generator does. ComparisonSheet, ExactSheet and EquationSheet start from an empty Worksheet and
 * then replace its exercises, so each must redo problemCount, widths and expressionWidth
 * afterwards. RunRowLoop drives a WorksheetWriter the way the export run's row loop does.
 */
#include "support/WorksheetFixture.h"

#include <array>
#include <cstdint>
#include <utility>

#include "generation/ExactArithmetic.h"
#include "generation/WorkedSteps.h"
#include "support/EquationCheck.h"

namespace tandrel::test_support {

namespace {

constexpr const char* kBlankText = "_";

// Whole-number arithmetic for one sign, with truncating division. A zero divisor gives 0, and None
// and Ratio give back the left number unchanged.
std::int64_t Apply(Sign sign, std::int64_t x, std::int64_t y) {
  switch (sign) {
    case Sign::Plus:
      return x + y;
    case Sign::Minus:
      return x - y;
    case Sign::Times:
      return x * y;
    case Sign::Divide:
      return y == 0 ? 0 : x / y;
    case Sign::None:
    case Sign::Ratio:
      break;
  }
  return x;
}

// × and ÷ are worked before ＋ and － when no brackets say otherwise.
bool BindsCloser(Sign sign) { return sign == Sign::Times || sign == Sign::Divide; }

// Which pair of three numbers is bracketed: "(" on the first number or on the second.
enum class Bracketed { None, FirstPair, LastPair };

// The value of whole numbers, brackets first, then × and ÷ before ＋ and －; a last division's
// remainder is kept.
ExerciseValue ValueOf(const std::vector<std::int64_t>& n, const std::vector<Sign>& signs,
                      Bracketed bracketed = Bracketed::None) {
  // Only the operation worked last may keep a remainder: 14 ÷ 4 gives 3 remainder 2. An exact
  // division or any other sign gives a Whole value.
  const auto last = [](Sign sign, std::int64_t x, std::int64_t y) {
    if (sign == Sign::Divide && y != 0 && x % y != 0) {
      return ExerciseValue::WithRemainder(x / y, x % y);
    }
    return ExerciseValue::Whole(Apply(sign, x, y));
  };
  if (n.size() == 2) return last(signs[0], n[0], n[1]);
  // Brackets on the last pair are worked first: 20 − (3 + 5) works 3 + 5 = 8, then 20 − 8 = 12.
  if (bracketed == Bracketed::LastPair) return last(signs[0], n[0], Apply(signs[1], n[1], n[2]));
  // Without brackets, × or ÷ after ＋ or － is worked first. Being inner, a division here drops its
  // remainder: 2 + 7 ÷ 2 gives 2 + 3 = 5.
  if (bracketed == Bracketed::None && !BindsCloser(signs[0]) && BindsCloser(signs[1])) {
    return ExerciseValue::Whole(Apply(signs[0], n[0], Apply(signs[1], n[1], n[2])));
  }
  // Otherwise the steps run left to right, which also covers brackets on the first pair: (8 − 2) ÷
  // 4 is 6 ÷ 4, kept as 1 remainder 2.
  return last(signs[1], Apply(signs[0], n[0], n[1]), n[2]);
}

// "*" is out of range, "7...2" is quotient 7 with remainder 2, and anything else is read by
// std::stoll as a whole number. std::stoll throws on text that is not a number.
ExerciseValue ValueOfText(const std::string& text) {
  if (text == "*") return ExerciseValue::OutOfRange();
  const std::size_t dots = text.find("...");
  if (dots == std::string::npos) return ExerciseValue::Whole(std::stoll(text));
  return ExerciseValue::WithRemainder(std::stoll(text.substr(0, dots)),
                                      std::stoll(text.substr(dots + 3)));
}

}  // namespace

tandrel::Exercise TypedExercise(const std::vector<std::string>& texts, int blank,
                                PracticeForm form) {
  tandrel::Exercise exercise;
  exercise.form = form;
  // A non-empty field 4 means a third number. Fields 1 and 3 hold the signs and field 5 the "=",
  // so Two leaves fields 3 and 4 empty.
  const bool three = texts.size() > 4 && !texts[4].empty();
  const std::vector<int> numberParts = three ? std::vector<int>{0, 2, 4} : std::vector<int>{0, 2};
  std::vector<std::int64_t> numbers;
  // Blank::Result becomes the library's result place. Blank::First to Third are the number places
  // 0 to 2 as they are.
  int blankPlace = blank == Blank::Result ? kResultPlace : blank;
  Bracketed bracketed = Bracketed::None;
  int numberBlank = -1;  // the number written "_", if any
  for (std::size_t place = 0; place < numberParts.size(); ++place) {
    std::string text = texts[static_cast<std::size_t>(numberParts[place])];
    // "(36" opens the brackets around this number and the next; "12)" closes them.
    if (text.starts_with('(')) {
      text.erase(0, 1);
      exercise.brackets.push_back({static_cast<int>(place), static_cast<int>(place) + 1});
      // A bracket opening on the first number is FirstPair; one opening on any later number is
      // LastPair.
      bracketed = place == 0 ? Bracketed::FirstPair : Bracketed::LastPair;
    }
    if (text.ends_with(')')) text.pop_back();
    if (text == kBlankText) blankPlace = numberBlank = static_cast<int>(place);
    // A "_" number is held as 0 until the search below fills it in.
    numbers.push_back(text == kBlankText ? 0 : std::stoll(text));
    // Each sign sits before its number: place 1 takes field 1 and place 2 takes field 3.
    if (place > 0) exercise.signs.push_back(SignOfText(texts[2 * place - 1]));
  }
  const std::string& result = texts[kResult];
  // A blank result is worked out from the numbers. A written result is taken as given, and the
  // numbers are not checked against it.
  if (result == kBlankText) {
    blankPlace = kResultPlace;
    exercise.value = ValueOf(numbers, exercise.signs, bracketed);
  } else {
    exercise.value = ValueOfText(result);
  }
  // Tries 0 to 99999 for the number that gives the stated value: "_" + 45 = 117 stops at 72. With
  // no match the loop leaves 100000.
  if (blankPlace != kResultPlace && blankPlace == numberBlank) {
    // The number that makes the exercise come out.
    auto& missing = numbers[static_cast<std::size_t>(blankPlace)];
    for (missing = 0; missing < 100000; ++missing) {
      if (ValueOf(numbers, exercise.signs, bracketed) == exercise.value) break;
    }
  }
  // The numbers become exact whole numbers only after the search, so the solved value is the one
  // kept.
  for (const std::int64_t number : numbers) exercise.numbers.push_back(ExactNumber::Whole(number));
  exercise.blank = blankPlace;
  return exercise;
}

// Fields 3 and 4 are left empty, which TypedExercise reads as a two-number line.
Exercise Two(std::string a, std::string sign, std::string b, std::string result, int blank) {
  return {{std::move(a), std::move(sign), std::move(b), "", "", "=", std::move(result)}, blank};
}

std::vector<Exercise> NineFirstBlankSums() {
  const std::vector<std::array<const char*, 3>> sums = {
      {"3", "5", "8"},    {"12", "6", "18"}, {"4", "4", "8"}, {"11", "7", "18"}, {"2", "13", "15"},
      {"10", "10", "20"}, {"1", "2", "3"},   {"6", "3", "9"}, {"15", "4", "19"}};
  std::vector<Exercise> exercises;
  // Each sum blanks its first number through Blank::First rather than "_", so the number keeps its
  // written value and the stated sum is the value.
  for (const auto& [a, b, sum] : sums) exercises.push_back(Two(a, kPlus, b, sum, Blank::First));
  return exercises;
}

Exercise Three(std::string a, std::string sign1, std::string b, std::string sign2, std::string c,
               std::string result, int blank) {
  return {{std::move(a), std::move(sign1), std::move(b), std::move(sign2), std::move(c), "=",
           std::move(result)},
          blank};
}

// Every exercise gets one practice form: options.form when it is set, otherwise the form
// PracticeFormOf gives for vertical, mixed and operandCount. problemCount follows the list. Widths
// are measured only after all exercises are typed.
GeneratedWorksheet Worksheet(ExportKind kind, const SheetOptions& options,
                             const std::vector<Exercise>& exercises) {
  GeneratedWorksheet sheet;
  sheet.settings.operandCount = options.operandCount;
  sheet.settings.problemCount = static_cast<int>(exercises.size());
  sheet.settings.perRow = options.perRow;
  sheet.settings.exportKind = kind;
  sheet.settings.vertical = options.vertical;
  sheet.settings.mixed = options.mixed;
  sheet.settings.answers = options.answers;
  sheet.settings.renumberPerPage = options.renumberPerPage;
  sheet.descriptionText = options.description;
  sheet.headerLine = HeaderLine();
  sheet.ratingLine = RatingLine();
  const PracticeForm form =
      options.form.value_or(PracticeFormOf(options.vertical, options.mixed, options.operandCount));
  for (const Exercise& exercise : exercises) {
    sheet.exercises.push_back(TypedExercise(exercise.fields, exercise.blank, form));
  }
  sheet.widths = MeasureWidths(sheet.exercises);
  sheet.expressionWidth = ExpressionWidth(sheet.widths, options.operandCount);
  return sheet;
}

tandrel::Exercise ComparedExercise(const std::vector<std::string>& left,
                                   const std::vector<std::string>& right, Relation relation) {
  std::vector<std::string> texts = left;
  // The left side is padded to five fields, so three texts such as "9", kPlus, "5" read as a
  // two-number line. The "=" and a blank result are then appended.
  texts.resize(5);
  texts.insert(texts.end(), {"=", kBlankText});
  // Typed with a blank result so its value is worked out: 36 ÷ 6 gives 6. The blank is then moved
  // to the relation.
  tandrel::Exercise exercise = TypedExercise(texts, Blank::Result);
  Comparison side;
  for (std::size_t i = 0; i < right.size(); ++i) {
    // On the right side, even-indexed texts are numbers and odd-indexed texts are signs.
    if (i % 2 == 0) side.numbers.push_back(ExactNumber::Whole(std::stoll(right[i])));
    if (i % 2 == 1) side.signs.push_back(SignOfText(right[i]));
  }
  side.relation = relation;
  exercise.comparison = side;
  exercise.blank = kRelationPlace;
  return exercise;
}

GeneratedWorksheet ComparisonSheet(ExportKind kind, bool answers) {
  GeneratedWorksheet sheet =
      Worksheet(kind, {.perRow = 3, .answers = answers, .description = "比较大小"}, {});
  sheet.exercises = {ComparedExercise({"9", kPlus, "5"}, {"15"}, Relation::Less),
                     ComparedExercise({"13", kMinus, "5"}, {"7"}, Relation::Greater),
                     ComparedExercise({"8", kPlus, "7"}, {"15"}, Relation::Equal),
                     ComparedExercise({"36", kDivide, "6"}, {"7", kTimes, "1"}, Relation::Less),
                     ComparedExercise({"4", kTimes, "6"}, {"3", kTimes, "8"}, Relation::Equal)};
  // The exercises replaced Worksheet's empty list, so the count and the widths are redone,
  // measured for two operands.
  sheet.settings.problemCount = static_cast<int>(sheet.exercises.size());
  sheet.widths = MeasureWidths(sheet.exercises);
  sheet.expressionWidth = ExpressionWidth(sheet.widths, 2);
  return sheet;
}

// Fills rows of perRow exercises with a short last row: count 7 and perRow 3 give rows of 3, 3 and
// 1, and each EndRow is told its own count. A count of 0 begins no row.
void RunRowLoop(WorksheetWriter& writer, int count, int perRow) {
  int next = 0;
  while (next < count) {
    writer.BeginRow();
    int inRow = 0;
    while (inRow < perRow && next < count) {
      writer.AddExercise(next++);
      ++inRow;
    }
    writer.EndRow(inRow);
  }
}

}  // namespace tandrel::test_support

namespace tandrel::test_support {

tandrel::Exercise EquationExercise(const std::vector<std::string>& texts) {
  // The result is passed as the blank, but a "_" number takes the blank and is solved by
  // TypedExercise. 3 × _ + 5 = 20 works left to right and gives 5, and 3 × (_ + 2) = 15 gives 3.
  tandrel::Exercise exercise = TypedExercise(texts, Blank::Result, PracticeForm::StepLines);
  exercise.equation = Equation{EquationShape::Linear};
  return exercise;
}

namespace {

// A fixture's own text, read as written; a mistyped one reads as 0 and shows in the output.
ExactNumber Parsed(const std::string& text) {
  const Result<ExactNumber> number = ParseExactNumber(text);
  return number.ok() ? *number : ExactNumber::Whole(0);
}

}  // namespace

tandrel::Exercise ExactExercise(const std::vector<std::string>& texts) {
  tandrel::Exercise exercise;
  // The relation is the second-last text: five texts put it at 3, and {"0.25", "=", "25%"} puts it
  // at 1, leaving a single number.
  const std::size_t relation = texts.size() - 2;
  for (std::size_t i = 0; i < relation; ++i) {
    if (i % 2 == 1) {
      // Before the relation, texts alternate between number and sign, and kRatio is read as the
      // ratio sign.
      exercise.signs.push_back(texts[i] == kRatio ? Sign::Ratio : SignOfText(texts[i]));
      continue;
    }
    exercise.numbers.push_back(Parsed(texts[i]));
  }
  exercise.approximate = texts[relation] == kApproximately;
  std::string answer = texts.back();
  Writing writing = Writing::Plain;
  // A ratio answer such as "2∶3" is read as the fraction "2/3" and marked to be written as a
  // ratio.
  if (const std::size_t ratio = answer.find(kRatio); ratio != std::string::npos) {
    answer = answer.substr(0, ratio) + "/" + answer.substr(ratio + std::string(kRatio).size());
    writing = Writing::Ratio;
  }
  const std::string recurring = "…";
  // The comparison is made in bytes, so "…" is matched as its whole UTF-8 sequence. "3.333…" is
  // cleared and its value is later worked out from 10 ÷ 3.
  if (answer.size() > recurring.size() &&
      answer.compare(answer.size() - recurring.size(), recurring.size(), recurring) == 0) {
    writing = Writing::Recurring;
    answer.clear();  // the value comes from the exercise itself
  }
  // Checked after the ratio test, so an answer containing "又" is written as a mixed number
  // whatever came before.
  if (answer.find("又") != std::string::npos) writing = Writing::Mixed;
  // Only a recurring answer reaches here. The value is the first sign applied to the first two
  // numbers, and it is out of range when the library's Apply fails.
  if (answer.empty()) {
    const Result<ExactNumber> value =
        tandrel::Apply(exercise.signs.front(), exercise.numbers[0], exercise.numbers[1]);
    exercise.value =
        value.ok() ? ExerciseValue::Of(Written(*value, writing)) : ExerciseValue::OutOfRange();
    return exercise;
  }
  const ExactNumber value = Parsed(answer);
  // A plain answer keeps the parsed number as it is; any other writing wraps it in Written with
  // the writing chosen above.
  exercise.value = ExerciseValue::Of(writing == Writing::Plain ? value : Written(value, writing));
  return exercise;
}

GeneratedWorksheet ExactSheet(ExportKind kind, int perRow, bool answers) {
  GeneratedWorksheet sheet = Worksheet(
      kind, {.perRow = perRow, .answers = answers, .description = "小数、分数、百分数和比,计算题"},
      {});
  sheet.exercises = {
      ExactExercise({"3/4", kPlus, "1/6", "=", "11/12"}),
      ExactExercise({"1又1/2", kTimes, "2/3", "=", "1"}),
      ExactExercise({"7.2", kDivide, "0.8", "=", "9"}),
      ExactExercise({"2.35", kTimes, "1.6", kApproximately, "3.8"}),
      ExactExercise({"12", kRatio, "18", "=", "2∶3"}),
      ExactExercise({"0.25", "=", "25%"}),
      ExactExercise({"5/6", kPlus, "8/3", "=", "3又1/2"}),
      ExactExercise({"10", kDivide, "3", "=", "3.333…"}),
      ExactExercise({"4.50", kMinus, "1.25", "=", "3.25"}),
  };
  // Worksheet was given no exercises, so the count and widths are redone for this list, measured
  // for two operands.
  sheet.settings.problemCount = static_cast<int>(sheet.exercises.size());
  sheet.widths = MeasureWidths(sheet.exercises);
  sheet.expressionWidth = ExpressionWidth(sheet.widths, 2);
  return sheet;
}

GeneratedWorksheet EquationSheet(ExportKind kind, int perRow, bool answers) {
  GeneratedWorksheet sheet = Worksheet(kind,
                                       {.operandCount = 3,
                                        .perRow = perRow,
                                        .answers = answers,
                                        .description = "五年级上册 · 简易方程：解方程,解方程"},
                                       {});
  sheet.exercises = {
      EquationExercise({"_", kPlus, "45", "", "", "=", "117"}),
      EquationExercise({"20", kMinus, "_", "", "", "=", "9"}),
      EquationExercise({"_", kDivide, "4", "", "", "=", "6"}),
      EquationExercise({"3", kTimes, "_", kPlus, "5", "=", "20"}),
      EquationExercise({"3", kTimes, "(_", kPlus, "2)", "=", "15"}),
      ProportionExercise({3, 4, 9, 12}, 2),
  };
  sheet.settings.problemCount = static_cast<int>(sheet.exercises.size());
  sheet.widths = MeasureWidths(sheet.exercises);
  // Measured for three operands, matching the operandCount of 3 passed to Worksheet above.
  sheet.expressionWidth = ExpressionWidth(sheet.widths, 3);
  return sheet;
}

}  // namespace tandrel::test_support
