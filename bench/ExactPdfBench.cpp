// 1000 exercises of a decimal or fraction unit, from the catalogue to a saved PDF with answer
// pages: drawing and filling the exercises, then the rows laid out, painted and saved. Each
// iteration takes a new seed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <stdexcept>

#include "export/ExportRun.h"
#include "export/PdfWorksheetWriter.h"
#include "kinds/KindWorksheet.h"
#include "stores/CatalogueFiles.h"

namespace tandrel {
namespace {

// The built-in catalogue is loaded once, on the first call, into a function-local static. The
// returned reference therefore stays valid for the whole run, and later benchmarks do not pay for
// the load again. An id the catalogue lacks throws, so a benchmark stops instead of running on a
// null preset.
const kinds::Preset& PresetOf(const char* id) {
  static const kinds::CatalogueLoad load = kinds::LoadBuiltInCatalogue();
  const kinds::Preset* preset = load.catalogue.Find(id);
  if (!preset) throw std::runtime_error("no such preset");
  return *preset;
}

// Every setting is fixed: 1000 exercises, three to a row, with answers, marked for PDF. Only the
// seed changes between calls, which is how each iteration gets a different worksheet.
GeneratedWorksheet ThousandOf(const kinds::Preset& preset, std::uint64_t seed) {
  WorksheetSettings layout;
  layout.problemCount = 1000;
  layout.perRow = 3;
  layout.answers = true;
  layout.exportKind = ExportKind::Pdf;
  return kinds::KindWorksheet(preset.Space(), preset.Title(), layout, seed);
}

// Each iteration draws a new sheet, writes its rows through WriteRows and saves over the same path
// in the temporary folder. The timed work therefore covers generation, row writing and the PDF
// save together. The size check reports a short sheet as an error rather than letting a smaller
// sheet pass as a faster one.
void BM_ExactToPdf(benchmark::State& state, const char* id) {
  const kinds::Preset& preset = PresetOf(id);
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("bench.PDF");
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const GeneratedWorksheet worksheet = ThousandOf(preset, seed++);
    if (worksheet.exercises.size() != 1000) state.SkipWithError("fewer than 1000 exercises");
    PdfWorksheetWriter writer(worksheet);
    NullProgress progress;
    WriteRows(worksheet, writer, progress);
    if (const auto failure = writer.Save(path)) state.SkipWithError(failure->c_str());
  }
  // Items are exercises, so 12 iterations report 12000 items. The byte counter reads the file from
  // the last iteration, because every iteration wrote to the same path.
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK_CAPTURE(BM_ExactToPdf, fraction_four_operations, "rj-6a-fraction-four-operations")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExactToPdf, decimal_division, "rj-5a-decimal-divide-whole")
    ->Unit(benchmark::kMillisecond);

// The drawing and filling alone, without the PDF.
void BM_ExactDraw(benchmark::State& state, const char* id) {
  const kinds::Preset& preset = PresetOf(id);
  std::uint64_t seed = 1;
  // DoNotOptimize keeps the returned worksheet from being thrown away, so generation alone is
  // timed, with no PDF work.
  for (auto _ : state) benchmark::DoNotOptimize(ThousandOf(preset, seed++));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK_CAPTURE(BM_ExactDraw, fraction_four_operations, "rj-6a-fraction-four-operations")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExactDraw, decimal_division, "rj-5a-decimal-divide-whole")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandrel

// Fonts and painting need a QGuiApplication.
int main(int argc, char** argv) {
  // The GUI application is made before any benchmark runs, because the writer uses fonts and
  // painting. Initialize then takes out the benchmark's own flags, and any argument left over that
  // it does not recognise ends the program with status 1.
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
