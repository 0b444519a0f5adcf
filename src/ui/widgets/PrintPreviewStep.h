#pragma once

#include <QString>

#include <optional>

#include "ui/model/RunInterfaces.h"

class QWidget;

namespace tandrel {

namespace pdf {
class PdfFont;
struct PdfLayout;
}  // namespace pdf

// Shows laid-out pages in the print preview (A4 portrait), modal to `parent`, from which the
// user prints or not. False when a page could not be painted.
bool ShowPrintPreview(QWidget* parent, const pdf::PdfLayout& layout, const pdf::PdfFont& font,
                      const QString& documentName, const QString& objectName);

// Hands the worksheet to the print preview instead of writing a file: the pages of the PDF
// export (A4 portrait, answer pages when chosen), from which the user prints or not. Returns
// no path, so nothing is opened afterwards. Failures are reported through the dialogs.
class PrintPreviewStep final : public ExportStep {
 public:
  // Prints with the Chinese font found on this system; the preview is modal to `parent`.
  explicit PrintPreviewStep(QWidget* parent);
  // Prints with `family`; none stands for a system without a Chinese font.
  PrintPreviewStep(QWidget* parent, std::optional<QString> family);

  std::optional<QString> Export(const GeneratedWorksheet& worksheet, Dialogs& dialogs,
                                ProgressSink& progress) override;

 private:
  QWidget* m_parent;
  std::optional<QString> m_family;
  bool m_familyGiven = false;
};

}  // namespace tandrel
