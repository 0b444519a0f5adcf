/*
 * Generates a whole worksheet. GenerateWorksheet clamps the settings, then uses one seeded
 * RandomSource for every draw. The draws come in this order: every exercise's signs, then its
 * numbers through the generator of each sign, then each exercise's evaluation and blank place. The
 * ProblemTable is the state these passes share. DrawOperators must clear the fields and set the
 * signs before DrawOperands reads them, and EvaluateExercises reads the numbers both have left.
 * Notices about repeats and overflows go through Dialogs, and per-exercise progress goes through
 * ProgressSink.
 */
#include "generation/Driver.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

#include "generation/Addition.h"
#include "generation/Division.h"
#include "generation/Evaluation.h"
#include "generation/Generation.h"
#include "generation/Multiplication.h"
#include "generation/NumberText.h"
#include "generation/Subtraction.h"
#include "generation/WorkedSteps.h"

namespace tandrel {

namespace {

constexpr const char* kWarningTitle = "警告";
// Upper bound for every digit count clamped in WithUsableBounds.
constexpr int kLargestDigitCount = 9;

bool IsAdditionOrSubtraction(const std::string& sign) { return sign == kPlus || sign == kMinus; }
bool IsMultiplicationOrDivision(const std::string& sign) {
  return sign == kTimes || sign == kDivide;
}

// Chooses the generator by the step's sign: the first sign for FirstTwo, the second for Third. An
// empty or unmatched sign runs no generator and leaves the numbers empty.
void RunStep(Problem& problem, Step step, const WorksheetSettings& settings,
             const DividendList& dividends, RandomSource& random) {
  const std::string& sign = problem[step == Step::FirstTwo ? kFirstSign : kSecondSign];
  if (sign == kPlus) AdditionStep(problem, step, settings, random);
  if (sign == kMinus) SubtractionStep(problem, step, settings, random);
  if (sign == kTimes) MultiplicationStep(problem, step, settings, random);
  if (sign == kDivide) DivisionStep(problem, step, settings, dividends, random);
}

// DescribeAndCheck refuses digit counts outside 1 to 9 and a divisor longer than the
// dividend; a caller that skips it still gets a run that ends.
WorksheetSettings WithUsableBounds(WorksheetSettings settings) {
  // With random digits set, only the random count is clamped, because the fixed counts are then
  // not used.
  const auto clampDigits = [](int& digits) { digits = std::clamp(digits, 1, kLargestDigitCount); };
  if (settings.multiply) {
    clampDigits(settings.mul.randomDigits);
    if (!settings.mul.random) {
      clampDigits(settings.mul.first);
      clampDigits(settings.mul.second);
    }
  }
  if (settings.divide) {
    clampDigits(settings.div.randomDigits);
    if (!settings.div.random) {
      clampDigits(settings.div.first);
      clampDigits(settings.div.second);
      // A divisor may not be longer than the dividend: fixed counts of 3 and 5 become 3 and 3.
      settings.div.second = std::min(settings.div.second, settings.div.first);
    }
  }
  settings.problemCount = std::max(settings.problemCount, 0);
  // Any operand count other than 3 is treated as 2.
  settings.operandCount = settings.operandCount == 3 ? 3 : 2;
  return settings;
}

}  // namespace

std::vector<std::string> SplitSigns(std::string_view operatorSet) {
  std::vector<std::string> signs;
  // Each sign starts at a lead byte and takes in the continuation bytes (10xxxxxx) after it. A
  // one-byte sign followed by "×" therefore splits into a one-byte sign and a two-byte sign.
  for (std::size_t i = 0; i < operatorSet.size();) {
    std::size_t length = 1;
    while (i + length < operatorSet.size() &&
           (static_cast<unsigned char>(operatorSet[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    signs.emplace_back(operatorSet.substr(i, length));
    i += length;
  }
  return signs;
}

void DrawOperators(ProblemTable& table, const WorksheetSettings& settings,
                   std::string_view operatorSet, RandomSource& random) {
  const std::vector<std::string> signs = SplitSigns(operatorSet);
  const auto drawSign = [&]() -> std::string {
    // An empty operator set gives empty signs and takes no draw from random.
    if (signs.empty()) return {};
    return signs[random.Below(signs.size())];
  };
  for (Problem& problem : table) {
    // Fresh strings moved in: g++ 12 at -O3 warns falsely of overlap when a literal is copied
    // into a field's own buffer.
    for (std::string& field : problem.fields) field = std::string();
    problem[kEquals] = std::string("=");
    problem[kResult] = std::string(kBlankMarker);
    problem[kReorderMarker] = std::string(kBlankMarker);
    problem[kFirstSign] = drawSign();
    // Two-number exercises keep the second sign empty.
    if (settings.operandCount != 3) continue;
    if (!settings.mixed) {
      // Unmixed three-number exercises repeat the first sign, so each takes only one sign draw.
      problem[kSecondSign] = problem[kFirstSign];
      continue;
    }
    problem[kSecondSign] = drawSign();
    // x ＋ y × z is held as y × z ＋ x until the evaluation puts it back.
    if (IsAdditionOrSubtraction(problem[kFirstSign]) &&
        IsMultiplicationOrDivision(problem[kSecondSign])) {
      std::swap(problem[kFirstSign], problem[kSecondSign]);
      problem[kReorderMarker] = std::string(kOverflowMarker);
    }
  }
}

DividendList DividendListFor(const WorksheetSettings& settings) {
  // Random digits give dividends from 1 up to randomDigits digits. A fixed count gives exactly
  // that many digits: first = 3 gives the composites from 100 to 999.
  if (settings.div.random) return BuildDividendList(0, settings.div.randomDigits);
  return BuildDividendList(settings.div.first - 1, settings.div.first);
}

int DrawOperands(ProblemTable& table, const WorksheetSettings& settings,
                 const DividendList& dividends, RandomSource& random, ProgressSink& progress) {
  // Exercises are compared by their numbers and signs joined as text.
  std::set<std::string> drawn;
  int distinct = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    Problem& problem = table[i];
    // Each attempt reruns both steps. Third must come after FirstTwo because its generator works
    // on the first step's result.
    for (int attempt = 0;; ++attempt) {
      RunStep(problem, Step::FirstTwo, settings, dividends, random);
      if (settings.operandCount == 3) RunStep(problem, Step::Third, settings, dividends, random);
      const std::string exercise = problem[kFirstNumber] + problem[kFirstSign] +
                                   problem[kSecondNumber] + problem[kSecondSign] +
                                   problem[kThirdNumber];
      // A new exercise counts as distinct. Without noRepeat a duplicate is kept on the first
      // attempt. With noRepeat the last of kRedrawLimit + 1 attempts is kept, duplicate or not,
      // and is not counted.
      if (drawn.insert(exercise).second) {
        ++distinct;
        break;
      }
      if (!settings.noRepeat || attempt == kRedrawLimit) break;
      // Only the numbers are cleared; the signs stay. A generator that sets nothing then leaves
      // them empty instead of repeating the old exercise.
      for (const int field : {kFirstNumber, kSecondNumber, kThirdNumber}) problem[field].clear();
    }
    // Progress counts handled exercises, duplicates included.
    progress.ExerciseDone(static_cast<int>(i + 1));
  }
  return distinct;
}

std::string RepeatsLeftText(int distinct, int repeated) {
  return "题目不重复：只找到 " + Digits(distinct) + " 道不重复的题，另有 " + Digits(repeated) +
         " 道与前面的题重复。";
}

// First, Second and Third become the slot given by their enum value less one.
int DrawBlankSlot(BlankMode mode, int operandCount, RandomSource& random) {
  switch (mode) {
    case BlankMode::First:
    case BlankMode::Second:
    case BlankMode::Third:
      return static_cast<int>(mode) - 1;
    case BlankMode::Random: {
      // Slot 3 is the result. For two numbers a draw of 2 is redrawn among 0 and 1, so each number
      // is blanked with probability 3/8 and the result with 1/4.
      auto slot = static_cast<int>(random.Below(4));
      // Two numbers have no third one: that draw is replaced by one of the two numbers.
      if (operandCount == 2 && slot == 2) slot = static_cast<int>(random.Below(2));
      return slot;
    }
    case BlankMode::Calculation:
      break;
  }
  // Calculation blanks the result.
  return 3;
}

std::string OverflowText(int number, const Problem& problem) {
  std::string exercise;
  for (const std::string& field : problem.fields) exercise += field;
  return "第 " + Digits(number) + "题." + exercise + " 计算溢出...！";
}

std::string MoreOverflowsText(int count) { return "另有" + Digits(count) + "题计算溢出...！"; }

// The typed exercise of a drawn and evaluated exercise, in display order.
Exercise ExerciseOf(const Problem& problem, int operandCount, ExerciseValue value) {
  Exercise exercise;
  for (int place = 0; place < operandCount; ++place) {
    exercise.numbers.push_back(ExactNumber::Whole(FieldNumber(problem, PlaceField(place))));
  }
  exercise.signs.push_back(SignOfText(problem[kFirstSign]));
  if (operandCount == 3) exercise.signs.push_back(SignOfText(problem[kSecondSign]));
  exercise.value = value;
  return exercise;
}

EvaluationOutcome EvaluateExercises(ProblemTable& table, const WorksheetSettings& settings,
                                    RandomSource& random, Dialogs& dialogs) {
  EvaluationOutcome outcome;
  const PracticeForm form =
      PracticeFormOf(settings.vertical, settings.mixed, settings.operandCount);
  for (std::size_t i = 0; i < table.size(); ++i) {
    Problem& problem = table[i];
    // An out-of-range exercise is still typed and kept; its 1-based number is recorded.
    const ExerciseValue value = EvaluateExercise(problem, settings.operandCount);
    if (value.state == ExerciseValue::State::OutOfRange) {
      const int number = static_cast<int>(i + 1);
      outcome.overflowNumbers.push_back(number);
      if (outcome.overflowNumbers.size() <= kOverflowsShownOneByOne) {
        dialogs.Show({MessageIcon::Exclamation, kWarningTitle, OverflowText(number, problem)});
      }
    }
    Exercise exercise = ExerciseOf(problem, settings.operandCount, value);
    // Every blank draw comes after all operand draws, and slot 3 becomes kResultPlace.
    const int slot = DrawBlankSlot(settings.blankMode, settings.operandCount, random);
    exercise.blank = slot == 3 ? kResultPlace : slot;
    exercise.form = form;
    outcome.exercises.push_back(std::move(exercise));
  }
  // With 5 overflows, 3 are reported one by one and the summary reports the other 2.
  const auto unshown = static_cast<int>(outcome.overflowNumbers.size()) - kOverflowsShownOneByOne;
  if (unshown > 0)
    dialogs.Show({MessageIcon::Exclamation, kWarningTitle, MoreOverflowsText(unshown)});
  return outcome;
}

GeneratedWorksheet GenerateWorksheet(const WorksheetSettings& requested,
                                     const RunDescription& description, std::uint64_t seed,
                                     Dialogs& dialogs, ProgressSink& progress) {
  GeneratedWorksheet worksheet;
  // Every later pass reads these clamped settings, and the worksheet keeps them.
  worksheet.settings = WithUsableBounds(requested);
  worksheet.seed = seed;
  worksheet.headerLine = HeaderLine();
  worksheet.ratingLine = RatingLine();
  worksheet.descriptionText = description.descriptionText;
  const WorksheetSettings& settings = worksheet.settings;

  // One random source for the whole run: the blank draws come after every operand draw, so
  // a fixed blank place never changes which exercises come out.
  RandomSource random(seed);
  ProblemTable drawn(static_cast<std::size_t>(settings.problemCount));
  DrawOperators(drawn, settings, description.operatorSet, random);
  // When division is off, an empty default list is passed on.
  const DividendList dividends = settings.divide ? DividendListFor(settings) : DividendList{};
  const int distinct = DrawOperands(drawn, settings, dividends, random, progress);
  // The repeat notice comes only with noRepeat, after all numbers are drawn and before any
  // overflow message.
  if (settings.noRepeat && distinct < settings.problemCount) {
    dialogs.Show({MessageIcon::Information, "提示",
                  RepeatsLeftText(distinct, settings.problemCount - distinct)});
  }
  EvaluationOutcome outcome = EvaluateExercises(drawn, settings, random, dialogs);
  worksheet.exercises = std::move(outcome.exercises);
  worksheet.overflowNumbers = std::move(outcome.overflowNumbers);
  worksheet.widths = MeasureWidths(worksheet.exercises);
  worksheet.expressionWidth = ExpressionWidth(worksheet.widths, settings.operandCount);
  return worksheet;
}

std::uint64_t SeedFromClock() {
  // The nanosecond count since the epoch is the raw input to the mix below.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  // SplitMix64 finaliser: nearby times give unrelated seeds.
  std::uint64_t z = ticks + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace tandrel
