// The text file of one copy of a sheet of sections: the header with the sheet number, then
// each section's heading, description and rows; the rating line; the answer key with the
// headings again.
#include <QStringList>

#include <algorithm>

#include "export/SheetWriters.h"
#include "export/TextRows.h"
#include "files/GbkText.h"
#include "generation/Exercise.h"

namespace tandrel::sections {

namespace {

// Numbers are right-aligned to the widest number on the sheet.
int NumberWidth(const SectionedSheet& sheet) {
  int largest = 1;
  for (const SheetSection& section : sheet.sections) {
    largest = std::max(largest, section.firstNumber + section.worksheet.settings.problemCount - 1);
  }
  return static_cast<int>(QString::number(largest).size());
}

QString SheetNumberText(const SectionedSheet& sheet) {
  if (sheet.sheetNumber.empty()) return {};
  return QStringLiteral("    卷号：") + QString::fromStdString(sheet.sheetNumber);
}

// The title centred over the header line, widths as printed: a character GBK writes in two
// bytes takes two columns.
QString TitleLine(const std::string& title, const QString& header) {
  const QString text = QString::fromStdString(title);
  const auto columns = [](const QString& line) {
    return ToGbk(line).value_or(QByteArray()).size();
  };
  return QString(std::max<qsizetype>(0, (columns(header) - columns(text)) / 2), u' ') + text;
}

QString HeadingLine(const SheetSection& section) {
  return u' ' + QString::fromStdString(section.heading);
}

// The rows of one section, driven row by row as the export's row loop drives a writer.
text::TextRows SectionRows(const SheetSection& section, int numberWidth) {
  const GeneratedWorksheet& worksheet = section.worksheet;
  text::TextRows rows(worksheet, section.firstNumber, numberWidth);
  const int count = worksheet.settings.problemCount;
  const int perRow = std::max(1, worksheet.settings.perRow);
  for (int start = 0; start < count; start += perRow) {
    const int inRow = std::min(perRow, count - start);
    for (int i = start; i < start + inRow; ++i) rows.AddExercise(i);
    rows.EndRow(inRow);
  }
  return rows;
}

// The sheet's text up to the rating line, and its answer key from the title on.
struct SheetText {
  QString sheet;
  QString answerKey;
};

SheetText ComposeSheetText(const SectionedSheet& sheet) {
  const GeneratedWorksheet& first = sheet.sections.front().worksheet;
  const int numberWidth = NumberWidth(sheet);
  SheetText text;
  const QString header = text::HeaderLine(first) + SheetNumberText(sheet);
  if (!sheet.title.empty()) text::AppendLine(text.sheet, TitleLine(sheet.title, header));
  text::AppendLine(text.sheet, header);
  text::AppendLine(text.answerKey,
                   QString(5, u' ') + QStringLiteral("答案") + SheetNumberText(sheet));
  for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
    const SheetSection& section = sheet.sections[i];
    const text::TextRows rows = SectionRows(section, numberWidth);
    text::AppendLine(text.sheet, QString());
    text::AppendLine(text.answerKey, QString());
    if (!section.heading.empty()) {
      text::AppendLine(text.sheet, HeadingLine(section));
      text::AppendLine(text.answerKey, HeadingLine(section));
    }
    text::AppendLine(text.sheet, text::DescriptionLine(section.worksheet));
    text.sheet += rows.Lines();
    text.answerKey += rows.AnswerLines();
  }
  text.sheet += text::RatingLines(first);
  return text;
}

int LabelWidth(const SheetLabels& labels) {
  int largest = 1;
  for (const std::vector<ExerciseLabel>& section : labels) {
    for (const ExerciseLabel& label : section) largest = std::max(largest, label.number);
  }
  return static_cast<int>(QString::number(largest).size());
}

// The answer rows of one section: PerRow to a row, a row never running over a page's end, each
// page's rows under its heading when the key names pages.
void AppendLabelledAnswers(QString& key, const SheetSection& section,
                           const std::vector<ExerciseLabel>& labels, int numberWidth,
                           bool namesPages, int& headedPage) {
  const GeneratedWorksheet& worksheet = section.worksheet;
  std::vector<int> numbers;
  for (const ExerciseLabel& label : labels) numbers.push_back(label.number);
  const int count = static_cast<int>(labels.size());
  const int perRow = std::max(1, worksheet.settings.perRow);
  for (int start = 0; start < count;) {
    const int page = labels[static_cast<std::size_t>(start)].page;
    int end = start;
    while (end < count && labels[static_cast<std::size_t>(end)].page == page) ++end;
    if (namesPages && page != headedPage) {
      text::AppendLine(key, QStringLiteral(" 【第 %1 页】").arg(page));
      headedPage = page;
    }
    text::TextRows rows(worksheet, numbers, numberWidth);
    for (int first = start; first < end; first += perRow) {
      const int inRow = std::min(perRow, end - first);
      for (int i = first; i < first + inRow; ++i) rows.AddExercise(i);
      rows.EndRow(inRow);
    }
    key += rows.AnswerLines();
    start = end;
  }
}

// A heading as short as it can be said: "一、口算（40题）" gives "一、口算".
QString ShortHeading(const std::string& heading) {
  QString whole = QString::fromStdString(heading);
  const qsizetype bracket = whole.indexOf(u'（');
  if (bracket > 0) whole.truncate(bracket);
  return whole.remove(u' ');
}

}  // namespace

