// The text file of one copy of a sheet of sections: the header with the sheet number, then
// each section's heading, description and rows; the rating line; the answer key with the
// headings again.
#include <algorithm>

#include "export/SheetWriters.h"
#include "export/TextRows.h"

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
  text::AppendLine(text.sheet, text::HeaderLine(first) + SheetNumberText(sheet));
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

}  // namespace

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
