#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/MemoryWorkbook.h"
#include "export/WorkbookWriter.h"
#include "generation/Generation.h"
#include "support/WorksheetFixture.h"

namespace tandrel::test_support {

// An exercise as the generator leaves it: fields 0 to 6, the reorder marker settled.
inline Problem SettledProblem(const std::vector<std::string>& fields) {
  Problem problem;
  for (std::size_t i = 0; i < fields.size(); ++i) problem[static_cast<int>(i)] = fields[i];
  problem[kReorderMarker] = "_";
  return problem;
}

inline Problem TwoNumbers(const std::string& a, const std::string& sign, const std::string& b,
                          const std::string& result) {
  return SettledProblem({a, sign, b, "", "", "=", result});
}

inline Problem ThreeNumbers(const std::string& a, const std::string& sign1, const std::string& b,
                            const std::string& sign2, const std::string& c,
                            const std::string& result) {
  return SettledProblem({a, sign1, b, sign2, c, "=", result});
}

inline WorksheetSettings Settings(int operandCount, int perRow, bool vertical) {
  WorksheetSettings settings;
  settings.operandCount = operandCount;
  settings.perRow = perRow;
  settings.vertical = vertical;
  settings.exportKind = ExportKind::Workbook;
  return settings;
}

inline GeneratedWorksheet Worksheet(const WorksheetSettings& settings, ProblemTable table) {
  GeneratedWorksheet worksheet;
  worksheet.settings = settings;
  worksheet.settings.problemCount = static_cast<int>(table.size());
  worksheet.table = std::move(table);
  worksheet.headerLine = HeaderLine();
  worksheet.ratingLine = RatingLine();
  worksheet.descriptionText = "二个数运算：加法(20以内无进位加法),计算题";
  return worksheet;
}

// `count` copies of `exercise`.
inline ProblemTable Repeated(const Problem& exercise, int count) {
  return ProblemTable(static_cast<std::size_t>(count), exercise);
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