// Where every page numbers from 1 and the copy has more than one page, a number alone does not
// find its exercise: the key names the page too.
bool KeyNamesPages(const SectionedSheet& sheet, const SheetLabels& labels) {
  if (!sheet.renumberPerPage) return false;
  for (const std::vector<ExerciseLabel>& section : labels) {
    for (const ExerciseLabel& label : section) {
      if (label.page > 1) return true;
    }
  }
  return false;
}

QString CompactAnswerKey(const SectionedSheet& sheet, const SheetLabels& labels) {
  QStringList words{QStringLiteral("卷号"), QString::fromStdString(sheet.sheetNumber)};
  const bool namesPages = KeyNamesPages(sheet, labels);
  // Sections that number themselves are told apart by their headings.
  const bool namesSections = sheet.numbering == Numbering::PerSection && sheet.sections.size() > 1;
  int namedPage = 0;
  for (std::size_t s = 0; s < sheet.sections.size() && s < labels.size(); ++s) {
    const SheetSection& section = sheet.sections[s];
    if (namesSections && !section.heading.empty()) words << ShortHeading(section.heading);
    for (std::size_t i = 0; i < labels[s].size(); ++i) {
      const ExerciseLabel& label = labels[s][i];
      if (namesPages && label.page != namedPage) {
        words << QStringLiteral("第%1页").arg(label.page);
        namedPage = label.page;
      }
      words << QString::number(label.number) + u'.' +
                   QString::fromStdString(AnswerText(section.worksheet.exercises[i]));
    }
  }
  return words.join(u' ');
}

SheetLabels TextSheetLabels(const SectionedSheet& sheet) {
  SheetLabels labels;
  for (const SheetSection& section : sheet.sections) {
    std::vector<ExerciseLabel>& numbered = labels.emplace_back();
    const int count = static_cast<int>(section.worksheet.exercises.size());
    for (int i = 0; i < count; ++i) numbered.push_back({1, section.firstNumber + i});
  }
  return labels;
}

QString TextAnswerKey(const SectionedSheet& sheet, const SheetLabels& labels) {
  if (sheet.sections.empty() || labels.size() != sheet.sections.size()) return {};
  const bool namesPages = KeyNamesPages(sheet, labels);
  const int numberWidth = LabelWidth(labels);
  QString key;
  text::AppendLine(key, QString(5, u' ') + QStringLiteral("答案") + SheetNumberText(sheet));
  int headedPage = 0;
  for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
    const SheetSection& section = sheet.sections[i];
    text::AppendLine(key, QString());
    if (!section.heading.empty()) text::AppendLine(key, HeadingLine(section));
    AppendLabelledAnswers(key, section, labels[i], numberWidth, namesPages, headedPage);
  }
  return key;
}

QString TextAnswerKey(const SectionedSheet& sheet) {
  if (sheet.sections.empty()) return {};
  return ComposeSheetText(sheet).answerKey;
}

std::optional<std::string> SaveTextSheet(const SectionedSheet& sheet, const QString& path) {
  if (sheet.sections.empty()) return "题目里没有分组";
  const SheetText text = ComposeSheetText(sheet);
  QString whole = text.sheet;
  if (sheet.answers) whole += QStringLiteral("\r\n\r\n") + text.answerKey;
  return text::SaveGbkText(whole, path);
}

}  // namespace tandrel::sections
