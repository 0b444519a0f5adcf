/*
 * Binds the template parser and the title check to the GBK test FirstOutsideGbkUtf8, and reads and
 * saves templates through the bounded reader and the whole-file saver. Errors are prefixed with
 * Chinese text naming the step that failed.
 */
#include "stores/SheetTemplateFiles.h"

#include <QDir>

#include "files/GbkText.h"
#include "files/ReadBoundedFile.h"
#include "files/SaveWholeFile.h"

namespace tandrel::sections {

TemplateLoad ParseSheetTemplate(std::string_view json, const kinds::Catalogue* catalogue) {
  return ParseSheetTemplate(json, catalogue, FirstOutsideGbkUtf8);
}

std::optional<QString> TitleProblem(const QString& title) {
  const std::optional<std::string> problem = TitleProblem(title.toStdString(), FirstOutsideGbkUtf8);
  if (!problem) return std::nullopt;
  return QString::fromStdString(*problem);
}

TemplateLoad LoadSheetTemplate(const QString& path, const kinds::Catalogue* catalogue) {
  const FileRead read = ReadBoundedFile(path, kTemplateSizeLimit);
  TemplateLoad load;
  if (!read.error.isEmpty()) {
    load.error = "无法读取试卷模板：" + read.error.toStdString();
    return load;
  }
  load = ParseSheetTemplate(TextView(read.bytes), catalogue);
  // A parse error gets the file's path in front, as "试卷模板 <path> 有误：" followed by the parser's
  // reason. Here the path is kept as given rather than converted to native separators.
  if (!load.error.empty()) load.error = "试卷模板 " + path.toStdString() + " 有误：" + load.error;
  return load;
}

// Returns nullopt when the file was saved. Otherwise it returns the native path and the saver's
// reason.
std::optional<QString> SaveSheetTemplate(const SheetPlan& plan, const QString& path) {
  const QByteArray json = QByteArray::fromStdString(SheetTemplateJson(plan));
  if (std::optional<QString> failure = SaveWholeFileReason(path, json)) {
    return QStringLiteral("无法保存试卷模板：%1（%2）")
        .arg(QDir::toNativeSeparators(path), *failure);
  }
  return std::nullopt;
}

}  // namespace tandrel::sections
