#pragma once

#include <QString>

#include "export/WorksheetWriter.h"

namespace tandrel {

// The printable text worksheet: header, description, numbered rows of exercises (each row
// optionally followed by its column calculations) and the self-rating line; with answers
// asked for, an answer key after it that repeats the rows with every blank filled in and
// marked. The file is built in memory and saved in GBK with CR LF line ends; all widths
// count characters. `worksheet` must outlive the writer.
class TextWorksheetWriter final : public WorksheetWriter {
 public:
  explicit TextWorksheetWriter(const GeneratedWorksheet& worksheet);

  void AddExercise(int exerciseIndex) override;
  void EndRow(int exercisesInRow) override;
  std::optional<std::string> Save(const QString& path) override;

 private:
  QString ExerciseCell(int exerciseIndex) const;
  QString AnswerCell(int exerciseIndex) const;
  QString Cell(int exerciseIndex, const QString& blankText, int blankWidening) const;
  QString AnswerSection() const;

  const GeneratedWorksheet& m_worksheet;
  int m_numberWidth = 1;
  int m_firstWidth = 0;
  int m_secondWidth = 0;
  int m_thirdWidth = 0;
  int m_resultWidth = 0;

  QString m_text;         // the lines written so far, each ended by CR LF
  QString m_rowLine;      // the row under construction
  QString m_answerLines;  // the answer key's rows written so far, each ended by CR LF
  QString m_answerRow;    // the answer key's row under construction
  int m_cellWidth = 0;
  int m_nextExercise = 0;
};

}  // namespace tandrel
