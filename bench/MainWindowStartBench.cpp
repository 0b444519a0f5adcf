// One Start of the main window: 1000 exercises with vertical forms, written as a text file,
// from the click to the unlocked window, with every repaint and paint pass the window does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "ui/model/StandardExportStep.h"
#include "ui/widgets/MainWindow.h"

namespace {

// Counts how often the window asks to open a written file. After the loop this count must equal
// the number of iterations, one opened file for each Start.
class NoOpener final : public tandrel::FileOpener {
 public:
  void Open(const QString&) override { ++opened; }
  int opened = 0;
};

// Looks a widget up by its object name and ends the process with qFatal when it is missing, so a
// renamed widget fails at once instead of being clicked through a null pointer.
template <typename T>
T* Find(QWidget& window, const char* name) {
  T* widget = window.findChild<T*>(QLatin1String(name));
  if (!widget) qFatal("no widget %s", name);
  return widget;
}

void BM_StartThousandVerticalToText(benchmark::State& state) {
  QTemporaryDir folder;
  tandrel::StandardExportStep exportStep(folder.path());
  NoOpener opener;
  tandrel::MainWindow window(tandrel::SystemSettings{}, exportStep, opener);
  window.show();
  // Waiting until the window is exposed makes sure it has been shown before the first click is
  // sent.
  if (!QTest::qWaitForWindowExposed(&window)) qFatal("window not shown");

  // These two options are clicked once, outside the timed loop.
  QTest::mouseClick(Find<QRadioButton>(window, "Option2_0"), Qt::LeftButton);
  QTest::mouseClick(Find<QCheckBox>(window, "CheckExp"), Qt::LeftButton);
  auto* count = Find<QLineEdit>(window, "Text1");
  auto* start = Find<QPushButton>(window, "CmdOK");

  for (auto _ : state) {
    // Refilling the count field is not timed. Only the click on Start, up to the moment mouseClick
    // returns, is measured.
    state.PauseTiming();
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("1000"));
    state.ResumeTiming();
    QTest::mouseClick(start, Qt::LeftButton);
  }
  if (opener.opened != static_cast<int>(state.iterations())) {
    state.SkipWithError("a Start wrote no worksheet");
  }
}
BENCHMARK(BM_StartThousandVerticalToText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // A QT_QPA_PLATFORM that is already set is kept. Otherwise the offscreen platform lets the
  // window run without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
