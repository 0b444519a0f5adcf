/*
 * Prints a generated worksheet through a Qt print preview instead of writing a file. Export feeds
 * the worksheet's rows to a PDF writer and lays out its pages. Unless the layout fails, it opens a
 * modal A4 portrait preview that paints those pages with the PDF painter. It returns no path in
 * every case, and a failure is reported as a critical message.
 */
#include "ui/widgets/PrintPreviewStep.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

#include "export/ExportRun.h"
#include "export/PdfFont.h"
#include "export/PdfLayout.h"
#include "export/PdfPainter.h"
#include "export/PdfWorksheetWriter.h"

namespace tandrel {

namespace {

// The run shows the busy pointer until it ends, but the preview waits for the user.
class ArrowPointer {
 public:
  // Sets the arrow pointer for the object's lifetime; the destructor restores the busy pointer
  // however exec ends.
  ArrowPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ArrowPointer(const ArrowPointer&) = delete;
  ArrowPointer& operator=(const ArrowPointer&) = delete;
  ~ArrowPointer() { QApplication::restoreOverrideCursor(); }
};

void ReportFailure(Dialogs& dialogs, const std::string& reason) {
  dialogs.Show({MessageIcon::Critical, "错误", reason});
}

}  // namespace

bool ShowPrintPreview(QWidget* parent, const pdf::PdfLayout& layout, const pdf::PdfFont& font,
                      const QString& documentName, const QString& objectName) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  printer.setDocName(documentName);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(objectName);
  preview.setWindowTitle(QStringLiteral("打印预览"));
  // The preview paints once when shown, and again on the real printer when the user prints.
  bool painted = true;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
    if (!pdf::PaintLayout(layout, font, *target)) painted = false;
  });
  const ArrowPointer arrow;
  preview.exec();
  return painted;
}

PrintPreviewStep::PrintPreviewStep(QWidget* parent) : m_parent(parent) {}

PrintPreviewStep::PrintPreviewStep(QWidget* parent, std::optional<QString> family)
    : m_parent(parent), m_family(std::move(family)), m_familyGiven(true) {}

std::optional<QString> PrintPreviewStep::Export(const GeneratedWorksheet& worksheet,
                                                Dialogs& dialogs, ProgressSink& progress) {
  // The family is passed only when the two-argument constructor set m_familyGiven, so an explicit
  // nullopt family is kept apart from no family given at all.
  const auto writer = m_familyGiven ? std::make_unique<PdfWorksheetWriter>(worksheet, m_family)
                                    : std::make_unique<PdfWorksheetWriter>(worksheet);
  WriteRows(worksheet, *writer, progress);
  const PdfWorksheetWriter::Pages pages = writer->LayOutPages();
  if (pages.failure) {
    ReportFailure(dialogs, *pages.failure);
    return std::nullopt;
  }

  const bool painted = ShowPrintPreview(m_parent, pages.layout, *pages.font,
                                        QStringLiteral("题目列表"), QStringLiteral("PrintPreview"));
  if (!painted) ReportFailure(dialogs, "无法绘制要打印的页面。");
  // Returns no path here whether or not the user printed.
  return std::nullopt;
}

}  // namespace tandrel
