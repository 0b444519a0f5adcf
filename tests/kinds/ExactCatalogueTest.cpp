/*
 * Checks the decimal, fraction, percentage and ratio exercise kinds by reading each printed
 * exercise back into integer fractions, working it again, and rebuilding the answer text to
 * compare. ReadDecimal and ReadText turn printed numbers into Read records. Work and the step
 * lambda apply signs, and Plain and HalfUp write values back as text. CheckExercise ties all of
 * these to a kind's ExactRules. The tests run every built-in preset that has such a kind, feed
 * malformed kinds through ParseCatalogue to check their errors, and compare the counts and draws
 * of a small space and a large one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "generation/Exercise.h"
#include "generation/RandomSource.h"
#include "kinds/Catalogue.h"
#include "kinds/ExerciseSpace.h"
#include "kinds/KindWorksheet.h"
#include "stores/CatalogueFiles.h"

namespace tandrel::kinds {
namespace {

// A second reading of the printed exercises of decimal, fraction, percentage and ratio kinds,
// written apart from the engine: numbers are read back from their text, worked as fractions of
// plain integers, and the answer's text is built again from the worked value.

struct Value {
  // A fraction kept as numerator and denominator, defaulting to 0/1; Less and Same compare by
  // cross-multiplying, so they expect positive bottoms.
  std::int64_t top = 0;
  std::int64_t bottom = 1;
};

// Divides both parts by their gcd: Reduce(6, 8) gives 3/4, and Reduce(0, 8) gives 0/1 because
// gcd(0, 8) is 8. std::gcd works on absolute values, so a negative top keeps its sign: Reduce(-6,
// 8) gives -3/4.
Value Reduce(std::int64_t top, std::int64_t bottom) {
  const std::int64_t divisor = std::gcd(top, bottom);
  return {top / divisor, bottom / divisor};
}

// Compares without division: 1/3 is less than 1/2 since 1·2 < 1·3, and Same holds for unreduced
// equals such as 2/4 and 1/2.
bool Less(Value a, Value b) { return a.top * b.bottom < b.top * a.bottom; }
bool Same(Value a, Value b) { return a.top * b.bottom == b.top * a.bottom; }

// Ten to the power places: Ten(0) is 1 and Ten(3) is 1000.
std::int64_t Ten(int places) {
  std::int64_t scale = 1;
  for (int i = 0; i < places; ++i) scale *= 10;
  return scale;
}

// How a number was printed, and its value.
struct Read {
  Value value;
  // Set only by ReadText, for text with a slash; mixed also needs a whole part and the joiner
  // before the fraction.
  bool fraction = false;
  bool mixed = false;
  bool percent = false;
  int places = 0;  // after the point, of the printed digits
  // The denominator as printed, before reduction; it stays 1 for decimals and percentages.
  std::int64_t denominator = 1;
  bool lowest = true;  // a fraction printed in lowest terms
};

// Drops the point and divides the digits by ten to the number of places: "2.50" gives digits
// "250", places 2 and value 5/2, so a trailing zero still counts as a place. Text with no point
// reads as a whole number with places 0.
Read ReadDecimal(const std::string& text) {
  Read read;
  const std::size_t point = text.find('.');
  std::string digits = text;
  if (point != std::string::npos) {
    read.places = static_cast<int>(text.size() - point - 1);
    digits.erase(point, 1);
  }
  read.value = Reduce(std::stoll(digits), Ten(read.places));
  return read;
}

// Takes the text by value because the mixed case cuts the whole part off it. A trailing percent
// sign is checked first, then a slash; anything else is read as a decimal.
Read ReadText(std::string text) {
  if (!text.empty() && text.back() == '%') {
    Read read = ReadDecimal(text.substr(0, text.size() - 1));
    read.percent = true;
    // A percentage is a hundredth of the printed number: "12.5%" reads as 25/2, then Reduce(25,
    // 200) gives 1/8, and places stays 1 from the digits.
    read.value = Reduce(read.value.top, read.value.bottom * 100);
    return read;
  }
  const std::size_t slash = text.find('/');
  if (slash == std::string::npos) return ReadDecimal(text);
  Read read;
  read.fraction = true;
  std::int64_t whole = 0;
  const std::size_t joint = text.find("又");
  // The whole part before the joiner is read and removed, leaving a plain fraction; the joiner is
  // skipped by its byte length as a std::string, not as one char.
  if (joint != std::string::npos) {
    read.mixed = true;
    whole = std::stoll(text.substr(0, joint));
    text = text.substr(joint + std::string("又").size());
  }
  const std::int64_t top = std::stoll(text.substr(0, text.find('/')));
  read.denominator = std::stoll(text.substr(text.find('/') + 1));
  // Lowest terms needs a coprime numerator and denominator and, for a mixed number, a proper
  // fractional part. "2又3/4" passes and reads as Reduce(2·4 + 3, 4) = 11/4, while "4/6" fails the
  // gcd test.
  read.lowest = std::gcd(top, read.denominator) == 1 && (!read.mixed || top < read.denominator);
  read.value = Reduce(whole * read.denominator + top, read.denominator);
  return read;
}

// Writes a whole value as plain digits. A value is written as a decimal only when asDecimal is set
// and its bottom has no prime factor but 2 and 5; otherwise it is written as top/bottom. The
// number of places is the larger count of twos or fives: 3/8 has three twos, so units are
// 3·(1000/8) = 375, padded to "0375" and written "0.375".
std::string Plain(Value value, bool asDecimal) {
  if (value.bottom == 1) return std::to_string(value.top);
  std::int64_t bottom = value.bottom;
  int twos = 0;
  int fives = 0;
  for (; bottom % 2 == 0; bottom /= 2) ++twos;
  for (; bottom % 5 == 0; bottom /= 5) ++fives;
  if (!asDecimal || bottom != 1) {
    return std::to_string(value.top) + "/" + std::to_string(value.bottom);
  }
  const int places = std::max(twos, fives);
  const std::int64_t units = value.top * (Ten(places) / value.bottom);
  std::string digits = std::to_string(units);
  // Leading zeros leave at least one digit before the point: 1/20 gives places 2 and units 5, so
  // "5" becomes "005" and then "0.05".
  digits.insert(
      0, static_cast<std::size_t>(std::max(0, places + 1 - static_cast<int>(digits.size()))), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  return digits;
}

// Rounds half up through floor((2·top·10^p + bottom) / (2·bottom)), which is floor(value·10^p +
// 1/2) for positive values. For 2/3 at two places, (400 + 3) / 6 = 67, written "0.67". At zero
// places the digits come back with no point.
std::string HalfUp(Value value, int places) {
  const std::int64_t units = (2 * value.top * Ten(places) + value.bottom) / (2 * value.bottom);
  std::string digits = std::to_string(units);
  if (places == 0) return digits;
  digits.insert(
      0, static_cast<std::size_t>(std::max(0, places + 1 - static_cast<int>(digits.size()))), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
  return digits;
}

// Applies one sign to two fractions and reduces the result. Divide and Ratio share a case, so a
// ratio a∶b is held as the value a/b; Sign::None gives no value.
std::optional<Value> Work(Sign sign, Value a, Value b) {
  switch (sign) {
    case Sign::Plus:
      return Reduce(a.top * b.bottom + b.top * a.bottom, a.bottom * b.bottom);
    case Sign::Minus:
      return Reduce(a.top * b.bottom - b.top * a.bottom, a.bottom * b.bottom);
    case Sign::Times:
      return Reduce(a.top * b.top, a.bottom * b.bottom);
    case Sign::Divide:
    case Sign::Ratio:
      return Reduce(a.top * b.bottom, a.bottom * b.top);
    case Sign::None:
      break;
  }
  return std::nullopt;
}

// Whether a sign binds before + and −; the ratio sign is not among them.
bool Tighter(Sign sign) { return sign == Sign::Times || sign == Sign::Divide; }

// Every rule of the kind checked on the printed exercise; the answer's text as the kind writes
// it, or a failure.
void CheckExercise(const ExerciseKind& kind, const tandrel::Exercise& exercise) {
  // Callers must pass only kinds whose exact rules are set. A mismatch in the count of numbers
  // ends the check, since the loop below indexes the rules by the exercise's numbers.
  const ExactRules& rules = *kind.exact;
  ASSERT_EQ(exercise.numbers.size(), rules.numbers.size());
  std::vector<Read> numbers;
  std::vector<std::int64_t> denominators;
  // A ratio kind counts as having a fraction from the start, so its Simplest answer is compared in
  // fraction form, not as a decimal.
  bool anyFraction = rules.ratio;
  for (std::size_t i = 0; i < exercise.numbers.size(); ++i) {
    // Each printed number and its choice's low and high bounds go through the same reader, so the
    // inclusive range check compares values, not text.
    const Read read = ReadText(NumberText(exercise.numbers[i]));
    const ExactChoice& choice = rules.numbers[i];
    const Read low = ReadText(NumberText(choice.low));
    const Read high = ReadText(NumberText(choice.high));
    EXPECT_FALSE(Less(read.value, low.value) || Less(high.value, read.value)) << i;
    if (choice.kind == NumberKind::Fraction) {
      // A fraction must be printed in lowest terms. It must be mixed exactly when its shape is
      // Mixed, below one exactly when its shape is Proper, and use one of the listed denominators.
      // The denominators are collected in order for the shared-denominator checks.
      EXPECT_TRUE(read.fraction && read.lowest) << i;
      EXPECT_EQ(read.mixed, choice.shape == FractionShape::Mixed) << i;
      EXPECT_EQ(read.value.top < read.value.bottom, choice.shape == FractionShape::Proper) << i;
      EXPECT_NE(std::find(choice.denominators.begin(), choice.denominators.end(), read.denominator),
                choice.denominators.end());
      denominators.push_back(read.denominator);
      anyFraction = true;
    } else {
      // Decimals and percentages must match the choice's percent form and its range of places.
      // When there are places, the last digit before any percent sign must not be 0, so "2.50" and
      // "2.50%" both fail.
      EXPECT_EQ(read.percent, choice.percent);
      const int places = read.places;
      EXPECT_GE(places, choice.fewestPlaces) << i;
      EXPECT_LE(places, choice.mostPlaces) << i;
      const std::string text = NumberText(exercise.numbers[i]);
      if (places > 0) {
        EXPECT_NE(text[text.size() - (read.percent ? 2 : 1)], '0') << text;
      }
    }
    numbers.push_back(read);
  }
  // adjacent_find with not_equal_to finds no pair only when all collected denominators are equal;
  // an empty list passes Same and fails Different.
  if (rules.denominators == SharedDenominator::Same) {
    EXPECT_TRUE(std::adjacent_find(denominators.begin(), denominators.end(),
                                   std::not_equal_to<>()) == denominators.end());
  }
  if (rules.denominators == SharedDenominator::Different) {
    EXPECT_FALSE(std::adjacent_find(denominators.begin(), denominators.end(),
                                    std::not_equal_to<>()) == denominators.end());
  }
  // Worked as a child works it: the bracketed step, or × and ÷, first.
  Value value = numbers[0].value;
  // Each step must give a positive value, must not subtract a number from itself, and must not
  // multiply or divide by one. On a missing value the step carries 1/1 forward so the rest of the
  // check still runs.
  const auto step = [](Sign sign, Value a, Value b) {
    const std::optional<Value> worked = Work(sign, a, b);
    EXPECT_TRUE(worked && worked->top > 0);
    EXPECT_FALSE(sign == Sign::Minus && Same(a, b));
    EXPECT_FALSE((sign == Sign::Times || sign == Sign::Divide) && Same(b, {1, 1}));
    return worked.value_or(Value{1, 1});
  };
  if (numbers.size() == 2) value = step(exercise.signs[0], numbers[0].value, numbers[1].value);
  // With three numbers, the last two are worked first when the brackets start at the second
  // number, or, with no brackets, when only the second sign binds tighter. So 2 + 3 × 4 works 3 ×
  // 4 first, while 2 × 3 ÷ 4 goes left to right. A single number keeps its own value.
  if (numbers.size() == 3) {
    const bool lastFirst = !exercise.brackets.empty()
                               ? exercise.brackets.front().first == 1
                               : Tighter(exercise.signs[1]) && !Tighter(exercise.signs[0]);
    value = lastFirst ? step(exercise.signs[0], numbers[0].value,
                             step(exercise.signs[1], numbers[1].value, numbers[2].value))
                      : step(exercise.signs[1],
                             step(exercise.signs[0], numbers[0].value, numbers[1].value),
                             numbers[2].value);
  }
  // The result bounds are inclusive and are read through the same reader as the numbers.
  if (rules.resultLow) {
    EXPECT_FALSE(Less(value, ReadText(NumberText(*rules.resultLow)).value));
  }
  if (rules.resultHigh) {
    EXPECT_FALSE(Less(ReadText(NumberText(*rules.resultHigh)).value, value));
  }
  // The worked value must be whole or keep the first fraction's denominator; front() needs at
  // least one fraction among the numbers.
  if (rules.noReducing) {
    EXPECT_TRUE(value.bottom == 1 || value.bottom == denominators.front());
  }
  std::string answer = AnswerText(exercise);
  if (exercise.equation) {
    // The unknown is the answer (the equation tests substitute it back); the right-hand side is
    // the value worked, written as the kind's answers are.
    EXPECT_EQ(answer,
              "x＝" + NumberText(exercise.numbers.at(static_cast<std::size_t>(exercise.blank))));
    answer = ValueText(exercise.value);
  }
  if (rules.termsTo) {
    // A ratio answer a∶b is rewritten as a/b so both terms read as one fraction; its reduced parts
    // must not exceed termsTo.
    const std::size_t ratio = answer.find("∶");
    const Read read =
        ReadText(ratio == std::string::npos ? answer
                                            : answer.substr(0, ratio) + "/" +
                                                  answer.substr(ratio + std::string("∶").size()));
    EXPECT_LE(read.value.top, *rules.termsTo) << answer;
    EXPECT_LE(read.value.bottom, *rules.termsTo) << answer;
  }
  if (rules.resultPlaces) {
    const Read read = ReadText(answer);
    EXPECT_LE(read.places, *rules.resultPlaces) << answer;
  }
  // The equals part shows the approximate sign exactly when the kind rounds.
  EXPECT_EQ(PartText(exercise, kEquals), rules.roundTo ? "≈" : "=");
  // A rounded answer must match HalfUp and must differ from the exact value. The check then ends,
  // so rounded kinds never reach the answer-form cases.
  if (rules.roundTo) {
    EXPECT_EQ(answer, HalfUp(value, *rules.roundTo));
    // Something was rounded off.
    EXPECT_FALSE(Same(ReadText(answer).value, value)) << answer;
    return;
  }
  switch (rules.answer) {
    case AnswerForm::Simplest:
      // Simplest writes a decimal only when no number was a fraction and the value terminates.
      EXPECT_EQ(answer, Plain(value, !anyFraction));
      break;
    case AnswerForm::Fraction:
      EXPECT_EQ(answer, Plain(value, false));
      break;
    case AnswerForm::Decimal:
      EXPECT_EQ(answer, Plain(value, true));
      break;
    case AnswerForm::Mixed: {
      // An improper value that is not whole is split into a whole part and a fraction: 11/4
      // becomes 2, the joiner and 3/4. Whole and proper values fall back to Plain's fraction form.
      const std::string expected = value.top > value.bottom && value.bottom != 1
                                       ? std::to_string(value.top / value.bottom) + "又" +
                                             std::to_string(value.top % value.bottom) + "/" +
                                             std::to_string(value.bottom)
                                       : Plain(value, false);
      EXPECT_EQ(answer, expected);
      break;
    }
    case AnswerForm::Percent:
      // The value times 100, written as a decimal: 3/8 gives 75/2, written "37.5%".
      EXPECT_EQ(answer, Plain(Reduce(value.top * 100, value.bottom), true) + "%");
      break;
    case AnswerForm::Ratio:
      EXPECT_EQ(answer, std::to_string(value.top) + "∶" + std::to_string(value.bottom));
      // With two whole inputs the value is first/second reduced. Same with the first number then
      // holds only when the second is 1, as in 6∶1, so a ratio whose answer repeats its own terms
      // fails.
      EXPECT_FALSE(numbers[0].value.bottom == 1 && numbers[1].value.bottom == 1 &&
                   Same(numbers[0].value, value) && numbers[0].value.top == value.top);
      break;
    case AnswerForm::Recurring: {
      // An answer that is too short, or that lacks the ellipsis, ends the check before the
      // substrings are taken.
      ASSERT_GE(answer.size(), 4u);
      const std::string ellipsis = "…";
      ASSERT_EQ(answer.substr(answer.size() - ellipsis.size()), ellipsis) << answer;
      const std::string digits = answer.substr(0, answer.size() - ellipsis.size());
      const int places = static_cast<int>(digits.size() - digits.find('.') - 1);
      // The digits written are the value's own, cut off, not rounded; and they do recur.
      const std::int64_t units = value.top * Ten(places) / value.bottom;
      EXPECT_EQ(ReadDecimal(digits).value.top * (Ten(places) / ReadDecimal(digits).value.bottom),
                units)
          << answer;
      // Stripping every 2 and 5 from the bottom leaves 1 only for a terminating decimal.
      std::int64_t rest = value.bottom;
      while (rest % 2 == 0) rest /= 2;
      while (rest % 5 == 0) rest /= 5;
      EXPECT_NE(rest, 1) << answer;
      break;
    }
  }
}

const Catalogue& BuiltIn() {
  // Loaded once per process into a function-local static, so all tests share one catalogue; the
  // load error is still checked on each call.
  static const CatalogueLoad load = LoadBuiltInCatalogue();
  EXPECT_EQ(load.error, "");
  return load.catalogue;
}

// 1000 exercises of every preset with a decimal, fraction, percentage or ratio kind, each read
// back from its printed text and checked, none repeated before the preset's exercises run out.
TEST(ExactCatalogue, EveryPresetKeepsEveryRuleOverAThousandExercises) {
  // Counts the presets that have an exact part; the final check needs at least two, so the test
  // cannot pass by finding none.
  int presets = 0;
  for (const Preset& preset : BuiltIn().presets) {
    const bool exact = std::any_of(preset.parts.begin(), preset.parts.end(),
                                   [](const ExerciseKind& kind) { return kind.exact.has_value(); });
    if (!exact) continue;
    ++presets;
    SCOPED_TRACE(preset.id);
    const ExerciseSpace space = preset.Space();
    // A fixed seed makes the draw, and any failure, repeatable; the same source then fills the
    // drawn exercises.
    RandomSource random(2026);
    const std::vector<DrawnExercise> drawn = space.Draw(1000, random);
    const std::optional<std::uint64_t> count = space.Count();
    ASSERT_EQ(drawn.size(), 1000u);
    const std::vector<tandrel::Exercise> filled = FillExercises(drawn, space.Parts(), random);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < filled.size(); ++i) {
      SCOPED_TRACE(ExpressionText(filled[i]));
      const ExerciseKind& kind = space.Parts()[drawn[i].part];
      if (!kind.exact) continue;  // a revision sheet's whole-number part
      CheckExercise(kind, filled[i]);
      // Stops at the first failing exercise so one broken preset does not print a thousand
      // failures.
      if (HasFailure()) return;
      // Repeats are forbidden only when the space is uncounted, meaning many, or holds at least
      // 1000 exercises.
      if (!count || *count >= 1000) {
        EXPECT_TRUE(seen.insert(ExpressionText(filled[i])).second) << i;
      }
    }
  }
  EXPECT_GE(presets, 2);
}

// Wraps one kind's JSON in a catalogue of one edition, one term and one preset whose id is
// "broken", so the tests can check that each error names the preset.
CatalogueLoad ParseOnePreset(const std::string& kind) {
  const std::string json =
      R"({"editions": [{"edition": "人教版", "terms": [{"term": "五年级上册", "presets": [)"
      R"({"id": "broken", "unit": "单元", "name": "名称", "kind": )" +
      kind + "}]}]}]}";
  return ParseCatalogue(json);
}

TEST(ExactCatalogue, ABrokenExactKindIsAnErrorThatSaysWhy) {
  struct Case {
    const char* name;
    const char* kind;
    const char* problem;
  };
  // The first case has a bound with two points. too_many_values asks for three places from 0 to
  // 1000, which is 1,000,001 values. four_numbers has three steps.
  const Case cases[] = {
      {"decimal_written_badly",
       R"({"signs": [["+"]], "numbers": [{"places": 1, "from": "0.1.2", "to": 9}, {"places": 1, "from": 1, "to": 9}]})",
       "需要 0 到 1000000 之间的数"},
      {"places_upside_down",
       R"({"signs": [["+"]], "numbers": [{"places": [2, 1], "from": 0, "to": 9}, {"places": 1, "from": 1, "to": 9}]})",
       "places 需要一个数或 [最少, 最多]"},
      {"too_many_values",
       R"({"signs": [["+"]], "numbers": [{"places": 3, "from": 0, "to": 1000}, {"places": 1, "from": 1, "to": 9}]})",
       "可取的数太多"},
      {"fraction_without_denominators",
       R"({"signs": [["+"]], "numbers": [{"fraction": "proper"}, {"fraction": "proper", "denominators": [2, 3]}]})",
       "分数需要 denominators"},
      {"improper_without_top",
       R"({"signs": [["+"]], "numbers": [{"fraction": "improper", "denominators": [2, 3]}, {"from": 1, "to": 9}]})",
       "假分数和带分数需要 to"},
      {"unknown_shape",
       R"({"signs": [["+"]], "numbers": [{"fraction": "vulgar", "denominators": [2]}, {"from": 1, "to": 9}]})",
       "fraction 的值“vulgar”无效"},
      {"same_denominators_of_one_fraction",
       R"({"signs": [["+"]], "denominators": "same", "numbers": [{"fraction": "proper", "denominators": [2, 3]}, {"from": 1, "to": 9}]})",
       "需要至少两个分数"},
      {"no_reducing_across_denominators",
       R"({"signs": [["+"]], "noReducing": true, "numbers": [{"fraction": "proper", "denominators": [2, 3]}, {"fraction": "proper", "denominators": [2, 3]}]})",
       "noReducing 只用于同分母分数"},
      {"round_and_answer",
       R"({"signs": [["÷"]], "round": 2, "answer": "fraction", "numbers": [{"places": 1, "from": 1, "to": 9}, {"from": 3, "to": 9}]})",
       "round（保留几位小数）不能和 answer"},
      {"ratio_in_a_chain",
       R"({"signs": [["∶"], ["+"]], "answer": "ratio", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}, {"from": 1, "to": 9}]})",
       "比号“∶”只能单独用于两个数的题"},
      {"ratio_answer_without_ratio",
       R"({"signs": [["÷"]], "answer": "ratio", "numbers": [{"from": 1, "to": 9}, {"from": 1, "to": 9}]})",
       "answer 为 ratio（化简比）时"},
      {"rewrite_without_answer", R"({"signs": [], "numbers": [{"places": 2, "from": 0, "to": 1}]})",
       "改写题"},
      {"misspelt_key",
       R"({"signs": [["+"]], "answr": "fraction", "numbers": [{"places": 1, "from": 0, "to": 1}, {"places": 1, "from": 0, "to": 1}]})",
       "未知的字段“answr”"},
      {"four_numbers",
       R"({"signs": [["+"], ["+"], ["+"]], "numbers": [{"places": 1, "from": 0, "to": 1}, {"places": 1, "from": 0, "to": 1}, {"places": 1, "from": 0, "to": 1}, {"places": 1, "from": 0, "to": 1}]})",
       "最多两步"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CatalogueLoad load = ParseOnePreset(c.kind);
    // Each malformed kind must give an error that holds its expected fragment and the preset's id.
    EXPECT_TRUE(load.error.find(c.problem) != std::string::npos) << load.error;
    EXPECT_TRUE(load.error.find("broken") != std::string::npos) << load.error;
  }
}

// A small space is counted exactly, a large one is "many" and still drawn without repeats.
TEST(ExactCatalogue, SmallSpacesAreCountedAndLargeOnesDrawn) {
  // Proper fifths with a shared denominator and a sum of at most 1. The numerator pairs from 1 to
  // 4 that sum to at most 5 number 4 + 3 + 2 + 1 = 10; 1/5 + 4/5 = 1 is kept because the bound is
  // inclusive.
  const CatalogueLoad halves = ParseOnePreset(
      R"({"signs": [["+"]], "denominators": "same", "numbers": [{"fraction": "proper", "denominators": [5]}, {"fraction": "proper", "denominators": [5]}], "result": {"to": 1}})");
  ASSERT_EQ(halves.error, "");
  // 1/5＋1/5, 1/5＋2/5, 1/5＋3/5, 1/5＋4/5, 2/5＋1/5, 2/5＋2/5, 2/5＋3/5, 3/5＋1/5, 3/5＋2/5,
  // 4/5＋1/5.
  EXPECT_EQ(halves.catalogue.presets.front().Space().Count(), 10u);
  // Two two-place numbers from 0 to 100 allow 10,001 values each. This space gets no count, and
  // 300 drawn exercises must still be distinct.
  const CatalogueLoad decimals = ParseOnePreset(
      R"({"signs": [["×"]], "numbers": [{"places": 2, "from": 0, "to": 100}, {"places": 2, "from": 0, "to": 100}]})");
  ASSERT_EQ(decimals.error, "");
  const ExerciseSpace space = decimals.catalogue.presets.front().Space();
  EXPECT_EQ(space.Count(), std::nullopt);
  RandomSource random(7);
  const std::vector<DrawnExercise> drawn = space.Draw(300, random);
  ASSERT_EQ(drawn.size(), 300u);
  std::set<std::string> seen;
  for (const tandrel::Exercise& exercise : FillExercises(drawn, space.Parts(), random)) {
    EXPECT_TRUE(seen.insert(ExpressionText(exercise)).second);
  }
}

}  // namespace
}  // namespace tandrel::kinds
