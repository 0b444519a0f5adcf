/*
 * Times the workbook path for a thousand vertical addition and subtraction exercises, with two
 * numbers and with three. One benchmark times writing the rows into a WorkbookWriter alone; the
 * other times writing the rows and then saving an XLSX file. The worksheet is generated once per
 * benchmark, before timing, with a fixed seed.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

#include "export/ExportRun.h"
#include "export/WorkbookWriter.h"
#include "generation/Generation.h"
#include "support/GenerateFromChoices.h"

namespace tandrel {
namespace {

// 1000 generated exercises with vertical forms, four to a row, blanks at random places.
GeneratedWorksheet VerticalWorksheet(int operandCount) {
  WindowChoices choices;
  choices.add = true;
  choices.subtract = true;
  choices.operands = OperandsOf(operandCount);
  choices.countText = "1000";
  choices.perRowText = "4";
  choices.addLimitText = "100";
  choices.subLimitText = "100";
  choices.blank = BlankMode::Random;
  choices.exportKind = ExportKind::Workbook;
  choices.vertical = true;
  std::optional<GeneratedWorksheet> worksheet =
      test_support::GenerateFromChoices(choices, 20111006);
  if (!worksheet) throw std::runtime_error("the benchmark's choices were refused");
  return std::move(*worksheet);
}

// Returns the writer on the heap with its rows already written, so a caller can either time that
// step alone or go on to save.
std::unique_ptr<WorkbookWriter> WrittenRows(const GeneratedWorksheet& worksheet) {
  auto writer = std::make_unique<WorkbookWriter>(worksheet);
  NullProgress progress;
  WriteRows(worksheet, *writer, progress);
  return writer;
}

void BM_WorkbookRows(benchmark::State& state) {
  const GeneratedWorksheet worksheet = VerticalWorksheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The returned writer is destroyed each iteration, so its teardown is timed along with the row
    // writing.
    benchmark::DoNotOptimize(WrittenRows(worksheet));
  }
  state.SetItemsProcessed(state.iterations() * worksheet.settings.problemCount);
}
BENCHMARK(BM_WorkbookRows)->ArgName("numbers")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_WorkbookRowsAndSave(benchmark::State& state) {
  const GeneratedWorksheet worksheet = VerticalWorksheet(static_cast<int>(state.range(0)));
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("bench.XLSX");
  for (auto _ : state) {
    // The rows are written again each iteration before saving, so this time includes all of
    // BM_WorkbookRows' work.
    if (WrittenRows(worksheet)->Save(path)) state.SkipWithError("the workbook was not saved");
  }
  state.SetItemsProcessed(state.iterations() * worksheet.settings.problemCount);
}
BENCHMARK(BM_WorkbookRowsAndSave)
    ->ArgName("numbers")
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandrel

BENCHMARK_MAIN();
