// The largest preset of the catalogue (the most distinct exercises): counting its exercises,
// and a worksheet of 1000 of them.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "kinds/KindWorksheet.h"
#include "stores/CatalogueFiles.h"

namespace tandrel::kinds {
namespace {

// Pairs a preset with its counted exercises. A count of 0 also covers a preset whose space gives
// no count.
struct Largest {
  Preset preset;
  std::uint64_t count = 0;
};

const Largest& LargestPreset() {
  // Computed once, on first use, and an unreadable catalogue throws. Every preset's space is
  // counted, and only a strictly larger count replaces the one found so far, so a tie keeps the
  // earlier preset.
  static const Largest largest = [] {
    const CatalogueLoad load = LoadBuiltInCatalogue();
    if (!load.error.empty()) throw std::runtime_error(load.error);
    Largest found;
    for (const Preset& preset : load.catalogue.presets) {
      const std::uint64_t count = preset.Space().Count().value_or(0);
      if (count > found.count) found = {preset, count};
    }
    return found;
  }();
  return largest;
}

void BM_CountLargestPreset(benchmark::State& state) {
  const Largest& largest = LargestPreset();
  const ExerciseSpace space = largest.preset.Space();
  for (auto _ : state) benchmark::DoNotOptimize(space.Count());
  // The label shows the preset's id followed by its count, for example an id, then ": 5000
  // exercises".
  state.SetLabel(largest.preset.id + ": " + std::to_string(largest.count) + " exercises");
}
BENCHMARK(BM_CountLargestPreset)->Unit(benchmark::kMillisecond);

void BM_ThousandFromLargestPreset(benchmark::State& state) {
  const Largest& largest = LargestPreset();
  const ExerciseSpace space = largest.preset.Space();
  WorksheetSettings layout;
  layout.problemCount = 1000;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // The layout is the default except for the count, and each iteration uses the next seed.
    const GeneratedWorksheet sheet = KindWorksheet(space, largest.preset.Title(), layout, seed++);
    benchmark::DoNotOptimize(sheet.exercises.data());
  }
  state.SetLabel(largest.preset.id);
}
BENCHMARK(BM_ThousandFromLargestPreset)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandrel::kinds
BENCHMARK_MAIN();
