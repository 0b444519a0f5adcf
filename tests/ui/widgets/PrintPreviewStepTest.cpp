/*
 * Checks PrintPreviewStep, which sends a generated worksheet to a print preview dialog. Each run
 * first generates a worksheet from WindowChoices and counts the pages PdfWorksheetWriter lays out
 * for it. It then calls Export while a PreviewCloser polls the top-level widgets every 5 ms. The
 * closer records the visible preview's title, page count, paper and orientation, then rejects it
 * so that Export can return. The second test builds the step with std::nullopt and expects one
 * error dialog and no preview.
 */
#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <vector>

#include "export/ExportRun.h"
#include "export/PdfWorksheetWriter.h"
#include "generation/Generation.h"
#include "support/GenerateFromChoices.h"
#include "support/RecordingDialogs.h"
#include "ui/widgets/PrintPreviewStep.h"

namespace tandrel {

namespace {

using test_support::RecordingDialogs;
using test_support::RecordingProgress;

// What the print preview showed before it was closed.
struct SeenPreview {
  // Counted once on each tick that finds a visible preview; a rejected dialog is hidden, so it is
  // counted only once.
  int previews = 0;
  QString title;
  int pageCount = 0;
  QPageSize::PageSizeId paper = QPageSize::Custom;
  QPageLayout::Orientation orientation = QPageLayout::Landscape;
};

// Closes the print preview as soon as it is shown, keeping what it showed.
class PreviewCloser final : public QObject {
 public:
  // The timer starts in the constructor, so the closer must exist before Export is called; it
  // keeps firing while the preview's modal loop runs.
  PreviewCloser() {
    connect(&m_timer, &QTimer::timeout, this, &PreviewCloser::CloseShownPreview);
    m_timer.start(5);
  }
  SeenPreview seen;

 private:
  void CloseShownPreview() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* preview = qobject_cast<QPrintPreviewDialog*>(widget);
      if (!preview || !preview->isVisible()) continue;
      ++seen.previews;
      seen.title = preview->windowTitle();
      // pageCount stays 0 if the dialog holds no QPrintPreviewWidget.
      if (const auto* pages = preview->findChild<QPrintPreviewWidget*>()) {
        seen.pageCount = pages->pageCount();
      }
      seen.paper = preview->printer()->pageLayout().pageSize().id();
      seen.orientation = preview->printer()->pageLayout().orientation();
      // Rejecting hides the dialog and ends its modal loop, which lets Export return; later ticks
      // find it hidden and skip it.
      preview->reject();
    }
  }

  QTimer m_timer;
};

GeneratedWorksheet Generate(const WindowChoices& choices) {
  std::optional<GeneratedWorksheet> worksheet = test_support::GenerateFromChoices(choices, 5);
  // Every test here needs a worksheet, so refused choices end the run.
  if (!worksheet) qFatal("the choices were refused");
  return std::move(*worksheet);
}

// The pages the PDF export lays out for the same worksheet.
int PdfPageCount(const GeneratedWorksheet& worksheet) {
  // Lays out the same rows the PDF export writes, so the expected page count comes from the
  // writer's own layout and not from a fixed number.
  PdfWorksheetWriter writer(worksheet);
  // NullProgress discards the per-exercise progress that WriteRows reports.
  NullProgress progress;
  WriteRows(worksheet, writer, progress);
  const PdfWorksheetWriter::Pages pages = writer.LayOutPages();
  if (pages.failure) qFatal("the PDF pages cannot be laid out");
  return static_cast<int>(pages.layout.pages.size());
}

// OneTo(3) gives {1, 2, 3}. It is used as the progress counts expected when each exercise is
// reported once, in order.
std::vector<int> OneTo(int last) {
  std::vector<int> values;
  for (int i = 1; i <= last; ++i) values.push_back(i);
  return values;
}

}  // namespace

class PrintPreviewStepTest : public QObject {
  Q_OBJECT

