#include "export/TextRows.h"

#include <algorithm>
#include <span>

#include "export/TextPadding.h"
#include "export/TextVerticalForms.h"
#include "export/TextWrittenForms.h"
#include "files/GbkText.h"
#include "files/SaveWholeFile.h"
#include "generation/WorkedSteps.h"
#include "generation/WrittenForm.h"

namespace tandrel::text {

namespace {

// What a blank shows in a row: room to write a number into.
const QString kCellBlank = u'(' + QString(7, u' ') + u')';

// The characters the longest line written whole, or one of its steps, takes.
int LongLineWidth(const GeneratedWorksheet& worksheet) {
  qsizetype width = 0;
  for (const Exercise& exercise : worksheet.exercises) {
    if (!WrittenWhole(exercise)) continue;
    width = std::max(width, QString::fromStdString(ExpressionText(exercise)).size());
    const std::vector<std::string> steps = StepLineTexts(exercise);
    for (std::size_t step = 0; step < steps.size(); ++step) {
      const std::string line = StepLineLead(exercise, step) + steps[step];
      width = std::max(width, QString::fromStdString(line).size() + 1);
    }
  }
  return static_cast<int>(width);
}

QString PartString(const Exercise& exercise, int part) {
  return QString::fromStdString(PartText(exercise, part));
}

// The answer key marks the value that fills the blank; the brackets exist in GBK and, like
// the signs, print double-width, once in every cell, so the cells still line up.
QString MarkedAnswer(const Exercise& exercise) {
  return QStringLiteral("【") + QString::fromStdString(AnswerText(exercise)) + QStringLiteral("】");
}
constexpr int kAnswerMarkLength = 2;

// Whether the sheet has both rounded values and exact ones: "≈" prints as wide as two
// columns, "=" as one, and the cells after it would move.
bool MixesApproximate(const GeneratedWorksheet& worksheet) {
  const auto approximate = [](const Exercise& exercise) { return exercise.approximate; };
  return std::any_of(worksheet.exercises.begin(), worksheet.exercises.end(), approximate) &&
         !std::all_of(worksheet.exercises.begin(), worksheet.exercises.end(), approximate);
}

// "=" (double-width "＝" when `wide`), or a comparison's circle with room around it; its
// relation, marked, in the answer key.
QString RelationCell(const Exercise& exercise, bool onSheet, bool wide) {
  if (!IsBlankPart(exercise, kEquals)) {
    const QString relation = PartString(exercise, kEquals);
    return wide && relation == u'=' ? QStringLiteral("＝") : relation;
  }
  const QString relation = onSheet ? QString::fromUtf8(kCompareCircle) : MarkedAnswer(exercise);
  return u' ' + relation + u' ';
}

}  // namespace

void AppendLine(QString& text, const QString& line) {
  text += line;
  text += QStringLiteral("\r\n");
}

QString HeaderLine(const GeneratedWorksheet& worksheet) {
  return QString(5, u' ') + QString::fromStdString(worksheet.headerLine);
}

QString DescriptionLine(const GeneratedWorksheet& worksheet) {
  return QStringLiteral(" 【说明：") + QString::fromStdString(worksheet.descriptionText) +
         QStringLiteral("】");
}

QString RatingLines(const GeneratedWorksheet& worksheet) {
  const QString footer = QString(15, u' ') + QString::fromStdString(worksheet.ratingLine);
  return QStringLiteral("\r\n\r\n") + footer + QStringLiteral("\r\n");
}

QString AnswerTitleLines(const QString& title) {
  QString lines;
  AppendLine(lines, QString());
  AppendLine(lines, QString());
  AppendLine(lines, QString(5, u' ') + title);
  AppendLine(lines, QString());
  return lines;
}

std::optional<std::string> SaveGbkText(const QString& whole, const QString& path) {
  const std::optional<QByteArray> contents = ToGbk(whole);
  if (!contents) return "无法把题目转换为 GBK 编码";
  return SaveWholeFile(path, *contents);
}

TextRows::TextRows(const GeneratedWorksheet& worksheet, int firstNumber, int numberWidth)
    : m_worksheet(worksheet),
      m_firstNumber(firstNumber),
      m_numberWidth(numberWidth),
      m_firstWidth(worksheet.widths.numbers[0]),
      m_secondWidth(worksheet.widths.numbers[1]),
      m_thirdWidth(worksheet.widths.numbers[2]),
      m_resultWidth(worksheet.widths.result),
      m_longLineWidth(LongLineWidth(worksheet)),
      m_wideEquals(MixesApproximate(worksheet)) {}

TextRows::TextRows(const GeneratedWorksheet& worksheet, std::vector<int> numbers, int numberWidth)
    : TextRows(worksheet, 1, numberWidth) {
  m_numbers = std::move(numbers);
}

int TextRows::NumberOf(int exerciseIndex) const {
  if (m_numbers.empty()) return m_firstNumber + exerciseIndex;
  return m_numbers[static_cast<std::size_t>(exerciseIndex)];
}

void TextRows::AddExercise(int exerciseIndex) {
  const QString cell = ExerciseCell(exerciseIndex);
  const Exercise& exercise = m_worksheet.exercises[static_cast<std::size_t>(exerciseIndex)];
  // The step lines start under the exercise, past its number.
  const qsizetype expression = m_numberWidth + 2;
  if (SetOutAsStepLines(exercise)) {
    StepCell step{m_rowLine.size() + expression,
                  m_answerRow.size() + expression,
                  StepLineTexts(exercise),
                  {}};
    for (std::size_t i = 0; i < step.texts.size(); ++i) {
      step.leads.push_back(QString::fromStdString(StepLineLead(exercise, i)));
    }
    m_stepCells.push_back(std::move(step));
  }
  m_rowLine += cell;
  m_cellWidth = static_cast<int>(cell.size());
  m_nextExercise = exerciseIndex + 1;
  if (m_worksheet.settings.answers) m_answerRow += AnswerCell(exerciseIndex);
}

// One line per step under the row: "＝" (or an equation's "解：") under each exercise set out in
// step lines, with an empty line of room to write after it; the answer key's lines carry the
// worked steps.
void TextRows::AppendStepLines() {
  std::size_t steps = 0;
  for (const StepCell& cell : m_stepCells) steps = std::max(steps, cell.texts.size());
  for (std::size_t step = 0; step < steps; ++step) {
    QString line;
    QString answer;
    for (const StepCell& cell : m_stepCells) {
      if (step >= cell.texts.size()) continue;
      const QString& lead = cell.leads[step];
      // An equation's later lines leave only room on the sheet, no indent to trail.
      if (!lead.trimmed().isEmpty()) line = LeftAligned(line, static_cast<int>(cell.offset)) + lead;
      answer = LeftAligned(answer, static_cast<int>(cell.answerOffset)) + lead +
               QString::fromStdString(cell.texts[step]);
    }
    AppendLine(m_text, line);
    AppendLine(m_text, QString());
    if (m_worksheet.settings.answers) AppendLine(m_answerLines, answer);
  }
  if (steps > 0) AppendLine(m_text, QString());
  m_stepCells.clear();
}

void TextRows::EndRow(int exercisesInRow) {
  AppendLine(m_text, WithoutTrailingBlanks(m_rowLine));
  m_rowLine.clear();
  if (m_worksheet.settings.answers) {
    AppendLine(m_answerLines, WithoutTrailingBlanks(m_answerRow));
    m_answerRow.clear();
  }
  AppendStepLines();
  const std::span<const Exercise> row(
      m_worksheet.exercises.data() + m_nextExercise - exercisesInRow,
      static_cast<std::size_t>(exercisesInRow));
  if (HasWrittenForm(row)) {
    const WrittenFormLayout layout{m_cellWidth, m_worksheet.settings.operandCount - 1,
                                   m_numberWidth + 2};
    for (const QString& line : WrittenFormBlock(row, layout)) AppendLine(m_text, line);
    return;
  }
  if (!SetsOutColumnForms({row.begin(), row.end()}, m_worksheet.settings.vertical)) return;

  const VerticalFormLayout layout{m_cellWidth, m_worksheet.expressionWidth,
                                  m_worksheet.settings.operandCount, m_worksheet.settings.mixed};
  for (const QString& line : VerticalFormBlock(row, layout)) AppendLine(m_text, line);
}

// "  7. 23＋45=(       )   ": the number, the exercise in columns as wide as the widest of each
// field, and every blank as a pair of parentheses (aligned as one character, then opened).
// A division with a remainder set out as written asks for both: "(  )...(  )".
QString TextRows::ExerciseCell(int exerciseIndex) const {
  const Exercise& exercise = m_worksheet.exercises[static_cast<std::size_t>(exerciseIndex)];
  const QString& blank = WritesRemainderApart(exercise) ? kRemainderBlanks : kCellBlank;
  return Cell(exerciseIndex, blank, static_cast<int>(kCellBlank.size()) - 1);
}

// "  7. 23＋【45】=68   ": the same exercise with its blank filled in, numbered alike.
QString TextRows::AnswerCell(int exerciseIndex) const {
  const Exercise& exercise = m_worksheet.exercises[static_cast<std::size_t>(exerciseIndex)];
  return Cell(exerciseIndex, MarkedAnswer(exercise), kAnswerMarkLength);
}

// The exercise's fields in their columns, the blank's field shown as `blankText` in a column
// `blankWidening` characters wider than the others of its kind.
QString TextRows::Cell(int exerciseIndex, const QString& blankText, int blankWidening) const {
  const Exercise& exercise = m_worksheet.exercises[static_cast<std::size_t>(exerciseIndex)];
  const QString label =
      RightAligned(QString::number(NumberOf(exerciseIndex)), m_numberWidth) + QStringLiteral(". ");
  // Four numbers do not fit the columns of three, an equation is one text: the line is written
  // whole, as wide as the longest line or step of its kind.
  if (WrittenWhole(exercise)) {
    return label + LeftAligned(QString::fromStdString(ExpressionText(exercise)), m_longLineWidth) +
           QStringLiteral("  ");
  }
  const auto shown = [&](int part) {
    if (!IsBlankPart(exercise, part)) return PartString(exercise, part);
    if (part == kResult) return blankText;
    return QString::fromStdString(Bracketed(exercise, part / 2, blankText.toStdString()));
  };
  const auto width = [&](int part, int columnWidth) {
    return IsBlankPart(exercise, part) ? columnWidth + blankWidening : columnWidth;
  };
  QString cell = label;
  cell += RightAligned(shown(kFirstNumber), width(kFirstNumber, m_firstWidth));
  cell += PartString(exercise, kFirstSign);
  cell += RightAligned(shown(kSecondNumber), width(kSecondNumber, m_secondWidth));
  if (m_worksheet.settings.operandCount == 3) {
    cell += PartString(exercise, kSecondSign);
    cell += RightAligned(shown(kThirdNumber), width(kThirdNumber, m_thirdWidth));
  }
  QString result =
      RelationCell(exercise, blankText == kCellBlank, m_wideEquals) +
      LeftAligned(WithoutTrailingBlanks(shown(kResult)), width(kResult, m_resultWidth));
  // Worked in step lines, the exercise's line ends with it: the steps below give the result.
  if (SetOutAsStepLines(exercise)) result.fill(u' ');
  return cell + result + QStringLiteral("  ");
}

}  // namespace tandrel::text
