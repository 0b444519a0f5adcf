/*
 * Enumerates and checks the exact numbers (decimals, percentages, fractions) a kind's choices
 * allow, and works exact exercises. ExactValuesOf lists every value a choice allows, and
 * AllowsExact checks a single value against the same rules. WorkExact evaluates an exercise
 * through Step, refuses what the rules forbid and shapes the answer. BelongsExact combines these
 * to decide whether an exercise fits a kind.
 */
#include "kinds/ExactKinds.h"

#include <algorithm>
#include <numeric>

#include "generation/ExactArithmetic.h"
#include "generation/ExactNumbers.h"
#include "generation/IntegerMath.h"
#include "kinds/ExerciseRules.h"

namespace tandrel::kinds {

namespace {

// Both bounds are inclusive.
bool Within(const ExactChoice& choice, const ExactNumber& number) {
  return Compare(number, choice.low) >= 0 && Compare(number, choice.high) <= 0;
}

// The scaled units from the smallest to the largest decimal of `places` places in the range.
std::pair<std::int64_t, std::int64_t> UnitBounds(const ExactChoice& choice, int places) {
  const Rational low = ValueOf(choice.low);
  const Rational high = ValueOf(choice.high);
  const std::int64_t scale = PowerOfTen(places);
  // ceil(low × scale) and floor(high × scale); the catalogue keeps them small.
  const std::int64_t first = -FloorQuotient(-low.numerator * scale, low.denominator);
  const std::int64_t last = FloorQuotient(high.numerator * scale, high.denominator);
  return {first, last};
}

void AddDecimals(const ExactChoice& choice, std::vector<ExactNumber>& values) {
  for (int places = choice.fewestPlaces; places <= choice.mostPlaces; ++places) {
    const auto [first, last] = UnitBounds(choice, places);
    for (std::int64_t units = first; units <= last; ++units) {
      // Multiples of ten are skipped so that 0.50 is not listed again beside 0.5. A whole value
      // such as 2 therefore appears only when places 0 is in the choice.
      if (places > 0 && units % 10 == 0) continue;  // written with fewer places
      values.push_back(places == 0 ? ExactNumber::Whole(units)
                                   : ExactNumber{NumberKind::Decimal, units, places, 1});
    }
  }
}

// Percentages: the value of p% with p of up to `mostPlaces` places, held as the decimal p ÷ 100.
void AddPercents(const ExactChoice& choice, std::vector<ExactNumber>& values) {
  // The range is scaled by 100 so that the bounds count percentage points; if either product
  // fails, nothing is added.
  const Result<ExactNumber> low = Apply(Sign::Times, choice.low, ExactNumber::Whole(100));
  const Result<ExactNumber> high = Apply(Sign::Times, choice.high, ExactNumber::Whole(100));
  if (!low || !high) return;
  ExactChoice hundredfold = choice;
  hundredfold.low = *low;
  hundredfold.high = *high;
  for (int places = choice.fewestPlaces; places <= choice.mostPlaces; ++places) {
    const auto [first, last] = UnitBounds(hundredfold, places);
    for (std::int64_t units = first; units <= last; ++units) {
      if (places > 0 && units % 10 == 0) continue;
      // Two extra places turn the percentage into its decimal: 12.5% (units 125, one place) is
      // held as 125 with three places, that is 0.125.
      values.push_back(ExactNumber{NumberKind::Decimal, units, places + 2, 1, Writing::Percent});
    }
  }
}

void AddFractions(const ExactChoice& choice, std::vector<ExactNumber>& values) {
  const Rational high = ValueOf(choice.high);
  for (const std::int64_t denominator : choice.denominators) {
    // Numerators up to the largest value, proper ones below the denominator.
    const std::int64_t most = choice.shape == FractionShape::Proper
                                  ? denominator - 1
                                  : FloorQuotient(high.numerator * denominator, high.denominator);
    const std::int64_t least = choice.shape == FractionShape::Proper ? 1 : denominator + 1;
    for (std::int64_t numerator = least; numerator <= most; ++numerator) {
      // Only fractions already in lowest terms are listed.
      if (std::gcd(numerator, denominator) != 1) continue;
      const Result<ExactNumber> fraction = MakeFraction(numerator, denominator);
      // The loop bounds ignore the choice's low end, so Within enforces both bounds here.
      if (!fraction || !Within(choice, *fraction)) continue;
      values.push_back(choice.shape == FractionShape::Mixed ? Written(*fraction, Writing::Mixed)
                                                            : *fraction);
    }
  }
}

bool IsFraction(const ExactNumber& number) { return number.kind == NumberKind::Fraction; }

bool KeepsDenominators(const ExactRules& rules, const std::vector<ExactNumber>& numbers) {
  std::vector<std::int64_t> denominators;
  for (const ExactNumber& number : numbers) {
    if (IsFraction(number)) denominators.push_back(number.denominator);
  }
  // adjacent_find with not_equal finds the first differing neighbours. Finding none means all the
  // denominators are the same, which also holds for zero fractions or one.
  const bool same = std::adjacent_find(denominators.begin(), denominators.end(),
                                       std::not_equal_to<>()) == denominators.end();
  switch (rules.denominators) {
    case SharedDenominator::Any:
      return true;
    case SharedDenominator::Same:
      return same;
    case SharedDenominator::Different:
      // Different needs at least two fractions, so an exercise with one fraction never qualifies.
      return denominators.size() >= 2 && !same;
  }
  return true;
}

// One step, refusing what the textbook does not set: a negative value, a − a, a ÷ a, × 1 and
// ÷ 1.
std::optional<ExactNumber> Step(Sign sign, const ExactNumber& left, const ExactNumber& right) {
  const Result<ExactNumber> value = Apply(sign, left, right);
  // A result of zero is refused too, which rules out a − a.
  if (!value || Compare(*value, ExactNumber::Whole(0)) <= 0) return std::nullopt;
  const ExactNumber one = ExactNumber::Whole(1);
  // × 1 is refused on either side, ÷ 1 only as the divisor.
  if ((sign == Sign::Times || sign == Sign::Divide) &&
      (Compare(right, one) == 0 || (sign == Sign::Times && Compare(left, one) == 0))) {
    return std::nullopt;
  }
  // Equal operands of ÷ or a ratio are refused.
  if ((sign == Sign::Divide || sign == Sign::Ratio) && Compare(left, right) == 0) {
    return std::nullopt;
  }
  return *value;
}

// The exercise's value, worked in the order the brackets and precedence give.
std::optional<ExactNumber> Evaluate(const ExerciseKind& kind, const Exercise& exercise) {
  const std::vector<ExactNumber>& n = exercise.exact;
  const auto sign = [&](std::size_t step) {
    // With ratio rules every operation is read as the ratio sign.
    return ExactSignOf(*kind.exact, exercise.signs[step]);
  };
  switch (exercise.numberCount) {
    case 1:
      return n[0];
    case 2:
      return Step(sign(0), n[0], n[1]);
    case 3: {
      if (!PairingAllows(kind.signPairing, exercise.signs[0], exercise.signs[1])) {
        return std::nullopt;
      }
      // Both steps pass through Step, so the inner value must itself be positive and free of × 1
      // and the like. For example, 2 + 3 × 4 worked second-step first gives 12, then 14.
      if (WorksSecondStepFirst(exercise.brackets, exercise.signs[0], exercise.signs[1])) {
        const std::optional<ExactNumber> inner = Step(sign(1), n[1], n[2]);
        if (!inner) return std::nullopt;
        return Step(sign(0), n[0], *inner);
      }
      const std::optional<ExactNumber> inner = Step(sign(0), n[0], n[1]);
      if (!inner) return std::nullopt;
      return Step(sign(1), *inner, n[2]);
    }
    // Counts other than 1 to 3 give nothing.
    default:
      break;
  }
  return std::nullopt;
}

bool KeepsResult(const ExactRules& rules, const ExactNumber& value) {
  // Both result bounds are optional and inclusive.
  if (rules.resultLow && Compare(value, *rules.resultLow) < 0) return false;
  if (rules.resultHigh && Compare(value, *rules.resultHigh) > 0) return false;
  if (rules.resultPlaces) {
    const std::optional<int> places = DecimalPlacesOf(value);
    // A value for which DecimalPlacesOf gives nothing is refused, as is one with more places than
    // allowed.
    if (!places || *places > *rules.resultPlaces) return false;
  }
  return true;
}

// 同分母分数加减 without 约分: the result over the shared denominator is in lowest terms.
bool NeedsNoReducing(const std::vector<ExactNumber>& numbers, const ExactNumber& value) {
  const Rational result = ValueOf(value);
  for (const ExactNumber& number : numbers) {
    // A whole result passes by its denominator 1, and 1/5 + 2/5 = 3/5 passes. Only a reduced
    // denominator that differs from an operand's fails.
    if (IsFraction(number) && result.denominator != 1 && result.denominator != number.denominator) {
      return false;
    }
  }
  return true;
}

// A ratio's terms already in lowest whole terms leave nothing to simplify.
bool AlreadySimplest(const std::vector<ExactNumber>& numbers) {
  // Only two whole terms are checked: 3∶4 (gcd 1) is refused as an exercise, while 12∶18 (gcd 6)
  // is kept.
  return numbers.size() == 2 && numbers[0].kind == NumberKind::Whole &&
         numbers[1].kind == NumberKind::Whole && std::gcd(numbers[0].units, numbers[1].units) == 1;
}

// The answer as the kind writes it; nothing when the value cannot be written so.
std::optional<Worked> Answer(const ExactRules& rules, const std::vector<ExactNumber>& numbers,
                             const ExactNumber& value) {
  Worked worked;
  if (rules.roundTo) {
    const std::optional<int> places = DecimalPlacesOf(value);
    // A value with at most roundTo places is refused; one for which DecimalPlacesOf gives nothing
    // still goes on to be rounded. For example, roundTo 1 and 2.25 give a rounded, approximate
    // answer.
    if (places && *places <= *rules.roundTo) return std::nullopt;  // nothing to round
    const Result<ExactNumber> rounded = RoundHalfUp(value, *rules.roundTo);
    if (!rounded) return std::nullopt;
    worked.exact = *rounded;
    worked.approximate = true;
    return worked;
  }
  // A ratio's value is written as a fraction (比值 12∶18 is 2/3), like a result of fractions.
  const bool fractions = rules.ratio || std::any_of(numbers.begin(), numbers.end(), IsFraction);
  switch (rules.answer) {
    case AnswerForm::Simplest:
      // Without fractions, a value with no decimal places from DecimalPlacesOf is refused.
      if (!fractions && !DecimalPlacesOf(value)) return std::nullopt;
      worked.exact = Simplest(value, !fractions);
      break;
    case AnswerForm::Fraction:
      worked.exact = Simplest(Written(value, Writing::Plain), false);
      // A value still decimal after simplifying is converted to a fraction.
      if (worked.exact->kind == NumberKind::Decimal) worked.exact = *AsFraction(*worked.exact);
      break;
    case AnswerForm::Decimal:
      if (!DecimalPlacesOf(value)) return std::nullopt;
      worked.exact = Simplest(Written(value, Writing::Plain), true);
      break;
    case AnswerForm::Mixed:
      worked.exact = Written(Simplest(value, false), Writing::Mixed);
      break;
    case AnswerForm::Percent: {
      const std::optional<int> places = DecimalPlacesOf(value);
      // Three decimal places means one place of the percentage: 0.125 becomes 12.5%.
      if (!places || *places > 3) return std::nullopt;  // at most one place of the percentage
      worked.exact = Written(Simplest(Written(value, Writing::Plain), true), Writing::Percent);
      break;
    }
    case AnswerForm::Ratio: {
      if (AlreadySimplest(numbers)) return std::nullopt;
      const Rational terms = ValueOf(value);
      worked.exact =
          ExactNumber{NumberKind::Fraction, terms.numerator, 0, terms.denominator, Writing::Ratio};
      break;
    }
    case AnswerForm::Recurring:
      // 循环小数 with a short period, as the unit's exercises have them.
      if (!RecurringOf(value, 2)) return std::nullopt;
      worked.exact = Written(Simplest(value, false), Writing::Recurring);
      break;
  }
  return worked;
}

}  // namespace

std::vector<ExactNumber> ExactValuesOf(const ExactChoice& choice) {
  std::vector<ExactNumber> values;
  // The percent flag takes precedence over the choice's kind.
  if (choice.percent) {
    AddPercents(choice, values);
  } else if (choice.kind == NumberKind::Fraction) {
    AddFractions(choice, values);
  } else {
    AddDecimals(choice, values);
  }
  return values;
}

bool AllowsExact(const ExactChoice& choice, const ExactNumber& number) {
  if (!Within(choice, number)) return false;
  if (choice.percent) {
    return number.writing == Writing::Percent && number.kind == NumberKind::Decimal &&
           number.places - 2 >= choice.fewestPlaces && number.places - 2 <= choice.mostPlaces &&
           (number.places == 2 || number.units % 10 != 0);
  }
  if (choice.kind == NumberKind::Fraction) {
    // Proper requires units below the denominator; the improper and mixed shapes require units
    // above it.
    const bool shape = choice.shape == FractionShape::Proper ? number.units < number.denominator
                                                             : number.units > number.denominator;
    const Writing writing = choice.shape == FractionShape::Mixed ? Writing::Mixed : Writing::Plain;
    return number.kind == NumberKind::Fraction && shape && number.writing == writing &&
           std::find(choice.denominators.begin(), choice.denominators.end(), number.denominator) !=
               choice.denominators.end();
  }
  if (number.writing != Writing::Plain) return false;
  // Whole numbers are allowed only when zero places are, matching AddDecimals.
  if (number.kind == NumberKind::Whole) return choice.fewestPlaces == 0;
  return number.kind == NumberKind::Decimal && number.places >= choice.fewestPlaces &&
         number.places <= choice.mostPlaces && number.units % 10 != 0;
}

Sign ExactSignOf(const ExactRules& rules, Operation operation) {
  return rules.ratio ? Sign::Ratio : SignOf(operation);
}

std::optional<Worked> WorkExact(const ExerciseKind& kind, const Exercise& exercise) {
  const ExactRules& rules = *kind.exact;
  // Checks run in order: operand count, denominators, evaluation, result range, reducing, answer
  // form, then the size of the terms.
  if (exercise.exact.size() != static_cast<std::size_t>(exercise.numberCount)) return std::nullopt;
  if (!KeepsDenominators(rules, exercise.exact)) return std::nullopt;
  const std::optional<ExactNumber> value = Evaluate(kind, exercise);
  if (!value || !KeepsResult(rules, *value)) return std::nullopt;
  if (rules.noReducing && !NeedsNoReducing(exercise.exact, *value)) return std::nullopt;
  std::optional<Worked> worked = Answer(rules, exercise.exact, *value);
  if (worked && rules.termsTo) {
    const Rational terms = ValueOf(*worked->exact);
    // termsTo bounds both the numerator and the denominator of the answer's value: with termsTo
    // 20, 21/4 is refused.
    if (terms.numerator > *rules.termsTo || terms.denominator > *rules.termsTo) {
      return std::nullopt;
    }
  }
  return worked;
}

bool BelongsExact(const ExerciseKind& kind, const Exercise& exercise) {
  const auto count = static_cast<std::size_t>(exercise.numberCount);
  // The exercise must have one number per choice and one more number than steps.
  if (count != kind.exact->numbers.size() || count != kind.steps.size() + 1) return false;
  if (exercise.brackets != kind.brackets || exercise.exact.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!AllowsExact(kind.exact->numbers[i], exercise.exact[i])) return false;
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const auto& allowed = kind.steps[i];
    // Each sign must be among those allowed for its step.
    if (std::find(allowed.begin(), allowed.end(), exercise.signs[i]) == allowed.end()) return false;
  }
  // The exercise must also be workable under the kind's rules.
  return WorkExact(kind, exercise).has_value();
}

}  // namespace tandrel::kinds
