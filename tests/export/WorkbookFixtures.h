#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/MemoryWorkbook.h"
#include "export/WorkbookWriter.h"
#include "generation/Generation.h"
#include "generation/WorkedSteps.h"
#include "support/WorksheetFixture.h"

namespace tandrel::test_support {

// An exercise from the texts of its line, "_" at the blank (see TypedExercise).
inline tandrel::Exercise TwoNumbers(const std::string& a, const std::string& sign,
                                    const std::string& b, const std::string& result) {
  return TypedExercise({a, sign, b, "", "", "=", result});
}

inline tandrel::Exercise ThreeNumbers(const std::string& a, const std::string& sign1,
                                      const std::string& b, const std::string& sign2,
                                      const std::string& c, const std::string& result) {
  return TypedExercise({a, sign1, b, sign2, c, "=", result});
}

inline WorksheetSettings Settings(int operandCount, int perRow, bool vertical) {
  WorksheetSettings settings;
  settings.operandCount = operandCount;
  settings.perRow = perRow;
  settings.vertical = vertical;
  settings.exportKind = ExportKind::Workbook;
  return settings;
}

// The exercises take the practice form of `settings`.
inline GeneratedWorksheet Worksheet(const WorksheetSettings& settings,
                                    std::vector<tandrel::Exercise> exercises) {
  GeneratedWorksheet worksheet;
  worksheet.settings = settings;
  worksheet.settings.problemCount = static_cast<int>(exercises.size());
  const PracticeForm form =
      PracticeFormOf(settings.vertical, settings.mixed, settings.operandCount);
  for (tandrel::Exercise& exercise : exercises) exercise.form = form;
  worksheet.exercises = std::move(exercises);
  worksheet.headerLine = HeaderLine();
  worksheet.ratingLine = RatingLine();
  worksheet.descriptionText = "二个数运算：加法(20以内无进位加法),计算题";
  return worksheet;
}

// `count` copies of `exercise`.
inline std::vector<tandrel::Exercise> Repeated(const tandrel::Exercise& exercise, int count) {
  return std::vector<tandrel::Exercise>(static_cast<std::size_t>(count), exercise);
}

// Drives a workbook writer through the export run's row loop into a workbook in memory. Keeps
// its own copy of the worksheet, which the writer reads until it is saved.
class WrittenWorkbook {
 public:
  explicit WrittenWorkbook(GeneratedWorksheet worksheet) : m_worksheet(std::move(worksheet)) {
    auto workbook = std::make_unique<MemoryWorkbook>();
    m_workbook = workbook.get();
    m_writer = std::make_unique<WorkbookWriter>(m_worksheet, std::move(workbook));
    RunRowLoop(*m_writer, m_worksheet.settings.problemCount, m_worksheet.settings.perRow);
  }

  const MemoryWorkbook& workbook() const { return *m_workbook; }
  // The worksheet, the workbook's first sheet.
  const MemorySheet& sheet() const { return m_workbook->SheetAt(0); }
  WorkbookWriter& writer() { return *m_writer; }

 private:
  GeneratedWorksheet m_worksheet;
  MemoryWorkbook* m_workbook = nullptr;
  std::unique_ptr<WorkbookWriter> m_writer;
};

}  // namespace tandrel::test_support
