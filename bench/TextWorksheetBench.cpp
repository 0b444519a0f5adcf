/*
 * Times the two halves of the command line's vertical text job separately. The first is generating
 * the 1000-exercise worksheet from the window's choices with a fixed seed. The second is exporting
 * one such worksheet to a text file, over and over.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <stdexcept>

#include "export/ExportRun.h"
#include "generation/Generation.h"
#include "support/GenerateFromChoices.h"

namespace tandrel {
namespace {

// What `tandrel generate --format text --vertical --count 1000` makes: the window's start-up
// choices with vertical forms and 1000 exercises.
GeneratedWorksheet CommandLineWorksheet() {
  WindowChoices choices;
  choices.countText = "1000";
  choices.exportKind = ExportKind::Text;
  choices.vertical = true;
  std::optional<GeneratedWorksheet> worksheet =
      test_support::GenerateFromChoices(choices, 20111006);
  if (!worksheet) throw std::runtime_error("the benchmark's choices were refused");
  return std::move(*worksheet);
}

void BM_Generate1000(benchmark::State& state) {
  // Everything is timed each iteration, including building the choices. Because the seed is fixed,
  // every iteration repeats the same work.
  for (auto _ : state) benchmark::DoNotOptimize(CommandLineWorksheet());
}
BENCHMARK(BM_Generate1000)->Unit(benchmark::kMillisecond);

void BM_ExportText1000Vertical(benchmark::State& state) {
  const GeneratedWorksheet worksheet = CommandLineWorksheet();
  QTemporaryDir folder;
  const QString path = folder.filePath("sheet.TXT");
  test_support::RecordingDialogs dialogs;
  NullProgress progress;
  for (auto _ : state) {
    // Each iteration writes over the same path, and the recording dialogs collect any message the
    // export would show.
    if (!RunExport(worksheet, path, dialogs, progress)) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_ExportText1000Vertical)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandrel

BENCHMARK_MAIN();
