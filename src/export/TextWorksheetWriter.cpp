#include "export/TextWorksheetWriter.h"

#include <QStringEncoder>

#include <span>

#include "export/SaveWholeFile.h"
#include "export/TextPadding.h"
#include "export/TextVerticalForms.h"
#include "generation/NumberText.h"

namespace tandrel {

using text::LeftAligned;
using text::RightAligned;
using text::WithoutLeadingBlanks;
using text::WithoutTrailingBlanks;

namespace {

// What a blank shows in a row: room to write a number into.
const QString kCellBlank = u'(' + QString(7, u' ') + u')';

int WidthOfColumn(const GeneratedWorksheet& worksheet, int field) {
  return static_cast<int>(RoundHalfEven(worksheet.columnWidths[static_cast<std::size_t>(field)]));
}

QString FieldText(const Problem& problem, int field) {
  return QString::fromStdString(problem[field]);
}

}  // namespace

TextWorksheetWriter::TextWorksheetWriter(const GeneratedWorksheet& worksheet)
    : m_worksheet(worksheet),
      m_numberWidth(static_cast<int>(QString::number(worksheet.settings.problemCount).size())),
      m_firstWidth(WidthOfColumn(worksheet, kFirstNumber)),
      m_secondWidth(WidthOfColumn(worksheet, kSecondNumber)),
      m_thirdWidth(WidthOfColumn(worksheet, kThirdNumber)),
      m_resultWidth(WidthOfColumn(worksheet, kResult)) {
  AppendLine(QString(5, u' ') + QString::fromStdString(worksheet.headerLine));
  AppendLine(QString());
  AppendLine(QStringLiteral(" 【说明：") + QString::fromStdString(worksheet.descriptionText) +
             QStringLiteral("】"));
}

void TextWorksheetWriter::AddExercise(int exerciseIndex) {
  const QString cell = ExerciseCell(exerciseIndex);
  m_rowLine += cell;
  m_cellWidth = static_cast<int>(cell.size());
  m_nextExercise = exerciseIndex + 1;
}

void TextWorksheetWriter::EndRow(int exercisesInRow) {
  AppendLine(WithoutTrailingBlanks(m_rowLine));
  m_rowLine.clear();
  if (!m_worksheet.settings.vertical) return;

  const std::span<const Problem> row(m_worksheet.table.data() + m_nextExercise - exercisesInRow,
                                     static_cast<std::size_t>(exercisesInRow));
  const text::VerticalFormLayout layout{m_cellWidth, m_worksheet.expressionWidth,
                                        m_worksheet.settings.operandCount,
                                        m_worksheet.settings.mixed};
  for (const QString& line : text::VerticalFormBlock(row, layout)) AppendLine(line);
}

std::optional<std::string> TextWorksheetWriter::Save(const QString& path) {
  const QString footer = QString(15, u' ') + QString::fromStdString(m_worksheet.ratingLine);
  QStringEncoder toGbk("GBK");
  const QByteArray contents =
      toGbk.encode(m_text + QStringLiteral("\r\n\r\n") + footer + QStringLiteral("\r\n"));
  if (!toGbk.isValid() || toGbk.hasError()) return "无法把题目转换为 GBK 编码";
  return SaveWholeFile(path, contents);
}

// "  7. 23＋45=(       )   ": the number, the exercise in columns as wide as the widest of each
// field, and every blank as a pair of parentheses.
QString TextWorksheetWriter::ExerciseCell(int exerciseIndex) const {
  const Problem& problem = m_worksheet.table[static_cast<std::size_t>(exerciseIndex)];
  QString cell =
      RightAligned(QString::number(exerciseIndex + 1), m_numberWidth) + QStringLiteral(". ");
  cell += RightAligned(WithoutLeadingBlanks(FieldText(problem, kFirstNumber)), m_firstWidth);
  cell += FieldText(problem, kFirstSign);
  cell += RightAligned(WithoutLeadingBlanks(FieldText(problem, kSecondNumber)), m_secondWidth);
  if (m_worksheet.settings.operandCount == 3) {
    cell += FieldText(problem, kSecondSign);
    cell += RightAligned(WithoutLeadingBlanks(FieldText(problem, kThirdNumber)), m_thirdWidth);
  }
  cell += FieldText(problem, kEquals);
  cell += LeftAligned(WithoutTrailingBlanks(WithoutLeadingBlanks(FieldText(problem, kResult))),
                      m_resultWidth);
  cell.replace(QString::fromLatin1(kBlankMarker), kCellBlank);
  return cell + QStringLiteral("  ");
}

void TextWorksheetWriter::AppendLine(const QString& line) {
  m_text += line;
  m_text += QStringLiteral("\r\n");
}

}  // namespace tandrel
