#pragma once

#include <QString>

#include <optional>
#include <string>

#include "export/WorksheetWriter.h"
#include "generation/Outcome.h"
#include "sections/SectionedSheet.h"

namespace tandrel {

// The worksheet as a Word document (.docx): the exercises in table cells, blanks as boxes to
// write in, the header and footer lines the other formats print, the answer key from a new
// page. The document is laid out whole when it is saved, from the worksheet, which must
// outlive the writer.
class DocxWriter final : public WorksheetWriter {
 public:
  explicit DocxWriter(const GeneratedWorksheet& worksheet) : m_worksheet(worksheet) {}

  void AddExercise(int /*exerciseIndex*/) override {}
  void EndRow(int /*exercisesInRow*/) override {}
  std::optional<std::string> Save(const QString& path) override;

 private:
  const GeneratedWorksheet& m_worksheet;
};

// Writes the worksheet as a Word document at `path`, whole or not at all.
Status SaveDocxWorksheet(const GeneratedWorksheet& worksheet, const QString& path);

namespace sections {
// One copy of a sheet of sections as a Word document: each heading above its section, "卷号 …"
// in the header.
Status SaveDocxSheet(const SectionedSheet& sheet, const QString& path);
// Each exercise's page and number as the document prints them.
SheetLabels DocxSheetLabels(const SectionedSheet& sheet);
}  // namespace sections

}  // namespace tandrel
