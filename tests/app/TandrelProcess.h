#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace tandrel::test_support {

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

}  // namespace tandrel::test_support
