/*
 * Checks that a graphical Qt application is running and that a Chinese font family can be found,
 * then lays out copies of a sectioned sheet with that font. PdfSheetLabels lays out one copy only
 * to read back the labels as printed. SavePdfSheets lays out every copy, paints them into an
 * in-memory PDF that carries the plan record as XMP metadata, and writes the file in one go. Each
 * failure comes back as a reason in Chinese.
 */
#include <QCoreApplication>
#include <QGuiApplication>

#include "export/PdfLayout.h"
#include "export/PdfWorksheetWriter.h"
#include "export/PlanRecord.h"
#include "export/SheetWriters.h"
#include "files/SaveWholeFile.h"

namespace tandrel::sections {

namespace {

// Fonts are found and measured through the graphical part of Qt.
Result<QString> ChineseFamily() {
  // qobject_cast gives null when the application object is only a QCoreApplication or does not
  // exist, and then no font can be resolved.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return Failure{"无法生成PDF文件：程序未以图形方式启动，无法读取字体。"};
  }
  const std::optional<QString> family = pdf::FindChineseFamily();
  if (!family) return Failure{"未找到中文字体（Noto Sans CJK），无法生成PDF文件。"};
  return *family;
}

}  // namespace

Result<SheetLabels> PdfSheetLabels(const SectionedSheet& sheet) {
  const Result<QString> family = ChineseFamily();
  if (!family) return Failure{family.reason()};
  const pdf::PdfFont font(*family);
  // Only the labels of the single copy are kept; the laid-out pages are dropped.
  return pdf::LayOutSheets({sheet}, AnswerPlacement::AfterAllCopies, font).copyLabels.front();
}

std::optional<std::string> SavePdfSheets(const std::vector<SectionedSheet>& copies,
                                         AnswerPlacement answerPlacement, const QString& path) {
  const Result<QString> family = ChineseFamily();
  if (!family) return family.reason();
  const pdf::PdfFont font(*family);
  const pdf::PdfLayout layout = pdf::LayOutSheets(copies, answerPlacement, font);
  // When no copy has both a plan and a sheet number, PlanRecord is empty and PlanXmp then returns
  // empty, so the PDF gets no XMP packet.
  const PdfDocument document = MakePdfDocument(layout, font, PlanXmp(PlanRecord(copies)));
  if (document.failure) return document.failure;
  return SaveWholeFile(path, document.bytes);
}

}  // namespace tandrel::sections
