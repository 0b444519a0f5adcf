#include "export/WorkbookCells.h"

#include "export/WorkbookLayout.h"
#include "generation/WorkedSteps.h"
#include "generation/WrittenForm.h"

namespace tandrel {

namespace {

// A vertical form sets its signs in the first sign's column and its numbers, right-aligned,
// in the second number's column.
constexpr int kFormSignColumn = 3;
constexpr int kFormNumberColumn = 4;

bool IsBlank(const std::string& field) { return field == kWorkbookBlank; }

// The first number stands alone, so a blank there opens under the sign and closes past the
// number, framing the number's cell.
void WriteFormNumber(Sheet& sheet, int row, int baseColumn, const ExerciseCells& cells,
                     const std::string& number) {
  if (IsBlank(number)) {
    sheet.SetCellText(row, baseColumn + kFormSignColumn, kBlankOpening);
    sheet.SetCellText(row, baseColumn + cells.ClosingColumn(), kBlankClosing);
  } else {
    sheet.SetCellText(row, baseColumn + kFormNumberColumn, number);
  }
  sheet.SetCellAlignment(row, baseColumn + kFormNumberColumn, Alignment::Right);
}

// The sign keeps its own cell; a blank beside it opens at the left edge of the number's cell
// and closes past it, so the line reads "＋ (   )".
void WriteFormSignedNumber(Sheet& sheet, int row, int baseColumn, const ExerciseCells& cells,
                           const std::string& sign, const std::string& number) {
  sheet.SetCellText(row, baseColumn + kFormSignColumn, sign);
  sheet.SetCellAlignment(row, baseColumn + kFormSignColumn, Alignment::Center);
  if (IsBlank(number)) {
    sheet.SetCellText(row, baseColumn + kFormNumberColumn, kBlankOpening);
    sheet.SetCellAlignment(row, baseColumn + kFormNumberColumn, Alignment::Left);
    sheet.SetCellText(row, baseColumn + cells.ClosingColumn(), kBlankClosing);
  } else {
    sheet.SetCellText(row, baseColumn + kFormNumberColumn, number);
    sheet.SetCellAlignment(row, baseColumn + kFormNumberColumn, Alignment::Right);
  }
}

void WriteFormResult(Sheet& sheet, int row, int baseColumn, const ExerciseCells& cells,
                     const std::string& result) {
  const int closing = baseColumn + cells.ClosingColumn();
  sheet.SetCellTopBorder(row, baseColumn + kFormSignColumn);
  sheet.SetCellTopBorder(row, baseColumn + kFormNumberColumn);
  sheet.SetCellTopBorder(row, closing);
  sheet.SetCellAlignment(row, baseColumn + kFormNumberColumn, Alignment::Right);
  if (IsBlank(result)) {
    sheet.SetCellText(row, baseColumn + kFormSignColumn, kBlankOpening);
    sheet.SetCellText(row, closing, kBlankClosing);
  } else {
    sheet.SetCellText(row, baseColumn + kFormNumberColumn, result);
  }
}

// A blank as the worksheet shows it: the circle of a comparison, else room in brackets.
std::string SheetBlank(const Exercise& exercise, int part) {
  if (part == kEquals) return kCompareCircle;
  return Bracketed(exercise, part / 2, kWorkbookBlank);
}

}  // namespace

int ExerciseCells::ColumnOf(int field) const {
  if (operandCount == 2 && thirdNumberShown) {
    if (field == kSecondSign || field == kThirdNumber) return 0;
    if (field == kEquals) return kThirdNumber + 1;
    if (field == kResult) return kThirdNumber + 2;
  }
  return field + 2;
}

// Two-number exercises on a sheet without third-number columns hide those columns, so the
// blank closes in the "=" column.
int ExerciseCells::ClosingColumn() const { return thirdNumberShown ? 5 : 7; }

ExerciseCells CellsOf(const WorksheetSettings& settings) {
  return {settings.operandCount, settings.operandCount == 3};
}

int FormRows(const WorksheetSettings& settings) {
  // Mixed exercises are set out as two forms of two numbers, one above the other.
  if (SetOutAsSteps(settings.mixed, settings.operandCount)) return 6;
  return settings.operandCount + 1;
}

int RowsPerPage(const WorksheetSettings& settings, int stepLines) {
  if (stepLines > 0) return kRowsPerPageStepLines;
  if (!settings.vertical) return kRowsPerPage;
  return settings.operandCount == 2 ? kRowsPerPageTwoNumberForms : kRowsPerPageThreeNumberForms;
}

std::string Shown(const std::string& text, bool blank) {
  return blank ? std::string(kWorkbookBlank) : text;
}

void WriteExerciseLine(Sheet& sheet, int row, int baseColumn, const ExerciseCells& cells,
                       const Exercise& exercise, const std::string& numberText, bool answerKey) {
  sheet.SetCellTextFormat(row, baseColumn + kNumberColumn);
  sheet.SetCellText(row, baseColumn + kNumberColumn, numberText);
  // Four numbers do not fit the columns of three, an equation is one text: the line is written
  // whole from the first number's cell, left-aligned, running on over the empty cells to its
  // right.
  if (WrittenWhole(exercise)) {
    const int column = baseColumn + cells.ColumnOf(kFirstNumber);
    sheet.SetCellText(row, column, ExpressionText(exercise));
    sheet.SetCellAlignment(row, column, Alignment::Left);
    return;
  }
  // Worked in step lines, the exercise's line ends with it: the steps below give the result.
  const int lastPart = SetOutAsStepLines(exercise) ? kEquals - 1 : kResult;
  for (int part = kFirstNumber; part <= lastPart; ++part) {
    const int offset = cells.ColumnOf(part);
    if (offset == 0) continue;
    const int column = baseColumn + offset;
    const bool blank = IsBlankPart(exercise, part);
    if (answerKey && blank) {
      sheet.SetCellTextFormat(row, column);
      sheet.SetCellFont(row, column, kAnswerFont);
    }
    // A division with a remainder set out as written asks for both.
    const bool remainderApart = part == kResult && !answerKey && WritesRemainderApart(exercise);
    const std::string text = remainderApart        ? std::string(kRemainderBlanks)
                             : blank && !answerKey ? SheetBlank(exercise, part)
                                                   : PartText(exercise, part);
    sheet.SetCellText(row, column, text);
  }
  // A comparison's right-hand side stands apart from the circle, which fills its narrow column.
  sheet.SetCellAlignment(row, baseColumn + cells.ColumnOf(kResult),
                         exercise.comparison ? Alignment::Center : Alignment::Left);
}

void WriteStepLines(Sheet& sheet, int row, int baseColumn, const Exercise& exercise,
                    bool answerKey) {
  if (!SetOutAsStepLines(exercise)) return;
  const std::vector<std::string> texts = StepLineTexts(exercise);
  const int column = baseColumn + kNumberColumn + 1;  // the first number's
  for (std::size_t step = 0; step < texts.size(); ++step) {
    const int stepRow = row + 1 + static_cast<int>(step);
    // Left-aligned, a worked step runs on over the empty cells to its right.
    sheet.SetCellText(stepRow, column,
                      StepLineLead(exercise, step) + (answerKey ? texts[step] : std::string()));
    sheet.SetCellAlignment(stepRow, column, Alignment::Left);
    if (answerKey) sheet.SetCellFont(stepRow, column, kAnswerFont);
  }
}

void WriteSectionHeading(Sheet& sheet, int row, const std::string& heading, int exercisesAcross) {
  sheet.SetRowHeight(row, kExerciseRowHeight);
  sheet.SetCellText(row, 1, heading);
  sheet.SetCellFont(row, 1, kHeadingFont);
  sheet.SetCellAlignment(row, 1, Alignment::Left);
  sheet.MergeCells(row, 1, exercisesAcross * kCellsPerProblem);
}

void WriteVerticalForm(Sheet& sheet, int row, int baseColumn, const ExerciseCells& cells,
                       const WorksheetSettings& settings, const Exercise& exercise) {
  const auto number = [](const ColumnForm& form, std::size_t index) {
    return Shown(FormNumberText(form, index), IsFormBlank(form, index));
  };
  const auto result = [](const ColumnForm& form) {
    return Shown(ValueText(form.result.value), form.result.blank);
  };
  if (exercise.form != PracticeForm::WorkedSteps) {
    const ColumnForm form = ColumnFormOf(exercise);
    WriteFormNumber(sheet, row + 1, baseColumn, cells, number(form, 0));
    WriteFormSignedNumber(sheet, row + 2, baseColumn, cells, FormSignText(form, 0),
                          number(form, 1));
    if (settings.operandCount == 3) {
      WriteFormSignedNumber(sheet, row + 3, baseColumn, cells, FormSignText(form, 1),
                            number(form, 2));
    }
    WriteFormResult(sheet, row + settings.operandCount + 1, baseColumn, cells, result(form));
    return;
  }
  // A mixed exercise as the two steps it is worked in, the second under the first.
  const WorkedSteps worked = WorkOutSteps(exercise);
  for (int step = 0; step < 2; ++step) {
    const ColumnForm& form = worked.steps[static_cast<std::size_t>(step)];
    const int top = row + 3 * step;
    WriteFormNumber(sheet, top + 1, baseColumn, cells, number(form, 0));
    WriteFormSignedNumber(sheet, top + 2, baseColumn, cells, FormSignText(form, 0),
                          number(form, 1));
    WriteFormResult(sheet, top + 3, baseColumn, cells, result(form));
  }
}

}  // namespace tandrel
