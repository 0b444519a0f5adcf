/*
 * Helpers for tests that check exported files: raw bytes, GBK text split at CR LF, a child
 * program's standard output, the page texts pdftotext gives for a PDF, and text with all white
 * space removed so layouts can be compared.
 */
#include "support/Files.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tandrel::test_support {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::string> GbkLines(const QByteArray& bytes) {
  QStringDecoder fromGbk("GBK");
  const QString text = fromGbk.decode(bytes);
  std::vector<std::string> lines;
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    lines.push_back(line.toStdString());
  }
  return lines;
}

std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // Nothing comes back on a sixty-second timeout, a crash or a nonzero exit code, so a pdftotext
  // that cannot run gives an empty page list.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList PdfPages(const QString& path) {
  const std::optional<QString> text =
      RunTool(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", path, "-"});
  if (!text) return {};
  // Every page ends with a form feed.
  QStringList pages = text->split(u'\f');
  // The final form feed leaves an empty or blank last piece, which is dropped so there is one
  // entry per page.
  if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QString Squeezed(QString text) {
  static const QRegularExpression kSpace(QStringLiteral("\\s+"));
  return text.remove(kSpace);
}

}  // namespace tandrel::test_support