 private slots:
  void showsThePagesOfThePdf_data();
  void showsThePagesOfThePdf();
  void withoutAChineseFontReportsAndShowsNoPreview();
};

void PrintPreviewStepTest::showsThePagesOfThePdf_data() {
  QTest::addColumn<QString>("count");
  QTest::addColumn<QString>("perRow");
  QTest::addColumn<bool>("vertical");
  QTest::addColumn<bool>("answers");
  // An int, because it is cast to BlankMode when the choices are filled in.
  QTest::addColumn<int>("blank");

  QTest::newRow("one exercise") << "1"
                                << "1" << false << false << 0;
  QTest::newRow("a hundred, four per row") << "100"
                                           << "4" << false << false << 0;
  QTest::newRow("a hundred with answers") << "100"
                                          << "4" << false << true << 1;
  QTest::newRow("vertical forms with answers") << "60"
                                               << "3" << true << true << 2;
}

void PrintPreviewStepTest::showsThePagesOfThePdf() {
  QFETCH(QString, count);
  QFETCH(QString, perRow);
  QFETCH(bool, vertical);
  QFETCH(bool, answers);
  QFETCH(int, blank);

  WindowChoices choices;
  choices.countText = count.toStdString();
  choices.perRowText = perRow.toStdString();
  choices.vertical = vertical;
  choices.answers = answers;
  choices.blank = static_cast<BlankMode>(blank);
  const GeneratedWorksheet worksheet = Generate(choices);
  // Worked out before the preview opens, from the PDF writer alone, so the comparison checks the
  // step against the PDF layout.
  const int expectedPages = PdfPageCount(worksheet);
  QVERIFY(expectedPages >= 1);

  QWidget parent;
  PrintPreviewStep step(&parent);
  RecordingDialogs dialogs;
  RecordingProgress progress;
  // Created after the step and just before Export, so its timer is already running when the modal
  // preview starts.
  PreviewCloser closer;
  // Export returns no path, because a preview writes no file.
  QCOMPARE(step.Export(worksheet, dialogs, progress), std::optional<QString>());

  QCOMPARE(closer.seen.previews, 1);
  QCOMPARE(closer.seen.title, QStringLiteral("打印预览"));
  // The preview holds the pages the step painted on its printer.
  QCOMPARE(closer.seen.pageCount, expectedPages);
  QCOMPARE(closer.seen.paper, QPageSize::A4);
  QCOMPARE(closer.seen.orientation, QPageLayout::Portrait);
  // For "100" the sink must have seen 1 through 100: one report per exercise, in order.
  QCOMPARE(progress.counts, OneTo(count.toInt()));
  // The success path shows no dialog.
  QVERIFY(dialogs.shown.empty());
}

void PrintPreviewStepTest::withoutAChineseFontReportsAndShowsNoPreview() {
  const GeneratedWorksheet worksheet = Generate({.countText = "8"});

  // With std::nullopt as its second argument, the step must show one critical error dialog and no
  // preview, as the checks below require.
  PrintPreviewStep step(nullptr, std::nullopt);
  RecordingDialogs dialogs;
  RecordingProgress progress;
  // The closer still runs, so a preview that did open would be closed and counted instead of
  // blocking the test.
  PreviewCloser closer;
  QCOMPARE(step.Export(worksheet, dialogs, progress), std::optional<QString>());

  QCOMPARE(closer.seen.previews, 0);
  QCOMPARE(dialogs.shown.size(), std::size_t{1});
  QCOMPARE(dialogs.shown[0].title, std::string("错误"));
  QCOMPARE(dialogs.shown[0].icon, MessageIcon::Critical);
  // Only part of the error text is checked, so its wording around that phrase may change.
  QVERIFY(QString::fromStdString(dialogs.shown[0].text).contains(QStringLiteral("中文字体")));
}

}  // namespace tandrel

QTEST_MAIN(tandrel::PrintPreviewStepTest)
#include "PrintPreviewStepTest.moc"
