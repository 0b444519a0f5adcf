#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "export/Sheet.h"
#include "generation/WorksheetSettings.h"

namespace tandrel {

// One exercise takes nine columns: number, first number, sign, second number, sign, third
// number, "=", result and a narrow gap before the next exercise.
inline constexpr int kCellsPerProblem = 9;

inline constexpr const char* kWorkbookSheetName = "题目列表";
inline constexpr const char* kAnswerSheetName = "答案";

// Columns of an exercise counted from its first column: +1 number, +2 first number, +3 first
// sign, +4 second number, +5 second sign, +6 third number, +7 "=", +8 result.
inline constexpr int kNumberColumn = 1;
inline constexpr int kResultColumn = 8;

inline constexpr Font kExerciseFont{false, 12.0, false};
inline constexpr Font kNumberFont{true, 9.0, true};
// An answer key's filled-in value stands out from the rest of its exercise.
inline constexpr Font kAnswerFont{true, 12.0, false};
// A section's heading, above its exercises.
inline constexpr Font kHeadingFont{true, 13.0, false};
// A blank number or result; a vertical form spreads it over the number's cells.
inline constexpr const char* kWorkbookBlank = "(     )";
inline constexpr const char* kBlankOpening = "(     ";
inline constexpr const char* kBlankClosing = ")";
// A division's quotient and remainder set out as written: both are blanks on its line.
inline constexpr std::string_view kRemainderBlanks = "(   )……(   )";

inline constexpr double kSpacerRowHeight = 15.0;
inline constexpr double kExerciseRowHeight = 26.0;

// Rows per printed page, spacer row included.
inline constexpr int kRowsPerPage = 26;
inline constexpr int kRowsPerPageTwoNumberForms = 33;
inline constexpr int kRowsPerPageThreeNumberForms = 36;
// Exercise rows and step lines alike take kExerciseRowHeight: 24 rows hold whole blocks of one
// or two step lines.
inline constexpr int kRowsPerPageStepLines = 25;

// Width of a number column that never holds the blank: wider whenever numbers may run long.
double NumberColumnWidth(const WorksheetSettings& settings);

// Widths of the nine columns of an exercise: a blank place gets room to write in; the third
// number and its sign are hidden (width 0) for two-number exercises.
std::array<double, kCellsPerProblem> ExerciseColumnWidths(const WorksheetSettings& settings,
                                                          double numberColumnWidth);

// The columns of a sheet: how many exercises stand side by side and the widths of each
// exercise's nine columns.
struct ColumnPlan {
  int exercisesAcross = 1;
  std::array<double, kCellsPerProblem> widths{};
  bool thirdNumberShown = false;  // the third number and its sign have room
};

// The columns of a sheet of these exercises alone.
ColumnPlan ColumnPlanOf(const WorksheetSettings& settings);
// One plan for a sheet of several kinds of exercises: the most exercises across, each column
// as wide as its widest use. Two-number exercises on a sheet with third-number columns use
// those for their "=" and result (see ExerciseCells).
ColumnPlan CombinedColumnPlan(const std::vector<const WorksheetSettings*>& kinds);

// Widths, fonts and centring of the columns of the plan.
void FormatColumns(Sheet& sheet, const ColumnPlan& plan);
// Widths, fonts and centring of the columns of `settings.perRow` exercises side by side.
void FormatExerciseColumns(Sheet& sheet, const WorksheetSettings& settings);

// `number` padded on the left to the digit count of `problemCount`, then ". ".
std::string ExerciseNumberText(int number, int problemCount);

// The name, date and time line, each label with an underlined stretch to write on, over the
// bracketed description.
std::string WorkbookLeftHeader(const std::string& headerLine, const std::string& description);
// A sheet of sections: its title (none when empty) over the name, date and time line over
// "卷号 …", the copy's sheet number (none when it has none).
std::string SectionedLeftHeader(const std::string& headerLine, const std::string& sheetNumber,
                                const std::string& title = {});
// "答案" over "卷号 …".
std::string SectionedAnswerLeftHeader(const std::string& sheetNumber);
// "卷号 …" as every page of a copy shows it.
std::string SheetNumberText(const std::string& sheetNumber);
// "第 1 页 / 共 3 页" as a footer prints it on every page.
std::string WorkbookPageNumbers();
// "答案" over the bracketed description.
std::string AnswerSheetLeftHeader(const std::string& description);
// "【第 2 页】": the answers that follow belong to that page of the worksheet.
std::string AnswerPageHeading(int worksheetPage);

// Side margins of one point, 1.6 cm at the top and 0.5 cm at the bottom, the header at the
// very top, the exercises centred between the side margins and shrunk to fit across the page.
PageSetup WorkbookPageSetup();

}  // namespace tandrel
