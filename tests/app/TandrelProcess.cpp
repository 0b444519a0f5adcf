/*
 * Runs the built tandrel binary as a child process with an adjusted environment and returns its
 * exit code and decoded output. It also reads a written text worksheet back into its lines, the
 * exercise numbers of each row line, and whether other non-empty lines stand between those rows.
 * TextSheet's two methods only look at what ReadTextSheet filled in.
 */
#include "TandrelProcess.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tandrel::test_support {

Finished RunTandrel(const QStringList& arguments, const QString& temporaryFolder,
                    const QStringList& unset, const QStringList& set) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!temporaryFolder.isEmpty()) environment.insert("TMPDIR", temporaryFolder);
  for (const QString& name : unset) environment.remove(name);
  for (const QString& variable : set) {
    // Splits at the first "=", so "A=b=c" sets A to "b=c"; an entry with no "=" sets its name to
    // an empty value.
    environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
  }
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(TANDREL_BINARY), arguments);
  Finished finished;
  // --list-presets counts every preset of three editions, which an instrumented build on a
  // busy machine takes minutes over; a run that hangs still ends the test.
  if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
    // A timeout or a crash leaves exitCode at -1, with out and err empty.
    return finished;
  }
  finished.exitCode = process.exitCode();
  finished.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  finished.err = QString::fromLocal8Bit(process.readAllStandardError());
  return finished;
}

QString TextSheet::Description() const { return lines.size() > 2 ? lines[2] : QString(); }

int TextSheet::ExerciseCount() const {
  int count = 0;
  for (const std::vector<int>& row : rows) count += static_cast<int>(row.size());
  return count;
}

TextSheet ReadTextSheet(const QString& path) {
  QFile file(path);
  TextSheet sheet;
  if (!file.open(QIODevice::ReadOnly)) return sheet;
  QStringDecoder fromGbk("GBK");
  const QString text = fromGbk.decode(file.readAll());
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  sheet.lines.assign(lines.begin(), lines.end());
  // Row lines hold "12. " for every exercise; the lines between rows are vertical forms.
  static const QRegularExpression kNumber(QStringLiteral("(\\d+)\\. "));
  // Rows are looked for from the fourth line up to, but not including, the fourth line from the
  // end. Ten lines scan indexes 3 to 5, and fewer than eight lines scan none.
  const std::size_t lastRowArea = sheet.lines.size() >= 4 ? sheet.lines.size() - 4 : 0;
  for (std::size_t i = 3; i < lastRowArea; ++i) {
    std::vector<int> numbers;
    for (const QRegularExpressionMatch& match : kNumber.globalMatch(sheet.lines[i])) {
      numbers.push_back(match.captured(1).toInt());
    }
    if (!numbers.empty()) {
      sheet.rows.push_back(numbers);
    } else if (!sheet.lines[i].isEmpty()) {
      // A non-empty line with no "N. " label marks the sheet as having vertical forms; empty lines
      // mark nothing.
      sheet.hasVerticalForms = true;
    }
  }
  return sheet;
}

}  // namespace tandrel::test_support
