#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "generation/Generation.h"

namespace tandrel::text {

// The numbered rows of one worksheet's exercises as text lines, each ended by CR LF: every row
// optionally followed by its column calculations, and, with answers asked for, the answer
// key's rows with every blank filled in and marked. Numbers start at `firstNumber` and are
// right-aligned to `numberWidth` characters. Driven like a writer: AddExercise per exercise,
// EndRow per row. `worksheet` must outlive the rows.
class TextRows {
 public:
  TextRows(const GeneratedWorksheet& worksheet, int firstNumber, int numberWidth);
  // Each exercise numbered by `numbers`, one per exercise of the worksheet.
  TextRows(const GeneratedWorksheet& worksheet, std::vector<int> numbers, int numberWidth);

  void AddExercise(int exerciseIndex);
  void EndRow(int exercisesInRow);

  const QString& Lines() const { return m_text; }
  const QString& AnswerLines() const { return m_answerLines; }

 private:
  int NumberOf(int exerciseIndex) const;
  QString ExerciseCell(int exerciseIndex) const;
  QString AnswerCell(int exerciseIndex) const;
  QString Cell(int exerciseIndex, const QString& blankText, int blankWidening) const;
  void AppendStepLines();

  // An exercise of the row set out in step lines: where its lines start, on the worksheet and
  // in the answer key, and what each step leaves.
  struct StepCell {
    qsizetype offset = 0;
    qsizetype answerOffset = 0;
    std::vector<std::string> texts;
    std::vector<QString> leads;  // "＝", or "解：" and its indent
  };

  const GeneratedWorksheet& m_worksheet;
  int m_firstNumber = 1;
  std::vector<int> m_numbers;  // by exercise; empty: from m_firstNumber on
  int m_numberWidth = 1;
  int m_firstWidth = 0;
  int m_secondWidth = 0;
  int m_thirdWidth = 0;
  int m_resultWidth = 0;
  int m_longLineWidth = 0;    // of four numbers, written whole
  bool m_wideEquals = false;  // "≈" prints double-width: "＝" beside it keeps the columns

  QString m_text;         // the rows written so far
  QString m_rowLine;      // the row under construction
  QString m_answerLines;  // the answer key's rows written so far
  QString m_answerRow;    // the answer key's row under construction
  int m_cellWidth = 0;
  int m_nextExercise = 0;
  std::vector<StepCell> m_stepCells;  // of the row under construction
};

// `line` and CR LF after it.
void AppendLine(QString& text, const QString& line);
// "     姓名：…": the header line as the text worksheet starts.
QString HeaderLine(const GeneratedWorksheet& worksheet);
// " 【说明：…】"
QString DescriptionLine(const GeneratedWorksheet& worksheet);
// Two empty lines and the self-rating line, indented.
QString RatingLines(const GeneratedWorksheet& worksheet);
// Two empty lines, the answer key's title, an empty line.
QString AnswerTitleLines(const QString& title);
// The whole text saved in GBK; the reason in Chinese when it could not be.
std::optional<std::string> SaveGbkText(const QString& whole, const QString& path);

}  // namespace tandrel::text
