#include <QCoreApplication>
#include <QGuiApplication>

#include "export/PdfLayout.h"
#include "export/PdfWorksheetWriter.h"
#include "export/SheetWriters.h"
#include "files/SaveWholeFile.h"

namespace tandrel::sections {

std::optional<std::string> SavePdfSheets(const std::vector<SectionedSheet>& copies,
                                         AnswerPlacement answerPlacement, const QString& path) {
  // Fonts are found and measured through the graphical part of Qt.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return "无法生成PDF文件：程序未以图形方式启动，无法读取字体。";
  }
  const std::optional<QString> family = pdf::FindChineseFamily();
  if (!family) return "未找到中文字体（Noto Sans CJK），无法生成PDF文件。";
  const pdf::PdfFont font(*family);
  const pdf::PdfLayout layout = pdf::LayOutSheets(copies, answerPlacement, font);
  const PdfDocument document = MakePdfDocument(layout, font);
  if (document.failure) return document.failure;
  return SaveWholeFile(path, document.bytes);
}

}  // namespace tandrel::sections
