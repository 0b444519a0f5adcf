/*
 * Collects each exercise and row end in TextRows, then on Save builds the whole file in memory:
 * header, an empty line, description, the rows, the rating lines, and the answer key when answers
 * are asked for.
 */
#include "export/TextWorksheetWriter.h"

namespace tandrel {

// The last TextRows argument is the digit count of problemCount, so 100 problems gives 3.
TextWorksheetWriter::TextWorksheetWriter(const GeneratedWorksheet& worksheet)
    : m_worksheet(worksheet),
      m_rows(worksheet, 1,
             static_cast<int>(QString::number(worksheet.settings.problemCount).size())) {}

void TextWorksheetWriter::AddExercise(int exerciseIndex) { m_rows.AddExercise(exerciseIndex); }

void TextWorksheetWriter::EndRow(int exercisesInRow) { m_rows.EndRow(exercisesInRow); }

std::optional<std::string> TextWorksheetWriter::Save(const QString& path) {
  QString whole;
  text::AppendLine(whole, text::HeaderLine(m_worksheet));
  text::AppendLine(whole, QString());
  text::AppendLine(whole, text::DescriptionLine(m_worksheet));
  whole += m_rows.Lines();
  whole += text::RatingLines(m_worksheet);
  if (m_worksheet.settings.answers) {
    // The answer key is added only when settings.answers is set.
    whole += text::AnswerTitleLines(QStringLiteral("答案")) + m_rows.AnswerLines();
  }
  return text::SaveGbkText(whole, path);
}

}  // namespace tandrel
