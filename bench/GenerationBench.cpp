// Start to finished table for 1000 exercises: capture, description and checks, and every
// pass of the generation. Each iteration takes a new seed, so the figures are an average
// over many different worksheets.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "generation/Generation.h"
#include "support/RecordingDialogs.h"

namespace tandrel {
namespace {

// Every benchmark runs this same pipeline and differs only in what the callback changes after the
// count is set to 1000. Each iteration captures the settings, describes and checks them, and
// generates with the next seed, while the recording dialogs catch any message the checks or the
// generation would show.
void RunStart(benchmark::State& state, const std::function<void(WindowChoices&)>& choose) {
  WindowChoices choices;
  choices.countText = "1000";
  choose(choices);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // New dialogs are made each iteration, so a message shown in one run cannot fail the next
    // run's check.
    test_support::RecordingDialogs dialogs;
    WorksheetSettings settings = CaptureSettings(choices);
    const auto description = DescribeAndCheck(choices, settings, dialogs);
    // A refused description means the callback's choices are invalid. Throwing stops the whole run
    // instead of timing nothing.
    if (!description) throw std::runtime_error("the benchmark's choices were refused");
    NullProgress progress;
    GeneratedWorksheet sheet = GenerateWorksheet(settings, *description, seed++, dialogs, progress);
    // A clean run has exactly 1000 exercises and no dialog shown. Anything else throws, so no
    // benchmark reports the time of a short sheet or of a sheet that raised a warning.
    if (sheet.exercises.size() != 1000 || !dialogs.shown.empty()) {
      throw std::runtime_error("the benchmark's run did not make 1000 clean exercises");
    }
    benchmark::DoNotOptimize(sheet);
  }
  // This counter is a fixed label, not a rate per iteration.
  state.counters["exercises"] = 1000;
}

void Defaults(benchmark::State& state) {
  // These are the window's start-up choices, with only the count changed.
  RunStart(state, [](WindowChoices&) {});
}

void ThreeDigitMultiplicationAndDivision(benchmark::State& state) {
  RunStart(state, [](WindowChoices& c) {
    c.add = false;
    c.multiply = c.divide = true;
    // Digit counts are set as text, the way the window's fields take them: three and three for
    // multiplication, three and two for division.
    c.mul.first = c.mul.second = "3";
    c.div.first = "3";
    c.div.second = "2";
    c.division = DivisionMode::Either;
  });
}

void MixedFourOperationsThreeNumbers(benchmark::State& state) {
  RunStart(state, [](WindowChoices& c) {
    c.subtract = c.multiply = c.divide = c.mixed = true;
    c.operands = Operands::Three;
    c.carry = CarryMode::Carry;
    c.borrow = BorrowMode::Borrow;
    // Carrying and borrowing are both turned on, and the addition and subtraction limits are both
    // 100.
    c.addLimitText = c.subLimitText = "100";
  });
}

void NineDigitRandomMultiplication(benchmark::State& state) {
  RunStart(state, [](WindowChoices& c) {
    c.add = false;
    c.multiply = c.mul.random = true;
    c.mul.randomDigits = 9;
  });
}

void NineDigitRandomDivision(benchmark::State& state) {
  RunStart(state, [](WindowChoices& c) {
    c.add = false;
    c.divide = c.div.random = true;
    c.div.randomDigits = 9;
    c.division = DivisionMode::Either;
  });
}

// This turns on both operations in random mode at nine digits, combining the two benchmarks above.
void NineDigitRandomMultiplicationAndDivision(benchmark::State& state) {
  RunStart(state, [](WindowChoices& c) {
    c.add = false;
    c.multiply = c.mul.random = c.divide = c.div.random = true;
    c.mul.randomDigits = c.div.randomDigits = 9;
    c.division = DivisionMode::Either;
  });
}

void NineDigitDivisionByOneDigitExact(benchmark::State& state) {
  RunStart(state, [](WindowChoices& c) {
    c.add = false;
    c.divide = true;
    // Only the first division field is set, to nine. The division mode is left at its default,
    // which the benchmark's name calls exact.
    c.div.first = "9";
  });
}

void NineDigitDivisionByNineDigitsWithRemainder(benchmark::State& state) {
  RunStart(state, [](WindowChoices& c) {
    c.add = false;
    c.divide = true;
    c.div.first = c.div.second = "9";
    // Remainder mode is used here, where the other division benchmarks use Either.
    c.division = DivisionMode::Remainder;
  });
}

// Three numbers mixed: a product of two factors of up to six digits is divided again, so its
// divisors come from factorising both factors.
void NineDigitMixedThreeNumbers(benchmark::State& state) {
  // Apart from multiplication at six random digits and division at nine, these are the same
  // options as MixedFourOperationsThreeNumbers.
  RunStart(state, [](WindowChoices& c) {
    c.subtract = c.multiply = c.divide = c.mixed = true;
    c.operands = Operands::Three;
    c.mul.random = c.div.random = true;
    c.mul.randomDigits = 6;
    c.div.randomDigits = 9;
    c.addLimitText = c.subLimitText = "100";
  });
}

// All nine benchmarks report in milliseconds, and Google Benchmark chooses how many iterations to
// run.
BENCHMARK(Defaults)->Unit(benchmark::kMillisecond);
BENCHMARK(ThreeDigitMultiplicationAndDivision)->Unit(benchmark::kMillisecond);
BENCHMARK(MixedFourOperationsThreeNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(NineDigitRandomMultiplication)->Unit(benchmark::kMillisecond);
BENCHMARK(NineDigitRandomDivision)->Unit(benchmark::kMillisecond);
BENCHMARK(NineDigitRandomMultiplicationAndDivision)->Unit(benchmark::kMillisecond);
BENCHMARK(NineDigitDivisionByOneDigitExact)->Unit(benchmark::kMillisecond);
BENCHMARK(NineDigitDivisionByNineDigitsWithRemainder)->Unit(benchmark::kMillisecond);
BENCHMARK(NineDigitMixedThreeNumbers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandrel

// BENCHMARK_MAIN supplies main and creates no Qt application object.
BENCHMARK_MAIN();
