/*
 * Works out the column widths and page setup of the exercise workbook, and builds the text of its
 * headers and exercise numbers. NumberColumnWidth feeds ExerciseColumnWidths, and ColumnPlanOf
 * wraps those nine widths into a plan. CombinedColumnPlan merges the plans of several kinds of
 * exercise into one, and FormatColumns applies a plan to each exercise's block of columns. The
 * header helpers follow each label with underlined room to write in.
 */
#include "export/WorkbookLayout.h"

#include <algorithm>

namespace tandrel {

namespace {

constexpr double kBlankNumberWidth = 6.0;
constexpr double kBlankResultWidth = 9.0;
constexpr double kCentimetresPerPoint = 0.035;

// A place may hold the blank when the mode names it, or when the mode is Random, which may put it
// anywhere.
bool BlankMayFall(BlankMode mode, BlankMode place) {
  return mode == place || mode == BlankMode::Random;
}

}  // namespace

double NumberColumnWidth(const WorksheetSettings& settings) {
  const auto longDigits = [](const DigitChoice& boxes) {
    return boxes.first >= 3 || boxes.second >= 3;
  };
  // Anything that can produce numbers of three or more digits, or a row of three or fewer
  // exercises, widens every number column without a blank from 2.7 to 4.1.
  const bool wide = settings.divBoxes.random || settings.perRow <= 3 || settings.addLimit >= 100 ||
                    settings.subLimit >= 100 || settings.mulBoxes.random ||
                    longDigits(settings.mulBoxes) || longDigits(settings.divBoxes);
  return wide ? 4.1 : 2.7;
}

std::array<double, kCellsPerProblem> ExerciseColumnWidths(const WorksheetSettings& settings,
                                                          double numberColumnWidth) {
  const BlankMode mode = settings.blankMode;
  auto numberWidth = [&](BlankMode place) {
    return BlankMayFall(mode, place) ? kBlankNumberWidth : numberColumnWidth;
  };
  // With blankMode First, index 1 gets 6.0 and the other number columns keep numberColumnWidth.
  // The result column takes 9.0 only when the blank may fall in the calculation.
  std::array<double, kCellsPerProblem> widths{
      2.5, numberWidth(BlankMode::First),
      1.2, numberWidth(BlankMode::Second),
      1.2, numberWidth(BlankMode::Third),
      1.0, BlankMayFall(mode, BlankMode::Calculation) ? kBlankResultWidth : numberColumnWidth,
      0.5,
  };
  if (settings.operandCount == 2) {
    widths[4] = 0.0;
    widths[5] = 0.0;
  }
  return widths;
}

ColumnPlan ColumnPlanOf(const WorksheetSettings& settings) {
  return {settings.perRow, ExerciseColumnWidths(settings, NumberColumnWidth(settings)),
          settings.operandCount == 3};
}

ColumnPlan CombinedColumnPlan(const std::vector<const WorksheetSettings*>& kinds) {
  ColumnPlan combined;
  // The widths start at zero and each column ends as wide as the widest kind asks for. With no
  // kinds, the plan stays one exercise across with zero widths.
  combined.thirdNumberShown = std::any_of(
      kinds.begin(), kinds.end(), [](const auto* settings) { return settings->operandCount == 3; });
  for (const WorksheetSettings* settings : kinds) {
    ColumnPlan plan = ColumnPlanOf(*settings);
    // For example, a two-number kind with a blank result has 9.0 at index 7. After the move, index
    // 5 holds 9.0 and index 7 holds 0, so the shared column grows to fit that result.
    if (combined.thirdNumberShown && !plan.thirdNumberShown) {
      // "=" and the result move into the second sign's and the third number's columns.
      plan.widths[4] = plan.widths[6];
      plan.widths[5] = plan.widths[7];
      plan.widths[6] = 0.0;
      plan.widths[7] = 0.0;
    }
    combined.exercisesAcross = std::max(combined.exercisesAcross, plan.exercisesAcross);
    for (std::size_t j = 0; j < plan.widths.size(); ++j) {
      combined.widths[j] = std::max(combined.widths[j], plan.widths[j]);
    }
  }
  return combined;
}

void FormatColumns(Sheet& sheet, const ColumnPlan& plan) {
  for (int exercise = 0; exercise < plan.exercisesAcross; ++exercise) {
    const int base = exercise * kCellsPerProblem;
    for (int j = 0; j < kCellsPerProblem; ++j) {
      // Sheet columns count from 1, so exercise k's nine columns start at k * 9 + 1.
      sheet.SetColumnWidth(base + j + 1, plan.widths[static_cast<std::size_t>(j)]);
      sheet.SetColumnFont(base + j + 1, kExerciseFont);
      sheet.SetColumnAlignment(base + j + 1, Alignment::Center);
    }
    // This is set after the loop, so the number column's font replaces the exercise font that the
    // loop gave it.
    sheet.SetColumnFont(base + kNumberColumn, kNumberFont);
  }
}

void FormatExerciseColumns(Sheet& sheet, const WorksheetSettings& settings) {
  FormatColumns(sheet, ColumnPlanOf(settings));
}

std::string ExerciseNumberText(int number, int problemCount) {
  const std::string digits = std::to_string(number);
  const std::size_t width = std::to_string(problemCount).size();
  // For 7 of 120 exercises the width is 3, which gives two spaces: "  7. ". A number longer than
  // the count gets no padding.
  const std::size_t padding = width > digits.size() ? width - digits.size() : 0;
  return std::string(padding, ' ') + digits + ". ";
}

namespace {

// The labels of a header line, which blanks part.
std::size_t LabelCount(const std::string& headerLine) {
  std::size_t count = 0;
  bool inLabel = false;
  for (const char c : headerLine) {
    if (c != ' ' && !inLabel) ++count;
    inLabel = c != ' ';
  }
  // The count is at least one, so the division of the writing room by it never divides by zero.
  return std::max<std::size_t>(count, 1);
}

// The title in bold; "&" starts a code in a header, so the title's own prints as "＆".
std::string HeaderTitle(const std::string& title) {
  std::string printed;
  for (const char c : title) printed += c == '&' ? std::string("＆") : std::string(1, c);
  return std::string(kBoldCode) + printed + kBoldCode;
}

}  // namespace

// "姓名：" and the other labels each followed by an underlined stretch to write on; the labels
// share the room four of them have, so that a line with 班级 still fits the page.
std::string WithWritingLines(const std::string& headerLine) {
  constexpr std::size_t kWritingRoom = 4 * 14;
  // Each label's underline gets an equal share of 56 spaces, rounded down. Three labels get 18
  // spaces each.
  const std::string line = std::string(kUnderlineCode) +
                           std::string(kWritingRoom / LabelCount(headerLine), ' ') + kUnderlineCode;
  std::string withLines;
  std::size_t start = 0;
  while (start < headerLine.size()) {
    // The last label has no space after it, so it runs to the end of the line and the loop stops.
    const std::size_t labelEnd = headerLine.find(' ', start);
    const std::string label = headerLine.substr(start, labelEnd - start);
    if (!withLines.empty()) withLines += "  ";
    withLines += label + line;
    if (labelEnd == std::string::npos) break;
    // A run of spaces between labels is skipped. When only spaces remain, this gives npos, which
    // ends the loop.
    start = headerLine.find_first_not_of(' ', labelEnd);
  }
  return withLines;
}

std::string WorkbookLeftHeader(const std::string& headerLine, const std::string& description) {
  return WithWritingLines(headerLine) + "\n【说明：" + description + "】";
}

std::string SheetNumberText(const std::string& sheetNumber) { return "卷号 " + sheetNumber; }

std::string SectionedLeftHeader(const std::string& headerLine, const std::string& sheetNumber,
                                const std::string& title) {
  const std::string lines =
      (title.empty() ? std::string() : HeaderTitle(title) + "\n") + WithWritingLines(headerLine);
  // Each optional part is left out together with the newline that would join it.
  return sheetNumber.empty() ? lines : lines + "\n" + SheetNumberText(sheetNumber);
}

std::string SectionedAnswerLeftHeader(const std::string& sheetNumber) {
  const std::string title = kAnswerSheetName;
  return sheetNumber.empty() ? title : title + "\n" + SheetNumberText(sheetNumber);
}

std::string WorkbookPageNumbers() {
  return std::string("第 ") + kPageNumberCode + " 页 / 共 " + kPageCountCode + " 页";
}

std::string AnswerSheetLeftHeader(const std::string& description) {
  return std::string(kAnswerSheetName) + "\n【说明：" + description + "】";
}

std::string AnswerPageHeading(int worksheetPage) {
  return "【第 " + std::to_string(worksheetPage) + " 页】";
}

PageSetup WorkbookPageSetup() {
  PageSetup setup;
  setup.leftMargin = 1.0;
  setup.rightMargin = 1.0;
  // Top and bottom margins are converted from centimetres to points: 1.6 cm becomes about 45.7
  // points and 0.5 cm about 14.3.
  setup.topMargin = 1.6 / kCentimetresPerPoint;
  setup.bottomMargin = 0.5 / kCentimetresPerPoint;
  setup.headerMargin = 0.0;
  // The rating line must print inside the 0.5 cm bottom margin; the usual footer margin is
  // larger than that, and spreadsheet programs then push the footer off the paper.
  setup.footerMargin = 0.0;
  setup.centerHorizontally = true;
  setup.fitToPageWidth = true;
  return setup;
}

}  // namespace tandrel
