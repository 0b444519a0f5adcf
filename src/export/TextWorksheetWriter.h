#pragma once

#include <QString>

#include "export/TextRows.h"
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
  const GeneratedWorksheet& m_worksheet;
  text::TextRows m_rows;
};

}  // namespace tandrel
