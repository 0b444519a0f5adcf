#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace tandrel::test_support {

// The whole file; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);

// The lines of a GBK file with CR LF ends, as UTF-8 texts, for readable failure output.
std::vector<std::string> GbkLines(const QByteArray& bytes);

// Runs a program of the system to its end; its standard output, or nothing when it could not
// run or failed.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments);

// The text of every page of a PDF as `pdftotext -layout` reads it; empty when the file cannot
// be read.
QStringList PdfPages(const QString& path);

// The text without its white space, which the reader puts into Chinese text as it likes.
QString Squeezed(QString text);

}  // namespace tandrel::test_support
