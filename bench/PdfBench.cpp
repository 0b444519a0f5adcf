/*
 * Times the PDF path for a thousand vertical exercises in two separate parts: laying out rows that
 * were already written, and writing the rows and saving the file. Each part runs once with
 * two-number exercises and once with three-number exercises, passed in through the benchmark's
 * range argument. The worksheet is generated once per benchmark, before timing, with a fixed seed,
 * so only the PDF work is measured.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <stdexcept>

#include "export/ExportRun.h"
#include "export/PdfFont.h"
#include "export/PdfLayout.h"
#include "export/PdfWorksheetWriter.h"
#include "generation/Generation.h"
#include "support/GenerateFromChoices.h"

namespace tandrel {
namespace {

// 1000 generated exercises of all four operations with vertical forms and answers, four to a
// row, blanks at random places.
GeneratedWorksheet VerticalWorksheet(int operandCount) {
  WindowChoices choices;
  choices.add = choices.subtract = choices.multiply = choices.divide = true;
  choices.operands = OperandsOf(operandCount);
  choices.countText = "1000";
  choices.perRowText = "4";
  choices.addLimitText = "100";
  choices.subLimitText = "100";
  choices.mul.first = "2";
  choices.div.first = "3";
  // Two-number exercises allow either division mode, while three-number exercises keep division
  // exact.
  choices.division = operandCount == 2 ? DivisionMode::Either : DivisionMode::Exact;
  choices.blank = BlankMode::Random;
  choices.exportKind = ExportKind::Pdf;
  choices.vertical = true;
  choices.answers = true;
  // A fixed seed makes every run of this benchmark lay out the same sheet.
  std::optional<GeneratedWorksheet> worksheet =
      test_support::GenerateFromChoices(choices, 20111006);
  if (!worksheet) throw std::runtime_error("the benchmark's choices were refused");
  return std::move(*worksheet);
}

void BM_PdfLayout(benchmark::State& state) {
  // The rows are written once, before the loop. Only LayOutWorksheet is timed, over the writer's
  // rows with a single font.
  const GeneratedWorksheet worksheet = VerticalWorksheet(static_cast<int>(state.range(0)));
  PdfWorksheetWriter writer(worksheet);
  NullProgress progress;
  WriteRows(worksheet, writer, progress);
  const auto family = pdf::FindChineseFamily();
  // Without a Chinese font family there is nothing to lay out with, so the benchmark is skipped
  // instead of failing.
  if (!family) {
    state.SkipWithError("no Chinese font");
    return;
  }
  const pdf::PdfFont font(*family);
  for (auto _ : state) {
    benchmark::DoNotOptimize(pdf::LayOutWorksheet(worksheet, writer.rows(), font));
  }
  // Items come from the worksheet's own problem count, which is 1000 here.
  state.SetItemsProcessed(state.iterations() * worksheet.settings.problemCount);
}
BENCHMARK(BM_PdfLayout)->ArgName("numbers")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_PdfRowsAndSave(benchmark::State& state) {
  const GeneratedWorksheet worksheet = VerticalWorksheet(static_cast<int>(state.range(0)));
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("bench.PDF");
  // A new writer is made each iteration, because writing the rows fills it. Each save writes over
  // the same path.
  for (auto _ : state) {
    PdfWorksheetWriter writer(worksheet);
    NullProgress progress;
    WriteRows(worksheet, writer, progress);
    if (const auto failure = writer.Save(path)) state.SkipWithError(failure->c_str());
  }
  state.SetItemsProcessed(state.iterations() * worksheet.settings.problemCount);
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_PdfRowsAndSave)->ArgName("numbers")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandrel

// Fonts and painting need a QGuiApplication.
int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
