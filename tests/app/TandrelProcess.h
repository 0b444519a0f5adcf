#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace tandrel::cli {

struct Finished {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the built tandrel binary with `arguments`; `temporaryFolder`, when given, is the
// process's temporary folder. `unset` names environment variables the process goes without;
// `set` gives others as "NAME=value".
Finished RunTandrel(const QStringList& arguments, const QString& temporaryFolder = {},
                    const QStringList& unset = {}, const QStringList& set = {});

// A text worksheet read back: its lines, and the exercise numbers of every row line.
struct TextSheet {
  std::vector<QString> lines;
  std::vector<std::vector<int>> rows;
  bool hasVerticalForms = false;
  QString Description() const;
  int ExerciseCount() const;
};
TextSheet ReadTextSheet(const QString& path);

// Runs a program of the system to its end; its standard output, or nothing when it could not
// run or failed.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments);

// The text of every page of a PDF as `pdftotext -layout` reads it; empty when the file cannot
// be read.
QStringList PdfPages(const QString& path);
// The text without its white space, which the reader puts into Chinese text as it likes.
QString Squeezed(QString text);

}  // namespace tandrel::cli
